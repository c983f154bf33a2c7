/*
 * Converts block 15's network section to and from the one network record, and defines that
 * record's columns and normalization. Loading turns the stored seconds and attempt counts into
 * list positions, and six-byte date-times into QDateTime. Each switch is set from whether its
 * date-time parsed. Saving reverses this and writes zeros for a switched-off date-time. The send
 * trigger decides through enabled_when which of the distance, date-time and interval columns can
 * be edited. normalize keeps the date-times within the block's years and consistent with their
 * switches.
 */
#include "models/config_net_model.h"

#include <QDateTimeEdit>
#include <QMetaType>

#include <algorithm>

#include "widgets/q_interval_time.h"

int register_interval_vector_type()
{
    // qRegisterMetaType also registers the converter to QSequentialIterable for a std::vector.
    static const int id = qRegisterMetaType<IntervalVector>("IntervalVector");
    return id;
}

QDateTime first_net_date_time()
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
}

QDateTime last_net_date_time()
{
    return QDateTime(QDate(2255, 12, 31), QTime(23, 59, 59));
}

QDateTime unset_net_date_time()
{
    return QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0));
}

namespace {

// Example: numbered_list(23, 10, 5, "%1 сек.") gives "10 сек.", "15 сек." … "120 сек.". The record
// stores the position in such a list, not the number.
QStringList numbered_list(int count, int first, int step, const QString& format)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << format.arg(first + step * i);
    return list;
}

// These are the three triggers with a time part; the time columns are enabled only for them.
bool sends_by_time(const ConfigNetRow& r)
{
    return r.send_trigger == quint8(NetSendTrigger::time) ||
           r.send_trigger == quint8(NetSendTrigger::distance_and_time) ||
           r.send_trigger == quint8(NetSendTrigger::distance_or_time);
}

bool sends_by_distance(const ConfigNetRow& r)
{
    return r.send_trigger == quint8(NetSendTrigger::distance) ||
           r.send_trigger == quint8(NetSendTrigger::distance_and_time) ||
           r.send_trigger == quint8(NetSendTrigger::distance_or_time);
}

// Within the years block 15 holds; a null date-time stays null.
QDateTime within_net_years(const QDateTime& value)
{
    if (!value.isValid())
        return value;
    // A date-time before 2000-01-01 00:00:00 becomes that moment, and one after 2255-12-31
    // 23:59:59 becomes that moment.
    return std::clamp(value, first_net_date_time(), last_net_date_time());
}

// Six bytes hour, minute, second, day, month, year - 2000; a damaged date or time loads as not set.
QDateTime date_time_from_bytes(const std::array<quint8, 6>& b)
{
    // Six zero bytes give day 0 and month 0, which is an invalid date, so a switched-off date-time
    // loads as null. b[5] at most 255 keeps the year within 2255.
    const QDate date(2000 + b[5], b[4], b[3]);
    const QTime time(b[0], b[1], b[2]);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

std::array<quint8, 6> bytes_from_date_time(bool on, const QDateTime& value)
{
    // A switched-off or null date-time writes six zero bytes, which date_time_from_bytes reads
    // back as null.
    if (!on || !value.isValid())
        return {};
    const QDateTime v = within_net_years(value);
    const QDate d = v.date();
    const QTime t = v.time();
    // year - 2000 fits in one byte because within_net_years keeps the year within 2000..2255.
    return {{quint8(t.hour()), quint8(t.minute()), quint8(t.second()), quint8(d.day()), quint8(d.month()),
             quint8(d.year() - 2000)}};
}

IntervalVector interval_from_bytes(const std::array<quint8, 4>& b)
{
    return {b[0], b[1], b[2], b[3]};
}

std::array<quint8, 4> bytes_from_interval(const IntervalVector& v)
{
    std::array<quint8, 4> out{};
    // A vector shorter than four leaves the remaining bytes zero. Elements past the fourth are
    // dropped, and each value keeps only its low byte.
    for (size_t i = 0; i < out.size() && i < v.size(); ++i)
        out[i] = quint8(v[i]);
    return out;
}

// Spin 100..30000 in steps of 10; the radio counts distance in steps of 10.
ColumnSpec<ConfigNetRow> distance_column()
{
    using R = ConfigNetRow;
    ColumnSpec<R> c = number_column<R>(QString(), {}, 0, &R::distance, 100, 30000);
    c.setup_spin = [](const R&, QSpinBox* spin) {
        spin->setRange(100, 30000);
        spin->setSingleStep(10);
    };
    // Example: 12345 is within range and rounds down to 12340; 50 is raised to 100; 40000 is
    // lowered to 30000.
    c.clamp = [](R& r) { r.distance = quint16(std::clamp<int>(r.distance, 100, 30000) / 10 * 10); };
    return c;
}

} // namespace

