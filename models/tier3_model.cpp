/*
 * Describes the single tier-3 record and its model. The columns are network size, number and
 * DMRLA, category, incoming group, text coding, 16 button action columns, 11 timer spins and five
 * timer choice lists. The model builds its timer lists once and keeps caches of the contact
 * labels, the extended contact labels, the number of one-touch actions and the receive groups; the
 * button action list that every button column offers is built from these caches. Signals from the
 * linked models drive the upkeep: it emits pre_changed_column, updates a cache, shifts the
 * references held by the edited record, rebuilds the list and announces the affected columns.
 * Loading and saving copy the record field by field.
 */
#include "models/tier3_model.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cmath>

#include "models/subscriber_choices.h"

namespace {

using R = Tier3Row;

const QString off_name = QStringLiteral("Откл.");
// %1 is replaced by the label of a contact or an extended contact.
const QString selection_format = QStringLiteral("Выбор на 15 с. абонента %1");
// %1 is the 1-based number of the one-touch action.
const QString fast_click_format = QStringLiteral("Доступ одним нажатием № %1");
const QString seconds_format = QStringLiteral("%1 сек.");
const QString minutes_format = QStringLiteral("%1 мин.");
const QString endless_name = QStringLiteral("Бесконечно");
// The suffix starts with a space because the spin box appends it directly after the number.
const QString seconds_suffix = QStringLiteral(" сек.");

// Columns 6..21 hold button_codes 0..15, columns 22..32 timers 0..10.
TypedReference code_of(const R& r, int column) { return r.button_codes[size_t(column - t3_col::first_button)]; }
// Maps a timer column to its index in timers: column 24 gives timers[2].
size_t timer_of(int column) { return size_t(column - t3_col::first_timer); }

// ---- the timer lists ----

// Whole numbers, written plainly.
void append_whole(QStringList& out, const QString& format, int from, int to, int step = 1)
{
    // Both bounds are included: 15 to 60 in steps of 5 gives 10 entries.
    for (int v = from; v <= to; v += step)
        out << format.arg(v);
}

// Half steps, every entry with one decimal ("3.5", "4.0"); the bounds in tenths.
void append_halves(QStringList& out, const QString& format, int from_tenths, int to_tenths)
{
    // 35..90 tenths gives 3.5, 4.0 … 9.0, which is 12 entries, each written with exactly one
    // decimal.
    for (int t = from_tenths; t <= to_tenths; t += 5)
        out << format.arg(QString::number(t / 10.0, 'f', 1));
}

QStringList make_emergency_timers()
{
    QStringList out;
    // The reserve matches the count: 10 + 10 + 8 + 12 + 11 + 2291 = 2342 entries.
    out.reserve(2342);
    append_whole(out, seconds_format, 1, 10);
    append_whole(out, seconds_format, 15, 60, 5);
    append_whole(out, seconds_format, 75, 180, 15);
    append_halves(out, minutes_format, 35, 90);
    append_whole(out, minutes_format, 10, 20);
    // The radio's list skips the minutes 21 to 24.
    append_whole(out, minutes_format, 25, 2315);
    return out;
}

// 5 + 5 + 2 + 8 + 5 + 5 entries plus "Бесконечно" make 31 entries, so the endless entry is the
// last position.
QStringList make_packet_timers()
{
    QStringList out;
    append_whole(out, seconds_format, 1, 5);
    append_whole(out, seconds_format, 10, 30, 5);
    append_whole(out, seconds_format, 45, 60, 15);
    append_halves(out, minutes_format, 15, 50);
    append_whole(out, minutes_format, 6, 10);
    append_whole(out, minutes_format, 15, 35, 5);
    out << endless_name;
    return out;
}

QStringList make_ms_timers()
{
    QStringList out;
    // The reserve matches the count: 59 + 48 + 31 + 3956 + 1 = 4095 entries.
    out.reserve(4095);
    append_whole(out, seconds_format, 1, 59);
    append_whole(out, seconds_format, 60, 295, 5);
    append_halves(out, minutes_format, 50, 200);
    append_whole(out, minutes_format, 21, 3976);
    out << endless_name;
    return out;
}

QStringList make_denreg_timers()
{
    QStringList out{QStringLiteral("Не используется")};
    out.reserve(1001);
    // After "Не используется", entry i stands for i × 10 seconds, up to 10000 seconds at entry
    // 1000.
    append_whole(out, seconds_format, 10, 10000, 10);
    return out;
}

// ---- columns ----

using ListOf = const QStringList& (*)(const R&);

// Every button column offers the one action list.
ColumnSpec<R> button_column(int column)
{
    // The element index is the column minus first_button, so column 6 edits button_codes[0].
    return choice_list::action_column(column, &R::button_codes, size_t(column - t3_col::first_button),
                                      [](const R& r) -> const QStringList& { return r.model->action_names(); });
}

// Network number and DMRLA: the range follows the network size; a size outside 0..3 sets the
// minimum only.
template <class T>
ColumnSpec<R> sized_number_column(T R::*field, int (*max_of)(int))
{
    // field_column provides the plain read and write; only the editor, the spin bounds and the
    // clamp are replaced.
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, field);
    c.editor = CellEditor::spin;
    c.setup_spin = [max_of](const R& r, QSpinBox* spin) {
        spin->setMinimum(0);
        if (const int max = max_of(r.network_size); max >= 0)
            spin->setMaximum(max);
    };
    // Lowered to the size's maximum, never raised; normalize fixes the size first.
    c.clamp = [field, max_of](R& r) {
        // With size 2 the maximum is 15, so a stored 100 becomes 15. A size outside 0..3 gives -1,
        // and then the value is left alone.
        if (const int max = max_of(r.network_size); max >= 0 && int(r.*field) > max)
            r.*field = T(max);
    };
    return c;
}

