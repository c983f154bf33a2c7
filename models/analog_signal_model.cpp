/*
 * Holds the radio's analog call signals as a two-level item model. Each top-level row is a signal
 * whose type is either one of the fixed tones or manual, and a manual signal's tone elements
 * appear as its child rows. An index's internal id tells the levels apart: 0 for a signal, and
 * signal row + 1 for its tones. locate decodes every incoming index this way before
 * AnalogSignalRow reads or writes the cell. Each row keeps frequency and duration codes in two
 * vectors that grow and shrink together, and insertions and set_row_values hold a signal's summed
 * length to time_budget_ms. Edits that reshape a signal are announced as row inserts, removals or
 * layout changes before dataChanged on the signal's cells; load_from_image and save_to_image copy
 * rows from and to the configuration section.
 */
#include "models/analog_signal_model.h"

#include <QComboBox>
#include <QTreeView>

#include <algorithm>

#include "config/config_image.h"
#include "widgets/messages/message_box.h"

namespace {

// Names one entry per frequency position: position p reads "10·p Гц", so position 100 is "1000
// Гц", matching frequency_code and frequency_position.
QStringList make_frequency_names()
{
    QStringList names;
    names.reserve(AnalogSignalRow::frequency_positions);
    for (int p = 0; p < AnalogSignalRow::frequency_positions; ++p)
        names << QStringLiteral("%1 Гц").arg(10 * p);
    return names;
}

// Two decimals, so 0.1 reads "0.10 сек.".
QString seconds_text(double seconds)
{
    return QStringLiteral("%1 сек.").arg(seconds, 0, 'f', 2);
}

// Position 0: no duration; 1..1991: 0.10 to 20.00 s; the last one: open-ended.
QStringList make_tone_duration_names()
{
    QStringList names;
    names.reserve(AnalogSignalRow::open_duration_position + 1);
    names << seconds_text(0);
    // Position p stands for (10p + 90) ms, the same mapping as tone_duration_code: p = 1 gives
    // 0.10 s and p = 11 gives 0.20 s.
    for (int p = 1; p < AnalogSignalRow::open_duration_position; ++p)
        names << seconds_text((10 * p + 90) / 1000.0);
    // The last entry marks the open-ended length.
    names << QStringLiteral("фактическое");
    return names;
}

// Display and edit share one text path; the callers refuse or return nothing for other roles.
bool text_role(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AnalogSignalRow

AnalogSignalRow::AnalogSignalRow(_AnalogSignalModel* owner, Qt::ItemFlags item_flags, bool is_placeholder)
    : model(owner), flags(item_flags), placeholder(is_placeholder), frequency_codes{1000}, duration_codes{0}
{
}

// Builds a new row from a source row: it takes the type, duration index and all codes, but uses
// the given flags and is never a placeholder.
AnalogSignalRow::AnalogSignalRow(const AnalogSignalRow& source, Qt::ItemFlags item_flags)
    : model(source.model), flags(item_flags), placeholder(false), type(source.type),
      frequency_codes(source.frequency_codes), duration_index(source.duration_index),
      duration_codes(source.duration_codes)
{
}

// Turns a combo position into a type: a negative position gives 0, fixed-tone positions map to
// themselves, and any position from manual_position on gives manual_type.
quint8 AnalogSignalRow::type_from_position(int position)
{
    if (position < 0)
        return 0;
    return position < manual_position ? quint8(position) : manual_type;
}

// Inverse of type_from_position: manual_type, like any value past the fixed tones, lands on the
// manual entry at manual_position.
int AnalogSignalRow::type_position(quint8 type)
{
    return std::min<int>(type, manual_position);
}

// Clamps into 0..open_duration_index, so a position past the open-ended entry still means
// open-ended.
quint8 AnalogSignalRow::duration_index_from_position(int position)
{
    if (position < 0)
        return 0;
    return quint8(std::min(position, open_duration_index));
}

int AnalogSignalRow::duration_position(quint8 duration_index)
{
    return std::min<int>(duration_index, open_duration_index);
}

// Turns position p into a code in Hz, 10·p: position 100 gives 1000, and a position outside the
// list gives 0.
quint16 AnalogSignalRow::frequency_code(int position)
{
    return position >= 0 && position < frequency_positions ? quint16(10 * position) : 0;
}

// Drops the units digit to find the list position, so 1000 and 1005 both give 100; a code past the
// list shows as position 0.
int AnalogSignalRow::frequency_position(quint16 code)
{
    const int p = code / 10;
    return p < frequency_positions ? p : 0;
}

// Inverse of the duration list: position 0 gives 0 (no length), p below open_duration_position
// gives 10p + 90 (1 → 100, 11 → 200), and any higher position gives the open-ended code.
quint16 AnalogSignalRow::tone_duration_code(int position)
{
    if (position <= 0)
        return 0;
    if (position < open_duration_position)
        return quint16(10 * position + 90);
    return open_duration;
}

namespace {
// Codes below 100 count from 100 ms on; from 100 on the code is the length rounded down to 10 ms.
int duration_steps(quint16 code)
{
    // For example, code 200 gives 10 steps and code 50 gives 5.
    const int x = code < 100 ? code : code - 100;
    return x / 10;
}
} // namespace

int AnalogSignalRow::tone_duration_position(quint16 code)
{
    if (code == 0)
        return 0;
    // Every code above 20000 is open-ended, 20001..20009 included.
    if (is_open_ended(code))
        return open_duration_position;
    // Adds one for the zero entry: code 200 maps to position 11, which tone_duration_code turns
    // back into 200. Very long finite codes stop at the open-ended position.
    return std::min(duration_steps(code) + 1, int(open_duration_position));
}

int AnalogSignalRow::duration_ms(quint16 code)
{
    // Length in ms from the steps: code 100 gives 100 ms, 205 gives 200 ms and 50 gives 150 ms.
    return 100 + 10 * duration_steps(code);
}

quint16 AnalogSignalRow::fixed_tone_code(quint8 type)
{
    // Fixed tone frequencies in Hz, in type order; they match the first entries of type_names.
    static const quint16 tones[manual_position] = {1000, 700, 2100, 1400};
    // Manual and out-of-range types give 0 Hz.
    return type < manual_position ? tones[type] : 0;
}

void AnalogSignalRow::set_element_count(int n)
{
    // Resizing both vectors together keeps frequency_codes and duration_codes the same length.
    frequency_codes.resize(n);
    duration_codes.resize(n);
}

Qt::ItemFlags AnalogSignalRow::column_flags(int element, int column) const
{
    switch (column) {
    case 0:
    case 1:
        // Number and type or frequency cells stay enabled, with the row's own flags.
        return flags | Qt::ItemIsEnabled;
    case 2:
        // A manual signal's length is computed: shown in a disabled combo that holds free text.
        if (element < 0 && is_manual())
            return (flags & ~Qt::ItemIsEnabled) | Qt::ItemIsEditable;
        // Every other duration cell is enabled but gets no editable flag here.
        return (flags & ~Qt::ItemIsEditable) | Qt::ItemIsEnabled;
    default:
        return flags;
    }
}

QVariant AnalogSignalRow::column_data(int element, int column, int role, int signal_row) const
{
    // raw_value_role returns list positions and numbers instead of texts, for code that needs the
    // value behind a label.
    if (!text_role(role) && role != raw_value_role)
        return QVariant();
    const bool whole = element < 0;
    // Picks a list entry by position. Without an owning model a text role yields an empty variant,
    // while the raw role still gives the position.
    auto listed = [role](const QStringList* names, int position) {
        if (role == raw_value_role)
            return QVariant(position);
        return names ? QVariant(names->value(position)) : QVariant();
    };
    switch (column) {
    case 0: {
        // Numbers count from 1: signal_row + 1 for a signal and element + 1 for a tone.
        const int number = whole ? signal_row + 1 : element + 1;
        return role == raw_value_role ? QVariant(number) : QVariant(QString::number(number));
    }
    case 1:
        if (whole)
            return listed(model ? &model->type_names : nullptr, type_position(type));
        // has_tone guards the vector access for a tone row that no longer exists.
        if (!has_tone(element))
            return QVariant();
        return listed(model ? &model->frequency_names : nullptr, frequency_position(frequency_codes[element]));
    case 2:
        if (whole && is_manual())
            return duration_text();
        if (whole)
            return listed(model ? &model->duration_names : nullptr, duration_position(duration_index));
        if (!has_tone(element))
            return QVariant();
        return listed(model ? &model->tone_duration_names : nullptr,
                      tone_duration_position(duration_codes[element]));
    default:
        return QVariant();
    }
}

bool AnalogSignalRow::set_column(int element, int column, const QVariant& value, int role)
{
    if (!text_role(role))
        return false;
    // Values arrive as list positions, not as codes.
    const quint16 v = quint16(value.toUInt());
    const bool whole = element < 0;
    if (column == 1 && whole) {
        // Choosing the manual entry drops all elements; tones are then added one by one.
        if (v >= manual_position) {
            if (is_manual())
                return true;
            set_element_count(0);
            type = manual_type;
            return true;
        }
        // Re-selecting the same fixed type changes nothing.
        if (v == type)
            return true;
        if (is_manual() || element_count() == 0) {
            // Back to a fixed tone: one element, its length taken from the kept duration index.
            set_element_count(1);
            // Element 0's code comes from the kept duration index: the index value below
            // open_duration_index, the open-ended code otherwise.
            duration_codes[0] = duration_index < open_duration_index ? duration_index : open_duration;
        }
        type = quint8(v);
        // Element 0 always carries the fixed type's frequency.
        frequency_codes[0] = fixed_tone_code(type);
        return true;
    }
    if (column == 1) {
        if (!has_tone(element))
            return false;
        frequency_codes[element] = frequency_code(v);
        return true;
    }
    if (column == 2 && whole) {
        // A manual signal's length is computed from its tones, so it cannot be set here.
        if (is_manual())
            return false;
        duration_index = duration_index_from_position(v);
        // A fixed signal keeps element 0's code in step with the chosen index, as in a type
        // change.
        if (element_count() > 0)
            duration_codes[0] = duration_index < open_duration_index ? duration_index : open_duration;
        return true;
    }
    if (column == 2) {
        if (!has_tone(element))
            return false;
        // Tone lengths are stored as codes: position 11 stores 200.
        duration_codes[element] = tone_duration_code(v);
        return true;
    }
    return false;
}

void AnalogSignalRow::copy_column(const AnalogSignalRow& source, int element, int column)
{
    // Whole-signal copies touch element 0, where a fixed signal keeps its tone.
    const int e = element < 0 ? 0 : element;
    // Element codes are copied only when both rows have that element. Type and duration index are
    // copied regardless, and column 0 copies nothing.
    const bool both_have = e < element_count() && e < source.element_count();
    if (column == 1) {
        type = source.type;
        if (both_have)
            frequency_codes[e] = source.frequency_codes[e];
    } else if (column == 2) {
        duration_index = source.duration_index;
        if (both_have)
            duration_codes[e] = source.duration_codes[e];
    }
}

void AnalogSignalRow::resize_like(const AnalogSignalRow& source)
{
    // Only the size follows the source; elements added here start at zero until copy_column fills
    // them.
    set_element_count(source.element_count());
}

void AnalogSignalRow::setup_combo_editor(int element, int column, QComboBox* combo) const
{
    if (!combo || !model)
        return;
    // Signal rows offer the type or duration list; tone rows offer the frequency or tone-length
    // list.
    if (column == 1)
        combo->addItems(element < 0 ? model->type_names : model->frequency_names);
    else if (column == 2)
        combo->addItems(element < 0 ? model->duration_names : model->tone_duration_names);
}

// Returns -1 when any element is open-ended, else the summed finite length; sum always receives
// the finite total. For example, codes {200, 0, 300} give 500 with sum 500, and adding an
// open-ended code gives -1 with sum still 500.
int AnalogSignalRow::total_duration_ms(int& sum) const
{
    sum = 0;
    int state = 0;
    for (const quint16 d : duration_codes) {
        if (is_open_ended(d)) {
            state = -1;
            continue;
        }
        if (d == 0)
            continue;
        const int ms = duration_ms(d);
        sum += ms;
        if (state != -1)
            state += ms;
    }
    return state;
}

QString AnalogSignalRow::duration_text() const
{
    if (duration_codes.isEmpty())
        return QStringLiteral("0 сек.");
    int sum = 0;
    const int state = total_duration_ms(sum);
    if (state == -1)
        return QStringLiteral("фактическое");
    // Shown in seconds with two decimals, so 1500 ms reads "1.50 сек".
    return QStringLiteral("%1 сек").arg(state / 1000.0, 0, 'f', 2);
}

// Brings an over-budget signal back within time_budget_ms after the element at position changed
// from old_code; state and sum come from total_duration_ms.
void AnalogSignalRow::trim_durations(int position, quint16 old_code, int state, int sum)
{
    const int n = element_count();
    // With no open-ended tone the whole sum counts, and excess is the amount over the budget.
    int excess = sum - time_budget_ms;
    int limit = n;
    if (state == -1) {
        // Only the first open-ended element stays; it sounds to the end, so later ones are dropped.
        int first_open = -1;
        int finite = 0;
        for (int j = 0; j < n; ++j) {
            const quint16 d = duration_codes[j];
            if (is_open_ended(d)) {
                if (first_open < 0) {
                    first_open = j;
                } else {
                    // Later open-ended tones are cleared entirely, frequency included.
                    frequency_codes[j] = 0;
                    duration_codes[j] = 0;
                }
            } else if (d != 0) {
                finite += duration_ms(d);
            }
        }
        // Nothing is trimmed when there is no open-ended tone, when it is the first element, when
        // the finite tones fit, or when the edit lies at or after it. Otherwise only tones before
        // it are shortened.
        if (first_open <= 0 || finite <= time_budget_ms || position >= first_open)
            return;
        excess = finite - time_budget_ms;
        limit = first_open;
    }
    // First undoes the edit's growth. If the sum is 150 over and the edited code rose from 300 to
    // 400, it goes back to 300 and 50 remain to trim.
    if (position >= 0 && position < n && duration_codes[position] > old_code) {
        excess -= duration_codes[position] - old_code;
        duration_codes[position] = old_code;
        // An element cut to nothing also loses its frequency.
        if (old_code == 0)
            frequency_codes[position] = 0;
    }
    // Shorten from the last element backwards; this counts in code units.
    for (int j = std::min(limit, n) - 1; j >= 0 && excess > 0; --j) {
        if (duration_codes[j] == 0)
            continue;
        // Each tone gives up at most its whole code. An excess of 250 takes 250 from a code of
        // 400, leaving 150; against a code of 200 it empties that tone and carries 50 to the next.
        const int t = std::min<int>(duration_codes[j], excess);
        duration_codes[j] = quint16(duration_codes[j] - t);
        if (duration_codes[j] == 0)
            frequency_codes[j] = 0;
        excess -= t;
    }
}

// Fixed tone frequency in Hz, or 0 for a manual signal.
int AnalogSignalRow::fixed_frequency_hz() const
{
    return fixed_tone_code(type);
}

// Fixed lengths are whole seconds: index 2 gives 3000 ms. The open-ended index gives the whole
// time_budget_ms, and larger indexes give 0.
int AnalogSignalRow::fixed_duration_ms() const
{
    if (is_manual())
        return 0;
    if (duration_index < open_duration_index)
        return 1000 * (duration_index + 1);
    return duration_index == open_duration_index ? time_budget_ms : 0;
}

int AnalogSignalRow::element_frequency_hz(int i) const
{
    if (!has_tone(i))
        return 0;
    // Rounded down to 10 Hz; a code past the frequency list gives 0.
    const int p = frequency_codes[i] / 10;
    return p < frequency_positions ? 10 * p : 0;
}

int AnalogSignalRow::element_duration_ms(int i) const
{
    if (!has_tone(i) || duration_codes[i] == 0)
        return 0;
    const quint16 d = duration_codes[i];
    // Open-ended codes count as the whole budget, and so do finite codes long enough to land on
    // the open-ended position.
    return tone_duration_position(d) < open_duration_position ? duration_ms(d) : time_budget_ms;
}

// ---------------------------------------------------------------------------------------------
// _AnalogSignalModel

_AnalogSignalModel::_AnalogSignalModel(QWidget* owner, QObject* parent)
    : NoDelegateModel(parent),
      headers{QStringLiteral("№"), QStringLiteral("Тип"), QStringLiteral("Длительность")},
      type_names{QStringLiteral("1000 Гц"), QStringLiteral("700 Гц"), QStringLiteral("2100 Гц"),
                 QStringLiteral("1400 Гц"), QStringLiteral("Вручную")},
      duration_names{QStringLiteral("1.00 сек."), QStringLiteral("2.00 сек."), QStringLiteral("3.00 сек."),
                     QStringLiteral("4.00 сек."), QStringLiteral("фактическое")},
      frequency_names(make_frequency_names()), tone_duration_names(make_tone_duration_names()),
      row_flags(Qt::ItemIsSelectable | Qt::ItemIsEnabled), owner_(owner)
{
    // signal_row returns this placeholder row for any index that is not a signal.
    prototype_ = RowPtr::create(this, row_flags, true);
}

// Column-0 index of a top-level signal, used as the parent when tone rows are announced; invalid
// for a row out of range.
QModelIndex _AnalogSignalModel::signal_index(int signal) const
{
    if (signal < 0 || signal >= rows_.size())
        return QModelIndex();
    return createIndex(signal, 0, quintptr(0));
}

// Decodes any index of this model: internal id 0 is a signal (element -1), and id k is an element
// row of signal k - 1. It fails for other models, out-of-range columns, vanished signals, and
// elements of a signal that is not manual or has fewer tones.
bool _AnalogSignalModel::locate(const QModelIndex& index, int& signal, int& element) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0 ||
        index.column() >= column_count)
        return false;
    const quintptr id = index.internalId();
    if (id == 0) {
        signal = index.row();
        element = -1;
        return signal < rows_.size();
    }
    if (id > quintptr(rows_.size()))
        return false;
    signal = int(id - 1);
    element = index.row();
    const AnalogSignalRow& row = *rows_[signal];
    return row.is_manual() && element < row.element_count();
}

