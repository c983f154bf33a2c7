#include "ui/gps_parametr.h"

#include <QBrush>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

#include "editors/current_general_parametr.h"
#include "link/gps_state.h"
#include "link/zq374_com_protocol.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/page_containers.h"
#include "widgets/log_view.h"
#include "widgets/ui_scale.h"

namespace {

const QString& start_text()
{
    static const QString text = QStringLiteral("Вкл. Мониторинг");
    return text;
}

const QString& speed_mask()
{
    static const QString mask = QStringLiteral("0.0 км/ч");
    return mask;
}

const char bar_style[] =
    "QProgressBar::chunk {\n"
    "background-color: #10FF20;\n"
    "margin: 0px;\n"
    "}\n"
    "QProgressBar{\n"
    "color: #000000;\n"
    "background-color: #FFFFFF;\n"
    "border: 1px solid gray;\n"
    "border-radius: 2px;\n"
    "}\n";

constexpr double pi = 3.14159265358979323846;
double radians(double degrees) { return degrees * pi / 180.0; }

// The horizon lies this far inside the sky view's edge; rings and marks share that scale.
constexpr int horizon_inset = 40;
constexpr int mark_size = 20;
constexpr int mark_pen_width = 2;
// Below this a mark's PRN or a ring label shrinks no further.
constexpr int smallest_sky_font_px = 6;
// Between a ring label and its rings, and between the label column and the north axis.
constexpr qreal label_gap = 1.5;
constexpr qreal axis_gap = 3;

QSpacerItem* expanding_spacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

// One row of the parameters grid: the label, then the field in the column all fields share.
QLineEdit* add_field_row(QWidget* parent, QGridLayout* grid, int row, const QString& label_text, bool read_only)
{
    grid->addWidget(new QLabel(label_text, parent), row, 0, 1, 1);
    auto* field = new QLineEdit(parent);
    field->setReadOnly(read_only);
    grid->addWidget(field, row, 1, 1, 1);
    return field;
}

// The widest a text of this pattern can be in `metrics`: digits differ in width in some fonts, so
// every digit is tried in every digit place.
qreal widest_advance(const QFontMetricsF& metrics, const QString& pattern)
{
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString text = pattern;
        for (QChar& c : text)
            if (c.isDigit())
                c = QLatin1Char(digit);
        widest = qMax(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

// The width a line edit needs to show `advance` pixels of text without scrolling: as
// QLineEdit::sizeHint adds its inner margins and frame, plus the pixel its cursor takes.
int line_edit_width(const QLineEdit* field, qreal advance)
{
    constexpr int inner_margin = 2;  // QLineEdit's own, on each side of the text
    constexpr int cursor_width = 1;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QMargins text_margins = field->textMargins();
    const QSize text(int(std::ceil(advance)) + cursor_width + 2 * inner_margin + text_margins.left() +
                         text_margins.right(),
                     field->sizeHint().height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width();
}

// A text item of the sky in `font`, placed so that the box its digits cover has its top-left corner
// (or, with `centred`, its centre) at `at`. The digits' box, not the item's line box, is what must
// stand between two rings or inside a mark.
QGraphicsTextItem* add_sky_text(QGraphicsScene* scene, const QString& text, const QColor& colour, const QFont& font,
                                const QPointF& at, bool centred)
{
    QGraphicsTextItem* item = scene->addText(text);
    item->setDefaultTextColor(colour);
    item->document()->setDocumentMargin(0);
    item->setFont(font);
    // The first line's baseline lies the font's ascent below the item's top.
    const QFontMetricsF metrics(font);
    const QRectF digits = metrics.tightBoundingRect(text).translated(0, metrics.ascent());
    item->setPos(at - (centred ? digits.center() : digits.topLeft()));
    return item;
}

QString prn_label(quint8 prn)
{
    QString text = QString::number(prn);
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

}  // namespace

_GPSParametr::_GPSParametr(MyUi_MainWindow* ui, QWidget* page, const QFont& font) : ui(ui)
{
    page_grid = new QGridLayout(page);
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(0, 0, 0, 0);
    build_parameters(page, font);
    build_monitoring(page, font);
    page_grid->addItem(expanding_spacer(), 0, 2, 1, 1);

    if (ui->general_parametr_editor)
        ui->general_parametr_editor->setup_gps_form(groupGPSMode, font);
    setup_sky_view();
    reset_display();
}

_GPSParametr::~_GPSParametr()
{
    timer.stop();
    // The scene owns the items.
    mark_circles.clear();
    mark_labels.clear();
}

void _GPSParametr::build_parameters(QWidget* page, const QFont& font)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);

    auto* mode_row = new QHBoxLayout;
    groupGPSMode = new QGroupBox(page);
    groupGPSMode->setObjectName(QStringLiteral("groupGPSMode"));
    groupGPSMode->setFont(font);
    groupGPSMode->setTitle(QStringLiteral("Режим работы GPS:"));
    mode_row->addWidget(groupGPSMode);
    mode_row->addItem(expanding_spacer());
    column->addLayout(mode_row);

    groupParameters = new QGroupBox(page);
    groupParameters->setObjectName(QStringLiteral("groupParameters"));
    groupParameters->setMaximumWidth(400);
    groupParameters->setTitle(QStringLiteral("Параметры:"));
    auto* grid = new QGridLayout(groupParameters);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto* valid_label = new QLabel(QStringLiteral("Достоверность:"), groupParameters);
    valid_label->setMaximumHeight(20);
    grid->addWidget(valid_label, 0, 0, 1, 1);
    auto* valid_row = new QHBoxLayout;
    valid_row->setSpacing(6);
    lblValidIcon = new QLabel(groupParameters);
    lblValidIcon->setObjectName(QStringLiteral("lblValidIcon"));
    lblValidIcon->setMaximumSize(20, 20);
    // The icons are larger than the row: drawn to the label's size instead of cut.
    lblValidIcon->setScaledContents(true);
    lblValidIcon->setPixmap(QPixmap(QStringLiteral(":/cancel.ico")));
    valid_row->addWidget(lblValidIcon);
    valid_row->addItem(expanding_spacer());
    grid->addLayout(valid_row, 0, 1, 1, 1);

    editDateTime = add_field_row(groupParameters, grid, 1, QStringLiteral("Дата время:"), true);
    editDateTime->setInputMask(QStringLiteral("00.00.0000 00:00:00"));
    editGPSCount = add_field_row(groupParameters, grid, 2, QStringLiteral("Спутников GPS:"), true);
    editGlonassCount = add_field_row(groupParameters, grid, 3, QStringLiteral("Спутников ГЛОНАСС:"), false);
    editSpeed = add_field_row(groupParameters, grid, 4, QStringLiteral("Скорость:"), true);
    editSpeed->setInputMask(speed_mask());
    editLatitude = add_field_row(groupParameters, grid, 5, QStringLiteral("Широта:"), true);
    editLongitude = add_field_row(groupParameters, grid, 6, QStringLiteral("Долгота:"), true);
    editAltitude = add_field_row(groupParameters, grid, 7, QStringLiteral("Высота:"), false);
    editAltitude->setText(QStringLiteral("0 м"));
    editNorthSouth = add_field_row(groupParameters, grid, 8, QStringLiteral("СЮ полушарие:"), true);
    editNorthSouth->setText(QStringLiteral("Северное"));
    editWestEast = add_field_row(groupParameters, grid, 9, QStringLiteral("ЗВ полушарие:"), true);
    editWestEast->setText(QStringLiteral("Западное"));
    editDateTime->setObjectName(QStringLiteral("editDateTime"));
    editGPSCount->setObjectName(QStringLiteral("editGPSCount"));
    editGlonassCount->setObjectName(QStringLiteral("editGlonassCount"));
    editSpeed->setObjectName(QStringLiteral("editSpeed"));
    editLatitude->setObjectName(QStringLiteral("editLatitude"));
    editLongitude->setObjectName(QStringLiteral("editLongitude"));
    editAltitude->setObjectName(QStringLiteral("editAltitude"));
    editNorthSouth->setObjectName(QStringLiteral("editNorthSouth"));
    editWestEast->setObjectName(QStringLiteral("editWestEast"));

    // The widest text each field can show: a date, up to 255 satellites, three integer digits of
    // km/h, the parser's position texts (its start and aged texts among them), any altitude %g
    // gives, the hemispheres.
    const QString digits = QStringLiteral("000");
    field_patterns = {
        {editDateTime, {QStringLiteral("00.00.0000 00:00:00")}},
        {editGPSCount, {digits}},
        {editGlonassCount, {digits}},
        {editSpeed, {QStringLiteral("0.0 км/ч"), QStringLiteral("000.000000 км/ч")}},
        {editLatitude, {QStringLiteral("0°0.0'"), QStringLiteral("00°00.0000’")}},
        {editLongitude, {QStringLiteral("0°0.0'"), QStringLiteral("000°00.0000’")}},
        {editAltitude, {QStringLiteral("-000000 м"), QStringLiteral("-00000.0 м"), QStringLiteral("-0.00000e+000 м")}},
        {editNorthSouth, {QStringLiteral("Северное"), QStringLiteral("Южное")}},
        {editWestEast, {QStringLiteral("Западное"), QStringLiteral("Восточное")}},
    };
    for (auto it = field_patterns.cbegin(); it != field_patterns.cend(); ++it) {
        keep_field_room(it.key());
        it.key()->installEventFilter(this);
    }

    chkShowLog = new QCheckBox(QStringLiteral("Отображать лог"), groupParameters);
    chkShowLog->setObjectName(QStringLiteral("chkShowLog"));
    chkShowLog->setChecked(false);
    grid->addWidget(chkShowLog, 10, 0, 1, 2);

    auto* button_row = new QHBoxLayout;
    button_row->setSpacing(6);
    button_row->addItem(expanding_spacer());
    btnGPSMonitoring = new QPushButton(start_text(), groupParameters);
    btnGPSMonitoring->setObjectName(QStringLiteral("btnGPSMonitoring"));
    button_row->addWidget(btnGPSMonitoring);
    button_row->addItem(expanding_spacer());
    grid->addLayout(button_row, 11, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 0, 1, 2);

    column->addWidget(groupParameters);
    page_grid->addLayout(column, 0, 0, 1, 1);
}

void _GPSParametr::keep_field_room(QLineEdit* field)
{
    const QFontMetricsF metrics(field->font());
    qreal widest = 0;
    for (const QString& pattern : field_patterns.value(field))
        widest = qMax(widest, widest_advance(metrics, pattern));
    // The date field keeps its least width where the font is narrow.
    const int least = field == editDateTime ? scaled_pixels(115) : 0;
    field->setMinimumWidth(qMax(least, line_edit_width(field, widest)));
}

void _GPSParametr::keep_log_room()
{
    // At least five lines of the log, whatever its font.
    constexpr int least_lines = 5;
    const int text = least_lines * logView->fontMetrics().lineSpacing() +
                     2 * int(std::ceil(logView->document()->documentMargin()));
    logView->setMinimumHeight(qMax(100, text + 2 * logView->frameWidth()));
}

bool _GPSParametr::eventFilter(QObject* watched, QEvent* event)
{
    // The room a text needs follows its font and style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (watched == logView)
            keep_log_room();
        else if (field && field_patterns.contains(field))
            keep_field_room(field);
    }
    return QObject::eventFilter(watched, event);
}

QGroupBox* _GPSParametr::build_satellite_rows(const QString& title, const QString& name, const QFont& font,
                                              QVector<QLabel*>& labels, QVector<QProgressBar*>& bars)
{
    auto* box = new QGroupBox(title, groupMonitoring);
    box->setObjectName(name);
    box->setMinimumWidth(50);
    box->setMaximumWidth(300);
    auto* box_layout = new QGridLayout(box);
    // The 32 rows scroll within the box, beside the sky view and the log.
    auto* scroll = frameless_scroll_area(box);
    scroll->setObjectName(name + QStringLiteral("Rows"));
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    for (int row = 0; row < row_count; ++row) {
        auto* label = new QLabel(QStringLiteral("00"), inner);
        grid->addWidget(label, row, 0, 1, 1);
        auto* bar = new QProgressBar(inner);
        bar->setMaximumHeight(16);
        bar->setFont(font);
        bar->setAutoFillBackground(false);
        bar->setMaximum(99);
        bar->setValue(0);
        bar->setAlignment(Qt::AlignCenter);
        // The SNR itself: a percentage would read 100 for 99 dB-Hz.
        bar->setFormat(QStringLiteral("%v Дб/Гц"));
        bar->setStyleSheet(QString::fromLatin1(bar_style));
        grid->addWidget(bar, row, 1, 1, 1);
        labels.append(label);
        bars.append(bar);
    }
    scroll->setWidget(inner);
    box_layout->addWidget(scroll, 0, 0, 1, 1);
    return box;
}

void _GPSParametr::build_monitoring(QWidget* page, const QFont& font)
{
    groupMonitoring = new QGroupBox(QStringLiteral("Мониторинг:"), page);
    groupMonitoring->setObjectName(QStringLiteral("groupMonitoring"));
    groupMonitoring->setMinimumWidth(800);
    groupMonitoring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* grid = new QGridLayout(groupMonitoring);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    groupGPS = build_satellite_rows(QStringLiteral("GPS:"), QStringLiteral("groupGPS"), font, gps_labels, gps_bars);
    grid->addWidget(groupGPS, 0, 0, 3, 1);
    groupGlonass = build_satellite_rows(QStringLiteral("ГЛОНАСС:"), QStringLiteral("groupGlonass"), font,
                                        glonass_labels, glonass_bars);
    grid->addWidget(groupGlonass, 0, 1, 3, 1);

    groupSky = new QGroupBox(QStringLiteral("Расположение:"), groupMonitoring);
    groupSky->setObjectName(QStringLiteral("groupSky"));
    groupSky->setFixedSize(300, 300);
    auto* sky_layout = new QGridLayout(groupSky);
    skyView = new QGraphicsView(groupSky);
    skyView->setObjectName(QStringLiteral("skyView"));
    skyView->setFixedSize(270, 270);
    sky_layout->addWidget(skyView, 0, 0, 1, 1);
    grid->addWidget(groupSky, 0, 2, 1, 1);

    groupLog = new QGroupBox(QStringLiteral("Лог:"), groupMonitoring);
    groupLog->setObjectName(QStringLiteral("groupLog"));
    groupLog->setMinimumHeight(100);
    auto* log_layout = new QGridLayout(groupLog);
    // Its whole height: the page's own scroll bar is the one that brings the log into view.
    auto* scroll = full_height_scroll_area(groupLog);
    scroll->setObjectName(QStringLiteral("groupLogArea"));
    scroll->setFrameShadow(QFrame::Sunken);
    auto* inner = new QWidget;
    auto* inner_grid = new QGridLayout(inner);
    logView = new QPlainTextEdit(inner);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setReadOnly(true);
    keep_log_room();
    logView->installEventFilter(this);
    inner_grid->addWidget(logView, 0, 0, 1, 1);
    btnClearLog = new QPushButton(QStringLiteral("Очистить лог"), inner);
    btnClearLog->setObjectName(QStringLiteral("btnClearLog"));
    inner_grid->addWidget(btnClearLog, 1, 0, 1, 1);
    scroll->setWidget(inner);
    log_layout->addWidget(scroll, 0, 0, 1, 1);
    grid->addWidget(groupLog, 1, 2, 2, 1);

    page_grid->addWidget(groupMonitoring, 0, 1, 1, 1);
}

void _GPSParametr::setup_sky_view()
{
    sky_scene = new QGraphicsScene(skyView);
    sky_width = sky_size;
    sky_height = sky_size;
    sky_scene->setSceneRect(0, 0, sky_width, sky_height);
    sky_scene->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));

    const QPen pen(QBrush(Qt::yellow, Qt::SolidPattern), 1);
    sky_scene->addLine(1, 124, 248, 124, pen);
    sky_scene->addLine(124, 1, 124, 248, pen);
    const QPointF centre(sky_width / 2, sky_height / 2);
    for (int elevation : {30, 45, 60}) {
        const qreal radius = sky_radius(elevation);
        sky_scene->addEllipse(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius, pen, Qt::NoBrush);
    }
    add_ring_labels();
    prn_font = fit_prn_font();
    skyView->setScene(sky_scene);

    connect(&timer, SIGNAL(timeout()), this, SLOT(GPS_Timer_Event()));
    connect(chkShowLog, SIGNAL(clicked(bool)), this, SLOT(on_chkShowLog_clicked(bool)));
    connect(btnGPSMonitoring, SIGNAL(clicked()), this, SLOT(on_btnGPSMonitoring_clicked()));
    connect(btnClearLog, SIGNAL(clicked()), this, SLOT(on_btnClearLog_clicked()));
    timer.setSingleShot(true);
    timer.stop();
    groupLog->hide();
}