ColumnSpec<R> timer_column(int column, int min, int max)
{
    const size_t i = timer_of(column);
    ColumnSpec<R> c;
    c.editor = CellEditor::spin;
    c.raw = [i](const R& r) { return QVariant(int(r.timers[i])); };
    c.store = [i](R& r, const QVariant& v) { r.timers[i] = column_detail::variant_as<quint8>(v); };
    c.copy = [i](R& r, const R& other) { r.timers[i] = other.timers[i]; };
    // Values are forced into min..max: the TP_Timer column (4..60) turns a stored 0 into 4.
    c.clamp = [i, min, max](R& r) { r.timers[i] = quint8(std::clamp<int>(r.timers[i], min, max)); };
    c.setup_spin = [min, max](const R&, QSpinBox* spin) {
        spin->setMinimum(min);
        spin->setMaximum(max);
        spin->setSuffix(seconds_suffix);
    };
    return c;
}

// T_dereg: seconds with one decimal, held in tenths.
ColumnSpec<R> dereg_column()
{
    const size_t i = timer_of(t3_col::t_dereg);
    // The inherited clamp keeps the tenths in 2..20, which matches the spin range 0.2..2.0 s set
    // below.
    ColumnSpec<R> c = timer_column(t3_col::t_dereg, 2, 20);
    c.editor = CellEditor::double_spin;
    c.setup_spin = nullptr;
    c.raw = [i](const R& r) { return QVariant(r.timers[i] / 10.0); };
    c.text = [i](const R& r) { return QVariant(seconds_format.arg(QString::number(r.timers[i] / 10.0, 'f', 1))); };
    // The nearest tenth, not the truncation: 0.3 * 10 lies just below 3.
    c.store = [i](R& r, const QVariant& v) {
        const double tenths = v.toDouble() * 10.0;
        // Non-finite or extreme input is stored as 0; otherwise the low byte of the rounded tenths
        // is kept.
        r.timers[i] = std::isfinite(tenths) && std::fabs(tenths) < 1e15 ? quint8(std::llround(tenths) & 0xFF) : 0;
    };
    c.setup_double_spin = [](const R&, QDoubleSpinBox* spin) {
        spin->setDecimals(1); // before the bounds, which the spin box rounds to its decimals
        spin->setMinimum(0.2);
        spin->setMaximum(2.0);
        spin->setSingleStep(0.1);
        spin->setSuffix(seconds_suffix);
    };
    return c;
}

