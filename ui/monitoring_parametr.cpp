/*
 * Builds and runs the monitoring box. Each _ParametrVariableMonitoring owns a check box, a
 * read-only value field and its chart's line segments, all kept in one shared scene.
 * _MonitoringParametr lays out the scales, the graph view and the controls, then setup_graph draws
 * the grid, the charts and the threshold line. Pressing the start button resets the charts and
 * runs the first tick at once. Each tick reads the protocol's stored readings, sends new requests,
 * shifts every chart one segment left and re-arms the single-shot timer, until the button, a page
 * change, the port or a silent radio stops it.
 */
#include "ui/monitoring_parametr.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPen>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "link/zq374_com_protocol.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"

namespace {

// The button's label is the only record of whether monitoring runs: on_pushButton_clicked and
// Monitoring_Timer_Event compare the label against this string, so the two texts must stay
// distinct.
const QString& start_text()
{
    static const QString text = QStringLiteral("Вкл. Мониторинг");
    return text;
}

const QString& stop_text()
{
    static const QString text = QStringLiteral("Откл. Мониторинг");
    return text;
}

// The page of the section stack that holds this box.
constexpr int parameter_page = 1;

// A relative name, so QFile resolves it against the process's current working directory.
const char log_file_name[] = "log.txt";

}  // namespace

// ---- one monitored value ----

_ParametrVariableMonitoring::_ParametrVariableMonitoring(QWidget* parent, QBoxLayout* layout, const QColor& colour,
                                                         const QFont& font, const QString& label)
    : colour(colour)
{
    check = new QCheckBox(parent);
    check->setText(label);
    check->setChecked(true);
    layout->addWidget(check);

    value_field = new QLineEdit(parent);
    value_field->setReadOnly(true);
    // Readings are quint8, so "255" is the longest value shown.
    value_field->setMaxLength(3);
    value_field->setFont(font);
    QPalette palette = value_field->palette();
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    value_field->setPalette(palette);
    layout->addWidget(value_field);

    // clicked, not toggled: only a click by the user hides or shows the chart, never a setChecked
    // call.
    connect(check, SIGNAL(clicked(bool)), this, SLOT(on_chk_clicked(bool)));
}

void _ParametrVariableMonitoring::on_chk_clicked(bool checked)
{
    // This hides only what is drawn. The readings are still taken, shifted in and logged while the
    // chart is hidden.
    for (QGraphicsLineItem* segment : segments)
        segment->setVisible(checked);
    value_field->setVisible(checked);
}

// ---- the box ----

