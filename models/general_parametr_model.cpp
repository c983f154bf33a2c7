/*
 * Holds the radio's general parameters in one edited row: the DMR ID, GPS polling period,
 * programmable button codes, long-press time, two microphone gains, squelch, recorder and
 * attenuator. The button columns fall into three groups (radio keys, headset, digital mode), and
 * each group has its own list of entries pairing a shown name with a TypedReference code. The
 * lists start from a fixed base, gain three kinds of call-signal entries counted from the linked
 * signals model and, in the digital group only, one entry per contact. When those models insert,
 * remove or rename rows, the model first emits a pre-change notice for the affected button
 * columns. It then shifts the stored codes, rebuilds the lists and names, and announces the
 * columns.
 */
#include "models/general_parametr_model.h"

#include <QAbstractItemModel>

#include <cmath>

#include "models/subscriber_choices.h"

namespace {

using R = GeneralParametrRow;

// Heads every button list with code 0 and is also the attenuator's first level.
const QString off_name = QStringLiteral("Откл.");
const QString noise_suppressor_name = QStringLiteral("Вкл/Откл подавитель шума");
constexpr TypedReference noise_suppressor_action = 4;
// The contact's label replaces %1 in each digital-mode entry.
const QString contact_format = QStringLiteral("Выбор на 15 с. абонента %1");

// Columns 2..33 hold button_codes 0..31.
TypedReference& code_of(R& r, int column) { return r.button_codes[size_t(column - gp_col::first_button)]; }
// This is the read-only twin; both assume column lies between the first and last button columns.
TypedReference code_of(const R& r, int column) { return r.button_codes[size_t(column - gp_col::first_button)]; }

// Each button column offers the list of its group.
ColumnSpec<R> button_column(int column)
{
    // The names are looked up through the model on each call, so rebuilt lists show up without
    // rebuilding the shared table.
    return choice_list::action_column(column, &R::button_codes, size_t(column - gp_col::first_button),
                                      [column](const R& r) -> const QStringList& {
                                          return *r.model->action_names(column);
                                      });
}

ColumnSpec<R> gain_column(quint8 R::*field)
{
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, field);
    c.editor = CellEditor::spin;
    // Only the upper bound is enforced; the spin box's range 0..max_mic_gain keeps the editor
    // inside it.
    c.clamp = [field](R& r) { r.*field = std::min(r.*field, R::max_mic_gain); };
    c.setup_spin = [](const R&, QSpinBox* spin) {
        spin->setRange(0, R::max_mic_gain);
        spin->setPrefix(QStringLiteral("+ "));
        spin->setSuffix(QStringLiteral(" дБ"));
    };
    return c;
}

// Seconds with one decimal, held in hundredths.
ColumnSpec<R> long_press_column()
{
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, &R::long_press_time);
    c.editor = CellEditor::double_spin;
    // Shown as seconds; for example, a stored 150 is 1.5.
    c.raw = [](const R& r) { return QVariant(r.long_press_time / 100.0); };
    c.text = [](const R& r) {
        // For example, 150 is shown as "1.5 сек." with exactly one decimal.
        return QVariant(QStringLiteral("%1 сек.").arg(QString::number(r.long_press_time / 100.0, 'f', 1)));
    };
    // The nearest hundredth, not the truncation: 1.1 * 100 lies just below 110.
    c.store = [](R& r, const QVariant& v) {
        // For example, 1.1 becomes 110.00000000000001 or 109.99999999999999, and llround gives 110
        // either way.
        const double hundredths = v.toDouble() * 100.0;
        // Non-finite or huge inputs store 0, and only the low byte is kept, so 3.0 gives 300 &
        // 0xFF = 44; the clamp then raises anything below min_long_press_time.
        r.long_press_time =
            std::isfinite(hundredths) && std::fabs(hundredths) < 1e15 ? quint8(std::llround(hundredths) & 0xFF) : 0;
    };
    // No upper bound: the radio takes the whole byte.
    c.clamp = [](R& r) { r.long_press_time = std::max(r.long_press_time, R::min_long_press_time); };
    // The editor offers 1.0 to 2.5 seconds in 0.1 steps, a narrower range than the stored byte
    // allows.
    c.setup_double_spin = [](const R&, QDoubleSpinBox* spin) {
        spin->setDecimals(1);
        spin->setRange(1.0, 2.5);
        spin->setSingleStep(0.1);
        spin->setSuffix(QStringLiteral(" сек."));
    };
    return c;
}

} // namespace

