#pragma once
// The radio's general parameters (block 1): its own DMR ID, the GPS poll time, the functions of the
// radio's keys F1..F4 and the headset's buttons 1..4 for a short and a long press in analog and in
// digital mode, the long-press time, the two microphone gains, the squelch threshold, the recorder
// and the DMR attenuator. One record, forty columns; the general parameter editor shows it on the
// parameter, button and GPS pages.
//
// The 32 button columns store references (config/typed_reference.h) into the call signals and the
// contacts, picked from three choice lists that follow those models: before a list changes the
// model announces each affected column (pre_changed_column_in_function_buttons), so the editor can
// store a choice not yet committed while the old list still converts it; then the stored
// references move with the rows, the lists are rebuilt, and each column's dataChanged follows.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>
#include <vector>

#include "config/config_image.h"
#include "config/typed_reference.h"
#include "models/choice_list.h"
#include "widgets/one_record_model.h"
#include "widgets/signal_links.h"

class _GeneralParametrModel;
class _CurrentGeneralParametr;

namespace gp_col {
enum : int {
    dmr_id = 0,
    gps_poll_time = 1,
    first_button = 2,      // analog radio key F1, short press
    first_headset_button = 10,
    first_digital_button = 18,
    last_button = 33,
    long_press_time = 34,
    internal_mic_gain = 35,
    external_mic_gain = 36,
    squelch_threshold = 37,
    recorder_state = 38,
    dmr_attenuator = 39,
    count = 40
};
// The analog radio key F1 (short and long press): fixed in the radio, no widget in the editor.
constexpr int analog_f1_short = 2;
constexpr int analog_f1_long = 6;
constexpr bool is_button(int column) { return column >= first_button && column <= last_button; }
} // namespace gp_col

struct GeneralParametrRow : TableRow<GeneralParametrRow, _GeneralParametrModel> {
    static constexpr int button_count = 32;
    static constexpr quint32 max_dmr_id = 0xFFFFFF; // 24 bits
    static constexpr quint8 max_gps_poll_time = 10;
    static constexpr quint8 max_mic_gain = 20;
    static constexpr quint8 min_long_press_time = 100; // hundredths of a second

    using TableRow::TableRow;
    GeneralParametrRow(const GeneralParametrRow& other, Qt::ItemFlags item_flags) : GeneralParametrRow(other)
    {
        as_copy(item_flags);
    }

    static const ColumnTable<GeneralParametrRow>& columns();

    // --- button columns: the column's choice list, through the model ---
    // The reference at a list position; 0 past the end or outside the button columns.
    TypedReference action_reference_at(int column, quint16 position) const;
    // The list position of the column's stored reference (0 when the list does not hold it); an
    // invalid value outside the button columns.
    QVariant action_position(int column) const;
    // The name at that position ("Откл." when the list does not hold the reference).
    QVariant action_name(int column) const;
    // Appends the column's action names after the combo's existing items.
    void fill_action_combo(int column, QComboBox* combo) const;
    // Rebuilds the names of the column's whole list group.
    void rebuild_action_names(int column) const;

    // Clamps the loaded values: DMR ID, gains, GPS poll time, button references, long-press time,
    // recorder and attenuator, in that order.
    void normalize();

    quint32 dmr_id = 1;
    quint8 gps_poll_time = 0; // seconds; 0: GPS polling off
    std::array<TypedReference, button_count> button_codes{};
    quint8 long_press_time = 100;
    quint8 internal_mic_gain = 0;  // dB
    quint8 external_mic_gain = 20; // dB
    quint8 squelch_threshold = 160;
    quint8 recorder_state = 0;
    quint8 dmr_attenuator = 0;
};

class _GeneralParametrModel : public OneRecordModel<GeneralParametrRow> {
    Q_OBJECT
public:
    _GeneralParametrModel(QWidget* owner, QObject* parent);

    void rebuild_lists() override;

    // Called inside the configuration load's reset; rebuild_lists and normalize_rows follow.
    void load_from_image(const GeneralParametrSection& section);
    // The same fields back; the byte the model does not read is left as the section has it.
    void save_to_image(GeneralParametrSection& section) const;

    // Binds the general parameter editor: set_model, the 40 entries, the widgets' set-ups from the
    // default record, then record 0. Defined with the editor.
    void bind_editor_form(QSharedPointer<_CurrentGeneralParametr>& editor);

    // Links to the models the button lists follow; the same model again changes nothing. Neither
    // rebuilds the lists (the configuration load does).
    void set_signals_model(QObject* model);
    void set_contact_model(QObject* model);
    // No one-touch action is ever offered here.
    void set_fast_click_action_model(QObject* model);

    // The choice list and the names of a button column's group (null outside 2..33).
    const ChoiceEntries* button_actions(int column) const;
    const QStringList* action_names(int column) const;

    const ChoiceEntries& radio_button_actions() const { return radio_button_actions_; }
    const ChoiceEntries& headset_button_actions() const { return headset_button_actions_; }
    const ChoiceEntries& digital_button_actions() const { return digital_button_actions_; }
    const QStringList& radio_action_names() const { return radio_action_names_; }
    const QStringList& headset_action_names() const { return headset_action_names_; }
    const QStringList& digital_action_names() const { return digital_action_names_; }
    int signal_count() const { return signal_count_; }
    const std::vector<QString>& contact_labels() const { return contact_labels_; }
    QObject* signals_model() const { return signals_model_; }
    QObject* contact_model() const { return contact_model_; }

    const QStringList recorder_states;
    const QStringList attenuator_levels;

signals:
    // The choice list of this button column is about to change.
    void pre_changed_column_in_function_buttons(int col);

public slots:
    void signals_row_add(const QModelIndex& parent, int start, int end);
    void signals_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_signals();
    void contact_row_add(const QModelIndex& parent, int start, int end);
    void contact_row_del(const QModelIndex& parent, int start, int end);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_contact();
    void fast_click_action_row_add(const QModelIndex& parent, int start, int end);
    void fast_click_action_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_fast_click_action();

private:
    friend struct GeneralParametrRow;
    QStringList* names_of_group(int column);

    // The fixed entries of the three lists.
    void reset_action_lists();
    void append_call_signal_actions();
    void append_contact_actions();
    // Sorts the lists when they hold more than the fixed entries, then their names.
    void finish_action_lists();
    // The three lists from the count and the cache again.
    void refill_action_lists();
    // refill_action_lists, then dataChanged for every button column.
    void rebuild_action_lists();
    void rebuild_digital_action_list();
    ChoiceEntries call_signal_entries(const QString& format, ReferenceKind kind) const;

    void shift_signals_refs_on_insert(int start, int end);
    void shift_signals_refs_on_remove(int first, int last);
    void shift_contact_refs_on_insert(int start, int end);
    void shift_contact_refs_on_remove(int first, int last);

    void emit_pre_changed(int first_column, int last_column);
    void emit_digital_pre_changed();

    ChoiceEntries radio_button_actions_;   // columns 2..9
    ChoiceEntries headset_button_actions_; // columns 10..17
    ChoiceEntries digital_button_actions_; // columns 18..33
    QStringList radio_action_names_;
    QStringList headset_action_names_;
    QStringList digital_action_names_;
    QPointer<QObject> signals_model_;
    QPointer<QObject> contact_model_;
    QPointer<QObject> fast_click_action_model_;
    int signal_count_ = 0;
    choice_list::Labels contact_labels_;
};