_MonitoringParametr::_MonitoringParametr(MyUi_MainWindow* ui, QWidget* parent, const QFont& font) : ui(ui)
{
    monitoring_box = new QGroupBox(parent);
    monitoring_box->setObjectName(QStringLiteral("groupMonitoring"));
    monitoring_box->setMinimumSize(604, 423);
    monitoring_box->setTitle(QStringLiteral("Мониторинг:"));
    box_layout = new QVBoxLayout(monitoring_box);
    box_layout->setSpacing(6);
    box_layout->setContentsMargins(11, 11, 11, 11);
    main_row = new QHBoxLayout;
    main_row->setSpacing(6);
    graph_grid = new QGridLayout;
    graph_grid->setSpacing(6);
    // -1 keeps the layout's default margin on the left, top and right; the bottom margin is 0.
    graph_grid->setContentsMargins(-1, -1, -1, 0);

    x_scale_row = new QHBoxLayout;
    x_scale_row->setSpacing(6);
    QFont scale_font(QStringLiteral("Arial"));
    scale_font.setBold(false);
    scale_font.setWeight(QFont::Normal);
    // Eleven marks, 0 to 10, for the ten columns of the vertical grid drawn in setup_graph.
    for (int i = 0; i <= 10; ++i) {
        auto* label = new QLabel(monitoring_box);
        label->setFont(scale_font);
        label->setText(QString::number(i));
        // "0" as well: every mark of the scale sits at the left of its share.
        label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        x_scale_labels.append(label);
        x_scale_row->addWidget(label);
    }
    graph_grid->addLayout(x_scale_row, 2, 1, 1, 1);

    y_scale_column = new QVBoxLayout;
    y_scale_column->setSpacing(6);
    const int y_marks[] = {100, 75, 50, 25, 0};
    for (int mark : y_marks) {
        // A spacer goes only between labels, so the five marks get four spacers and 100% and 0%
        // sit at the column's ends.
        if (!y_scale_labels.isEmpty())
            y_scale_column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto* label = new QLabel(monitoring_box);
        label->setFont(font);
        label->setText(QString::number(mark) + QLatin1Char('%'));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        y_scale_labels.append(label);
        y_scale_column->addWidget(label);
    }
    graph_grid->addLayout(y_scale_column, 0, 0, 1, 1);

    graph_view = new QGraphicsView(monitoring_box);
    graph_view->setObjectName(QStringLiteral("graphicsView"));
    // Equal minimum and maximum fix the view at 382 by 257; with both scroll bars off the scene
    // never scrolls.
    graph_view->setMinimumSize(graph_width, graph_height);
    graph_view->setMaximumSize(graph_width, graph_height);
    graph_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graph_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graph_grid->addWidget(graph_view, 0, 1, 1, 1);
    graph_grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1, 1, 1);
    main_row->addLayout(graph_grid);

    control_column = new QVBoxLayout;
    control_column->setSpacing(6);
    // The order of monitored_values matters: index 0 is squelch and index 1 is RSSI, matching
    // readings[] in Monitoring_Timer_Event.
    monitored_values.append(QSharedPointer<_ParametrVariableMonitoring>::create(
        monitoring_box, control_column, QColor(128, 128, 0), font, QStringLiteral("ПШ:")));
    threshold_check = new QCheckBox(monitoring_box);
    threshold_check->setObjectName(QStringLiteral("checkBox"));
    threshold_check->setText(QStringLiteral("Порог ПШ:"));
    threshold_check->setChecked(true);
    control_column->addWidget(threshold_check);
    monitored_values.append(QSharedPointer<_ParametrVariableMonitoring>::create(
        monitoring_box, control_column, QColor(255, 0, 255), font, QStringLiteral("RSSI:")));
    log_check = new QCheckBox(monitoring_box);
    log_check->setObjectName(QStringLiteral("chkLog"));
    log_check->setText(QStringLiteral("Запись логов:"));
    log_check->setChecked(false);
    control_column->addWidget(log_check);
    control_column->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    start_button = new QPushButton(monitoring_box);
    start_button->setObjectName(QStringLiteral("pushButton"));
    start_button->setMinimumSize(0, 0);
    start_button->setFont(font);
    start_button->setText(start_text());
    control_column->addWidget(start_button);
    control_column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    main_row->addLayout(control_column);
    box_layout->addLayout(main_row);

    // Must come after both values are appended, since setup_graph makes segments only for the
    // values already in the list.
    setup_graph();

    connect(threshold_check, SIGNAL(toggled(bool)), this, SLOT(on_checkBox_toggled(bool)));
    connect(start_button, SIGNAL(clicked()), this, SLOT(on_pushButton_clicked()));
    poll_timer.stop();
    // Single-shot: each tick re-arms the timer only when it has finished, so stopping just means
    // not starting it again.
    poll_timer.setSingleShot(true);
    connect(&poll_timer, SIGNAL(timeout()), this, SLOT(Monitoring_Timer_Event()));
    for (const auto& value : monitored_values)
        value->value_field->setText(QStringLiteral("0"));
}

_MonitoringParametr::~_MonitoringParametr()
{
    poll_timer.stop();
    monitored_values.clear();
}