void _GPSParametr::on_chkShowLog_clicked(bool checked)
{
    groupLog->setVisible(checked);
}

void _GPSParametr::on_btnClearLog_clicked()
{
    logView->clear();
}

int _GPSParametr::poll_period_ms() const
{
    const QSpinBox* poll_time = ui->general_parametr_editor ? ui->general_parametr_editor->spnGPSPollTime : nullptr;
    // The spin box holds 1 to 10 seconds; without it the shortest period.
    return (poll_time ? qMax(1, poll_time->value()) : 1) * poll_unit_ms;
}

void _GPSParametr::on_btnGPSMonitoring_clicked()
{
    ZQ374_COM_Protocol* protocol = ui->main_window->protocol.data();
    if (btnGPSMonitoring->text() != start_text()) {
        reset_display();
        btnGPSMonitoring->setText(start_text());
        protocol->stop_gps();
        timer.stop();
        return;
    }
    if (!protocol->port_open() || protocol->port_error())
        return;
    btnGPSMonitoring->setText(QStringLiteral("Откл. Мониторинг"));
    protocol->start_gps();
    timer.start(poll_period_ms());
}

void _GPSParametr::remove_marks()
{
    for (QGraphicsEllipseItem* circle : mark_circles) {
        sky_scene->removeItem(circle);
        delete circle;
    }
    for (QGraphicsTextItem* label : mark_labels) {
        sky_scene->removeItem(label);
        delete label;
    }
    mark_circles.clear();
    mark_labels.clear();
}