QModelIndex _AnalogSignalModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= column_count)
        return QModelIndex();
    // Top-level indexes carry id 0.
    if (!parent.isValid())
        return row < rows_.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    int signal = 0, element = 0;
    // Only a signal row can be a parent; a tone has no children.
    if (!locate(parent, signal, element) || element != -1)
        return QModelIndex();
    const AnalogSignalRow& r = *rows_[signal];
    if (!r.is_manual() || row >= r.element_count())
        return QModelIndex();
    // Tone indexes store signal + 1 so that 0 stays free for the top level.
    return createIndex(row, column, quintptr(signal + 1));
}

QModelIndex _AnalogSignalModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0)
        return QModelIndex();
    const quintptr id = index.internalId();
    // Id 0, and any id past the signal count, has the invisible root as its parent.
    if (id < 1 || id > quintptr(rows_.size()))
        return QModelIndex();
    return createIndex(int(id - 1), 0, quintptr(0));
}

int _AnalogSignalModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return rows_.size();
    int signal = 0, element = 0;
    if (!locate(parent, signal, element) || element != -1)
        return 0;
    const AnalogSignalRow& r = *rows_[signal];
    // Fixed signals show no child rows, even when they hold elements.
    return r.is_manual() ? r.element_count() : 0;
}