// A 1-based position in a timer list. A stored 0 names no entry: raw -1 (a combo box without a
// selection), kept by normalize and written back as it is.
template <class T>
ColumnSpec<R> counted_choice_column(T R::*field, ListOf list)
{
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, field);
    c.editor = CellEditor::combo;
    c.choices = list;
    c.raw = [field, list](const R& r) {
        // A stored 0 shows no selection, a stored value past the list falls back to position 0,
        // and any other value is its 1-based position. In the 31-entry packet list, stored 31 is
        // position 30, "Бесконечно".
        const int stored = int(r.*field);
        if (stored == 0)
            return QVariant(-1);
        return QVariant(stored > list(r).size() ? 0 : stored - 1);
    };
    c.text = [field, list](const R& r) {
        const QStringList& entries = list(r);
        const int stored = int(r.*field);
        // A stored 0 or a value past the list shows the first entry rather than an empty cell.
        return QVariant(stored == 0 || stored > entries.size() ? entries.value(0) : entries[stored - 1]);
    };
    // Positions are 0-based while the stored value is 1-based, so position 0 is stored as 1.
    c.store = [field](R& r, const QVariant& v) { r.*field = T(v.toInt() + 1); };
    c.clamp = [field, list](R& r) {
        // Only values past the list are reset to 1; a stored 0 is not greater than the size, so it
        // is kept.
        if (int(r.*field) > list(r).size())
            r.*field = T(1);
    };
    return c;
}

// The incoming group: position 0 is "Откл." (stored 255), position p the group p - 1.
ColumnSpec<R> incoming_group_column()
{
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, &R::incoming_group);
    c.editor = CellEditor::combo;
    c.choices = [](const R& r) -> const QStringList& { return r.model->incoming_groups(); };
    c.raw = [](const R& r) {
        return QVariant(numbered_choices::position_of(r.incoming_group, r.model->incoming_groups()));
    };
    c.text = [](const R& r) {
        const QStringList& names = r.model->incoming_groups();
        return QVariant(names.value(numbered_choices::position_of(r.incoming_group, names)));
    };
    c.store = [](R& r, const QVariant& v) { r.incoming_group = numbered_choices::reference_at(quint8(v.toInt())); };
    c.clamp = [](R& r) { numbered_choices::normalize(r.incoming_group, r.model->incoming_groups()); };
    return c;
}

} // namespace

const ColumnTable<Tier3Row>& Tier3Row::columns()
{
    // Column numbers come from the order of the appends. The literal columns given to timer_column
    // must therefore match their positions, 22..32, because timer_of derives the timers index from
    // them.
    static const ColumnTable<R> table = [] {
        ColumnTable<R> t;
        t << choice_column<R>(QString(), {}, 0, &R::network_size,
                              [](const R& r) -> const QStringList& { return r.model->network_sizes; });
        t << sized_number_column(&R::network_number, &R::max_network_number);
        t << sized_number_column(&R::dmrla, &R::max_dmrla);
        t << choice_column<R>(QString(), {}, 0, &R::category,
                              [](const R& r) -> const QStringList& { return r.model->subscriber_categories; });
        t << incoming_group_column();
        t << choice_column<R>(QString(), {}, 0, &R::text_coding,
                              [](const R& r) -> const QStringList& { return r.model->text_codings; });
        // This appends the 16 button columns, 6..21.
        for (int column = t3_col::first_button; column <= t3_col::last_button; ++column)
            t << button_column(column);
        t << timer_column(22, 0, 20);  // TV_Inactive
        t << timer_column(23, 0, 20);  // TD_Inactive
        t << timer_column(24, 2, 60);  // Trand_TC
        t << dereg_column();           // T_dereg
        t << timer_column(26, 2, 60);  // TNP_Timer
        t << timer_column(27, 4, 60);  // TP_Timer
        t << timer_column(28, 2, 60);  // T_Pending
        t << timer_column(29, 2, 60);  // T_AnswerCall
        t << timer_column(30, 1, 15);  // T_Nosig
        t << timer_column(31, 10, 60); // TV_Item
        t << timer_column(32, 1, 60);  // TD_Item
        t << counted_choice_column(&R::emergency_timer,
                                   [](const R& r) -> const QStringList& { return r.model->emergency_timers; });
        t << counted_choice_column(&R::packet_timer,
                                   [](const R& r) -> const QStringList& { return r.model->packet_timers; });
        t << counted_choice_column(&R::ms_ms_timer,
                                   [](const R& r) -> const QStringList& { return r.model->ms_ms_timers; });
        t << counted_choice_column(&R::ms_line_timer,
                                   [](const R& r) -> const QStringList& { return r.model->ms_line_timers; });
        t << choice_column<R>(QString(), {}, 0, &R::denreg_timer,
                              [](const R& r) -> const QStringList& { return r.model->denreg_timers; });
        return t;
    }();
    return table;
}

