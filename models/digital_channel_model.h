#pragma once
// The radio's digital (DMR) channels (block 4): up to 200 channels, each a name, a channel mode,
// time slot, colour code, receive and transmit frequency (positions in the band frequency list),
// RSSI level, GPS, the called subscriber (a contact, or in "Tier 3" an extended contact), the
// polled receive group and the sending of subscriber information with its period. The mode decides
// which columns are in use, what some of them offer and how the two frequencies relate; changing it
// resets what the new mode does not use. The subscriber and receive-group references follow the
// contacts, extended contacts and receive groups models through their item-model signals.

#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>

#include "config/config_image.h"
#include "models/band_frequencies.h"
#include "models/numbered_choices.h"
#include "models/subscriber_choices.h"
#include "widgets/row_list_model.h"

class _DigitalChannelModel;
class _CurrentDigitalChannel;

struct DigitalChannelRow : TableRow<DigitalChannelRow, _DigitalChannelModel> {
    // ChannelMode
    enum : quint8 { standard_mode = 0, tier3_mode = 1, srg_mode = 2, osr_mode = 3 };
    static constexpr int mode_count = 4;
    static constexpr quint8 no_receive_group = numbered_choices::none;

    using TableRow::TableRow;
    // Names are unique, so a copy starts without one.
    DigitalChannelRow(const DigitalChannelRow& other, Qt::ItemFlags flags) : DigitalChannelRow(other)
    {
        as_copy(flags);
    }

    static const ColumnTable<DigitalChannelRow>& columns();

    // Adjusts the other fields for a change to `new_mode` (user_change: the user picked it; false
    // when the load's clamping applies the rules again). False when the mode stays; the caller
    // stores the mode.
    bool apply_mode_rules(quint8 new_mode, bool user_change);
    // The frequency rule for a new position of column 4 or 5, before it is stored: in "Tier 3" and
    // "ОСР" the two must differ (false, with the warning); in "СРГ" a receive position is also the
    // transmit position.
    bool check_rx_tx_rule(int column, quint16 position);
    // True only in "Стандарт" for a position other than the stored one of that column.
    bool is_free_frequency_change(int column, quint16 position) const;
    // A subscriber that names no listed row becomes none (none itself stays as it is).
    void normalize_subscriber(quint16& reference) const;
    // The columns' clamping, then the rules of the row's own mode.
    void normalize();

    // The mode the row is shown and handled as: a mode beyond the list counts as "Стандарт".
    quint8 shown_mode() const { return mode < mode_count ? mode : quint8(standard_mode); }
    // A transmit position that differs from this receive position: one step below, or 1 for 0.
    static quint16 differing_transmit(quint16 rx) { return rx == 0 ? quint16(1) : quint16(rx - 1); }

    QString name;
    quint8 mode = standard_mode;
    quint8 slot = 0;                           // 0 "Слот №1", 1 "Слот №2"
    quint8 colour_code = 1;                    // 0..15
    quint16 rx_channel = 0;                    // position in the band frequency list
    quint16 tx_channel = 0;
    quint8 rssi_level = 0;
    quint8 gps = 0;                            // off (0) or on
    quint16 subscriber = subscriber_ref::none; // SubscriberRef
    quint8 receive_group = no_receive_group;   // 0-based receive group row
    quint8 send_info = 1;                      // 0 "Откл.", 1 "Вкл.", 2 "Вкл. по IP"
    quint8 send_period = 1;                    // minutes, 1..10

private:
    // Steps 2 to 4 of a change into mode m (also the load's clamping for the row's own mode).
    void apply_rules_of(quint8 m, bool user_change);
};

class _DigitalChannelModel : public RowListModel<DigitalChannelRow> {
    Q_OBJECT
public:
    static constexpr int column_count = 12;

    explicit _DigitalChannelModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    const QStringList mode_names = {QStringLiteral("Стандарт"), QStringLiteral("Tier 3"), QStringLiteral("СРГ"),
                                    QStringLiteral("ОСР")};
    const QStringList slot_names = {QStringLiteral("Слот №1"), QStringLiteral("Слот №2")};
    const QStringList gps_names = {QStringLiteral("Откл."), QStringLiteral("Вкл.")};
    const QStringList send_info_names = {QStringLiteral("Откл."), QStringLiteral("Вкл.")};
    const QStringList send_info_ip_names = {QStringLiteral("Откл."), QStringLiteral("Вкл."),
                                            QStringLiteral("Вкл. по IP")};
    const BandFrequencies band_frequencies;
    // By mode and column: 1 where the mode uses the column.
    std::array<std::array<quint8, column_count>, DigitalChannelRow::mode_count> mode_columns;