int _AnalogSignalModel::columnCount(const QModelIndex&) const
{
    return column_count;
}

QVariant _AnalogSignalModel::data(const QModelIndex& index, int role) const
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element))
        return QVariant();
    return rows_[signal]->column_data(element, index.column(), role, signal);
}

bool _AnalogSignalModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element))
        return false;
    AnalogSignalRow& r = *rows_[signal];
    // A type change reshapes the signal (a manual one turned fixed loses its tone rows): tried on a
    // copy first, so the rows that go or come are announced around the change.
    AnalogSignalRow changed(r, r.flags);
    // If the copy refuses the value, the live row stays untouched and false is returned.
    if (!changed.set_column(element, index.column(), value, role))
        return false;
    // Child row counts before and after, compared to choose a remove or insert announcement.
    const int old_tones = tone_rows(r);
    const int new_tones = tone_rows(changed);
    const QModelIndex parent = signal_index(signal);
    // For example, if a manual signal with three tones is set to a type whose copy shows none,
    // rows 0..2 under it are removed.
    if (new_tones < old_tones)
        beginRemoveRows(parent, new_tones, old_tones - 1);
    else if (new_tones > old_tones)
        beginInsertRows(parent, old_tones, new_tones - 1);
    // Applies the same edit to the live row between the begin and end calls.
    r.set_column(element, index.column(), value, role);
    if (new_tones < old_tones)
        endRemoveRows();
    else if (new_tones > old_tones)
        endInsertRows();
    emit dataChanged(index, index, QVector<int>());
    // Refreshes the signal's whole row, since a tone edit changes its computed length text.
    emit_signal_cells(signal);
    return true;
}

