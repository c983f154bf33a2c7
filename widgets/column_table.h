#pragma once
// One description per model column. A row record lists its columns once, as a table of ColumnSpec:
// header, width key and default width, alignment, the editor kind of the table cell, how the column
// reads and writes its field, whether a copy keeps it, how normalize clamps it, when the cell is
// enabled, and how its editor is set up. TableRow then answers every row operation the models and
// editors use (column_data, set_column, copy_column, column_flags, normalize, setup_*_editor) from
// that table; a row writes by hand only what no table entry can say.
//
// The builders below cover the usual kinds (name, choice, number, text); a column that converts its
// value (tone codes, octal DCS codes, list positions) is a builder's result with other functions.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <functional>
#include <type_traits>

#include "widgets/item_delegates.h"
#include "widgets/my_base_abstract_model.h"

template <class Row>
struct ColumnSpec {
    using ChoiceList = std::function<const QStringList&(const Row&)>;

    // How the table shows the column.
    QString header;
    QByteArray width_key; // key in the settings file; empty when the width is not remembered
    quint16 default_width = 100;
    int alignment = value_column_alignment;
    CellEditor editor = CellEditor::none;
    int max_length = 0; // name columns: the name delegate's limit

    // The row field behind the column.
    std::function<QVariant(const Row&)> raw;          // raw_value_role: the stored value
    std::function<QVariant(const Row&)> text;         // roles 0 and 2; none: the raw value
    std::function<void(Row&, const QVariant&)> store; // set_column in roles 0 and 2
    std::function<void(Row&, const Row&)> copy;       // copy_column
    std::function<bool(const Row&, const Row&)> same; // equal fields; none: equal raw values and texts
    std::function<void(Row&)> clamp;                   // normalize; none: left as it is
    bool kept_on_copy = true;                         // kept by the row's copy constructor
    bool read_only = false;                           // column_flags drops Qt::ItemIsEditable

    // Cell state and editor set-up.
    std::function<bool(const Row&)> enabled;          // none: always enabled
    ChoiceList choices;                               // combo items, index = stored value
    std::function<void(const Row&, QSpinBox*)> setup_spin;
    std::function<void(const Row&, QDoubleSpinBox*)> setup_double_spin;
    std::function<void(const Row&, QLineEdit*)> setup_line;
    std::function<bool(const Row&)> line_edit;        // false: an IPCtrl edits the cell

    // Modifiers for the table entries.
    ColumnSpec& not_kept_on_copy()
    {
        kept_on_copy = false;
        return *this;
    }
    ColumnSpec& not_editable()
    {
        read_only = true;
        return *this;
    }
    ColumnSpec& enabled_when(std::function<bool(const Row&)> rule)
    {
        enabled = std::move(rule);
        return *this;
    }
    ColumnSpec& clamped_by(std::function<void(Row&)> rule)
    {
        clamp = std::move(rule);
        return *this;
    }
    ColumnSpec& unclamped()
    {
        clamp = nullptr;
        return *this;
    }
    ColumnSpec& shown_as(std::function<QVariant(const Row&)> shown)
    {
        text = std::move(shown);
        return *this;
    }
    ColumnSpec& edited_with(CellEditor kind)
    {
        editor = kind;
        return *this;
    }
    ColumnSpec& aligned(int flags)
    {
        alignment = flags;
        return *this;
    }
};

template <class Row>
using ColumnTable = QVector<ColumnSpec<Row>>;

namespace column_detail {

// A QVariant as the field's type: 0 (false, empty) when it does not convert.
template <class T>
T variant_as(const QVariant& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.toBool();
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.toString();
    } else if constexpr (std::is_floating_point_v<T>) {
        return T(value.toDouble());
    } else if constexpr (!std::is_arithmetic_v<T>) {
        return value.value<T>(); // date-times, vectors: a default value when it holds none
    } else if constexpr (std::is_signed_v<T>) {
        return T(value.toLongLong());
    } else {
        return T(value.toULongLong());
    }
}

// A field value in the QVariant type views and editors expect: small integers as int (a quint8
// inside a QVariant would show as a character), 32-bit unsigned as uint.
template <class T>
QVariant field_variant(const T& value)
{
    if constexpr (std::is_same_v<T, bool> || !std::is_integral_v<T>) {
        return QVariant::fromValue(value);
    } else if constexpr (sizeof(T) < sizeof(int) || std::is_same_v<T, int>) {
        return QVariant(int(value));
    } else if constexpr (sizeof(T) == sizeof(int)) {
        return QVariant(uint(value));
    } else if constexpr (std::is_signed_v<T>) {
        return QVariant(qlonglong(value));
    } else {
        return QVariant(qulonglong(value));
    }
}