const ColumnTable<GeneralParametrRow>& GeneralParametrRow::columns()
{
    static const ColumnTable<R> table = [] {
        ColumnTable<R> t;
        // The upper bound is checked first, then 0 is lifted to 1, so every stored ID ends up in
        // 1..max_dmr_id.
        t << number_column<R>(QString(), {}, 0, &R::dmr_id, 1, max_dmr_id).clamped_by([](R& r) {
            if (r.dmr_id > max_dmr_id)
                r.dmr_id = max_dmr_id;
            if (r.dmr_id == 0)
                r.dmr_id = 1;
        });
        // 0 (polling off) is set by the editor's check box; the spin box never offers it.
        t << number_column<R>(QString(), {}, 0, &R::gps_poll_time, 1, max_gps_poll_time, QStringLiteral(" сек."))
                 .clamped_by([](R& r) { r.gps_poll_time = std::min(r.gps_poll_time, max_gps_poll_time); });
        // The append order fixes the column indices that the gp_col names are used with, so the
        // buttons must stay between the GPS column and the long-press column.
        for (int column = gp_col::first_button; column <= gp_col::last_button; ++column)
            t << button_column(column);
        t << long_press_column();
        t << gain_column(&R::internal_mic_gain);
        t << gain_column(&R::external_mic_gain);
        // Every byte is a threshold; the spin box keeps its own minimum, 0.
        ColumnSpec<R> squelch = field_column<R>(QString(), {}, 0, &R::squelch_threshold);
        squelch.editor = CellEditor::spin;
        // Only the maximum is set: the squelch column has no clamp, and every byte it holds is
        // accepted.
        squelch.setup_spin = [](const R&, QSpinBox* spin) { spin->setMaximum(255); };
        t << squelch;
        t << choice_column<R>(QString(), {}, 0, &R::recorder_state,
                              [](const R& r) -> const QStringList& { return r.model->recorder_states; });
        t << choice_column<R>(QString(), {}, 0, &R::dmr_attenuator,
                              [](const R& r) -> const QStringList& { return r.model->attenuator_levels; });
        return t;
    }();
    return table;
}

// Converts an edited combo position back into a code of the column's group; a column outside the
// button groups yields code 0.
TypedReference GeneralParametrRow::action_reference_at(int column, quint16 position) const
{
    const ChoiceEntries* list = model->button_actions(column);
    return list ? choice_list::reference_at(*list, position) : TypedReference(0);
}

QVariant GeneralParametrRow::action_position(int column) const
{
    const ChoiceEntries* list = model->button_actions(column);
    // A non-button column gives an invalid QVariant instead of a position.
    return list ? QVariant(choice_list::position_of(*list, code_of(*this, column))) : QVariant();
}

QVariant GeneralParametrRow::action_name(int column) const
{
    const ChoiceEntries* list = model->button_actions(column);
    return list ? QVariant(choice_list::name_of(*list, code_of(*this, column))) : QVariant();
}

void GeneralParametrRow::fill_action_combo(int column, QComboBox* combo) const
{
    // Columns outside the button groups leave the combo untouched.
    if (const QStringList* names = model->action_names(column))
        choice_list::append_to_combo(*names, combo);
}

void GeneralParametrRow::rebuild_action_names(int column) const
{
    // The names are regenerated from the group's entries; the names and the entries are looked up
    // by the same column, so they always come from the same group.
    const ChoiceEntries* list = model->button_actions(column);
    QStringList* names = model->names_of_group(column);
    if (list && names)
        choice_list::rebuild_names(*list, *names);
}

void GeneralParametrRow::normalize()
{
    // Built once; the squelch column is not listed because it has no clamp.
    static const std::vector<int> order = [] {
        std::vector<int> o = {gp_col::dmr_id, gp_col::internal_mic_gain, gp_col::external_mic_gain,
                              gp_col::gps_poll_time};
        for (int c = gp_col::first_button; c <= gp_col::last_button; ++c)
            o.push_back(c);
        o.insert(o.end(), {gp_col::long_press_time, gp_col::recorder_state, gp_col::dmr_attenuator});
        return o;
    }();
    // A column that cannot be found or has no clamp is skipped, and the rest are clamped in the
    // listed order.
    for (int column : order)
        if (const Column* c = column_of(column); c && c->clamp)
            c->clamp(*this);
}

// ---------------------------------------------------------------- the model

_GeneralParametrModel::_GeneralParametrModel(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent),
      recorder_states({QStringLiteral("Отключен"), QStringLiteral("Включен")}),
      attenuator_levels({off_name, QStringLiteral("20 дБ")})
{
    // The lists must exist before any row asks for its action names, which the loop below does
    // through default_row().
    reset_action_lists();
    default_row();
    edited_row();
    for (int column = gp_col::first_button; column <= gp_col::last_button; ++column)
        default_row()->rebuild_action_names(column);
}

