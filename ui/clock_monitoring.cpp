/*
 * Reads the radio's clock through the main window's transfer and protocol and shows it on an
 * analog face and a date-time field. Six packed BCD bytes in UTC are turned into local time on the
 * way in and built from local time on the way out. Polling uses a single-shot timer that only a
 * successful read starts again, so a failed read or unticking the box ends it. The reading and
 * syncing flags guard the two waits that process events, and stop_polling unticks the box, whose
 * toggle calls stop_polling once more.
 */
#include "ui/clock_monitoring.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "link/zq374_com_protocol.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"
#include "widgets/q_analog_clock.h"

namespace {

// Clock byte positions.
enum ClockByte { hour_byte, minute_byte, second_byte, day_byte, month_byte, year_byte };

// The year byte holds the year minus 2000, so these bound what the radio can carry.
constexpr int first_year = 2000;
constexpr int last_year = 2099;

const QString& poll_title()
{
    static const QString title = QStringLiteral("Опрос времени");
    return title;
}

const QString& read_error_text()
{
    static const QString text = QStringLiteral("Ошибка чтения даты и времени устройства");
    return text;
}

}  // namespace

_ClockMonitoring::_ClockMonitoring(MyUi_MainWindow* ui, QWidget* parent) : ui(ui)
{
    clock_box = new QGroupBox(parent);
    clock_box->setMinimumSize(0, 150);
    clock_box->setTitle(QStringLiteral("Регулировка времени"));
    box_grid = new QGridLayout(clock_box);
    box_grid->setSpacing(6);
    control_column = new QVBoxLayout;
    control_column->setSpacing(6);

    poll_check = new QCheckBox(clock_box);
    poll_check->setObjectName(QStringLiteral("chkOprosRadio"));
    poll_check->setText(QStringLiteral("Опрос устройства"));
    poll_check->setChecked(false);
    control_column->addWidget(poll_check);

    date_time_edit = new QDateTimeEdit(clock_box);
    date_time_edit->setObjectName(QStringLiteral("dateTimeEdit"));
    // Disabled until a poll answers; the wheel sweep treats the disabled "dateTimeEdit" as only
    // needing the page to scroll.
    date_time_edit->setEnabled(false);
    date_time_edit->setCalendarPopup(true);
    date_time_edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy H:mm:ss"));
    control_column->addWidget(date_time_edit);

    sync_button = new QPushButton(clock_box);
    sync_button->setObjectName(QStringLiteral("pushButton_synchr_and_write"));
    sync_button->setText(QStringLiteral("Синхронизировать с ПК"));
    sync_button->setEnabled(false);
    control_column->addWidget(sync_button);
    box_grid->addLayout(control_column, 0, 1, 1, 1);

    analog_clock = new QAnalogClock(clock_box);
    analog_clock->setObjectName(QStringLiteral("analogClock"));
    analog_clock->setMinimumSize(100, 100);
    box_grid->addWidget(analog_clock, 0, 0, 1, 1);
    // Until the first read the field shows the PC's time, as the face does.
    date_time_edit->setDateTime(analog_clock->shown_time);

    // Single shot: the next tick is scheduled only by a read that succeeded while the box is
    // ticked, so ticks never pile up behind a slow read.
    poll_timer.setSingleShot(true);
    connect(sync_button, SIGNAL(clicked()), this, SLOT(on_pushButton_synchr_and_write_clicked()));
    connect(analog_clock, SIGNAL(Inc_TimeEvent()), this, SLOT(Update_Clock()));
    connect(poll_check, SIGNAL(toggled(bool)), this, SLOT(on_chkOprosRadio_toggled(bool)));
    connect(&poll_timer, SIGNAL(timeout()), this, SLOT(GetTimeTimerEvent()));
}

_ClockMonitoring::~_ClockMonitoring()
{
    poll_timer.stop();
}

quint8 _ClockMonitoring::bcd_to_int(quint8 bcd)
{
    // Example: 0x59 gives 5 * 10 + 9 = 59; 0x5A has a low nibble above 9 and gives 0.
    const int high = bcd >> 4;
    const int low = bcd & 0x0F;
    if (high > 9 || low > 9)
        return 0;
    return quint8(high * 10 + low);
}

quint8 _ClockMonitoring::int_to_bcd(quint8 value)
{
    if (value > 100)
        return 0;
    // Example: 59 gives (5 << 4) | 9 = 0x59; 100 gives 0xA0, which bcd_to_int reads back as 0.
    return quint8(((value / 10) << 4) | (value % 10));
}

QByteArray _ClockMonitoring::clock_bytes_of(const QDateTime& local)
{
    const QDateTime utc = local.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    QByteArray bytes(clock_byte_count, '\0');
    bytes[hour_byte] = char(int_to_bcd(quint8(time.hour())));
    bytes[minute_byte] = char(int_to_bcd(quint8(time.minute())));
    bytes[second_byte] = char(int_to_bcd(quint8(time.second())));
    bytes[day_byte] = char(int_to_bcd(quint8(date.day())));
    bytes[month_byte] = char(int_to_bcd(quint8(date.month())));
    // Taken as 8 bits: years before 2000 and from 2101 on give 0.
    bytes[year_byte] = char(int_to_bcd(quint8(date.year() - first_year)));
    return bytes;
}