// A choice index as the list shows it: values outside the list show entry 0.
inline int choice_position(qint64 value, const QStringList& list)
{
    return value >= 0 && value < list.size() ? int(value) : 0;
}

inline QVariant choice_text(qint64 value, const QStringList& list)
{
    return list.isEmpty() ? QString() : list[choice_position(value, list)];
}

} // namespace column_detail

// Base of the common column fields: header, key, width, and the plain read, write and copy.
template <class Row, class T>
ColumnSpec<Row> field_column(const QString& header, const QByteArray& width_key, quint16 width,
                             T Row::*field)
{
    ColumnSpec<Row> c;
    c.header = header;
    c.width_key = width_key;
    c.default_width = width;
    c.raw = [field](const Row& r) { return column_detail::field_variant(r.*field); };
    c.store = [field](Row& r, const QVariant& v) { r.*field = column_detail::variant_as<T>(v); };
    c.copy = [field](Row& r, const Row& other) { r.*field = other.*field; };
    c.same = [field](const Row& a, const Row& b) { return a.*field == b.*field; };
    return c;
}

// A name: unique in its list, so a copy leaves it empty; cut to max_length by normalize.
template <class Row>
ColumnSpec<Row> name_column(const QString& header, const QByteArray& width_key, quint16 width,
                            QString Row::*field, int max_length = max_name_length)
{
    ColumnSpec<Row> c = field_column(header, width_key, width, field);
    c.alignment = text_column_alignment;
    c.editor = CellEditor::name;
    c.max_length = max_length;
    c.kept_on_copy = false;
    c.clamp = [field, max_length](Row& r) {
        if ((r.*field).size() > max_length)
            (r.*field).truncate(max_length);
    };
    c.setup_line = [max_length](const Row&, QLineEdit* edit) { edit->setMaxLength(max_length); };
    return c;
}

// A free text (messages), edited in a line edit of that length.
template <class Row>
ColumnSpec<Row> text_column(const QString& header, const QByteArray& width_key, quint16 width,
                            QString Row::*field, int max_length)
{
    ColumnSpec<Row> c = field_column(header, width_key, width, field);
    c.alignment = text_column_alignment;
    c.editor = CellEditor::line;
    c.max_length = max_length;
    c.setup_line = [max_length](const Row&, QLineEdit* edit) { edit->setMaxLength(max_length); };
    return c;
}

// An index into a choice list: shown as its entry, entry 0 (raw 0) when outside the list;
// normalize sets such a value to 0.
template <class Row, class T>
ColumnSpec<Row> choice_column(const QString& header, const QByteArray& width_key, quint16 width,
                              T Row::*field, typename ColumnSpec<Row>::ChoiceList list)
{
    ColumnSpec<Row> c = field_column(header, width_key, width, field);
    c.editor = CellEditor::combo;
    c.choices = list;
    c.text = [field, list](const Row& r) { return column_detail::choice_text(qint64(r.*field), list(r)); };
    c.raw = [field, list](const Row& r) { return column_detail::choice_position(qint64(r.*field), list(r)); };
    c.clamp = [field, list](Row& r) {
        if (qint64(r.*field) != column_detail::choice_position(qint64(r.*field), list(r)))
            r.*field = T(0);
    };
    return c;
}

// A number edited in a spin box of min..max; normalize keeps it within the range.
template <class Row, class T>
ColumnSpec<Row> number_column(const QString& header, const QByteArray& width_key, quint16 width,
                              T Row::*field, qint64 min, qint64 max, const QString& suffix = QString())
{
    ColumnSpec<Row> c = field_column(header, width_key, width, field);
    c.editor = CellEditor::spin;
    c.clamp = [field, min, max](Row& r) { r.*field = T(std::clamp<qint64>(qint64(r.*field), min, max)); };
    c.setup_spin = [min, max, suffix](const Row&, QSpinBox* spin) {
        spin->setRange(int(min), int(max));
        if (!suffix.isEmpty())
            spin->setSuffix(suffix);
    };
    return c;
}