const ChoiceEntries* _GeneralParametrModel::button_actions(int column) const
{
    // Three consecutive ranges: radio keys from first_button, headset from first_headset_button,
    // digital from first_digital_button to last_button; any other column gives nullptr.
    if (column >= gp_col::first_button && column < gp_col::first_headset_button)
        return &radio_button_actions_;
    if (column >= gp_col::first_headset_button && column < gp_col::first_digital_button)
        return &headset_button_actions_;
    if (column >= gp_col::first_digital_button && column <= gp_col::last_button)
        return &digital_button_actions_;
    return nullptr;
}

const QStringList* _GeneralParametrModel::action_names(int column) const
{
    // Shares names_of_group's range checks; only read access reaches the caller.
    return const_cast<_GeneralParametrModel*>(this)->names_of_group(column);
}

QStringList* _GeneralParametrModel::names_of_group(int column)
{
    if (column >= gp_col::first_button && column < gp_col::first_headset_button)
        return &radio_action_names_;
    if (column >= gp_col::first_headset_button && column < gp_col::first_digital_button)
        return &headset_action_names_;
    if (column >= gp_col::first_digital_button && column <= gp_col::last_button)
        return &digital_action_names_;
    return nullptr;
}

// ---- configuration section ----

void _GeneralParametrModel::load_from_image(const GeneralParametrSection& s)
{
    // Values are copied as they are; no clamp runs here.
    GeneralParametrRow& r = *edited_row();
    r.dmr_id = s.dmr_id;
    r.gps_poll_time = s.gps_poll_time;
    r.button_codes = s.button_codes;
    r.long_press_time = s.long_press_time;
    // The section holds the gains in dB once the clean-up after decoding has run.
    r.internal_mic_gain = s.mic_gain_1;
    r.external_mic_gain = s.mic_gain_2;
    r.squelch_threshold = s.squelch_threshold;
    r.recorder_state = s.recorder_state;
    r.dmr_attenuator = s.dmr_attenuator;
}

void _GeneralParametrModel::save_to_image(GeneralParametrSection& s) const
{
    const GeneralParametrRow& r = *edited_row();
    s.dmr_id = r.dmr_id;
    s.gps_poll_time = r.gps_poll_time;
    s.button_codes = r.button_codes;
    s.long_press_time = r.long_press_time;
    s.mic_gain_1 = r.internal_mic_gain;
    s.mic_gain_2 = r.external_mic_gain;
    s.squelch_threshold = r.squelch_threshold;
    s.recorder_state = r.recorder_state;
    s.dmr_attenuator = r.dmr_attenuator;
}

// ---- choice lists ----

void _GeneralParametrModel::reset_action_lists()
{
    // The radio and headset groups start with "Откл." and the noise suppressor, while the digital
    // group starts with "Откл." alone.
    radio_button_actions_ = {{off_name, 0}, {noise_suppressor_name, noise_suppressor_action}};
    headset_button_actions_ = radio_button_actions_;
    digital_button_actions_ = {{off_name, 0}};
}

ChoiceEntries _GeneralParametrModel::call_signal_entries(const QString& format, ReferenceKind kind) const
{
    ChoiceEntries out;
    // Labels count from 1 while references count from 0; for example, two signals give "№ 1" →
    // (kind, 0) and "№ 2" → (kind, 1).
    for (int i = 0; i < signal_count_; ++i)
        out.push_back({format.arg(i + 1), make_reference(kind, quint8(i))});
    return out;
}

void _GeneralParametrModel::append_call_signal_actions()
{
    // With no signals, every group keeps only its base entries.
    if (signal_count_ <= 0)
        return;
    const ChoiceEntries plain = call_signal_entries(QStringLiteral("Сигнал вызова № %1"), ReferenceKind::CallSignal);
    const ChoiceEntries a =
        call_signal_entries(QStringLiteral("Сигнал вызова \"А\" - № %1"), ReferenceKind::CallSignalA);
    const ChoiceEntries b =
        call_signal_entries(QStringLiteral("Сигнал вызова \"Б\" - № %1"), ReferenceKind::CallSignalB);
    // The analog radio keys play the variants only, the headset all three, digital mode the plain one.
    for (const ChoiceEntries* part : {&a, &b})
        radio_button_actions_.insert(radio_button_actions_.end(), part->begin(), part->end());
    for (const ChoiceEntries* part : {&plain, &a, &b})
        headset_button_actions_.insert(headset_button_actions_.end(), part->begin(), part->end());
    digital_button_actions_.insert(digital_button_actions_.end(), plain.begin(), plain.end());
}

