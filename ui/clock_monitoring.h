#pragma once
// The "Регулировка времени" box of the parameter page: the radio's clock on an analog face and in a
// date-time field. The radio keeps its clock as six BCD bytes in UTC; the box reads them (once
// during a configuration read, or every five seconds while "Опрос устройства" is ticked), shows
// them in local time and lets the face run on; "Синхронизировать с ПК" sets the radio's clock to
// the PC's time.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

class MyUi_MainWindow;
class QAnalogClock;
class QCheckBox;
class QDateTimeEdit;
class QGridLayout;
class QGroupBox;
class QProgressDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

class _ClockMonitoring : public QObject {
    Q_OBJECT
public:
    static constexpr int clock_byte_count = 6;  // hour, minute, second, day, month, year - 2000
    static constexpr int default_poll_interval_ms = 5000;
    static constexpr int default_sync_wait_ms = 1000;

    _ClockMonitoring(MyUi_MainWindow* ui, QWidget* parent);
    ~_ClockMonitoring() override;
    _ClockMonitoring(const _ClockMonitoring&) = delete;
    _ClockMonitoring& operator=(const _ClockMonitoring&) = delete;

    // Reads the clock once. With a progress dialog (the configuration read): false when it was
    // cancelled or the port is closed or failing, true otherwise, also without a clock.
    bool read_radio_clock(QProgressDialog* progress);
    void stop_polling();

    // Packed BCD: a nibble above 9 gives 0.
    static quint8 bcd_to_int(quint8 bcd);
    // 0..100 (100 gives 0xA0); anything above 100 gives 0.
    static quint8 int_to_bcd(quint8 value);
    // The radio's six clock bytes for a local date-time, in UTC.
    static QByteArray clock_bytes_of(const QDateTime& local);
    // The local date-time of six clock bytes; invalid when they name no existing date.
    static QDateTime local_time_of(const QByteArray& clock);
    static bool is_no_clock(const QByteArray& clock);

    QGroupBox* clock_box = nullptr;
    QGridLayout* box_grid = nullptr;
    QVBoxLayout* control_column = nullptr;
    QCheckBox* poll_check = nullptr;
    QAnalogClock* analog_clock = nullptr;
    QDateTimeEdit* date_time_edit = nullptr;
    QPushButton* sync_button = nullptr;
    MyUi_MainWindow* ui = nullptr;
    QTimer poll_timer;

    // What the radio needs; tests shorten them.
    int poll_interval_ms = default_poll_interval_ms;
    int sync_wait_ms = default_sync_wait_ms;

public slots:
    void Update_Clock();
    void on_pushButton_synchr_and_write_clicked();
    void on_chkOprosRadio_toggled(bool checked);
    void GetTimeTimerEvent();

private:
    bool link_usable() const;
    void show_clock(const QDateTime& local);

    // The set-clock wait processes events: a second click meanwhile must not send again, and a
    // poll must not start a read inside a read.
    bool syncing = false;
    bool reading = false;
};
