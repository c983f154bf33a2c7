// Draws the configurator's icons and writes them as .ico files into the folder given as the only
// argument (the resources/ folder). The icons are checked in; run this only to change them:
//   cmake --build <build> --target zq_make_icons && <build>/ui/zq_make_icons resources
//
// Every icon is drawn on a 32 × 32 grid and rendered at its own pixel size.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

QPen round_pen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A hand-held radio: body, antenna, display, speaker slots; its top-left at (x, y), 32-grid units.
void radio(QPainter& p, qreal x, qreal y, qreal scale)
{
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x37, 0x47, 0x4f));
    p.drawRoundedRect(QRectF(18, 1, 4, 9), 1.5, 1.5);       // antenna
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRoundedRect(QRectF(5, 8, 20, 23), 3, 3);           // body
    p.setBrush(QColor(0x9c, 0xe0, 0x7a));
    p.drawRoundedRect(QRectF(8, 11, 14, 7), 1.2, 1.2);       // display
    p.setPen(round_pen(QColor(0x90, 0xa4, 0xae), 1.4));
    for (qreal ly : {22.0, 25.0, 28.0})
        p.drawLine(QPointF(9, ly), QPointF(21, ly));         // speaker
    p.restore();
}

// A bold arrow along the x axis from x0 to x1 at height y.
void arrow(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& color)
{
    const qreal dir = x1 > x0 ? 1 : -1;
    QPainterPath path;
    path.moveTo(x0, y - 2.5);
    path.lineTo(x1 - dir * 6, y - 2.5);
    path.lineTo(x1 - dir * 6, y - 6.5);
    path.lineTo(x1, y);
    path.lineTo(x1 - dir * 6, y + 6.5);
    path.lineTo(x1 - dir * 6, y + 2.5);
    path.lineTo(x0, y + 2.5);
    path.closeSubpath();
    p.setPen(round_pen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(path);
}

void draw_logo(QPainter& p)
{
    // Radio waves leave the antenna of a radio standing on a blue disc.
    p.setPen(Qt::NoPen);
    QRadialGradient disc(QPointF(16, 14), 17);
    disc.setColorAt(0, QColor(0x42, 0xa5, 0xf5));
    disc.setColorAt(1, QColor(0x15, 0x65, 0xc0));
    p.setBrush(disc);
    p.drawEllipse(QRectF(0.5, 0.5, 31, 31));
    radio(p, 6.5, 8, 0.7);
    p.setBrush(Qt::NoBrush);
    p.setPen(round_pen(Qt::white, 1.6));
    const QPointF tip(20.5, 8.7);
    for (qreal r : {3.5, 6.5}) {
        const QRectF box(tip.x() - r, tip.y() - r, 2 * r, 2 * r);
        p.drawArc(box, -45 * 16, 90 * 16);
        p.drawArc(box, 135 * 16, 90 * 16);
    }
}

void draw_ok(QPainter& p)
{
    p.setPen(round_pen(QColor(0x1b, 0x5e, 0x20), 1));
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(round_pen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(8.5, 16.5);
    tick.lineTo(14, 22);
    tick.lineTo(23.5, 10.5);
    p.drawPath(tick);
}

void draw_cancel(QPainter& p)
{
    p.setPen(round_pen(QColor(0x8e, 0x1b, 0x1b), 1));
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(round_pen(Qt::white, 4));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

void draw_open_file(QPainter& p)
{
    // An open folder: the back with its tab, a sheet inside, the front flap tilted forward.
    p.setPen(round_pen(QColor(0x9a, 0x67, 0x00), 1));
    p.setBrush(QColor(0xf9, 0xa8, 0x25));
    QPainterPath back;
    back.moveTo(2.5, 27.5);
    back.lineTo(2.5, 6.5);
    back.lineTo(11, 6.5);
    back.lineTo(13.5, 9.5);
    back.lineTo(26.5, 9.5);
    back.lineTo(26.5, 27.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setPen(round_pen(QColor(0x90, 0xa4, 0xae), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 11.5, 17, 12));
    p.setPen(round_pen(QColor(0x9a, 0x67, 0x00), 1));
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    QPainterPath front;
    front.moveTo(2.5, 27.5);
    front.lineTo(7.5, 15.5);
    front.lineTo(30.5, 15.5);
    front.lineTo(26.5, 27.5);
    front.closeSubpath();
    p.drawPath(front);
}

void draw_save_file(QPainter& p)
{
    // A diskette: body with a cut corner, metal shutter, white label.
    p.setPen(round_pen(QColor(0x0d, 0x2a, 0x6b), 1));
    p.setBrush(QColor(0x1e, 0x56, 0xc8));
    QPainterPath body;
    body.moveTo(3.5, 3.5);
    body.lineTo(25, 3.5);
    body.lineTo(28.5, 7);
    body.lineTo(28.5, 28.5);
    body.lineTo(3.5, 28.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xd8, 0xdc));
    p.drawRect(QRectF(9, 4, 13, 8));
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRect(QRectF(17, 5.5, 3, 5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 16, 18, 12), 1, 1);
    p.setPen(round_pen(QColor(0x90, 0xa4, 0xae), 1));
    p.drawLine(QPointF(9.5, 20), QPointF(22.5, 20));
    p.drawLine(QPointF(9.5, 24), QPointF(22.5, 24));
}

void draw_read_radio(QPainter& p)
{
    // Data leave the radio: a green arrow pointing away from it.
    radio(p, -3, 0, 1);
    arrow(p, 17, 31, 19, QColor(0x43, 0xa0, 0x47));
}

void draw_write_radio(QPainter& p)
{
    // Data go into the radio: an orange arrow pointing at it.
    radio(p, -3, 0, 1);
    arrow(p, 31, 17, 19, QColor(0xfb, 0x8c, 0x00));
}

void draw_config(QPainter& p)
{
    // A gear of eight teeth with a hole.
    QPainterPath gear;
    const QPointF c(16, 16);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i - 0.5) * 2 * M_PI / (teeth * 4);
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? 14.5 : 10.5;
        const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 4.5, 4.5);
    p.setPen(round_pen(QColor(0x37, 0x47, 0x4f), 1));
    p.setBrush(QColor(0x78, 0x90, 0x9c));
    p.drawPath(gear.subtracted(hole));
}

void draw_exit(QPainter& p)
{
    // An open door and a red arrow leaving through it.
    p.setPen(round_pen(QColor(0x4e, 0x34, 0x2e), 1));
    p.setBrush(QColor(0xd7, 0xcc, 0xc8));
    p.drawRect(QRectF(3.5, 2.5, 16, 27));
    p.setBrush(QColor(0x8d, 0x6e, 0x63));
    QPainterPath door;
    door.moveTo(3.5, 2.5);
    door.lineTo(13.5, 6.5);
    door.lineTo(13.5, 31);
    door.lineTo(3.5, 29.5);
    door.closeSubpath();
    p.drawPath(door);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawEllipse(QPointF(11.5, 18), 1.2, 1.2);
    arrow(p, 14, 31, 16, QColor(0xe5, 0x39, 0x35));
}

bool write_icon(const QString& path, int size, const Drawing& draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
    }
    QImageWriter writer(path, "ico");
    return writer.write(image);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: zq_make_icons <resources folder>\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    struct Icon {
        const char* file;
        int size;
        Drawing draw;
    };
    const Icon icons[] = {
        {"logo.ico", 128, draw_logo},          {"ok.ico", 32, draw_ok},
        {"cancel.ico", 32, draw_cancel},       {"open_file.ico", 32, draw_open_file},
        {"save_file.ico", 32, draw_save_file}, {"write_rvs.ico", 32, draw_read_radio},
        {"save_rvs.ico", 32, draw_write_radio}, {"config.ico", 32, draw_config},
        {"QXIT.ico", 32, draw_exit},
    };
    bool ok = true;
    for (const Icon& icon : icons) {
        const QString path = dir.filePath(QLatin1String(icon.file));
        if (!write_icon(path, icon.size, icon.draw)) {
            err << "cannot write " << path << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