QVariant _AnalogSignalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < headers.size() ? QVariant(headers[section]) : QVariant();
    // Vertical headers number the signals from 1.
    return section < rows_.size() ? QVariant(QString::number(section + 1)) : QVariant();
}

Qt::ItemFlags _AnalogSignalModel::flags(const QModelIndex& index) const
{
    int signal = 0, element = 0;
    // An unknown index still gets the selectable and enabled flags.
    if (!locate(index, signal, element))
        return row_flags;
    return rows_[signal]->column_flags(element, index.column());
}

bool _AnalogSignalModel::validate_value(const QModelIndex& index, const QVariant&, int)
{
    // Any located cell accepts the value here; set_column decides later whether it applies.
    int signal = 0, element = 0;
    return locate(index, signal, element);
}

// Resolves the parent of a tone insert or removal to its signal, whether it is the manual signal's
// own index or one of its tone indexes. allow_end lets an insert name the row just past the last
// tone; anything else gives -1.
int _AnalogSignalModel::tone_parent_signal(const QModelIndex& parent, bool allow_end) const
{
    // Invalid indexes fail here too, since their model() is not this one.
    if (parent.model() != this || parent.row() < 0 || parent.column() < 0 || parent.column() >= column_count)
        return -1;
    const quintptr id = parent.internalId();
    if (id > quintptr(rows_.size()) || (id == 0 && parent.row() >= rows_.size()))
        return -1;
    const int signal = id == 0 ? parent.row() : int(id - 1);
    const AnalogSignalRow& row = *rows_[signal];
    if (!row.is_manual())
        return -1;
    if (id != 0 && (allow_end ? parent.row() > row.element_count() : parent.row() >= row.element_count()))
        return -1;
    return signal;
}

