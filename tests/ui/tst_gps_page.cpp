// The GNSS page, fed by the simulated radio's NMEA stream through the window's own protocol object:
// the refresh by the poll time, the fields (whole, in one column, in the shown window), the rows of
// both systems, the sky view's marks, the log view, the ageing of a stream that stops, switching
// off, and the pulled cable.

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>

#include <cmath>
#include <limits>
#include <memory>

#include "editors/editor_driving.h"
#include "editors/current_general_parametr.h"
#include "models/general_parametr_model.h"
#include "page_fixture.h"
#include "support/nmea_sentence.h"
#include "ui/gps_parametr.h"
#include "ui/my_ui_main_window.h"
#include "widgets/settled_layout.h"

namespace {

const QString start_text = QStringLiteral("Вкл. Мониторинг");
const QString stop_text = QStringLiteral("Откл. Мониторинг");
// One second of the poll time: long enough that a loaded machine never delays the stream past the
// three ticks after which its data age out.
constexpr int poll_unit_ms = 250;
// A poll second that never comes round within a test: the test gives the ticks itself.
constexpr int far_off_ms = 600000;
constexpr double pi = 3.14159265358979323846;

// GPS: 7 at the zenith, 12 on the southern horizon, 123 at 45° east, 30 with an SNR past the bar;
// GLONASS: 65 and 70. Used: GPS 7 and 123, GLONASS 65.
const QByteArray satellites = sentence("GPGSV,1,1,04,07,90,000,38,12,00,180,25,123,45,090,99,30,30,270,120") +
                              sentence("GLGSV,1,1,02,65,60,045,30,70,20,315,15") +
                              sentence("GPGSA,A,3,07,123,,,,,,,,,,,1.5,0.9,1.2") +
                              sentence("GLGSA,A,3,65,,,,,,,,,,,,1.5,0.9,1.2");
const QByteArray fix = sentence("GPGGA,123519,3345.6789,S,07012.3456,W,1,08,0.9,545.4,M,46.9,M,,") +
                       sentence("GPRMC,123519.00,A,3345.6789,S,07012.3456,W,6.7,54.7,140326,,,A") +
                       sentence("GPVTG,54.7,T,,M,6.7,N,12.5,K,A");

// A fix whose texts are wide: a two-digit day and month, six-decimal minutes of a three-digit
// longitude, 123.34 km/h, a five-digit altitude below the sea.
const QByteArray wide_fix = sentence("GPGGA,103000,5545.123456,N,13737.654321,E,1,08,0.9,-12345.6,M,46.9,M,,") +
                            sentence("GPRMC,103000.00,A,5545.123456,N,13737.654321,E,66.6,54.7,211226,,,A") +
                            sentence("GPVTG,54.7,T,,M,66.6,N,123.34,K,A");

// Why `field` does not show its whole text, or nothing when it does. A line edit lays its text out
// in its contents rectangle less its text margins and 2 px on each side, and scrolls the text (its
// start out of view) once the text's advance plus the cursor's pixel is wider than that. Beyond
// that measure, the character at the text's start must be the one under the field's left edge.
QString text_cut(QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).marginsRemoved(field->textMargins());
    const int room = contents.width() - 2 * 2;
    const int need = int(std::ceil(QFontMetricsF(field->font()).horizontalAdvance(field->displayText()))) + 1;
    if (need > room)
        return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(field->objectName(), field->displayText()).arg(need).arg(room);
    field->repaint();  // the scroll offset is set where the field paints
    const int first_shown = field->cursorPositionAt(QPoint(contents.left() + 2 + 1, field->height() / 2));
    if (first_shown != 0)
        return QStringLiteral("%1 \"%2\" shows from character %3").arg(field->objectName(), field->displayText()).arg(first_shown);
    return QString();
}

// A satellite of the sky test: where the receiver reports it.
struct SkySatellite {
    int prn;
    int elevation;
    int azimuth;
};

// The zenith, four on each ring and four on the horizon, at azimuths that keep the marks apart and
// clear of the ring labels; two- and three-digit PRNs.
const QVector<SkySatellite> sky_satellites = {
    {7, 90, 0},
    {11, 60, 45}, {112, 60, 135}, {65, 60, 225}, {114, 60, 315},
    {21, 45, 70}, {122, 45, 160}, {23, 45, 250}, {123, 45, 340},
    {31, 30, 35}, {132, 30, 125}, {33, 30, 215}, {196, 30, 305},
    {1, 0, 0}, {2, 0, 90}, {103, 0, 180}, {104, 0, 270},
};

// GPGSV sentences listing the satellites, four a sentence.
QByteArray gsv_sentences(const QVector<SkySatellite>& sky)
{
    QByteArray out;
    const int total = (sky.size() + 3) / 4;
    for (int m = 0; m < total; ++m) {
        QByteArray body = "GPGSV," + QByteArray::number(total) + ',' + QByteArray::number(m + 1) + ',' +
                          QByteArray::number(sky.size());
        for (int i = 4 * m; i < qMin(sky.size(), 4 * m + 4); ++i)
            body += ',' + QByteArray::number(sky[i].prn).rightJustified(2, '0') + ',' +
                    QByteArray::number(sky[i].elevation) + ',' + QByteArray::number(sky[i].azimuth) + ",40";
        out += sentence(body);
    }
    return out;
}

// The scene as the view paints it, on its black background.
QImage drawn_image(QGraphicsScene* scene, QPainter::RenderHints hints)
{
    QImage image(scene->sceneRect().size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    scene->render(&painter, QRectF(image.rect()), scene->sceneRect());
    return image;
}

// The pixels some items of the scene draw, as the view paints them: every other item hidden.
QList<QPoint> drawn_pixels(QGraphicsScene* scene, const QList<QGraphicsItem*>& only, QPainter::RenderHints hints)
{
    QHash<QGraphicsItem*, bool> shown;
    for (QGraphicsItem* item : scene->items()) {
        shown[item] = item->isVisible();
        item->setVisible(only.contains(item));
    }
    const QImage image = drawn_image(scene, hints);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        it.key()->setVisible(it.value());
    QList<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                pixels << QPoint(x, y);
    return pixels;
}

QList<QPoint> drawn_pixels(QGraphicsScene* scene, QGraphicsItem* only, QPainter::RenderHints hints)
{
    return drawn_pixels(scene, QList<QGraphicsItem*>{only}, hints);
}

// How many clear pixels lie at least between a pixel of `a` and one of `b` (0: they touch or meet).
int clear_pixels_between(const QList<QPoint>& a, const QList<QPoint>& b)
{
    int least = std::numeric_limits<int>::max();
    for (const QPoint& p : a)
        for (const QPoint& q : b)
            least = qMin(least, qMax(qAbs(p.x() - q.x()), qAbs(p.y() - q.y())) - 1);
    return qMax(least, 0);
}

QImage image_of(const QString& resource)
{
    return QPixmap(resource).toImage();
}

}  // namespace

class GpsPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RadioWindow> rw;
    std::unique_ptr<_GeneralParametrModel> general;

    _GPSParametr& gps() { return *rw->ui().gps_page; }
    QSpinBox* poll_time() { return rw->ui().general_parametr_editor->spnGPSPollTime; }

    void start()
    {
        QTest::mouseClick(gps().btnGPSMonitoring, Qt::LeftButton);
        QCOMPARE(gps().btnGPSMonitoring->text(), stop_text);
    }

    // Waits for a refresh that comes after the link holds the whole stream.
    void wait_for_full_refresh()
    {
        QTRY_VERIFY(rw->protocol().gps_snapshot().gps_satellites.size() == 4 &&
                    rw->protocol().gps_snapshot().glonass_satellites.size() == 2 &&
                    rw->protocol().gps_snapshot().valid);
        QSignalSpy ticks(&gps().timer, SIGNAL(timeout()));
        QTRY_VERIFY(ticks.count() >= 1);
    }

    QList<QLineEdit*> parameter_fields()
    {
        _GPSParametr& g = gps();
        return {g.editDateTime, g.editGPSCount, g.editGlonassCount, g.editSpeed, g.editLatitude,
                g.editLongitude, g.editAltitude, g.editNorthSouth, g.editWestEast};
    }

    // Every field that cuts its text, and every field (and the fix icon) that does not start where
    // the date field starts in the parameters box.
    QStringList field_faults()
    {
        QStringList faults;
        QGroupBox* box = gps().groupParameters;
        const int column_x = gps().editDateTime->mapTo(box, QPoint()).x();
        QList<QWidget*> column{gps().lblValidIcon};
        for (QLineEdit* field : parameter_fields()) {
            column << field;
            const QString cut = text_cut(field);
            if (!cut.isEmpty())
                faults << cut;
        }
        for (QWidget* w : column)
            if (w->mapTo(box, QPoint()).x() != column_x)
                faults << QStringLiteral("%1 starts at x %2, the date at %3")
                              .arg(w->objectName()).arg(w->mapTo(box, QPoint()).x()).arg(column_x);
        return faults;
    }

    // Once the shown window has laid out the GPS page at `size`: checked again after the events
    // still posted, so a layout in passing does not count.
    void verify_fields_whole(const QSize& size, const char* state)
    {
        QTRY_COMPARE(rw->window->size(), size);
        QTRY_VERIFY(gps().groupParameters->isVisible());
        QTRY_VERIFY2(field_faults().isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(state), field_faults().join("; "))));
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        QVERIFY2(field_faults().isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(state), field_faults().join("; "))));
    }

    QStringList row_labels(const QVector<QLabel*>& labels)
    {
        QStringList out;
        for (QLabel* l : labels)
            out << l->text();
        return out;
    }

    QList<int> bar_values(const QVector<QProgressBar*>& bars)
    {
        QList<int> out;
        for (QProgressBar* b : bars)
            out << b->value();
        return out;
    }

    static QStringList padded_texts(QStringList texts)
    {
        while (texts.size() < 32)
            texts << QStringLiteral("00");
        return texts;
    }

    static QList<int> padded_values(QList<int> values)
    {
        while (values.size() < 32)
            values << 0;
        return values;
    }

    void verify_reset_display()
    {
        _GPSParametr& g = gps();
        QCOMPARE(g.editDateTime->text(), QStringLiteral("01.01.2000 00:00:00"));
        QCOMPARE(g.editGPSCount->text(), QStringLiteral("0"));
        QCOMPARE(g.editGlonassCount->text(), QStringLiteral("0"));
        QCOMPARE(g.editSpeed->text(), QStringLiteral("0.0 км/ч"));
        QCOMPARE(g.editLatitude->text(), QStringLiteral("0°0.0'"));
        QCOMPARE(g.editLongitude->text(), QStringLiteral("0°0.0'"));
        QCOMPARE(g.editAltitude->text(), QStringLiteral("0 м"));
        QCOMPARE(g.editNorthSouth->text(), QStringLiteral("Северное"));
        QCOMPARE(g.editWestEast->text(), QStringLiteral("Восточное"));
        QCOMPARE(g.lblValidIcon->pixmap(Qt::ReturnByValue).toImage(), image_of(":cancel.ico"));
        QCOMPARE(row_labels(g.gps_labels), padded_texts(QStringList()));
        QCOMPARE(row_labels(g.glonass_labels), padded_texts(QStringList()));
        QCOMPARE(bar_values(g.gps_bars), padded_values(QList<int>()));
        QCOMPARE(bar_values(g.glonass_bars), padded_values(QList<int>()));
        QVERIFY(g.mark_circles.isEmpty() && g.mark_labels.isEmpty());
    }