int Tier3Row::max_network_number(int size)
{
    // An index outside 0..3 returns -1, which the sized columns read as having no maximum.
    static constexpr int max[] = {511, 127, 15, 3};
    return size >= 0 && size < 4 ? max[size] : -1;
}

int Tier3Row::max_dmrla(int size)
{
    // The width of the site field of the system code.
    static constexpr int max[] = {3, 5, 8, 10};
    return size >= 0 && size < 4 ? max[size] : -1;
}

TypedReference Tier3Row::action_reference_at(int column, quint16 position) const
{
    // Columns that are not button columns give reference 0, the "Откл." entry of the action list.
    return t3_col::is_button(column) ? choice_list::reference_at(model->button_actions(), position)
                                     : TypedReference(0);
}

QVariant Tier3Row::action_position(int column) const
{
    if (!t3_col::is_button(column))
        return QVariant();
    return choice_list::position_of(model->button_actions(), code_of(*this, column));
}

QVariant Tier3Row::action_name(int column) const
{
    if (!t3_col::is_button(column))
        return QVariant();
    return choice_list::name_of(model->button_actions(), code_of(*this, column));
}

void Tier3Row::fill_action_combo(int column, QComboBox* combo) const
{
    if (t3_col::is_button(column))
        choice_list::append_to_combo(model->action_names(), combo);
}

void Tier3Row::normalize()
{
    namespace c = t3_col;
    // Network size is clamped first because the maxima of network number and DMRLA depend on it.
    // The order is built once and reused on every call.
    static const std::vector<int> order = [] {
        std::vector<int> o = {c::network_size, c::network_number, c::dmrla};
        for (int column = c::first_timer; column <= c::last_timer; ++column)
            if (column != c::t_dereg)
                o.push_back(column);
        o.insert(o.end(), {c::category, c::text_coding, c::incoming_group});
        for (int column = c::first_button; column <= c::last_button; ++column)
            o.push_back(column);
        o.insert(o.end(), {c::t_dereg, c::emergency_timer, c::packet_timer, c::ms_ms_timer, c::ms_line_timer,
                           c::denreg_timer});
        return o;
    }();
    // Columns that have no clamp are skipped.
    for (int column : order)
        if (const Column* s = column_of(column); s && s->clamp)
            s->clamp(*this);
}

// ---------------------------------------------------------------- the model

_Tier3Model::_Tier3Model(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent),
      network_sizes({QStringLiteral("Очень маленькая"), QStringLiteral("Маленькая"), QStringLiteral("Большая"),
                     QStringLiteral("Огромная")}),
      // A Latin A in the first name, a Cyrillic Б in the second.
      subscriber_categories({QStringLiteral("Категория A"), QStringLiteral("Категория Б")}),
      text_codings({QStringLiteral("Кодирование 1/2"), QStringLiteral("Кодирование 3/4")}),
      emergency_timers(make_emergency_timers()), packet_timers(make_packet_timers()), ms_ms_timers(make_ms_timers()),
      ms_line_timers(ms_ms_timers), denreg_timers(make_denreg_timers())
{
    // No linked models exist yet, so the action list holds "Откл." alone and there are no incoming
    // groups.
    reset_action_list();
    incoming_groups_ = numbered_choices::make(0);
    default_row();
    edited_row();
    // A list with one entry needs no sorting, so the names are built without it.
    finish_action_list(false);
}

// ---- configuration section ----

void _Tier3Model::load_from_image(const Tier3Section& s)
{
    // Values are copied without any range checks.
    Tier3Row& r = *edited_row();
    r.network_size = s.network_size;
    r.network_number = s.network_number;
    r.dmrla = s.dmrla;
    r.category = s.category;
    r.incoming_group = s.incoming_group;
    r.text_coding = s.text_coding;
    r.button_codes = s.button_codes;
    r.timers = s.timers;
    r.emergency_timer = s.emergency_timer;
    r.packet_timer = s.packet_timer;
    r.ms_ms_timer = s.ms_ms_timer;
    r.ms_line_timer = s.ms_line_timer;
    r.denreg_timer = s.denreg_timer;
}