void _AnalogSignalModel::warn_tone_limit() const
{
    show_warning(owner_, QStringLiteral("Ошибка"),
                 QStringLiteral("Достигнуто максимальное количество сигналов"));
}

// Time still free in a manual signal, rounded down to 10 ms: 1234 ms left gives 1230. It returns
// -1 when an open-ended tone exists or 100 ms or less is left.
int _AnalogSignalModel::free_time_ms(const AnalogSignalRow& row)
{
    int sum = 0;
    const int total = row.total_duration_ms(sum);
    if (total == -1 || total > AnalogSignalRow::time_budget_ms - 1 || AnalogSignalRow::time_budget_ms - total <= 100)
        return -1;
    return (AnalogSignalRow::time_budget_ms - total) / 10 * 10;
}

// Gives new tones 1000 Hz and up to 1000 code units each from the free time; with no free time
// they stay at zero. For example, 2500 ms free and three new tones give 1000, 1000 and 500.
void _AnalogSignalModel::spend_budget(AnalogSignalRow& row, int first, int count) const
{
    int rest = free_time_ms(row);
    if (rest < 0)
        return;
    for (int j = first; j < first + count; ++j) {
        const int d = std::min(rest, 1000);
        row.frequency_codes[j] = 1000;
        row.duration_codes[j] = quint16(d);
        rest -= d;
        if (rest <= 0)
            break;
    }
}

