#pragma once
// The radio's DMR Tier III (trunking) parameters (block 10): network size and number, location
// area (DMRLA), subscriber category, incoming group, text coding, the functions of the radio's
// keys F1..F4 and the headset's buttons 1..4 for a short and a long press, and sixteen protocol
// timers. One record, 38 columns; the Tier III editor shows it on the Tier III page.
//
// The sixteen button columns store references (config/typed_reference.h) into the contacts, the
// extended contacts and the one-touch actions, the incoming group a receive-group row. Their choice
// lists follow those models: before a list changes the model announces each affected column
// (pre_changed_column), so the editor can store a choice not yet committed while the old list still
// converts it; then the stored references move with the rows, the list is rebuilt, and each
// column's dataChanged follows.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>
#include <vector>

#include "config/config_image.h"
#include "config/typed_reference.h"
#include "models/choice_list.h"
#include "models/numbered_choices.h"
#include "widgets/one_record_model.h"
#include "widgets/signal_links.h"

class _Tier3Model;
class _CurrentTier3;

namespace t3_col {
enum : int {
    network_size = 0,
    network_number = 1,
    dmrla = 2,
    category = 3,
    incoming_group = 4,
    text_coding = 5,
    first_button = 6, // radio key F1, short press
    first_radio_long = 10,
    first_headset_short = 14,
    first_headset_long = 18,
    last_button = 21,
    first_timer = 22, // TV_Inactive
    t_dereg = 25,
    last_timer = 32, // TD_Item
    emergency_timer = 33,
    packet_timer = 34,
    ms_ms_timer = 35,
    ms_line_timer = 36,
    denreg_timer = 37,
    count = 38
};
constexpr bool is_button(int column) { return column >= first_button && column <= last_button; }
} // namespace t3_col

struct Tier3Row : TableRow<Tier3Row, _Tier3Model> {
    static constexpr int button_count = 16;
    static constexpr int timer_count = 11;
    static constexpr quint8 no_group = no_row;

    using TableRow::TableRow;
    Tier3Row(const Tier3Row& other, Qt::ItemFlags item_flags) : Tier3Row(other) { as_copy(item_flags); }

    static const ColumnTable<Tier3Row>& columns();

    // The largest network number and DMRLA of a network size 0..3; -1 for another size.
    static int max_network_number(int size);
    static int max_dmrla(int size);

    // --- button columns, on the model's action list ---
    // The reference at a list position; 0 past the end or outside the button columns.
    TypedReference action_reference_at(int column, quint16 position) const;
    // The list position of the column's stored reference (0 when the list does not hold it); an
    // invalid value outside the button columns.
    QVariant action_position(int column) const;
    // The name at that position ("Откл." when the list does not hold the reference).
    QVariant action_name(int column) const;
    // Appends the action names after the combo's existing items.
    void fill_action_combo(int column, QComboBox* combo) const;

    // Clamps the loaded values: network size, number and DMRLA, timers, category, coding, incoming
    // group, buttons, T_dereg, the timer choices, in that order.
    void normalize();

    quint8 network_size = 0;
    quint16 network_number = 0;
    quint8 dmrla = 0;
    quint8 category = 0;
    quint8 incoming_group = no_group; // 0-based receive group
    quint8 text_coding = 0;
    std::array<TypedReference, button_count> button_codes{};
    // Seconds, T_dereg in tenths: TV_Inactive, TD_Inactive, Trand_TC, T_dereg, TNP_Timer, TP_Timer,
    // T_Pending, T_AnswerCall, T_Nosig, TV_Item, TD_Item.
    std::array<quint8, timer_count> timers{{20, 5, 5, 8, 5, 8, 5, 10, 5, 60, 60}};
    // Positions in the timer lists: 1-based, T_DENREG 0-based; each default is the 60 s entry.
    quint16 emergency_timer = 20;
    quint8 packet_timer = 12;
    quint16 ms_ms_timer = 60;
    quint16 ms_line_timer = 60;
    quint16 denreg_timer = 6;
};

class _Tier3Model : public OneRecordModel<Tier3Row> {
    Q_OBJECT
public:
    _Tier3Model(QWidget* owner, QObject* parent);

    void rebuild_lists() override;

    // Called inside the configuration load's reset; rebuild_lists and normalize_rows follow.
    void load_from_image(const Tier3Section& section);
    void save_to_image(Tier3Section& section) const;

    // Binds the Tier III editor: set_model, the 38 entries, the widgets' set-ups from the default
    // record, then record 0. Defined with the editor.
    void bind_editor_form(QSharedPointer<_CurrentTier3>& editor);