void _MonitoringParametr::setup_graph()
{
    const int w = graph_width;
    const int h = graph_height;
    graph_scene = new QGraphicsScene(graph_view);

    QPen grid_pen(Qt::black, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    for (int k = 1; k <= 3; ++k)
        graph_scene->addLine(1, k * h / 4, w - 2, k * h / 4, grid_pen);
    for (int k = 1; k <= 9; ++k)
        graph_scene->addLine(k * w / 10, 1, k * w / 10, h - 2, grid_pen);

    for (const auto& value : monitored_values) {
        // Each chart starts flat at graph_bottom. Segment k spans x 4k to 4k+4, so the last one
        // ends at 380, chart_right.
        value->segments.reserve(segment_count);
        const QPen pen(value->colour, 1);
        for (int k = 0; k < segment_count; ++k)
            value->segments.append(graph_scene->addLine(k * segment_width, graph_bottom,
                                                        k * segment_width + segment_width, graph_bottom, pen));
    }

    // The threshold line lies on the bottom until set_threshold moves it.
    threshold_line = graph_scene->addLine(0, graph_bottom, chart_right, graph_bottom, QPen());
    threshold_line->setVisible(true);
    graph_view->setScene(graph_scene);
}

void _MonitoringParametr::set_threshold(int value)
{
    // The value is clamped to 0..255: 40 puts the line at y 215, 300 at y 0, and -5 at y 255.
    const int y = graph_bottom - qBound(0, value, graph_bottom);
    threshold_line->setLine(0, y, chart_right, y);
}

void _MonitoringParametr::on_checkBox_toggled(bool checked)
{
    threshold_line->setVisible(checked);
}

void _MonitoringParametr::on_pushButton_clicked()
{
    if (start_button->text() != start_text()) {
        stop_monitoring();
        return;
    }
    const ZQ374_COM_Protocol* protocol = ui->main_window->protocol.data();
    // An unusable port leaves the button at its start text, with no message shown.
    if (!protocol->port_open() || protocol->port_error())
        return;
    no_answer_count = 0;
    start_button->setText(stop_text());
    for (const auto& value : monitored_values)
        for (int k = 0; k < value->segments.size(); ++k)
            value->segments[k]->setLine(k * segment_width, graph_bottom, k * segment_width + segment_width,
                                        graph_bottom);
    // The log choice is locked while running and unlocked by stop_monitoring or a stale tick.
    log_check->setEnabled(false);
    // The first tick runs at once instead of a second later.
    Monitoring_Timer_Event();
}

void _MonitoringParametr::stop_monitoring()
{
    for (const auto& value : monitored_values)
        value->value_field->setText(QStringLiteral("0"));
    start_button->setText(start_text());
    poll_timer.stop();
    log_check->setEnabled(true);
}

void _MonitoringParametr::Monitoring_Timer_Event()
{
    poll_timer.stop();
    // A timeout that arrives after the button went back to its start text only unlocks the log
    // choice.
    if (start_button->text() == start_text()) {
        log_check->setEnabled(true);
        return;
    }
    const QSharedPointer<ZQ374_COM_Protocol>& protocol = ui->main_window->protocol;
    // Leaving section page 1 stops monitoring, as does a closed or failed port.
    if (ui->stacked_widget->currentIndex() != parameter_page || !protocol->port_open() || protocol->port_error()) {
        stop_monitoring();
        return;
    }

    // Only a tick where all three requests are still pending counts. Starting from 0, ticks one to
    // four raise the count to 4, and the fifth finds 4 > 3 and gives up. Any single answer resets
    // the count.
    if (protocol->status_pending() && protocol->squelch_pending() && protocol->rssi_pending()) {
        if (no_answer_count > no_answer_limit) {
            show_warning(ui->main_window, QStringLiteral("Ожидание ответа"), QStringLiteral("Устройство не отвечает"));
            stop_monitoring();
            return;
        }
        ++no_answer_count;
    } else {
        no_answer_count = 0;
    }

    // What came for the previous tick's requests (or what request_status stored for none).
    const quint8 readings[] = {protocol->squelch_level(), protocol->rssi_level()};
    // The new requests go out after the readings are taken, so each tick shows the answers to the
    // previous tick's requests.
    protocol->request_status();

    for (int i = 0; i < monitored_values.size(); ++i) {
        _ParametrVariableMonitoring& value = *monitored_values[i];
        const int v = readings[i];
        QList<QGraphicsLineItem*>& segments = value.segments;
        const int last = segments.size() - 1;
        // Each segment's start takes its old end height and its end takes the next segment's old
        // end height, so the curve moves one segment left while every x stays put.
        for (int k = 0; k < last; ++k) {
            const QLineF line = segments[k]->line();
            segments[k]->setLine(line.x1(), line.y2(), line.x2(), segments[k + 1]->line().y2());
        }
        if (last >= 0) {
            const QLineF line = segments[last]->line();
            // The newest reading goes on the last segment's end; v = 100 lands at y 155 and v =
            // 255 at the top, y 0.
            segments[last]->setLine(line.x1(), line.y2(), line.x2(), graph_bottom - v);
        }
        value.value_field->setText(QString::number(v));
    }

    // The log gets the same readings whether or not their charts are shown.
    if (log_check->isChecked())
        append_log_line(readings[0], readings[1]);
    poll_timer.start(poll_interval_ms);
}

void _MonitoringParametr::append_log_line(quint8 squelch, quint8 rssi)
{
    // Opened, appended and closed on every tick; if the file fails to open, that reading is not
    // logged and no message is shown.
    QFile file(QString::fromLatin1(log_file_name));
    // Not in text mode: the line ends in CR LF on every system.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // A timestamp down to milliseconds, then the squelch and RSSI readings as decimal numbers
    // separated by spaces.
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss:zzz")) +
                         QStringLiteral(" %1 %2\r\n").arg(squelch).arg(rssi);
    file.write(line.toLatin1());
    file.close();
}
