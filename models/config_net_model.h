#pragma once
// The radio's network settings (block 15): the subnet of the radio network, the registration and
// GPS service, the registration timing and the criteria by which the radio sends its GPS position.
// One record; the network editor shows and edits it.

#include <QDateTime>
#include <QSharedPointer>
#include <QStringList>

#include <vector>

#include "config/config_image.h"
#include "widgets/one_record_model.h"

class QDateTimeEdit;
class QIntervalTime;
class _ConfigNetModel;
class _CurrentConfigNet;

// A send interval: {hours, minutes, seconds, days}, always four elements.
using IntervalVector = std::vector<quint32>;

// Registers IntervalVector with the meta-type system, with its sequential-container converter, so
// that it travels inside a QVariant between record, model and editor. Safe to call any number of
// times; returns the type id.
int register_interval_vector_type();

// When the radio sends its GPS position (the send trigger column).
enum class NetSendTrigger : quint8 {
    off = 0,
    distance = 1,
    time = 2,
    distance_and_time = 3,
    distance_or_time = 4
};

namespace net_col {
enum : int {
    subnet,
    id,
    gps_port,
    first_registration_wait,
    registration_attempts,
    answer_wait,
    send_trigger,
    distance,
    start_switch,
    start_time,
    end_switch,
    end_time,
    send_interval,
    max_send_interval,
    count
};
} // namespace net_col

// Block 15 stores the year as year - 2000 in one byte: the first and last moments it can hold.
QDateTime first_net_date_time();
QDateTime last_net_date_time();
// What a start or end edit shows while its date-time is not set.
QDateTime unset_net_date_time();

struct ConfigNetRow : TableRow<ConfigNetRow, _ConfigNetModel> {
    using TableRow::TableRow;
    ConfigNetRow(const ConfigNetRow& other, Qt::ItemFlags item_flags) : ConfigNetRow(other)
    {
        as_copy(item_flags);
    }

    static const ColumnTable<ConfigNetRow>& columns();

    quint8 subnet = 12;
    quint32 id = 1; // 24 bits used
    quint8 gps_port = 116;
    quint8 first_registration_wait = 0; // index: 10 s
    quint16 registration_attempts = 11; // index: 60 attempts
    quint16 answer_wait = 2;            // index: 30 s
    quint8 send_trigger = 0;            // NetSendTrigger
    quint16 distance = 100;
    bool start_switch = false;
    QDateTime start_time; // local time; null while not set
    bool end_switch = false;
    QDateTime end_time;
    IntervalVector send_interval{0, 0, 1, 0};
    IntervalVector max_send_interval{0, 0, 1, 0};

    // The intervals take only a four-element vector; anything else is refused and nothing stored.
    bool set_column(int column, const QVariant& value, int role);
    // The column clamps, then the date-times: kept within the years block 15 holds, cleared without
    // their switch, and an end before the start switched off.
    void normalize();

    // Display format and minimum of the start and end date-time edits; the maximum is the last
    // moment block 15 can hold.
    void setup_date_time_editor(int column, QDateTimeEdit* editor) const;
    // Range of the send interval editors: 1 second to 99 days 23:59:59.
    void setup_interval_editor(int column, QIntervalTime* editor) const;
};

class _ConfigNetModel : public OneRecordModel<ConfigNetRow> {
    Q_OBJECT
public:
    static constexpr quint32 min_interval = 1;
    static constexpr quint32 max_interval = 8639999;

    _ConfigNetModel(QWidget* owner, QObject* parent);

    // Fills the edited record from the section; emits nothing and leaves the clamping to
    // normalize_rows (the configuration load brackets all models in one reset).
    void load_from_image(const ConfigNetSection& section);
    void save_to_image(ConfigNetSection& section) const;

    // Binds the network editor: set_model, its 14 entries, the widgets' ranges and lists, row 0.
    // Defined with the editor.
    void bind_editor_form(QSharedPointer<_CurrentConfigNet>& editor);

    const QStringList send_triggers;
    const QStringList first_registration_waits;
    const QStringList registration_attempts;
    const QStringList answer_waits;
};