private slots:
    void init()
    {
        rw = std::make_unique<RadioWindow>();
        QVERIFY2(rw->start(), qPrintable(rw->failure()));
        // Until the window binds the general model itself.
        general = std::make_unique<_GeneralParametrModel>(rw->window.get(), nullptr);
        general->bind_editor_form(rw->ui().general_parametr_editor);
        gps().poll_unit_ms = poll_unit_ms;
        rw->radio.set_nmea(satellites + fix, 15);
        sent = 0;
    }

    void cleanup()
    {
        general.reset();
        rw.reset();
    }

    void page_as_built()
    {
        _GPSParametr& g = gps();
        QCOMPARE(rw->ui().gps_monitoring_button.data(), g.btnGPSMonitoring);
        QCOMPARE(g.btnGPSMonitoring->text(), start_text);
        QVERIFY(!g.timer.isActive());
        QVERIFY(g.groupGPSMode->isAncestorOf(rw->ui().general_parametr_editor->chkGPS));
        QVERIFY(g.groupGPSMode->isAncestorOf(poll_time()));
        QCOMPARE(g.groupGPSMode->title(), QStringLiteral("Режим работы GPS:"));
        QVERIFY(!g.chkShowLog->isChecked());
        QVERIFY(g.groupLog->isHidden());
        QVERIFY(g.editSpeed->isReadOnly() && g.editLatitude->isReadOnly());
        QVERIFY(!g.editGlonassCount->isReadOnly() && !g.editAltitude->isReadOnly());
        verify_reset_display();

        // Rows of a label and a bar in scroll areas, 32 for each system.
        for (const auto* bars : {&g.gps_bars, &g.glonass_bars}) {
            QCOMPARE(bars->size(), 32);
            for (QProgressBar* bar : *bars) {
                QCOMPARE(bar->maximum(), 99);
                QCOMPARE(bar->format(), QStringLiteral("%v Дб/Гц"));
                QCOMPARE(bar->maximumHeight(), 16);
                QVERIFY(bar->styleSheet().startsWith("QProgressBar::chunk {\nbackground-color: #10FF20;\n"));
            }
        }
        QVERIFY(qobject_cast<QScrollArea*>(g.gps_bars.first()->parentWidget()->parentWidget()->parentWidget()));
        QVERIFY(g.groupGPS->isAncestorOf(g.gps_bars.last()) && g.groupGlonass->isAncestorOf(g.glonass_labels.last()));

        // The sky: black, two axes, circles for 30°, 45° and 60° with their labels.
        QCOMPARE(g.sky_scene->sceneRect(), QRectF(0, 0, 250, 250));
        QCOMPARE(g.sky_scene->backgroundBrush().color(), QColor(Qt::black));
        QCOMPARE(g.skyView->scene(), g.sky_scene);
        QList<double> radii;
        QMap<QString, QPointF> labels;
        for (QGraphicsItem* item : g.sky_scene->items()) {
            if (auto* e = qgraphicsitem_cast<QGraphicsEllipseItem*>(item)) {
                QCOMPARE(e->rect().center(), QPointF(125, 125));
                radii << e->rect().width() / 2;
            } else if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
                labels[t->toPlainText()] = t->pos();
            }
        }
        std::sort(radii.begin(), radii.end());
        // The rings of 60°, 45° and 30° on the marks' scale: 85 px at the horizon.
        QCOMPARE(radii.size(), 3);
        QVERIFY(qAbs(radii[0] - 42.5) < 0.01 && qAbs(radii[1] - 60.10) < 0.01 && qAbs(radii[2] - 73.61) < 0.01);
        QCOMPARE(labels.keys(), (QStringList{"30", "45", "60", "90"}));
    }

    void refresh_shows_the_stream()
    {
        poll_time()->setValue(2);
        start();
        // No refresh at once; the period is the poll time.
        QCOMPARE(gps().editDateTime->text(), QStringLiteral("01.01.2000 00:00:00"));
        QVERIFY(gps().timer.isActive());
        QCOMPARE(gps().timer.interval(), 2 * poll_unit_ms);
        QTRY_VERIFY(rw->radio.gps_stream_on());
        wait_for_full_refresh();

        _GPSParametr& g = gps();
        const GpsState state = rw->protocol().gps_snapshot();
        QCOMPARE(g.editDateTime->text(), QStringLiteral("14.03.2026 12:35:19"));
        QCOMPARE(g.editGPSCount->text(), QStringLiteral("4"));
        QCOMPARE(g.editGlonassCount->text(), QStringLiteral("2"));
        QCOMPARE(g.editSpeed->text(), QStringLiteral("12.500000 км/ч"));
        QCOMPARE(g.editLatitude->text(), state.latitude);
        QCOMPARE(g.editLongitude->text(), state.longitude);
        QVERIFY(state.latitude.startsWith(QStringLiteral("33°45.6789")));
        QCOMPARE(g.editAltitude->text(), QStringLiteral("545.4 м"));
        QCOMPARE(g.editNorthSouth->text(), QStringLiteral("Южное"));
        QCOMPARE(g.editWestEast->text(), QStringLiteral("Западное"));
        QCOMPARE(g.lblValidIcon->pixmap(Qt::ReturnByValue).toImage(), image_of(":ok.ico"));

        QCOMPARE(row_labels(g.gps_labels), padded_texts({"07", "12", "123", "30"}));
        // An SNR past the bar's maximum leaves the bar as it was.
        QCOMPARE(bar_values(g.gps_bars), padded_values(QList<int>{38, 25, 99, 0}));
        QCOMPARE(g.gps_bars[2]->text(), QStringLiteral("99 Дб/Гц"));
        QCOMPARE(row_labels(g.glonass_labels), padded_texts({"65", "70"}));
        QCOMPARE(bar_values(g.glonass_bars), padded_values(QList<int>{30, 15}));

        // One mark per satellite, its circle centred on its point with the PRN inside.
        QCOMPARE(g.mark_circles.size(), 6);
        QCOMPARE(g.mark_labels.size(), 6);
        QMap<QString, QGraphicsEllipseItem*> marks;
        for (int i = 0; i < g.mark_labels.size(); ++i) {
            QCOMPARE(g.mark_labels[i]->defaultTextColor(), QColor(Qt::white));
            QVERIFY(QLineF(g.mark_labels[i]->sceneBoundingRect().center(), g.mark_circles[i]->rect().center()).length() < 3);
            QCOMPARE(g.mark_circles[i]->rect().size(), QSizeF(20, 20));
            QCOMPARE(g.mark_circles[i]->pen().width(), 2);
            QCOMPARE(g.mark_circles[i]->scene(), g.sky_scene);
            marks[g.mark_labels[i]->toPlainText()] = g.mark_circles[i];
        }
        auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.01; };
        QVERIFY(near(marks["07"]->rect().center(), QPointF(125, 125)));
        QVERIFY(near(marks["12"]->rect().center(), QPointF(125, 210)));
        QVERIFY(near(marks["123"]->rect().center(), QPointF(125 + 85 * std::cos(pi / 4), 125)));
        QVERIFY(near(marks["30"]->rect().center(), QPointF(125 - 85 * std::cos(pi / 6), 125)));
        QVERIFY(near(marks["65"]->rect().center(),
                     QPointF(125 + 42.5 * std::sin(pi / 4), 125 - 42.5 * std::cos(pi / 4))));
        for (const QString used : {"07", "123", "65"})
            QCOMPARE(marks[used]->pen().color(), QColor(Qt::green));
        for (const QString unused : {"12", "30", "70"})
            QCOMPARE(marks[unused]->pen().color(), QColor(Qt::blue));
        QVERIFY(rw->capture.messages.isEmpty());
    }

    void sky_view_puts_each_satellite_on_its_ring()
    {
        rw->radio.set_nmea(gsv_sentences(sky_satellites) + sentence("GPGSA,A,3,07,112,21,,,,,,,,,,1.5,0.9,1.2"), 15);
        rw->show_page(12);
        start();
        _GPSParametr& g = gps();
        QTRY_COMPARE(g.mark_circles.size(), sky_satellites.size());
        if (const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR"); !folder.isEmpty())
            QVERIFY(g.groupSky->grab().save(folder + QStringLiteral("/gps-sky.png")));
        const QPointF centre(125, 125);
        const QPainter::RenderHints hints = g.skyView->renderHints();

        // The rings, innermost first, are 60°, 45° and 30° on the marks' scale.
        QList<QGraphicsEllipseItem*> rings;
        QMap<QString, QGraphicsTextItem*> ring_labels;
        for (QGraphicsItem* item : g.sky_scene->items()) {
            if (auto* e = qgraphicsitem_cast<QGraphicsEllipseItem*>(item); e && !g.mark_circles.contains(e))
                rings << e;
            else if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item); t && !g.mark_labels.contains(t))
                ring_labels[t->toPlainText()] = t;
        }
        std::sort(rings.begin(), rings.end(), [](auto* a, auto* b) { return a->rect().width() < b->rect().width(); });
        QCOMPARE(rings.size(), 3);
        QMap<int, qreal> ring_radius;
        const int ring_elevations[] = {60, 45, 30};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rings[i]->rect().center(), centre);
            ring_radius[ring_elevations[i]] = rings[i]->rect().width() / 2;
            QVERIFY(qAbs(ring_radius[ring_elevations[i]] - 85 * std::cos(ring_elevations[i] * pi / 180)) < 0.01);
        }

        // Each ring's label is drawn between its ring and the next one in; the zenith's inside the
        // 60° ring, clear of a mark at the centre; no two labels meet.
        const QMap<QString, QPair<qreal, qreal>> bands = {{"90", {11, ring_radius[60]}},
                                                          {"60", {0, ring_radius[60]}},
                                                          {"45", {ring_radius[60], ring_radius[45]}},
                                                          {"30", {ring_radius[45], ring_radius[30]}}};
        QCOMPARE(ring_labels.keys(), bands.keys());
        QList<QGraphicsItem*> lines;
        for (QGraphicsItem* item : g.sky_scene->items())
            if (qgraphicsitem_cast<QGraphicsLineItem*>(item))
                lines << item;
        QCOMPARE(lines.size(), 2);
        for (QGraphicsEllipseItem* ring : rings)
            lines << ring;
        const QList<QPoint> line_pixels = drawn_pixels(g.sky_scene, lines, hints);
        QList<QRect> label_boxes;
        for (auto it = bands.cbegin(); it != bands.cend(); ++it) {
            const QList<QPoint> pixels = drawn_pixels(g.sky_scene, ring_labels[it.key()], hints);
            QVERIFY2(!pixels.isEmpty(), qPrintable(it.key()));
            QRect box;
            for (const QPoint& p : pixels) {
                box |= QRect(p, QSize(1, 1));
                const qreal d = QLineF(centre, QPointF(p) + QPointF(0.5, 0.5)).length();
                QVERIFY2(d > it.value().first && d < it.value().second,
                         qPrintable(QStringLiteral("label %1 drawn at (%2, %3), %4 px from the centre, out of %5..%6")
                                        .arg(it.key()).arg(p.x()).arg(p.y()).arg(d).arg(it.value().first)
                                        .arg(it.value().second)));
            }
            for (const QRect& other : label_boxes)
                QVERIFY2(!other.intersects(box), qPrintable(it.key()));
            label_boxes << box;
            // A clear pixel at least between the label and every ring and axis line.
            const int clear = clear_pixels_between(pixels, line_pixels);
            QVERIFY2(clear >= 1, qPrintable(QStringLiteral("label %1 has %2 clear pixels to the lines").arg(it.key()).arg(clear)));
        }

        // The whole view as it is drawn: where a line ran through a PRN's digits, their box holds
        // its yellow.
        const QImage sky = drawn_image(g.sky_scene, hints);
        QList<int> digit_heights;
        for (const SkySatellite& satellite : sky_satellites) {
            const QString label = satellite.prn < 10 ? QStringLiteral("0%1").arg(satellite.prn) : QString::number(satellite.prn);
            const int i = [&] {
                for (int k = 0; k < g.mark_labels.size(); ++k)
                    if (g.mark_labels[k]->toPlainText() == label)
                        return k;
                return -1;
            }();
            QVERIFY2(i >= 0, qPrintable(label));
            const QString what = QStringLiteral("PRN %1 at %2°, azimuth %3").arg(label).arg(satellite.elevation).arg(satellite.azimuth);
            const QPointF mark = g.mark_circles[i]->rect().center();
            const qreal distance = QLineF(centre, mark).length();
            if (satellite.elevation == 90) {
                QVERIFY2(distance < 0.01, qPrintable(what));
            } else {
                if (satellite.elevation == 0) {
                    // Outside the 30° ring, the whole mark with its pen inside the view.
                    QVERIFY2(distance - 11 > ring_radius[30], qPrintable(what));
                    QVERIFY2(g.sky_scene->sceneRect().contains(g.mark_circles[i]->sceneBoundingRect()), qPrintable(what));
                } else {
                    QVERIFY2(qAbs(distance - ring_radius[satellite.elevation]) < 0.01,
                             qPrintable(what + QStringLiteral(": %1 px from the centre").arg(distance)));
                }
                // 0 up, 90 to the right.
                const qreal bearing = std::fmod(std::atan2(mark.x() - centre.x(), centre.y() - mark.y()) * 180 / pi + 360, 360);
                QVERIFY2(qAbs(bearing - satellite.azimuth) < 0.01, qPrintable(what + QStringLiteral(": bearing %1").arg(bearing)));
            }
            QCOMPARE(g.mark_circles[i]->rect().size(), QSizeF(20, 20));
            const QList<QPoint> pixels = drawn_pixels(g.sky_scene, g.mark_labels[i], hints);
            QVERIFY2(!pixels.isEmpty(), qPrintable(what));
            QRect drawn;
            for (const QPoint& p : pixels)
                drawn |= QRect(p, QSize(1, 1));
            // Every PRN in one font, its digits as tall as the others' and centred on the mark.
            QCOMPARE(g.mark_labels[i]->font(), g.mark_labels.first()->font());
            digit_heights << drawn.height();
            const QPointF drawn_centre = QRectF(drawn).center();
            QVERIFY2(qAbs(drawn_centre.x() - mark.x()) <= 1 && qAbs(drawn_centre.y() - mark.y()) <= 1,
                     qPrintable(what + QStringLiteral(": its PRN's digits centred at (%1, %2)")
                                           .arg(drawn_centre.x()).arg(drawn_centre.y())));
            for (int y = drawn.top(); y <= drawn.bottom(); ++y)
                for (int x = drawn.left(); x <= drawn.right(); ++x) {
                    const QColor c = sky.pixelColor(x, y);
                    QVERIFY2(!(c.red() > 40 && c.green() > 40 && c.blue() < qMin(c.red(), c.green()) - 40),
                             qPrintable(what + QStringLiteral(": a line runs through its digits at (%1, %2)").arg(x).arg(y)));
                }
            // A two-digit PRN lies inside the mark's pen (9 px from its centre); a longer one may
            // reach over it.
            if (label.size() == 2) {
                for (const QPoint& p : pixels) {
                    const qreal d = QLineF(mark, QPointF(p) + QPointF(0.5, 0.5)).length();
                    QVERIFY2(d <= 9, qPrintable(what + QStringLiteral(": its PRN drawn at (%1, %2), %3 px from the mark's centre")
                                                          .arg(p.x()).arg(p.y()).arg(d)));
                }
            }
            // Inside its pen, away from its digits, the mark shows the sky's own colour: filled
            // with it, whatever line or label lies beneath.
            const QColor sky_colour = g.sky_scene->backgroundBrush().color();
            const qreal inside = g.mark_circles[i]->rect().width() / 2 - g.mark_circles[i]->pen().widthF() / 2 - 1;
            for (int y = int(mark.y() - inside); y <= int(mark.y() + inside); ++y)
                for (int x = int(mark.x() - inside); x <= int(mark.x() + inside); ++x) {
                    if (pixels.contains(QPoint(x, y)) || QLineF(mark, QPointF(x + 0.5, y + 0.5)).length() > inside)
                        continue;
                    QVERIFY2(sky.pixelColor(x, y) == sky_colour,
                             qPrintable(what + QStringLiteral(": its mark shows %1 at (%2, %3), the sky %4")
                                                   .arg(sky.pixelColor(x, y).name()).arg(x).arg(y).arg(sky_colour.name())));
                }
        }
        std::sort(digit_heights.begin(), digit_heights.end());
        QVERIFY2(digit_heights.last() - digit_heights.first() <= 1,
                 qPrintable(QStringLiteral("PRN digits from %1 to %2 px high").arg(digit_heights.first()).arg(digit_heights.last())));

        // The PRN font, DejaVu Sans as the tests run: 10 px is the largest in which two digits fit
        // the mark, 12 x 8 px with their corners within 8 px of its centre (the pen's inner edge
        // less a pixel); at 11 px they are 14 x 8 px and reach past it. The sky's own font caps it.
        const QFont prn_font = g.mark_labels.first()->font();
        QCOMPARE(QFontInfo(prn_font).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(prn_font.pixelSize(), 10);
        const int sky_pixels = QFontInfo(g.sky_scene->font()).pixelSize();
        QVERIFY2(prn_font.pixelSize() <= sky_pixels,
                 qPrintable(QStringLiteral("PRNs in %1 px, the sky's font %2 px").arg(prn_font.pixelSize()).arg(sky_pixels)));
    }

    void position_texts_by_state_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::newRow("stopped") << "stopped" << "0°0.0'" << "0°0.0'";
        QTest::newRow("running, no fix yet") << "no fix" << "0°0.0’" << "0°0.0’";
    }

    void position_texts_by_state()
    {
        QFETCH(QString, state);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        if (state == "no fix")
            rw->radio.set_nmea(satellites, 15);
        if (state != "stopped") {
            start();
            wait_for_full_refresh_or_counts(state == "no fix");
        }
        QCOMPARE(gps().editLatitude->text(), latitude);
        QCOMPARE(gps().editLongitude->text(), longitude);
    }

    // Every sentence ages from its last arrival: the page shows it on the first and second tick
    // after it and resets its fields on the third, the monitoring going on. The test gives each tick.
    void fields_age_out_on_the_third_tick_after_the_last_sentence()
    {
        gps().poll_unit_ms = far_off_ms;
        start();
        QTRY_VERIFY(rw->radio.gps_stream_on());
        QTRY_VERIFY(rw->protocol().gps_snapshot().gps_satellites.size() == 4 &&
                    rw->protocol().gps_snapshot().glonass_satellites.size() == 2 &&
                    rw->protocol().gps_snapshot().valid);
        rw->radio.set_nmea(QByteArray(), 0);
        // The radio's answer to a request sent now comes behind every sentence on the line: once
        // it is in, so is the last sentence.
        rw->protocol().request_status();
        QTRY_VERIFY(!rw->protocol().rssi_pending());

        _GPSParametr& g = gps();
        for (int tick = 1; tick <= 2; ++tick) {
            g.GPS_Timer_Event();
            const QString when = QStringLiteral("tick %1").arg(tick);
            QVERIFY2(g.editDateTime->text() == QStringLiteral("14.03.2026 12:35:19"), qPrintable(when));
            QVERIFY2(g.editGPSCount->text() == QStringLiteral("4"), qPrintable(when));
            QVERIFY2(g.editGlonassCount->text() == QStringLiteral("2"), qPrintable(when));
            QVERIFY2(g.editAltitude->text() == QStringLiteral("545.4 м"), qPrintable(when));
            QVERIFY2(g.editSpeed->text() == QStringLiteral("12.500000 км/ч"), qPrintable(when));
            QVERIFY2(g.editNorthSouth->text() == QStringLiteral("Южное"), qPrintable(when));
            QVERIFY2(g.mark_circles.size() == 6, qPrintable(when));
        }
        g.GPS_Timer_Event();
        QCOMPARE(g.btnGPSMonitoring->text(), stop_text);
        QCOMPARE(g.editDateTime->text(), QStringLiteral("01.01.2000 00:00:00"));
        QCOMPARE(g.editGPSCount->text(), QStringLiteral("0"));
        QCOMPARE(g.editGlonassCount->text(), QStringLiteral("0"));
        QCOMPARE(g.editSpeed->text(), QStringLiteral("0.000000 км/ч"));
        QCOMPARE(g.editAltitude->text(), QStringLiteral("0 м"));
        QCOMPARE(g.editLatitude->text(), QStringLiteral("00°00.0000’"));
        QCOMPARE(g.editLongitude->text(), QStringLiteral("000°00.0000’"));
        QCOMPARE(g.editNorthSouth->text(), QStringLiteral("Северное"));
        QCOMPARE(g.editWestEast->text(), QStringLiteral("Восточное"));
        QCOMPARE(g.lblValidIcon->pixmap(Qt::ReturnByValue).toImage(), image_of(":cancel.ico"));
        QCOMPARE(row_labels(g.gps_labels), padded_texts(QStringList()));
        QCOMPARE(row_labels(g.glonass_labels), padded_texts(QStringList()));
        QVERIFY(g.mark_circles.isEmpty());
    }

    void fields_show_whole_texts_in_one_column_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("point_size");  // 0: the font the window gives
        QTest::newRow("800x600") << QSize(800, 600) << 0;
        QTest::newRow("1160x818") << QSize(1160, 818) << 0;
        QTest::newRow("800x600, font made larger") << QSize(800, 600) << 13;
    }

    void fields_show_whole_texts_in_one_column()
    {
        QFETCH(QSize, size);
        QFETCH(int, point_size);
        rw->radio.set_nmea(satellites + wide_fix, 15);
        rw->show_page(12);
        QCOMPARE(rw->ui().stacked_widget->currentIndex(), 12);
        rw->window->resize(size);
        if (point_size > 0) {
            QFont font = gps().groupParameters->font();
            font.setPointSize(point_size);
            gps().groupParameters->setFont(font);
        }
        verify_fields_whole(size, "at start");
        if (QTest::currentTestFailed())
            return;

        start();
        wait_for_full_refresh();
        _GPSParametr& g = gps();
        QTRY_COMPARE(g.editDateTime->text(), QStringLiteral("21.12.2026 10:30:00"));
        QCOMPARE(g.editSpeed->text(), QStringLiteral("123.340000 км/ч"));
        QCOMPARE(g.editLatitude->text(), QStringLiteral("55°45.1234"));
        QCOMPARE(g.editLongitude->text(), QStringLiteral("137°37.6543"));
        QCOMPARE(g.editAltitude->text(), QStringLiteral("-12345.6 м"));
        QCOMPARE(g.editWestEast->text(), QStringLiteral("Восточное"));
        verify_fields_whole(size, "with a fix");
        // Not a check: with ZQ_SHOT_DIR set, the page with the fix for review.
        const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
        if (!folder.isEmpty() && point_size == 0)
            QVERIFY(rw->window->grab().save(
                QStringLiteral("%1/gps-fix-%2x%3.png").arg(folder).arg(size.width()).arg(size.height())));
    }

    void switching_off_resets_everything()
    {
        start();
        wait_for_full_refresh();
        QVERIFY(!gps().mark_circles.isEmpty());
        QTest::mouseClick(gps().btnGPSMonitoring, Qt::LeftButton);
        QCOMPARE(gps().btnGPSMonitoring->text(), start_text);
        QVERIFY(!gps().timer.isActive());
        verify_reset_display();
        QTRY_VERIFY(!rw->radio.gps_stream_on());
        QCOMPARE(rw->radio.requests_for(link_command_byte(LinkCommand::gps_stream)).last().arguments,
                 QByteArray(1, '\0'));
        // Every mark left the scene: only the axes, circles and their labels stay.
        QCOMPARE(gps().sky_scene->items().size(), 9);
    }

    void keeps_running_on_another_page()
    {
        rw->show_page(12);
        start();
        rw->show_page(1);
        QSignalSpy ticks(&gps().timer, SIGNAL(timeout()));
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(gps().btnGPSMonitoring->text(), stop_text);
        QCOMPARE(gps().editGPSCount->text(), QStringLiteral("4"));
    }

    void log_view_shows_hides_and_clears()
    {
        start();
        wait_for_full_refresh();
        QVERIFY(gps().logView->toPlainText().isEmpty());  // not shown, not filled

        click_check(gps().chkShowLog);
        QVERIFY(gps().chkShowLog->isChecked());
        QVERIFY(!gps().groupLog->isHidden());
        QTRY_VERIFY(!gps().logView->toPlainText().isEmpty());
        const QStringList lines = gps().logView->toPlainText().split('\n');
        QVERIFY(lines.size() <= 100);
        QVERIFY(lines.contains(QStringLiteral("GPVTG,54.7,T,,M,6.7,N,12.5,K,A")));

        QTest::mouseClick(gps().btnClearLog, Qt::LeftButton);
        QVERIFY(gps().logView->toPlainText().isEmpty());
        QTRY_VERIFY(!gps().logView->toPlainText().isEmpty());

        // Hidden, the text stays as it was.
        click_check(gps().chkShowLog);
        QVERIFY(gps().groupLog->isHidden());
        QVERIFY(!gps().logView->toPlainText().isEmpty());
    }

    // The log as a reader meets it: refilled at every tick, its newest sentences at its end, it
    // stays where the reader put it. Each sentence is told apart by its number and is long enough
    // to wrap in the log view, as real ones do.
    void log_stays_at_its_end()
    {
        QVERIFY(start_full_log());
        QPlainTextEdit* log = gps().logView;
        QScrollBar* bar = log->verticalScrollBar();
        // At the end, as it starts: the newest sentence stays in view, tick after tick.
        QCOMPARE(bar->value(), bar->maximum());
        const QString off = off_its_end_over(5);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // Halfway, as the user took it there (Page Up): the lines read stay where they are.
    void log_keeps_the_lines_read()
    {
        QVERIFY(start_full_log());
        QPlainTextEdit* log = gps().logView;
        QScrollBar* bar = log->verticalScrollBar();
        page_up_to_half(log);
        const QString read = line_at(log, 1);
        for (int tick = 0; tick < 5; ++tick) {
            QVERIFY(tick_with(3));
            QCOMPARE(log->toPlainText().split('\n'), newest_log_lines());
            log->viewport()->repaint();
            QCOMPARE(line_at(log, 1), read);
            QVERIFY(bar->value() < bar->maximum());
        }
    }

    // A word selected for copying keeps to its text, in the middle and at the very end, where the
    // new sentences come in behind it.
    void log_keeps_a_selection_data()
    {
        QTest::addColumn<bool>("last_line");
        QTest::newRow("in the middle") << false;
        QTest::newRow("on the last line") << true;
    }

    void log_keeps_a_selection()
    {
        QFETCH(bool, last_line);
        QVERIFY(start_full_log());
        QPlainTextEdit* log = gps().logView;
        QScrollBar* bar = log->verticalScrollBar();
        if (!last_line)
            page_up_to_half(log);
        const QTextBlock block = log->cursorForPosition(QPoint(1, last_line ? log->viewport()->height() - 2 : 1)).block();
        const QString word = block.text().section(QLatin1Char(' '), last_line ? -1 : 1, last_line ? -1 : 1);
        QTextCursor at(block);
        at.setPosition(block.position() + (last_line ? block.text().lastIndexOf(word) : block.text().indexOf(word)) + 1);
        QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, log->cursorRect(at).center());
        QCOMPARE(log->textCursor().selectedText(), word);
        QVERIFY(tick_with(3));
        QCOMPARE(log->textCursor().selectedText(), word);
        QCOMPARE(log->textCursor().block().text(), block.text());
        if (last_line)
            QCOMPARE(bar->value(), bar->maximum());
    }

    // Emptied while the reader had scrolled up, the log fills again from the next tick on and
    // follows its end: there is no place left to keep.
    void a_cleared_log_follows_its_end_again()
    {
        QVERIFY(start_full_log());
        QPlainTextEdit* log = gps().logView;
        QScrollBar* bar = log->verticalScrollBar();
        page_up_to_half(log);
        QVERIFY(bar->value() < bar->maximum());
        QTest::mouseClick(gps().btnClearLog, Qt::LeftButton);
        QVERIFY(log->toPlainText().isEmpty());
        const QString off = off_its_end_over(2);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // On a small screen the page's own scroll bar is the one that brings the log into view: no
    // scroll area around the log scrolls of its own, and scrolled to, the log shows whole, at
    // least five lines of it with the newest at the end, its button below it.
    void the_page_alone_scrolls_to_the_log_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("point_size");  // of the log; 0: the font the window gives
        for (const QSize& size : {QSize(800, 600), QSize(1024, 600), QSize(1024, 768), QSize(1160, 818)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size << 0;
        QTest::newRow("800x600, the log's font made larger") << QSize(800, 600) << 16;
    }

    void the_page_alone_scrolls_to_the_log()
    {
        QFETCH(QSize, size);
        QFETCH(int, point_size);
        _GPSParametr& g = gps();
        rw->show_page(12);
        rw->window->resize(size);
        QTRY_COMPARE(rw->window->size(), size);
        if (point_size > 0) {
            QFont font = g.logView->font();
            font.setPointSize(point_size);
            g.logView->setFont(font);
        }
        QVERIFY(start_full_log());
        QVERIFY(settled_layout::settle());
        QScrollArea* page = rw->ui().gps_scroll_area;
        // As the reader scrolls the page down to the log.
        page->ensureWidgetVisible(g.groupLog, 0, 0);
        QVERIFY(settled_layout::settle());
        QPlainTextEdit* log = g.logView;
        for (QWidget* w = log->parentWidget(); w && w != page; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                QVERIFY2(!area->verticalScrollBar()->isVisible(), "a scroll area around the log scrolls up and down");
                QVERIFY2(!area->horizontalScrollBar()->isVisible(), "a scroll area around the log scrolls sideways");
            }
        for (QWidget* w : {static_cast<QWidget*>(g.groupLog), static_cast<QWidget*>(g.btnClearLog)})
            QVERIFY2(shown_part(w) == w->rect(),
                     qPrintable(QStringLiteral("%1 shows %2 px of %3").arg(w->objectName()).arg(shown_part(w).height()).arg(w->height())));
        const int text_height = log->viewport()->height() - 2 * int(log->document()->documentMargin());
        const int lines = text_height / log->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 5, qPrintable(QStringLiteral("the log shows %1 lines").arg(lines)));
        const QString off = off_its_end_over(5);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        QTextCursor end(log->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(log->viewport()->rect().contains(log->cursorRect(end)));
        // Not a check: with ZQ_SHOT_DIR set, the page scrolled to the log for review.
        const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
        if (!folder.isEmpty() && point_size == 0)
            QVERIFY(rw->window->grab().save(
                QStringLiteral("%1/gps-log-%2x%3.png").arg(folder).arg(size.width()).arg(size.height())));
    }

    void start_with_the_port_closed_does_nothing()
    {
        rw->window->EnDisCOMPort(false);
        QVERIFY(!gps().btnGPSMonitoring->isEnabled());
        gps().on_btnGPSMonitoring_clicked();
        QCOMPARE(gps().btnGPSMonitoring->text(), start_text);
        QVERIFY(!gps().timer.isActive());
        QCOMPARE(rw->frames_of(LinkCommand::gps_stream), 0);
    }

    void poll_time_off_still_refreshes_every_second()
    {
        // GPS reporting off in the configuration (the default record's poll time 0): the spin
        // box still holds its minimum.
        QVERIFY(!rw->ui().general_parametr_editor->chkGPS->isChecked());
        QVERIFY(!poll_time()->isEnabled());
        QCOMPARE(poll_time()->value(), 1);
        start();
        QCOMPARE(gps().timer.interval(), poll_unit_ms);
        // A new poll time counts from the next refresh.
        poll_time()->setValue(5);
        QSignalSpy ticks(&gps().timer, SIGNAL(timeout()));
        QTRY_VERIFY(ticks.count() >= 1);
        QCOMPARE(gps().timer.interval(), 5 * poll_unit_ms);
    }

    void pulled_cable_while_monitoring()
    {
        start();
        wait_for_full_refresh();
        QSignalSpy clicks(gps().btnGPSMonitoring, SIGNAL(clicked(bool)));
        rw->radio.hang_up();
        QTRY_VERIFY(!rw->protocol().port_open());
        QTRY_COMPARE(clicks.count(), 1);
        QTRY_COMPARE(gps().btnGPSMonitoring->text(), start_text);
        QTRY_COMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        // Well past a few poll periods: no second switch, no second message, no tick.
        QSignalSpy ticks(&gps().timer, SIGNAL(timeout()));
        QTest::qWait(5 * poll_unit_ms);
        QCOMPARE(ticks.count(), 0);
        QCOMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(gps().btnGPSMonitoring->text(), start_text);
        QVERIFY(!gps().btnGPSMonitoring->isEnabled());
        QVERIFY(!gps().timer.isActive());
        verify_reset_display();
    }

private:
    static constexpr int log_capacity = 100;
    int sent = 0;  // numbered sentences the radio sent

    // Sentence n of the log test, as the log shows it.
    static QString log_line(int n)
    {
        return QStringLiteral("GPTXT,01,01,02,sentence %1 of the log test, 4807.038,N,01131.000,E,545.4,M end%1")
            .arg(n, 4, 10, QLatin1Char('0'));
    }
    QStringList newest_log_lines() const
    {
        QStringList out;
        for (int n = qMax(0, sent - log_capacity); n < sent; ++n)
            out << log_line(n);
        return out;
    }
    static QString line_at(QPlainTextEdit* log, int y) { return log->cursorForPosition(QPoint(1, y)).block().text(); }

    // The page shown, monitoring on without a stream of its own, the log shown and filled with a
    // whole log of numbered sentences that wrap; the test gives each tick.
    bool start_full_log()
    {
        _GPSParametr& g = gps();
        g.poll_unit_ms = far_off_ms;
        rw->radio.set_nmea(QByteArray(), 0);
        rw->show_page(12);
        QTest::mouseClick(g.btnGPSMonitoring, Qt::LeftButton);
        if (g.btnGPSMonitoring->text() != stop_text || !QTest::qWaitFor([this] { return rw->radio.gps_stream_on(); }))
            return false;
        click_check(g.chkShowLog);
        QPlainTextEdit* log = g.logView;
        if (!QTest::qWaitFor([log] { return log->isVisible(); }) || !tick_with(log_capacity))
            return false;
        if (log->toPlainText().split('\n') != newest_log_lines())
            return false;
        // Sentences that wrap, more of them than the view shows.
        return log->cursorForPosition(QPoint(1, 1)).block().lineCount() > 1 && log->verticalScrollBar()->maximum() > 0;
    }

    // `ticks` ticks of three new sentences each: why the painted log was not the newest sentences
    // at its end after one, or nothing.
    QString off_its_end_over(int ticks)
    {
        QPlainTextEdit* log = gps().logView;
        QScrollBar* bar = log->verticalScrollBar();
        for (int tick = 0; tick < ticks; ++tick) {
            if (!tick_with(3))
                return QStringLiteral("tick %1: the link never held the sentences sent").arg(tick);
            if (log->toPlainText().split('\n') != newest_log_lines())
                return QStringLiteral("tick %1: the text is not the newest sentences").arg(tick);
            // As painted: the view lays out what it shows as it paints it.
            log->viewport()->repaint();
            if (bar->value() != bar->maximum())
                return QStringLiteral("tick %1: at %2 of %3").arg(tick).arg(bar->value()).arg(bar->maximum());
            const QString bottom = line_at(log, log->viewport()->height() - 2);
            if (bottom != log_line(sent - 1))
                return QStringLiteral("tick %1: \"%2\" at the bottom").arg(tick).arg(bottom);
        }
        return QString();
    }

    // The reader takes the log halfway up with Page Up.
    static void page_up_to_half(QPlainTextEdit* log)
    {
        QScrollBar* bar = log->verticalScrollBar();
        log->setFocus();
        while (bar->value() > bar->maximum() / 2)
            QTest::keyClick(log, Qt::Key_PageUp);
    }

    // The part of `w` (in its own coordinates) that the widgets holding it leave in view.
    static QRect shown_part(const QWidget* w)
    {
        QRect shown = w->rect();
        QPoint offset;  // of `w` in the widget reached
        for (const QWidget* at = w; at->parentWidget() && !at->isWindow(); at = at->parentWidget()) {
            offset += at->pos();
            shown &= at->parentWidget()->rect().translated(-offset);
        }
        return shown;
    }

    // The radio sends `count` more numbered sentences; once the link holds the last, one tick.
    bool tick_with(int count)
    {
        for (int i = 0; i < count; ++i)
            rw->radio.send_raw(SimulatedRadio::nmea_frame(sentence(log_line(sent++).toLatin1())));
        const QString last = log_line(sent - 1);
        if (!QTest::qWaitFor([&] {
                const QStringList held = rw->protocol().gps_snapshot().sentence_log;
                return !held.isEmpty() && held.last() == last;
            }, 5000))
            return false;
        gps().GPS_Timer_Event();
        return true;
    }

    void wait_for_full_refresh_or_counts(bool without_fix)
    {
        if (!without_fix) {
            wait_for_full_refresh();
            return;
        }
        QTRY_VERIFY(rw->protocol().gps_snapshot().gps_satellites.size() == 4);
        QSignalSpy ticks(&gps().timer, SIGNAL(timeout()));
        QTRY_VERIFY(ticks.count() >= 1);
        QCOMPARE(gps().editGPSCount->text(), QStringLiteral("4"));
    }
};

QTEST_MAIN(GpsPageTest)

#include "tst_gps_page.moc"