bool _AnalogSignalModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (!parent.isValid()) {
        // Signals beyond max_signals are quietly not created, and inserting none still counts as
        // success.
        count = std::min(count, max_signals - rows_.size());
        if (count <= 0)
            return true;
        row = std::clamp(row, 0, rows_.size());
        beginInsertRows(QModelIndex(), row, row + count - 1);
        for (int i = 0; i < count; ++i)
            rows_.insert(row + i, RowPtr::create(this, row_flags));
        endInsertRows();
        return true;
    }
    const int signal = tone_parent_signal(parent, true);
    // Tone rows can only be added under a manual signal.
    if (signal < 0)
        return false;
    if (count <= 0)
        return true;
    AnalogSignalRow& r = *rows_[signal];
    const int n = r.element_count();
    // A full signal warns the user and refuses the insert.
    if (n >= AnalogSignalRow::max_elements) {
        warn_tone_limit();
        return false;
    }
    count = std::min(count, AnalogSignalRow::max_elements - n);
    row = std::clamp(row, 0, n);
    // Announced under the signal even when the parent is one of its tones, so new tones become
    // siblings of that tone.
    beginInsertRows(signal_index(signal), row, row + count - 1);
    // Both vectors get the same zeroed entries, which keeps their lengths equal.
    r.frequency_codes.insert(row, count, 0);
    r.duration_codes.insert(row, count, 0);
    spend_budget(r, row, count);
    endInsertRows();
    // The signal's computed length changed with the new tones.
    emit_signal_cells(signal);
    return true;
}

bool _AnalogSignalModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (!parent.isValid()) {
        if (row < 0 || row >= rows_.size())
            return false;
        if (count <= 0)
            return true;
        // Widened to 64 bits so row + count cannot overflow; a count past the end is cut at the
        // last row.
        const int last = int(std::min<qint64>(qint64(row) + count, rows_.size()) - 1);
        beginRemoveRows(QModelIndex(), row, last);
        rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
        endRemoveRows();
        return true;
    }
    const int signal = tone_parent_signal(parent, false);
    if (signal < 0)
        return false;
    AnalogSignalRow& r = *rows_[signal];
    const int n = r.element_count();
    if (row < 0 || row >= n)
        return false;
    if (count <= 0)
        return true;
    // The same clamp applies to tones: removing 5 from row 2 of 4 tones removes rows 2..3.
    const int last = int(std::min<qint64>(qint64(row) + count, n) - 1);
    beginRemoveRows(signal_index(signal), row, last);
    r.frequency_codes.remove(row, last - row + 1);
    r.duration_codes.remove(row, last - row + 1);
    endRemoveRows();
    // The signal's length text changes once tones are gone.
    emit_signal_cells(signal);
    return true;
}

bool _AnalogSignalModel::add_row()
{
    // Appends one signal at the end, within max_signals.
    return insertRows(rows_.size(), 1, QModelIndex());
}