void _GeneralParametrModel::append_contact_actions()
{
    // Contacts go into the digital group only, one entry per label, referenced by its 0-based
    // index.
    for (size_t j = 0; j < contact_labels_.size(); ++j)
        digital_button_actions_.push_back(
            {contact_format.arg(contact_labels_[j]), make_reference(ReferenceKind::Contact, quint8(j))});
}

void _GeneralParametrModel::finish_action_lists()
{
    // Sorting runs only when something was appended, so the base lists keep their order.
    if (signal_count_ > 0 || !contact_labels_.empty())
        for (ChoiceEntries* list : {&radio_button_actions_, &headset_button_actions_, &digital_button_actions_})
            choice_list::sort(*list);
    for (int column = gp_col::first_button; column <= gp_col::last_button; ++column)
        default_row()->rebuild_action_names(column);
}

void _GeneralParametrModel::rebuild_lists()
{
    signal_count_ = 0;
    // An unlinked model, or an object that is not an item model, counts as zero signals.
    if (auto* signal_list = qobject_cast<QAbstractItemModel*>(signals_model_))
        signal_count_ = signal_list->rowCount(QModelIndex());
    contact_labels_ = choice_list::labels_of(contact_model_);
    // Unlike rebuild_action_lists, this refills without announcing the button columns.
    refill_action_lists();
}

void _GeneralParametrModel::refill_action_lists()
{
    reset_action_lists();
    append_call_signal_actions();
    append_contact_actions();
    finish_action_lists();
}

void _GeneralParametrModel::rebuild_action_lists()
{
    refill_action_lists();
    // Announces every button column, because signal entries appear in all three groups.
    announce_columns(gp_col::first_button, gp_col::last_button);
}

void _GeneralParametrModel::rebuild_digital_action_list()
{
    // Same digital content as refill_action_lists builds, using the current signal_count_; with
    // zero signals, call_signal_entries adds nothing.
    digital_button_actions_ = {{off_name, 0}};
    const ChoiceEntries plain = call_signal_entries(QStringLiteral("Сигнал вызова № %1"), ReferenceKind::CallSignal);
    digital_button_actions_.insert(digital_button_actions_.end(), plain.begin(), plain.end());
    append_contact_actions();
    if (signal_count_ > 0 || !contact_labels_.empty())
        choice_list::sort(digital_button_actions_);
    for (int column = gp_col::first_digital_button; column <= gp_col::last_button; ++column)
        default_row()->rebuild_action_names(column);
    // The radio and headset columns are not touched, since contacts appear only in the digital
    // group.
    announce_columns(gp_col::first_digital_button, gp_col::last_button);
}

void _GeneralParametrModel::emit_pre_changed(int first_column, int last_column)
{
    // Emits one notice per column in the inclusive range, before any list or code changes.
    for (int c = first_column; c <= last_column; ++c)
        emit pre_changed_column_in_function_buttons(c);
}


// ---- reference shifts ----

namespace {

// Together with the array's end pointer, this gives the range from a column to the last button:
// the whole array from first_button, or the digital tail from first_digital_button.
TypedReference* first_code(GeneralParametrRow& r, int column) { return &code_of(r, column); }

} // namespace

void _GeneralParametrModel::shift_signals_refs_on_insert(int start, int end)
{
    GeneralParametrRow& r = *edited_row();
    // Only codes of the three call-signal kinds are shifted; the off code, the noise suppressor
    // code and contact codes are left alone.
    choice_list::shift_on_insert(first_code(r, gp_col::first_button), r.button_codes.data() + r.button_codes.size(),
                                 {ReferenceKind::CallSignal, ReferenceKind::CallSignalA, ReferenceKind::CallSignalB},
                                 start, end);
}

void _GeneralParametrModel::shift_signals_refs_on_remove(int first, int last)
{
    GeneralParametrRow& r = *edited_row();
    choice_list::shift_on_remove(first_code(r, gp_col::first_button), r.button_codes.data() + r.button_codes.size(),
                                 {ReferenceKind::CallSignal, ReferenceKind::CallSignalA, ReferenceKind::CallSignalB},
                                 first, last);
}

// Contacts are offered in digital mode only: the analog columns are never touched.
void _GeneralParametrModel::shift_contact_refs_on_insert(int start, int end)
{
    GeneralParametrRow& r = *edited_row();
    choice_list::shift_on_insert(first_code(r, gp_col::first_digital_button),
                                 r.button_codes.data() + r.button_codes.size(), {ReferenceKind::Contact}, start, end);
}