const ColumnTable<ConfigNetRow>& ConfigNetRow::columns()
{
    using R = ConfigNetRow;
    using List = const QStringList&;
    // The entries must stay in net_col order, because set_column and the editor set-ups pick
    // columns by those constants.
    static const ColumnTable<R> table = {
        number_column<R>(QString(), {}, 0, &R::subnet, 1, 126),
        number_column<R>(QString(), {}, 0, &R::id, 1, 0xFFFFFF),
        number_column<R>(QString(), {}, 0, &R::gps_port, 95, 127),
        choice_column<R>(QString(), {}, 0, &R::first_registration_wait,
                         [](const R& r) -> List { return r.model->first_registration_waits; }),
        choice_column<R>(QString(), {}, 0, &R::registration_attempts,
                         [](const R& r) -> List { return r.model->registration_attempts; }),
        choice_column<R>(QString(), {}, 0, &R::answer_wait,
                         [](const R& r) -> List { return r.model->answer_waits; }),
        choice_column<R>(QString(), {}, 0, &R::send_trigger,
                         [](const R& r) -> List { return r.model->send_triggers; }),
        distance_column().enabled_when(sends_by_distance),
        field_column<R>(QString(), {}, 0, &R::start_switch).enabled_when(sends_by_time),
        field_column<R>(QString(), {}, 0, &R::start_time).enabled_when([](const R& r) {
            // The start date-time is editable only with a time trigger and its switch on; the end
            // date-time follows the same rule.
            return sends_by_time(r) && r.start_switch;
        }),
        field_column<R>(QString(), {}, 0, &R::end_switch).enabled_when(sends_by_time),
        field_column<R>(QString(), {}, 0, &R::end_time).enabled_when([](const R& r) {
            return sends_by_time(r) && r.end_switch;
        }),
        field_column<R>(QString(), {}, 0, &R::send_interval).enabled_when(sends_by_time),
        field_column<R>(QString(), {}, 0, &R::max_send_interval).enabled_when([](const R& r) {
            // The maximum interval applies only to "distance and time".
            return r.send_trigger == quint8(NetSendTrigger::distance_and_time);
        }),
    };
    return table;
}

bool ConfigNetRow::set_column(int column, const QVariant& value, int role)
{
    // value<IntervalVector>() yields an empty vector when the QVariant holds another type, so such
    // a value is refused as well.
    if ((column == net_col::send_interval || column == net_col::max_send_interval) &&
        value.value<IntervalVector>().size() != 4)
        return false;
    return TableRow::set_column(column, value, role);
}

void ConfigNetRow::normalize()
{
    TableRow::normalize();
    start_time = start_switch ? within_net_years(start_time) : QDateTime();
    end_time = end_switch ? within_net_years(end_time) : QDateTime();
    // Example: both switches are on, the start is 2024-05-01 and the end is 2024-04-01. The end is
    // switched off and cleared, and the start is kept.
    if (start_switch && end_switch && start_time.isValid() && end_time.isValid() && end_time < start_time) {
        end_switch = false;
        end_time = QDateTime();
    }
}

void ConfigNetRow::setup_date_time_editor(int column, QDateTimeEdit* editor) const
{
    if (!editor || (column != net_col::start_time && column != net_col::end_time))
        return;
    // Seconds are shown because block 15 stores date-times to the second.
    editor->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // Every date-time the block holds, so that showing a loaded one never moves it.
    editor->setDateTimeRange(first_net_date_time(), last_net_date_time());
}

void ConfigNetRow::setup_interval_editor(int column, QIntervalTime* editor) const
{
    // A null editor or any other column is left untouched.
    if (editor && (column == net_col::send_interval || column == net_col::max_send_interval))
        editor->set_range(_ConfigNetModel::min_interval, _ConfigNetModel::max_interval);
}

_ConfigNetModel::_ConfigNetModel(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent),
      send_triggers({QStringLiteral("Выкл"), QStringLiteral("Расстояние"), QStringLiteral("Время"),
                     QStringLiteral("Расстояние и время"), QStringLiteral("Расстояние или время")}),
      first_registration_waits(numbered_list(23, 10, 5, QStringLiteral("%1 сек."))),
      registration_attempts(numbered_list(100, 5, 5, QStringLiteral("%1"))),
      answer_waits(numbered_list(30, 10, 10, QStringLiteral("%1 сек.")))
{
    // Registered before any record's interval travels through a QVariant to an editor.
    register_interval_vector_type();
}

void _ConfigNetModel::load_from_image(const ConfigNetSection& s)
{
    ConfigNetRow& r = *edited_row();
    r.subnet = s.subnet;
    r.id = s.id;
    r.gps_port = s.gps_port;
    // The radio stores seconds and counts; the record keeps positions in the lists.
    r.first_registration_wait =
        quint8(s.first_registration_wait <= 10 ? 0 : (s.first_registration_wait - 10) / 5);
    r.registration_attempts = quint16(s.registration_attempts <= 5 ? 0 : (s.registration_attempts - 5) / 5);
    r.answer_wait = quint16(s.answer_wait <= 10 ? 0 : (s.answer_wait - 10) / 10);
    r.send_trigger = s.send_trigger;
    r.distance = quint16(s.distance);
    r.start_time = date_time_from_bytes(s.start_time);
    r.end_time = date_time_from_bytes(s.end_time);
    r.send_interval = interval_from_bytes(s.send_interval);
    r.max_send_interval = interval_from_bytes(s.max_send_interval);
    // A switched-off date-time is saved as six zero bytes, which make no valid date.
    r.start_switch = r.start_time.isValid();
    r.end_switch = r.end_time.isValid();
}

void _ConfigNetModel::save_to_image(ConfigNetSection& s) const
{
    const ConfigNetRow& r = *edited_row();
    s.subnet = r.subnet;
    s.id = r.id;
    s.gps_port = r.gps_port;
    s.send_trigger = r.send_trigger;
    // These are the inverse of the loading formulas. Example: position 3 saves 10 + 5 * 3 = 25
    // seconds; registration position 11 saves 5 + 5 * 11 = 60 attempts.
    s.first_registration_wait = 10 + 5 * quint32(r.first_registration_wait);
    s.registration_attempts = 5 + 5 * quint32(r.registration_attempts);
    s.answer_wait = 10 + 10 * quint32(r.answer_wait);
    s.distance = r.distance;
    s.start_time = bytes_from_date_time(r.start_switch, r.start_time);
    s.end_time = bytes_from_date_time(r.end_switch, r.end_time);
    s.send_interval = bytes_from_interval(r.send_interval);
    s.max_send_interval = bytes_from_interval(r.max_send_interval);
}