void _AnalogSignalModel::create_copy(const QModelIndex& index)
{
    int signal = 0, element = 0;
    // The section holds 16 signals; the page warns before asking for more.
    if (!locate(index, signal, element) || rows_.size() >= max_signals)
        return;
    const int n = rows_.size();
    // An element index copies its whole signal, type and elements included.
    const RowPtr copy = RowPtr::create(*rows_[signal], row_flags);
    beginInsertRows(QModelIndex(), n, n);
    rows_.append(copy);
    endInsertRows();
}

bool _AnalogSignalModel::remove_row(const QModelIndex& index)
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element))
        return false;
    // For a tone index this removes its whole signal, not only the tone.
    return removeRows(signal, 1, QModelIndex());
}

void _AnalogSignalModel::add_tone_element(const QModelIndex& index)
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element) || !rows_[signal]->is_manual())
        return;
    // Always appends after the last tone. For a tone index the parent is that tone, which
    // tone_parent_signal resolves to its signal.
    insertRows(rows_[signal]->element_count(), 1, element < 0 ? signal_index(signal) : index);
}

void _AnalogSignalModel::copy_tone_element(const QModelIndex& index)
{
    int signal = 0, element = 0;
    // Needs a tone index; the copy is appended as the signal's last tone.
    if (!locate(index, signal, element) || element < 0)
        return;
    AnalogSignalRow& r = *rows_[signal];
    const int n = r.element_count();
    if (n >= AnalogSignalRow::max_elements) {
        warn_tone_limit();
        return;
    }
    beginInsertRows(signal_index(signal), n, n);
    quint16 frequency = 0, duration = 0;
    // The copy gets the source frequency, with its length capped to the free time; with no free
    // time it is appended as a silent, zero-length tone.
    if (const int rest = free_time_ms(r); rest >= 0) {
        frequency = r.frequency_codes[element];
        duration = quint16(std::min<int>(r.duration_codes[element], rest));
    }
    r.frequency_codes.append(frequency);
    r.duration_codes.append(duration);
    endInsertRows();
    emit_signal_cells(signal);
}

bool _AnalogSignalModel::remove_tone_element(const QModelIndex& index)
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element) || element < 0)
        return false;
    // Passes the tone's own index as parent; tone_parent_signal resolves it to the signal.
    return removeRows(element, 1, index);
}

// Level of an index: 0 for a signal, 1 for a tone, -1 if it cannot be located. For both levels,
// signal_index_out receives the signal's index.
int _AnalogSignalModel::index_level(const QModelIndex& index, QModelIndex& signal_index_out) const
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element))
        return -1;
    if (element < 0) {
        signal_index_out = index;
        return 0;
    }
    signal_index_out = signal_index(signal);
    return 1;
}

// Returns a manual signal's tone count and 0 otherwise; the flags are written only for an index
// that was located.
int _AnalogSignalModel::tone_element_count(const QModelIndex& index, bool& is_manual, bool& is_tone) const
{
    int signal = 0, element = 0;
    if (!locate(index, signal, element))
        return 0;
    const AnalogSignalRow& r = *rows_[signal];
    is_manual = r.is_manual();
    is_tone = element >= 0;
    return r.is_manual() ? r.element_count() : 0;
}

_AnalogSignalModel::RowPtr _AnalogSignalModel::signal_row(const QModelIndex& index) const
{
    int signal = 0, element = 0;
    // Tones and unknown indexes get the shared placeholder, never null.
    if (!locate(index, signal, element) || element >= 0)
        return prototype_;
    return rows_[signal];
}

// Tells whether index lies in the block from top_left to bottom_right. A signal counts if its row
// lies between the corner signals. A tone counts if the block spans other signals, or if, within
// its own signal, its row lies between the corner rows: corners at tones 1 and 3 of one signal
// include tone 2 but not tone 4.
bool _AnalogSignalModel::index_in_range(const QModelIndex& index, const QModelIndex& top_left,
                                        const QModelIndex& bottom_right) const
{
    int s = 0, t = 0, s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    if (!locate(index, s, t) || !locate(top_left, s1, t1) || !locate(bottom_right, s2, t2))
        return false;
    if (s < s1 || s > s2)
        return false;
    if (s1 < s || s2 != s || t == -1)
        return true;
    return t1 <= t && t <= t2;
}

// Invalidates persistent indexes of this signal's tones from remaining on, since a layout change,
// unlike a removal, does not drop them.
void _AnalogSignalModel::drop_persistent_tones(int signal, int remaining)
{
    const QModelIndexList kept = persistentIndexList();
    for (const QModelIndex& p : kept)
        if (p.internalId() == quintptr(signal + 1) && p.row() >= remaining)
            changePersistentIndex(p, QModelIndex());
}