void _Tier3Model::save_to_image(Tier3Section& s) const
{
    const Tier3Row& r = *edited_row();
    s.network_size = r.network_size;
    s.network_number = r.network_number;
    s.dmrla = r.dmrla;
    s.category = r.category;
    s.incoming_group = r.incoming_group;
    s.text_coding = r.text_coding;
    s.button_codes = r.button_codes;
    s.timers = r.timers;
    s.emergency_timer = r.emergency_timer;
    s.packet_timer = r.packet_timer;
    s.ms_ms_timer = r.ms_ms_timer;
    s.ms_line_timer = r.ms_line_timer;
    s.denreg_timer = r.denreg_timer;
}

// ---- the action list ----

void _Tier3Model::reset_action_list()
{
    // Entry 0 is always "Откл." with reference 0; clear_refs relies on reference 0 meaning off.
    button_actions_ = {{off_name, 0}};
}

void _Tier3Model::append_contact_actions()
{
    // Contact row i becomes a Contact reference to row i, named by selection_format.
    for (size_t i = 0; i < contact_labels_.size(); ++i)
        button_actions_.push_back(
            {selection_format.arg(contact_labels_[i]), make_reference(ReferenceKind::Contact, quint8(i))});
}

void _Tier3Model::append_extendet_contact_actions()
{
    for (size_t i = 0; i < extendet_contact_labels_.size(); ++i)
        button_actions_.push_back({selection_format.arg(extendet_contact_labels_[i]),
                                   make_reference(ReferenceKind::ExtendetContact, quint8(i))});
}

void _Tier3Model::append_fast_click_actions()
{
    for (int i = 0; i < fast_click_action_count_; ++i)
        button_actions_.push_back(
            {fast_click_format.arg(i + 1), make_reference(ReferenceKind::FastClickAction, quint8(i))});
}

void _Tier3Model::finish_action_list(bool sort)
{
    // Sorting runs before the names are rebuilt, so action_names_ follows the sorted order of
    // button_actions_.
    if (sort)
        choice_list::sort(button_actions_);
    choice_list::rebuild_names(button_actions_, action_names_);
}

void _Tier3Model::refill_action_list()
{
    reset_action_list();
    append_contact_actions();
    append_extendet_contact_actions();
    append_fast_click_actions();
    // The list is sorted only when it holds more than the "Откл." entry.
    finish_action_list(fast_click_action_count_ > 0 || !contact_labels_.empty() || !extendet_contact_labels_.empty());
}

void _Tier3Model::rebuild_action_list()
{
    refill_action_list();
    // The pre_changed_column signals come from the callers before the labels change; announcing
    // the columns here closes that pair.
    announce_columns(t3_col::first_button, t3_col::last_button);
}

void _Tier3Model::emit_action_columns_pre_changed()
{
    for (int c = t3_col::first_button; c <= t3_col::last_button; ++c)
        emit pre_changed_column(c);
}

void _Tier3Model::rebuild_lists()
{
    // Every cache is refilled from the current models. Nothing is announced here, unlike
    // rebuild_action_list.
    contact_labels_ = choice_list::labels_of(contact_model_);
    extendet_contact_labels_ = choice_list::labels_of(extendet_contact_model_);
    incoming_groups_ = numbered_choices::make(row_count_of(receiv_contact_model_));
    fast_click_action_count_ = row_count_of(fast_click_action_model_);
    refill_action_list();
}

int _Tier3Model::row_count_of(QObject* model)
{
    // A null object, or one that is not an item model, counts as 0 rows.
    auto* m = qobject_cast<QAbstractItemModel*>(model);
    return m ? m->rowCount(QModelIndex()) : 0;
}

// ---- reference shifts ----

void _Tier3Model::shift_refs_on_insert(ReferenceKind kind, int start, int end)
{
    std::array<TypedReference, Tier3Row::button_count>& codes = edited_row()->button_codes;
    // Only references of the given kind move; the others stay in the same slot.
    choice_list::shift_on_insert(codes.data(), codes.data() + codes.size(), {kind}, start, end);
}

void _Tier3Model::shift_refs_on_remove(ReferenceKind kind, int start, int end)
{
    std::array<TypedReference, Tier3Row::button_count>& codes = edited_row()->button_codes;
    choice_list::shift_on_remove(codes.data(), codes.data() + codes.size(), {kind}, start, end);
}

void _Tier3Model::shift_contact_refs_on_insert(int start, int end)
{
    shift_refs_on_insert(ReferenceKind::Contact, start, end);
}

void _Tier3Model::shift_contact_refs_on_remove(int start, int end)
{
    shift_refs_on_remove(ReferenceKind::Contact, start, end);
}