    // Links to the models the lists follow; the same model again changes nothing. None rebuilds a
    // list (the configuration load does).
    void set_contact_model(QObject* model);
    void set_extendet_contact_model(QObject* model);
    void set_fast_click_action_model(QObject* model);
    void set_receiv_contact_model(QObject* model);

    const ChoiceEntries& button_actions() const { return button_actions_; }
    const QStringList& action_names() const { return action_names_; }
    const QStringList& incoming_groups() const { return incoming_groups_; }
    const std::vector<QString>& contact_labels() const { return contact_labels_; }
    const std::vector<QString>& extendet_contact_labels() const { return extendet_contact_labels_; }
    int fast_click_action_count() const { return fast_click_action_count_; }
    QObject* contact_model() const { return contact_model_; }
    QObject* extendet_contact_model() const { return extendet_contact_model_; }
    QObject* fast_click_action_model() const { return fast_click_action_model_; }
    QObject* receiv_contact_model() const { return receiv_contact_model_; }

    const QStringList network_sizes;
    const QStringList subscriber_categories;
    const QStringList text_codings;
    const QStringList emergency_timers; // T_EMERG_TIMER
    const QStringList packet_timers;    // T_PACKET_TIMER
    const QStringList ms_ms_timers;     // T_MS-MS_TIMER
    const QStringList ms_line_timers;   // T_MS-LINE_TIMER, the same entries
    const QStringList denreg_timers;    // T_DENREG

signals:
    // The choice list of this column is about to change.
    void pre_changed_column(int col);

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
    void fast_click_action_row_add(const QModelIndex& parent, int start, int end);
    void fast_click_action_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_fast_click_action();
    void receiv_contact_row_add(const QModelIndex& parent, int start, int end);
    void receiv_contact_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_receiv_contact();

private:
    // The action list: "Откл." alone, then the entries of the caches and the count.
    void reset_action_list();
    void append_contact_actions();
    void append_extendet_contact_actions();
    void append_fast_click_actions();
    // Sorts the list when asked, then rebuilds its names.
    void finish_action_list(bool sort);
    // The list from the caches again; sorted when it holds more than "Откл.".
    void refill_action_list();
    // refill_action_list, then dataChanged for columns 6..21.
    void rebuild_action_list();
    void emit_action_columns_pre_changed();

    // The upkeep of the label caches shared by contacts (kind 4) and extended contacts (kind 5).
    using Shift = void (_Tier3Model::*)(int start, int end);
    void labels_row_add(QObject* model, choice_list::Labels& labels, Shift shift_on_insert, int start, int end);
    void labels_row_del(QObject* model, choice_list::Labels& labels, ReferenceKind kind, Shift shift_on_remove,
                        int start, int end);
    void labels_change(QObject* model, choice_list::Labels& labels, const QModelIndex& topLeft,
                       const QModelIndex& bottomRight);
    static int row_count_of(QObject* model);

    // Reference shifts on the edited record; none emits anything. Inserted rows push the later
    // references up; removed rows clear theirs and pull the later ones down.
    void shift_contact_refs_on_insert(int start, int end);
    void shift_contact_refs_on_remove(int start, int end);
    void shift_extendet_contact_refs_on_insert(int start, int end);
    void shift_extendet_contact_refs_on_remove(int start, int end);
    void shift_fast_click_action_refs_on_insert(int start, int end);
    void shift_fast_click_action_refs_on_remove(int start, int end);
    void shift_receiv_contact_refs_on_insert(int start, int end);
    void shift_receiv_contact_refs_on_remove(int start, int end);
    void shift_refs_on_insert(ReferenceKind kind, int start, int end);
    void shift_refs_on_remove(ReferenceKind kind, int start, int end);
    // Every button function of the kind becomes "Откл." (the whole linked list was removed).
    void clear_refs(ReferenceKind kind);
    int group_count() const { return incoming_groups_.size() - 1; }

    ChoiceEntries button_actions_; // columns 6..21
    QStringList action_names_;
    QStringList incoming_groups_; // "Откл." and the group numbers from 1
    QPointer<QObject> contact_model_;
    QPointer<QObject> extendet_contact_model_;
    QPointer<QObject> fast_click_action_model_;
    QPointer<QObject> receiv_contact_model_;
    choice_list::Labels contact_labels_;
    choice_list::Labels extendet_contact_labels_;
    int fast_click_action_count_ = 0;
};
