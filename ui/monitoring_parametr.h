#pragma once
// The "Мониторинг:" box of the parameter page: once a second the radio's squelch (noise) level and
// its signal strength are asked for and drawn as line charts of the last 95 readings, beside the
// squelch threshold line, and optionally appended to "log.txt".
//
// The requests are sent without waiting: each tick shows what came for the previous tick's
// requests. A radio that answers none of them for five ticks in a row stops the monitoring.

#include <QColor>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QtGlobal>

class MyUi_MainWindow;
class QBoxLayout;
class QCheckBox;
class QFont;
class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsView;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// One monitored quantity: its check box, its value field and its chart.
class _ParametrVariableMonitoring : public QObject {
    Q_OBJECT
public:
    _ParametrVariableMonitoring(QWidget* parent, QBoxLayout* layout, const QColor& colour, const QFont& font,
                                const QString& label);

    QColor colour;
    QCheckBox* check = nullptr;
    QLineEdit* value_field = nullptr;
    QList<QGraphicsLineItem*> segments;

public slots:
    void on_chk_clicked(bool checked);
};

class _MonitoringParametr : public QObject {
    Q_OBJECT
public:
    static constexpr int segment_count = 95;
    static constexpr int segment_width = 4;
    static constexpr int graph_width = 382;
    static constexpr int graph_height = 257;
    // A reading v is drawn at y = bottom - v.
    static constexpr int graph_bottom = 255;
    static constexpr int chart_right = segment_count * segment_width;  // 380
    static constexpr int default_poll_interval_ms = 1000;
    // Ticks in a row that found no answer at all are counted; the one that finds the count above
    // this (the fifth) gives up.
    static constexpr int no_answer_limit = 3;

    _MonitoringParametr(MyUi_MainWindow* ui, QWidget* parent, const QFont& font);
    ~_MonitoringParametr() override;
    _MonitoringParametr(const _MonitoringParametr&) = delete;
    _MonitoringParametr& operator=(const _MonitoringParametr&) = delete;

    void setup_graph();
    // The threshold line across the chart's whole width at the height of the value.
    void set_threshold(int value);

    QGroupBox* monitoring_box = nullptr;
    QVBoxLayout* box_layout = nullptr;
    QHBoxLayout* main_row = nullptr;
    QGridLayout* graph_grid = nullptr;
    QHBoxLayout* x_scale_row = nullptr;
    QList<QLabel*> x_scale_labels;
    QVBoxLayout* y_scale_column = nullptr;
    QList<QLabel*> y_scale_labels;
    QGraphicsView* graph_view = nullptr;
    QVBoxLayout* control_column = nullptr;
    QList<QSharedPointer<_ParametrVariableMonitoring>> monitored_values;
    QCheckBox* threshold_check = nullptr;
    QCheckBox* log_check = nullptr;
    QPushButton* start_button = nullptr;
    QGraphicsScene* graph_scene = nullptr;
    QGraphicsLineItem* threshold_line = nullptr;
    MyUi_MainWindow* ui = nullptr;
    QTimer poll_timer;
    int no_answer_count = 0;

    // What the radio is polled at; tests shorten it.
    int poll_interval_ms = default_poll_interval_ms;

public slots:
    void on_checkBox_toggled(bool checked);
    void on_pushButton_clicked();
    void Monitoring_Timer_Event();

private:
    void stop_monitoring();
    void append_log_line(quint8 squelch, quint8 rssi);
};