QDateTime _ClockMonitoring::local_time_of(const QByteArray& clock)
{
    // Fewer than six bytes gives an invalid time; bytes past the sixth are ignored.
    if (clock.size() < clock_byte_count)
        return QDateTime();
    auto value = [&clock](int index) { return int(bcd_to_int(quint8(clock.at(index)))); };
    // A bad nibble reads as 0, so hour 0 still passes but day or month 0 makes the date invalid.
    const QTime time(value(hour_byte), value(minute_byte), value(second_byte), 0);
    const int month = value(month_byte);
    const int day = value(day_byte);
    const QDate date(first_year + value(year_byte), month, day);
    if (!time.isValid() || !date.isValid())
        return QDateTime();
    QDateTime local = QDateTime(date, time, Qt::UTC).toLocalTime();
    // The radio's years run from 2000 to 2099: a local year past that wraps back a century.
    if (local.date().year() > last_year) {
        const QDate wrapped(local.date().year() - 100, month, day);
        local = wrapped.isValid() ? QDateTime(wrapped, time, Qt::UTC).toLocalTime() : QDateTime();
    }
    return local;
}

bool _ClockMonitoring::is_no_clock(const QByteArray& clock)
{
    // Compared as all six bytes exactly; any other length never matches.
    static const QByteArray no_clock("\x00\x00\x00\x02\x00\x00", clock_byte_count);
    return clock == no_clock;
}

bool _ClockMonitoring::link_usable() const
{
    const ZQ374_COM_Protocol* protocol = ui->main_window->protocol.data();
    return protocol->port_open() && !protocol->port_error();
}

void _ClockMonitoring::show_clock(const QDateTime& local)
{
    analog_clock->shown_time = local;
    analog_clock->last_tick = QDateTime::currentDateTime();
    analog_clock->update();
    date_time_edit->setDateTime(local);
}

void _ClockMonitoring::Update_Clock()
{
    // Connected to the face's Inc_TimeEvent, so between reads the field follows the running face.
    date_time_edit->setDateTime(analog_clock->shown_time);
}

void _ClockMonitoring::on_chkOprosRadio_toggled(bool checked)
{
    // Ticking reads at once instead of waiting a whole interval.
    if (checked)
        GetTimeTimerEvent();
    else
        stop_polling();
}

void _ClockMonitoring::stop_polling()
{
    poll_timer.stop();
    sync_button->setEnabled(false);
    date_time_edit->setEnabled(false);
    // Its own toggle comes back here and changes nothing more.
    poll_check->setChecked(false);
}

void _ClockMonitoring::GetTimeTimerEvent()
{
    // Stopped first so that a read started by the toggle leaves no earlier tick pending.
    poll_timer.stop();
    if (!link_usable()) {
        stop_polling();
        return;
    }
    // Ticked again while a read waits for its answer: that read goes on polling.
    if (reading)
        return;
    // No progress dialog marks a poll: warnings then go to the main window.
    read_radio_clock(nullptr);
}

bool _ClockMonitoring::read_radio_clock(QProgressDialog* progress)
{
    MainWindow* window = ui->main_window;
    std::vector<quint8> answer;
    // Held across the transfer because it can process events and let the poll timer or a toggle
    // call back in.
    reading = true;
    const bool answered = window->transfer.read_date_time(window->protocol, progress, answer);
    reading = false;
    const QByteArray clock(reinterpret_cast<const char*>(answer.data()), int(answer.size()));

    // An answer shorter than six bytes counts as a failure and falls to the branch below.
    if (answered && clock.size() >= clock_byte_count) {
        if (is_no_clock(clock)) {
            // Only a running poll stops; a configuration read without the box ticked passes over
            // the missing clock.
            if (poll_check->isChecked()) {
                stop_polling();
                if (!progress)
                    show_warning(window, poll_title(), QStringLiteral("Отсутствуют часы"));
            }
        } else {
            // A date or time that does not exist leaves the face and the field as they are.
            const QDateTime local = local_time_of(clock);
            if (local.isValid())
                show_clock(local);
            if (poll_check->isChecked()) {
                sync_button->setEnabled(true);
                date_time_edit->setEnabled(true);
                poll_timer.start(poll_interval_ms);
            }
        }
    } else if (link_usable()) {
        // A cancelled read gets no warning.
        if (progress && !progress->wasCanceled())
            show_warning(progress, QStringLiteral("Чтение конфигурации"), read_error_text());
        if (poll_check->isChecked()) {
            stop_polling();
            if (!progress)
                show_warning(window, poll_title(), read_error_text());
        }
    }

    // A poll's result is always true and is not used by GetTimeTimerEvent.
    if (!progress)
        return true;
    // Example: an answer that arrived after the user cancelled still gives false.
    return !progress->wasCanceled() && link_usable();
}

void _ClockMonitoring::on_pushButton_synchr_and_write_clicked()
{
    // A click during the wait below would otherwise send the time a second time.
    if (syncing || !link_usable())
        return;
    syncing = true;
    const QDateTime now = QDateTime::currentDateTime();
    analog_clock->shown_time = now;
    analog_clock->last_tick = now;
    analog_clock->update();
    date_time_edit->setDateTime(now);
    // The bytes are built from the face's time, just set to now, converted to UTC by
    // clock_bytes_of.
    ui->main_window->protocol->set_date_time(clock_bytes_of(analog_clock->shown_time));

    // The radio takes a moment to set its clock; the window stays alive meanwhile.
    QEventLoop wait;
    // The loop ends after sync_wait_ms, 1000 by default and shortened by tests.
    QTimer::singleShot(sync_wait_ms, &wait, SLOT(quit()));
    wait.exec();
    syncing = false;
}