void _Tier3Model::shift_extendet_contact_refs_on_insert(int start, int end)
{
    shift_refs_on_insert(ReferenceKind::ExtendetContact, start, end);
}

void _Tier3Model::shift_extendet_contact_refs_on_remove(int start, int end)
{
    shift_refs_on_remove(ReferenceKind::ExtendetContact, start, end);
}

void _Tier3Model::shift_fast_click_action_refs_on_insert(int start, int end)
{
    shift_refs_on_insert(ReferenceKind::FastClickAction, start, end);
}

void _Tier3Model::shift_fast_click_action_refs_on_remove(int start, int end)
{
    shift_refs_on_remove(ReferenceKind::FastClickAction, start, end);
}

void _Tier3Model::clear_refs(ReferenceKind kind)
{
    // 0 is "Откл."; it is skipped so that the kind of reference 0 is never read.
    for (TypedReference& code : edited_row()->button_codes)
        if (code != 0 && reference_kind(code) == kind)
            code = 0;
}

void _Tier3Model::shift_receiv_contact_refs_on_insert(int start, int end)
{
    numbered_choices::shift_on_insert(edited_row()->incoming_group, start, end);
}

void _Tier3Model::shift_receiv_contact_refs_on_remove(int start, int end)
{
    numbered_choices::shift_on_remove(edited_row()->incoming_group, start, end);
}

// ---- links ----

void _Tier3Model::set_contact_model(QObject* model)
{
    follow_signals(this, contact_model_, model, subscriber_ref::contact_links());
}

void _Tier3Model::set_extendet_contact_model(QObject* model)
{
    follow_signals(this, extendet_contact_model_, model, subscriber_ref::extendet_contact_links());
}

void _Tier3Model::set_fast_click_action_model(QObject* model)
{
    follow_signals(
        this, fast_click_action_model_, model,
        {{SIGNAL(destroyed()), SLOT(destroy_model_fast_click_action())},
         {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(fast_click_action_row_add(QModelIndex, int, int))},
         {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(fast_click_action_row_del(QModelIndex, int, int))}});
}

void _Tier3Model::set_receiv_contact_model(QObject* model)
{
    follow_signals(
        this, receiv_contact_model_, model,
        {{SIGNAL(destroyed()), SLOT(destroy_model_receiv_contact())},
         {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(receiv_contact_row_add(QModelIndex, int, int))},
         {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(receiv_contact_row_del(QModelIndex, int, int))}});
}

// ---- upkeep: contacts and extended contacts ----

void _Tier3Model::labels_row_add(QObject* model, choice_list::Labels& labels, Shift shift_on_insert, int start,
                                 int end)
{
    // insert_labels runs the callback before it changes the labels. The order is: pre-change,
    // labels, reference shift, then list rebuild and announce. A false result means no listed row
    // was affected.
    if (!choice_list::insert_labels(labels, model, start, end, [this] { emit_action_columns_pre_changed(); }))
        return;
    (this->*shift_on_insert)(start, end);
    rebuild_action_list();
}

void _Tier3Model::labels_row_del(QObject* model, choice_list::Labels& labels, ReferenceKind kind,
                                 Shift shift_on_remove, int start, int end)
{
    const int last =
        choice_list::remove_labels(labels, model, start, end, [this] { emit_action_columns_pre_changed(); });
    if (last < 0)
        return;
    // Every row of the model gone: every function of the kind, whatever its row.
    if (labels.empty())
        clear_refs(kind);
    else
        (this->*shift_on_remove)(start, last);
    rebuild_action_list();
}

void _Tier3Model::labels_change(QObject* model, choice_list::Labels& labels, const QModelIndex& topLeft,
                                const QModelIndex& bottomRight)
{
    // The references stay as they are because only the names changed; the list is rebuilt only
    // when a label was replaced.
    if (choice_list::change_labels(labels, model, topLeft, bottomRight, [this] { emit_action_columns_pre_changed(); }))
        rebuild_action_list();
}

void _Tier3Model::contact_row_add(const QModelIndex&, int start, int end)
{
    labels_row_add(contact_model_, contact_labels_, &_Tier3Model::shift_contact_refs_on_insert, start, end);
}

void _Tier3Model::contact_row_del(const QModelIndex&, int start, int end)
{
    labels_row_del(contact_model_, contact_labels_, ReferenceKind::Contact, &_Tier3Model::shift_contact_refs_on_remove,
                   start, end);
}