void _GPSParametr::show_rows(const QVector<SatelliteInfo>& satellites, const GpsState& state,
                             QVector<QLabel*>& labels, QVector<QProgressBar*>& bars)
{
    for (int row = 0; row < row_count; ++row) {
        if (row < satellites.size()) {
            const SatelliteInfo& satellite = satellites[row];
            const QString label = prn_label(satellite.prn);
            labels[row]->setText(label);
            // Above the bar's maximum the bar keeps its value.
            bars[row]->setValue(satellite.snr);
            draw_satellite(label, state, satellite);
        } else {
            labels[row]->setText(QStringLiteral("00"));
            bars[row]->setValue(0);
        }
    }
}

void _GPSParametr::GPS_Timer_Event()
{
    timer.stop();
    if (btnGPSMonitoring->text() == start_text())
        return;
    ZQ374_COM_Protocol* protocol = ui->main_window->protocol.data();
    if (!protocol->port_open() || protocol->port_error()) {
        on_btnGPSMonitoring_clicked();
        return;
    }
    remove_marks();

    // The receive thread writes the state: age it and take a copy under its guard.
    GpsState state;
    {
        QMutexLocker lock(&protocol->answer_lock());
        protocol->gps_state()->age_tick();
        state = *protocol->gps_state();
    }

    // The text is the state's log again, the reader's place kept.
    if (chkShowLog->isChecked())
        refill_log_view(*logView, state.sentence_log);
    // The date and time as the receiver gives them (UTC), without conversion.
    editDateTime->setText(QDateTime(state.date, state.utc_time, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    editGPSCount->setText(QString::number(state.gps_satellites.size()));
    editGlonassCount->setText(QString::number(state.glonass_satellites.size()));
    // The mask has room for one digit before the point; the refresh shows the whole speed.
    editSpeed->setInputMask(QString());
    editSpeed->setText(QStringLiteral("%1 км/ч").arg(state.speed_kmh, 0, 'f', 6));
    editLatitude->setText(state.latitude);
    editLongitude->setText(state.longitude);
    lblValidIcon->setPixmap(QPixmap(state.valid ? QStringLiteral(":ok.ico") : QStringLiteral(":cancel.ico")));
    editAltitude->setText(QStringLiteral("%1 м").arg(state.altitude, 0, 'g', 6));
    editNorthSouth->setText(state.north ? QStringLiteral("Северное") : QStringLiteral("Южное"));
    editWestEast->setText(state.west ? QStringLiteral("Западное") : QStringLiteral("Восточное"));
    show_rows(state.gps_satellites, state, gps_labels, gps_bars);
    show_rows(state.glonass_satellites, state, glonass_labels, glonass_bars);

    timer.start(poll_period_ms());
}

void _GPSParametr::add_ring_labels()
{
    const QPointF centre(sky_width / 2, sky_height / 2);
    const QString texts[] = {QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90")};
    // The column right of the north axis, from the horizon in: each ring's label just inside its
    // ring, then the zenith's between the 60° label and a mark at the centre. Distances are px
    // above the centre; a digits' box fits its band with a gap to both edges, corners included
    // (the rings curve). The default font, or as much smaller as the narrowest band needs.
    const qreal outer_edges[] = {sky_radius(30), sky_radius(45), sky_radius(60)};
    const qreal inner_edges[] = {sky_radius(45), sky_radius(60), 0};
    const qreal zenith_clear = mark_size / 2.0 + mark_pen_width;
    auto lowest_top = [](qreal inner, const QRectF& glyphs) {
        return std::sqrt(std::max<qreal>(0, (inner + label_gap) * (inner + label_gap) - axis_gap * axis_gap)) +
               glyphs.height();
    };
    // The tops of the four boxes, or false when they do not fit.
    auto place = [&](const QFontMetricsF& metrics, qreal tops[4]) {
        for (int i = 0; i < 3; ++i) {
            const QRectF glyphs = metrics.tightBoundingRect(texts[i]);
            const qreal outer = outer_edges[i] - label_gap;
            const qreal right = axis_gap + glyphs.width();
            tops[i] = std::sqrt(std::max<qreal>(0, outer * outer - right * right));
            if (tops[i] < lowest_top(inner_edges[i], glyphs))
                return false;
        }
        const QRectF glyphs = metrics.tightBoundingRect(texts[3]);
        tops[3] = lowest_top(zenith_clear, glyphs);
        const qreal below_60 = tops[2] - metrics.tightBoundingRect(texts[2]).height() - label_gap;
        return tops[3] <= below_60;
    };
    QFont font = sky_scene->font();
    qreal tops[4] = {};
    for (int pixels = QFontInfo(font).pixelSize(); pixels >= smallest_sky_font_px; --pixels) {
        font.setPixelSize(pixels);
        if (place(QFontMetricsF(font), tops))
            break;
    }
    for (int i = 0; i < 4; ++i)
        add_sky_text(sky_scene, texts[i], Qt::yellow, font, QPointF(centre.x() + axis_gap, centre.y() - tops[i]), false);
}

qreal _GPSParametr::sky_radius(double elevation) const
{
    return std::cos(radians(elevation)) * (sky_width / 2 - horizon_inset);
}

void _GPSParametr::draw_satellite(const QString& label, const GpsState& state, const SatelliteInfo& satellite)
{
    const int half_width = sky_width / 2;
    const int half_height = sky_height / 2;
    const qreal radius = sky_radius(satellite.elevation);
    const double angle = radians(double(satellite.azimuth) - 90.0);
    const QPointF point(half_width + std::cos(angle) * radius, half_height + std::sin(angle) * radius);

    const QColor colour = state.is_prn_used(satellite.prn) ? Qt::green : Qt::blue;
    // Filled with the sky: no ring or axis line runs through the PRN.
    QGraphicsEllipseItem* circle =
        sky_scene->addEllipse(point.x() - mark_size / 2.0, point.y() - mark_size / 2.0, mark_size, mark_size,
                              QPen(colour, mark_pen_width), sky_scene->backgroundBrush());

    // The PRN in the one PRN font, the digits' own box centred on the satellite's point.
    QGraphicsTextItem* text = add_sky_text(sky_scene, label, Qt::white, prn_font, point, true);
    mark_circles.append(circle);
    mark_labels.append(text);
}

QFont _GPSParametr::fit_prn_font() const
{
    // The room inside the ring (its pen reaches half its width inwards), less a pixel on each side:
    // the largest font in which every two-digit PRN fits it. Three-digit PRNs take the same font
    // and may reach over the ring: smaller, their digits would not read.
    const qreal room = mark_size - mark_pen_width - 2;
    QFont font = sky_scene->font();
    int pixels = QFontInfo(font).pixelSize();
    for (; pixels > smallest_sky_font_px; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        bool fits = true;
        for (int n = 0; n < 100 && fits; ++n) {
            const QRectF glyphs = metrics.tightBoundingRect(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
            fits = std::hypot(glyphs.width(), glyphs.height()) <= room;
        }
        if (fits)
            break;
    }
    font.setPixelSize(pixels);
    return font;
}

void _GPSParametr::reset_display()
{
    remove_marks();
    editDateTime->setText(QStringLiteral("01.01.2000 00:00:00"));
    editGPSCount->setText(QStringLiteral("0"));
    editGlonassCount->setText(QStringLiteral("0"));
    editSpeed->setInputMask(speed_mask());
    editSpeed->setText(QStringLiteral("0.0 км/ч"));
    editLatitude->setText(QStringLiteral("0°0.0'"));
    editLongitude->setText(QStringLiteral("0°0.0'"));
    editAltitude->setText(QStringLiteral("0 м"));
    editNorthSouth->setText(QStringLiteral("Северное"));
    editWestEast->setText(QStringLiteral("Восточное"));
    lblValidIcon->setPixmap(QPixmap(QStringLiteral(":cancel.ico")));
    for (int row = 0; row < row_count; ++row) {
        gps_labels[row]->setText(QStringLiteral("00"));
        gps_bars[row]->setValue(0);
        glonass_labels[row]->setText(QStringLiteral("00"));
        glonass_bars[row]->setValue(0);
    }
}