// Answers the row operations from the row's column table. Derived provides
//   static const ColumnTable<Derived>& columns();
// and, where its copies drop fields, a copy constructor (other, flags) that calls as_copy(flags).
template <class Derived, class ModelType>
struct TableRow {
    using Model = ModelType;
    using Column = ColumnSpec<Derived>;

    TableRow(ModelType* owner_model, Qt::ItemFlags item_flags) : model(owner_model), flags(item_flags) {}

    static int column_count() { return Derived::columns().size(); }

    static const Column* column_of(int column)
    {
        const ColumnTable<Derived>& table = Derived::columns();
        return column >= 0 && column < table.size() ? &table[column] : nullptr;
    }

    QVariant column_data(int column, int role) const
    {
        const Column* c = column_of(column);
        if (!c)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return c->text ? c->text(self()) : (c->raw ? c->raw(self()) : QVariant());
        case Qt::TextAlignmentRole:
            return c->alignment;
        case raw_value_role:
            return c->raw ? c->raw(self()) : QVariant();
        default:
            return QVariant();
        }
    }

    bool set_column(int column, const QVariant& value, int role)
    {
        const Column* c = column_of(column);
        if (!c || !c->store || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        c->store(self(), value);
        return true;
    }

    void copy_column(const Derived& other, int column)
    {
        if (const Column* c = column_of(column); c && c->copy)
            c->copy(self(), other);
    }

    // Whether the column holds the same value here and in the other row (a column outside the
    // table: true).
    bool same_column(const Derived& other, int column) const
    {
        const Column* c = column_of(column);
        if (!c)
            return true;
        if (c->same)
            return c->same(self(), other);
        return column_data(column, raw_value_role) == other.column_data(column, raw_value_role) &&
               column_data(column, Qt::DisplayRole) == other.column_data(column, Qt::DisplayRole);
    }

    Qt::ItemFlags column_flags(int column) const
    {
        const Column* c = column_of(column);
        if (!c)
            return flags;
        const Qt::ItemFlags shown = c->read_only ? (flags & ~Qt::ItemIsEditable) : flags;
        if (!c->enabled)
            return shown;
        return c->enabled(self()) ? (shown | Qt::ItemIsEnabled) : (shown & ~Qt::ItemIsEnabled);
    }

    void normalize()
    {
        for (const Column& c : Derived::columns())
            if (c.clamp)
                c.clamp(self());
    }

    void setup_combo_editor(int column, QComboBox* editor) const
    {
        const Column* c = column_of(column);
        if (c && c->choices && editor)
            editor->addItems(c->choices(self()));
    }

    void setup_spin_editor(int column, QSpinBox* editor) const
    {
        const Column* c = column_of(column);
        if (c && c->setup_spin && editor)
            c->setup_spin(self(), editor);
    }

    void setup_double_spin_editor(int column, QDoubleSpinBox* editor) const
    {
        const Column* c = column_of(column);
        if (c && c->setup_double_spin && editor)
            c->setup_double_spin(self(), editor);
    }

    void setup_line_editor(int column, QLineEdit* editor) const
    {
        const Column* c = column_of(column);
        if (c && c->setup_line && editor)
            c->setup_line(self(), editor);
    }

    bool is_line_edit_column(int column) const
    {
        const Column* c = column_of(column);
        return !c || !c->line_edit || c->line_edit(self());
    }

    ModelType* model;
    Qt::ItemFlags flags;

protected:
    // For the copy constructors: the new flags, and the columns a copy does not keep set back to
    // their values in a new row.
    void as_copy(Qt::ItemFlags item_flags)
    {
        flags = item_flags;
        const Derived fresh(model, item_flags);
        for (const Column& c : Derived::columns())
            if (!c.kept_on_copy && c.copy)
                c.copy(self(), fresh);
    }

    // The label roles of rows that other models list by name (contacts, extended contacts): column
    // 0 gives the prefix and the name (list_label_role), or the prefix, a blank and the name in
    // double quotes (quoted_label_role); the other columns give their display text.
    QVariant label_data(int column, int role, const QString& prefix) const
    {
        if (!column_of(column) || (role != list_label_role && role != quoted_label_role))
            return QVariant();
        if (column != 0)
            return self().column_data(column, Qt::DisplayRole);
        const QString name = self().column_data(0, raw_value_role).toString();
        if (role == list_label_role)
            return prefix + name;
        return prefix + QStringLiteral(" \"") + name + QLatin1Char('"');
    }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    Derived& self() { return static_cast<Derived&>(*this); }
};