    // The band of the loaded configuration; it chooses the frequency list.
    FrequencyBand band() const { return band_; }
    const QStringList& frequency_list() const { return band_frequencies.list(band_); }
    // "Откл." and the contacts; the extended contacts; both together; "Откл." and "1".."n" for the
    // receive groups.
    const QStringList& contact_labels() const { return subscribers_.contact_labels(); }
    const QStringList& extendet_contact_labels() const { return subscribers_.extendet_contact_labels(); }
    const QStringList& subscriber_labels() const { return subscribers_.subscriber_labels(); }
    const QStringList& receiv_group_numbers() const { return receiv_group_numbers_; }
    const SubscriberChoices& subscriber_choices() const { return subscribers_; }

    // Whether the mode (shown as) uses the column.
    bool mode_uses(quint8 mode, int column) const;

    // Column 5 in "Tier 3" and "ОСР": a transmit position equal to the receive position is stored
    // corrected (the table's check has warned about it).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Names: never "Откл.", never empty, never another channel's. A mode, and in "Tier 3", "СРГ" and
    // "ОСР" a frequency, adjusts the row's other fields here, before the cell is stored; each cell
    // that changes is announced.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;
    // The editor's copy: the frequency rule first, then every column.
    void set_row_values(int row, const RowPtr& edited);
    // The choice lists again from the linked models; nothing is announced.
    void rebuild_lists() override;

    // Called inside the configuration load's reset, with the hardware section's band;
    // rebuild_lists and normalize_rows follow.
    void load_from_image(const DigitalChannelSection& section, FrequencyBand band);
    // At most the section's 200 records.
    void save_to_image(DigitalChannelSection& section) const;

    // Each link is made once; linking does not touch the lists.
    void set_contact_model(QObject* contacts);
    void set_extendet_contact_model(QObject* extendet_contacts);
    void set_receiv_contacts_model(QObject* receive_groups);
    QAbstractItemModel* contact_model() const { return contact_model_; }
    QAbstractItemModel* extendet_contact_model() const { return extendet_contact_model_; }
    QAbstractItemModel* receiv_contacts_model() const { return receiv_contacts_model_; }

    // Reference upkeep after rows start..end of a followed model were inserted or removed. Each
    // gives, per row, whether its reference changed; nothing is announced here.
    QVector<bool> shift_contact_refs_on_insert(int start, int end);
    QVector<bool> shift_contact_refs_on_remove(int start, int end);
    QVector<bool> shift_extendet_contact_refs_on_insert(int start, int end);
    QVector<bool> shift_extendet_contact_refs_on_remove(int start, int end);
    QVector<bool> shift_receiv_contacts_refs_on_insert(int start, int end);
    QVector<bool> shift_receiv_contacts_refs_on_remove(int start, int end);
    // dataChanged of the subscriber (or receive-group) cell of every row whose mode uses the
    // column, and of every row whose reference moved.
    void emit_contact_column_changed(const QVector<bool>& moved = {});
    void emit_extendet_contact_column_changed(const QVector<bool>& moved = {});
    void emit_receiv_contacts_column_changed(const QVector<bool>& moved = {});

    // Binds the channel editor's form to this model (defined with the editor).
    void bind_editor_form(QSharedPointer<_CurrentDigitalChannel>& editor);

signals:
    // The choice list of a column changed: an editor refills that column's combo box.
    void changed_column_in_channel(int col);

public slots:
    void contact_row_add(const QModelIndex& parent, int start, int end);
    void contact_row_del(const QModelIndex& parent, int start, int end);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_contact();
    void extendet_contact_row_add(const QModelIndex& parent, int start, int end);
    void extendet_contact_row_del(const QModelIndex& parent, int start, int end);
    void extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QVector<int>& roles);
    void extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_extendet_contact();
    void receiv_contacts_row_add(const QModelIndex& parent, int start, int end);
    void receiv_contacts_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_receiv_contacts();

private:
    // A followed contacts (kind contact_kind) or extended contacts model inserted or removed rows
    // start..end: the subscriber labels and references follow, the subscriber cells are announced.
    void subscriber_rows_inserted(quint8 kind, const QAbstractItemModel* model, int start, int end);
    void subscriber_rows_removed(quint8 kind, const QAbstractItemModel* model, int start, int end);
    template <class Shift>
    QVector<bool> shift_receive_groups(Shift shift);
    void announce_column(int column, const QVector<bool>& moved);

    FrequencyBand band_ = FrequencyBand::VHF;
    SubscriberChoices subscribers_;
    QStringList receiv_group_numbers_ = numbered_choices::make(0);
    QPointer<QAbstractItemModel> contact_model_;
    QPointer<QAbstractItemModel> extendet_contact_model_;
    QPointer<QAbstractItemModel> receiv_contacts_model_;
};