void _Tier3Model::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>&)
{
    labels_change(contact_model_, contact_labels_, topLeft, bottomRight);
}

void _Tier3Model::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // This overload has no roles and forwards with an empty role vector.
    contact_change(topLeft, bottomRight, QVector<int>());
}

void _Tier3Model::destroy_model_contact()
{
    // Only the pointer is dropped; the cached labels and the button references stay as they are.
    contact_model_ = nullptr;
}

void _Tier3Model::extendet_contact_row_add(const QModelIndex&, int start, int end)
{
    labels_row_add(extendet_contact_model_, extendet_contact_labels_,
                   &_Tier3Model::shift_extendet_contact_refs_on_insert, start, end);
}

void _Tier3Model::extendet_contact_row_del(const QModelIndex&, int start, int end)
{
    labels_row_del(extendet_contact_model_, extendet_contact_labels_, ReferenceKind::ExtendetContact,
                   &_Tier3Model::shift_extendet_contact_refs_on_remove, start, end);
}

void _Tier3Model::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>&)
{
    labels_change(extendet_contact_model_, extendet_contact_labels_, topLeft, bottomRight);
}

void _Tier3Model::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    extendet_contact_change(topLeft, bottomRight, QVector<int>());
}

void _Tier3Model::destroy_model_extendet_contact()
{
    extendet_contact_model_ = nullptr;
}

// ---- upkeep: one-touch actions ----

void _Tier3Model::fast_click_action_row_add(const QModelIndex&, int start, int end)
{
    if (end < start || start < 0 || !fast_click_action_model_)
        return;
    emit_action_columns_pre_changed();
    // The count grows by the rows inserted, and references at or after start move up with them.
    fast_click_action_count_ += end - start + 1;
    shift_fast_click_action_refs_on_insert(start, end);
    rebuild_action_list();
}

void _Tier3Model::fast_click_action_row_del(const QModelIndex&, int start, int end)
{
    // A removal that starts past the actions counted removes none of them.
    if (end < start || start < 0 || !fast_click_action_model_ || fast_click_action_count_ <= 0 ||
        start >= fast_click_action_count_)
        return;
    emit_action_columns_pre_changed();
    // Only actions that were counted are removed: with a count of 5 and rows 3..9 removed, removed
    // is 2, the count becomes 3 and references are shifted over 3..4.
    const int removed = std::min(end - start + 1, fast_click_action_count_ - start);
    fast_click_action_count_ -= removed;
    if (fast_click_action_count_ == 0)
        clear_refs(ReferenceKind::FastClickAction);
    else
        shift_fast_click_action_refs_on_remove(start, start + removed - 1);
    rebuild_action_list();
}

void _Tier3Model::destroy_model_fast_click_action()
{
    fast_click_action_model_ = nullptr;
}

// ---- upkeep: receive groups ----

void _Tier3Model::receiv_contact_row_add(const QModelIndex&, int start, int end)
{
    if (end < start || start < 0 || !receiv_contact_model_)
        return;
    // Only the incoming group column is bracketed, because the button columns do not use receive
    // groups.
    emit pre_changed_column(t3_col::incoming_group);
    // References are shifted only when numbered_choices::insert reports that it changed the list.
    if (numbered_choices::insert(incoming_groups_, start, end))
        shift_receiv_contact_refs_on_insert(start, end);
    announce_columns(t3_col::incoming_group, t3_col::incoming_group);
}

void _Tier3Model::receiv_contact_row_del(const QModelIndex&, int start, int end)
{
    // last is the last listed group among start..end, or negative when none of them was listed.
    const int last = numbered_choices::last_listed(incoming_groups_, start, end);
    if (!receiv_contact_model_ || last < 0)
        return;
    emit pre_changed_column(t3_col::incoming_group);
    numbered_choices::remove(incoming_groups_, start, last);
    // Every group gone: no incoming group, whatever the record held.
    if (group_count() == 0)
        edited_row()->incoming_group = Tier3Row::no_group;
    else
        shift_receiv_contact_refs_on_remove(start, last);
    announce_columns(t3_col::incoming_group, t3_col::incoming_group);
}

void _Tier3Model::destroy_model_receiv_contact()
{
    // Only the pointer is dropped; incoming_groups_ and the stored group stay as they are.
    receiv_contact_model_ = nullptr;
}