// One dataChanged per cell across the row of first_cell.
void _AnalogSignalModel::emit_row_cells(const QModelIndex& first_cell)
{
    for (int c = 0; c < column_count; ++c) {
        const QModelIndex cell = first_cell.sibling(first_cell.row(), c);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _AnalogSignalModel::emit_signal_cells(int signal)
{
    // One dataChanged spanning every column of the signal's row.
    emit dataChanged(index(signal, 0), index(signal, column_count - 1), QVector<int>());
}

// Writes an edited copy back. A signal index takes the copy's shape, type and duration index; a
// tone index takes that tone's codes and then checks the time budget.
void _AnalogSignalModel::set_row_values(const QModelIndex& index, const RowPtr& row_copy)
{
    int signal = 0, element = 0;
    if (!row_copy || !locate(index, signal, element))
        return;
    AnalogSignalRow& r = *rows_[signal];
    if (element < 0) {
        // The type may change the signal's shape: the tone rows follow with the layout change.
        emit layoutAboutToBeChanged();
        // Resizes first so that copy_column finds element 0 in both rows.
        r.resize_like(*row_copy);
        for (int c = 0; c < column_count; ++c)
            r.copy_column(*row_copy, -1, c);
        // A fixed signal keeps no visible tones, so every one of its tone indexes is dropped.
        drop_persistent_tones(signal, r.is_manual() ? r.element_count() : 0);
        emit_row_cells(signal_index(signal));
        emit layoutChanged();
        return;
    }
    // A tone edit comes from a copy of the same manual signal.
    if (!row_copy->is_manual() || element >= row_copy->element_count())
        return;
    // The totals before the copy decide whether the edit pushed the signal over budget.
    int sum_before = 0, sum_after = 0;
    const int state_before = r.total_duration_ms(sum_before);
    const quint16 old_code = r.duration_codes[element];
    emit layoutAboutToBeChanged();
    for (int c = 0; c < column_count; ++c)
        r.copy_column(*row_copy, element, c);
    const int state_after = r.total_duration_ms(sum_after);
    const bool unchanged = state_after == state_before && sum_after == sum_before;
    // Only a change that leaves the finite sum above time_budget_ms is corrected.
    if (!unchanged && sum_after > AnalogSignalRow::time_budget_ms) {
        // A signal that was already open-ended just gets the edited length back; its frequency
        // stays as copied.
        if (state_before == -1)
            r.duration_codes[element] = old_code;
        else
            r.trim_durations(element, old_code, state_after, sum_after);
    }
    emit_row_cells(index.sibling(element, 0));
    emit layoutChanged();
    // The signal's computed length text follows the tone edit.
    emit_signal_cells(signal);
}

void _AnalogSignalModel::setup_table_view(QTreeView* view)
{
    if (view)
        view->setModel(this);
}

void _AnalogSignalModel::load_from_image(const AnalogSignalSection& section)
{
    // Drops the previous rows without announcing a reset here.
    rows_.clear();
    const int n = section.used();
    rows_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const AnalogSignalRecord& record = section.records[size_t(i)];
        RowPtr row = RowPtr::create(this, row_flags);
        // Element counts from the image are capped at the record's capacity.
        const int elements = bounded_count(record.element_count, AnalogSignalRecord::element_capacity);
        // A signal without elements comes back as a new one, whatever its type.
        if (elements > 0) {
            row->type = record.type;
            row->frequency_codes.resize(elements);
            row->duration_codes.resize(elements);
            // Type and duration index are read only for signals that have elements.
            row->duration_index = record.duration_index;
            for (int j = 0; j < elements; ++j) {
                row->frequency_codes[j] = record.elements[size_t(j)].frequency;
                row->duration_codes[j] = record.elements[size_t(j)].duration;
            }
        }
        rows_.append(row);
    }
}

void _AnalogSignalModel::save_to_image(AnalogSignalSection& section) const
{
    // Signals past the section's capacity are not written.
    const int n = std::min<int>(rows_.size(), AnalogSignalSection::capacity);
    section.count = n;
    for (int i = 0; i < n; ++i) {
        const AnalogSignalRow& row = *rows_[i];
        AnalogSignalRecord& record = section.records[size_t(i)];
        // Elements past the record capacity are dropped.
        const int elements = std::min(row.element_count(), AnalogSignalRecord::element_capacity);
        record.type = row.type;
        record.duration_index = row.duration_index;
        record.element_count = elements;
        // Writes each element's frequency and duration as a pair, in order.
        for (int j = 0; j < elements; ++j)
            record.elements[size_t(j)] = {row.frequency_codes[j], row.duration_codes[j]};
    }
}