void _GeneralParametrModel::shift_contact_refs_on_remove(int first, int last)
{
    GeneralParametrRow& r = *edited_row();
    choice_list::shift_on_remove(first_code(r, gp_col::first_digital_button),
                                 r.button_codes.data() + r.button_codes.size(), {ReferenceKind::Contact}, first, last);
}

// ---- links ----

void _GeneralParametrModel::set_signals_model(QObject* model)
{
    // Destruction clears the pointer; top-level row insertions and removals in the signals model
    // drive the slots below.
    follow_signals(this, signals_model_, model,
                   {{SIGNAL(destroyed()), SLOT(destroy_model_signals())},
                    {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(signals_row_add(QModelIndex, int, int))},
                    {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(signals_row_del(QModelIndex, int, int))}});
}

void _GeneralParametrModel::set_contact_model(QObject* model)
{
    follow_signals(this, contact_model_, model, subscriber_ref::contact_links());
}

// Accepts the link and makes no connection.
void _GeneralParametrModel::set_fast_click_action_model(QObject*) {}

// ---- upkeep slots ----

void _GeneralParametrModel::signals_row_add(const QModelIndex& parent, int start, int end)
{
    // For example, start 2 and end 4 give n = 3.
    const int n = end - start + 1;
    // Tone elements are inserted under their signal's index: they add no signal.
    if (n <= 0 || start < 0 || !signals_model_ || parent.isValid())
        return;
    // The notice goes out before the count, the codes and the lists change.
    emit_pre_changed(gp_col::first_button, gp_col::last_button);
    signal_count_ += n;
    shift_signals_refs_on_insert(start, end);
    rebuild_action_lists();
}

void _GeneralParametrModel::signals_row_del(const QModelIndex& parent, int start, int end)
{
    const int n = end - start + 1;
    if (n <= 0 || start < 0 || !signals_model_ || signal_count_ <= 0 || start >= signal_count_ || parent.isValid())
        return;
    emit_pre_changed(gp_col::first_button, gp_col::last_button);
    // Removal is limited to the signals already counted; for example, with 5 signals and rows 3..9
    // removed, last is 4 and 3 signals remain.
    const int last = std::min(end, signal_count_ - 1);
    signal_count_ -= last - start + 1;
    shift_signals_refs_on_remove(start, last);
    rebuild_action_lists();
}

void _GeneralParametrModel::destroy_model_signals()
{
    signals_model_ = nullptr;
}

// Contacts are offered in digital mode only: the digital columns' lists are about to change.
void _GeneralParametrModel::emit_digital_pre_changed()
{
    emit_pre_changed(gp_col::first_digital_button, gp_col::last_button);
}

void _GeneralParametrModel::contact_row_add(const QModelIndex&, int start, int end)
{
    // insert_labels returns false when no labels were added; it is given the digital pre-change
    // notice to emit.
    if (!choice_list::insert_labels(contact_labels_, contact_model_, start, end, [this] { emit_digital_pre_changed(); }))
        return;
    shift_contact_refs_on_insert(start, end);
    rebuild_digital_action_list();
}

void _GeneralParametrModel::contact_row_del(const QModelIndex&, int start, int end)
{
    // A negative result means no label was removed, so no code shifts.
    const int last =
        choice_list::remove_labels(contact_labels_, contact_model_, start, end, [this] { emit_digital_pre_changed(); });
    if (last < 0)
        return;
    shift_contact_refs_on_remove(start, last);
    rebuild_digital_action_list();
}

void _GeneralParametrModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>&)
{
    // A rename changes only entry names, so no codes shift; the list is rebuilt only when a label
    // actually changed.
    if (choice_list::change_labels(contact_labels_, contact_model_, topLeft, bottomRight,
                                   [this] { emit_digital_pre_changed(); }))
        rebuild_digital_action_list();
}

void _GeneralParametrModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    contact_change(topLeft, bottomRight, QVector<int>());
}

void _GeneralParametrModel::destroy_model_contact()
{
    contact_model_ = nullptr;
}

// Accepts the notification and changes nothing.
void _GeneralParametrModel::fast_click_action_row_add(const QModelIndex&, int, int) {}

void _GeneralParametrModel::fast_click_action_row_del(const QModelIndex&, int, int) {}

void _GeneralParametrModel::destroy_model_fast_click_action()
{
    fast_click_action_model_ = nullptr;
}
