#pragma once
// The shape that every list model with rows of its own shares: a flat table of row records held by
// shared pointer, a prototype row for editors without a current row, the headers, alignments,
// delegates and remembered widths that the row's column table (widgets/column_table.h) declares,
// the editor set-ups forwarded to the row of the cell, and the family of list operations. A model
// derives from RowListModel<ItsRow> and writes only what differs: cross-row checks, warnings,
// choice lists, the upkeep of references and its section hand-over.
//
// A row record is a TableRow<ItsRow, ItsModel> with its column table, and a copy constructor
// (other, flags) where copies leave values out.

#include <QByteArray>
#include <QDataStream>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTableView>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "widgets/messages/message_box.h"
#include "widgets/column_table.h"
#include "widgets/column_widths.h"
#include "widgets/item_delegates.h"
#include "widgets/my_base_abstract_model.h"
#include "widgets/signal_links.h"

template <class RowType>
class RowListModel : public MyBaseAbstractModel {
public:
    using Row = RowType;
    using Model = typename Row::Model;
    using RowPtr = QSharedPointer<Row>;

    RowListModel(QWidget* owner, QObject* parent, Qt::ItemFlags default_flags = editable_item_flags)
        : MyBaseAbstractModel(parent), owner_(owner), default_flags_(default_flags)
    {
        for (const ColumnSpec<Row>& c : columns()) {
            column_widths_.append(c.default_width);
            delegates_.push_back(make_item_delegate(c.editor));
        }
    }

    static const ColumnTable<Row>& columns() { return Row::columns(); }

    // --- item-model operations ---

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || row < 0 || row >= rows_.size() || column < 0 ||
            column >= columns().size())
            return QModelIndex();
        return createIndex(row, column, quintptr(0));
    }

    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows_.size();
    }

    int columnCount(const QModelIndex& = QModelIndex()) const override { return columns().size(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!inside(index))
            return QVariant();
        return rows_[index.row()]->column_data(index.column(), role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!inside(index) || !rows_[index.row()]->set_column(index.column(), value, role))
            return false;
        emit dataChanged(index, index, QVector<int>());
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || section < 0)
            return QVariant();
        if (orientation == Qt::Horizontal)
            return section < columns().size() ? QVariant(columns()[section].header) : QVariant();
        return section < rows_.size() ? QVariant(QString::number(section + 1)) : QVariant();
    }

    // New rows are default rows (every value zero or empty, the model's default flags).
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid())
            return false;
        if (count <= 0)
            return true;
        if (row < 0 || row > rows_.size() || count > std::numeric_limits<int>::max() - rows_.size())
            return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        for (int i = 0; i < count; ++i)
            rows_.insert(row + i, make_row());
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid())
            return false;
        return erase_rows(row, count);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!inside(index))
            return default_flags_;
        return rows_[index.row()]->column_flags(index.column());
    }

    // --- list operations ---

    // A start row outside the list removes nothing and gives false; a count reaching past the end
    // removes up to the last row and announces exactly the rows removed.
    bool erase_rows(int row, int count)
    {
        if (row < 0 || row >= rows_.size())
            return false;
        if (count <= 0)
            return true;
        const int last = int(std::min<qint64>(qint64(row) + count, rows_.size()) - 1);
        beginRemoveRows(QModelIndex(), row, last);
        rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
        endRemoveRows();
        return true;
    }

    bool add_row() { return insertRows(rows_.size(), 1); }
    bool remove_row(int row) { return removeRows(row, 1); }
    bool remove_all_rows() { return removeRows(0, rows_.size()); }

    // Appends a copy of the row (the row's copy constructor decides what it keeps).
    void create_copy(int row)
    {
        if (row < 0 || row >= rows_.size())
            return;
        const int n = rows_.size();
        RowPtr copy = RowPtr::create(*rows_[row], default_flags_);
        beginInsertRows(QModelIndex(), n, n);
        rows_.append(copy);
        endInsertRows();
    }

    // Removes every row for which pick(row) holds, each run of consecutive such rows in one
    // removal, from the top down (each run announced with the rows as they stand then). False, with
    // nothing changed, when no row is picked.
    template <class Pick>
    bool remove_runs_where(Pick pick)
    {
        bool any = false;
        int start = 0;
        while (start < rows_.size()) {
            if (!pick(*rows_[start])) {
                ++start;
                continue;
            }
            int run = 1;
            while (start + run < rows_.size() && pick(*rows_[start + run]))
                ++run;
            erase_rows(start, run);
            any = true;
        }
        return any;
    }

    // Takes every column of an editor's copy and announces each cell on its own.
    void set_row_values(int row, const RowPtr& edited)
    {
        if (row < 0 || row >= rows_.size() || !edited)
            return;
        for (int c = 0; c < columns().size(); ++c)
            rows_[row]->copy_column(*edited, c);
        for (int c = 0; c < columns().size(); ++c) {
            const QModelIndex cell = index(row, c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }

    void setup_table_view(QTableView* view)
    {
        if (!view)
            return;
        view->setModel(this);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        for (int c = 0; c < columns().size(); ++c) {
            ModelItemDelegate* delegate = delegates_[size_t(c)].get();
            if (!delegate)
                continue;
            delegate->set_model(this);
            if (auto* name = qobject_cast<EditNameItemDelegate*>(delegate))
                name->set_max_length(columns()[c].max_length);
            view->setItemDelegateForColumn(c, delegate);
        }
        apply_column_widths(view);
    }

    void apply_column_widths(QTableView* view) const
    {
        if (!view)
            return;
        for (int c = 0; c < column_widths_.size(); ++c)
            view->setColumnWidth(c, column_widths_[c]);
    }

    bool save_column_widths(QDataStream& stream, const char* record_key, const QTableView* view) const
    {
        return ::save_column_widths(stream, record_key, column_keys(), view);
    }

    bool restore_column_widths(QDataStream& stream, int length, QTableView* view)
    {
        return ::restore_column_widths(stream, length, column_keys(), &column_widths_, view);
    }

    // --- access ---

    QWidget* owner() const { return owner_; }
    Qt::ItemFlags default_flags() const { return default_flags_; }
    const QVector<quint16>& column_widths() const { return column_widths_; }

    QList<QByteArray> column_keys() const
    {
        QList<QByteArray> keys;
        for (const ColumnSpec<Row>& c : columns())
            keys.append(c.width_key);
        return keys;
    }

    // Alignment of a column as the text-alignment role gives it (0 outside the table).
    int column_alignment(int column) const
    {
        return column >= 0 && column < columns().size() ? columns()[column].alignment : 0;
    }

    // The delegate installed on a column (null for columns not edited in the table).
    ModelItemDelegate* column_delegate(int column) const
    {
        return column >= 0 && column < int(delegates_.size()) ? delegates_[size_t(column)].get()
                                                              : nullptr;
    }

    // --- editor set-ups and checks, answered by the row of the cell ---

    void setup_combo_editor(const QModelIndex& index, QComboBox* editor) override
    {
        if (const RowPtr row = row_of(index))
            row->setup_combo_editor(index.column(), editor);
    }
    void setup_spin_editor(const QModelIndex& index, QSpinBox* editor) override
    {
        if (const RowPtr row = row_of(index))
            row->setup_spin_editor(index.column(), editor);
    }
    void setup_double_spin_editor(const QModelIndex& index, QDoubleSpinBox* editor) override
    {
        if (const RowPtr row = row_of(index))
            row->setup_double_spin_editor(index.column(), editor);
    }
    void setup_line_editor(const QModelIndex& index, QLineEdit* editor) override
    {
        if (const RowPtr row = row_of(index))
            row->setup_line_editor(index.column(), editor);
    }
    bool is_line_edit_column(const QModelIndex& index) override
    {
        const RowPtr row = row_of(index);
        return !row || row->is_line_edit_column(index.column());
    }
    // Values inside the table are taken; models with checks of their own override this.
    bool validate_value(const QModelIndex& index, const QVariant&, int) override { return inside(index); }
    void normalize_rows() override
    {
        for (const RowPtr& row : rows_)
            row->normalize();
    }
    void rebuild_lists() override {}

    // What a detail editor shows when no row is selected.
    RowPtr prototype_row() const
    {
        if (!prototype_)
            prototype_ = make_row();
        return prototype_;
    }

    // What the detail editor shows for row n: the row, or the prototype past the end.
    RowPtr editor_row(int row) const
    {
        const RowPtr r = row_at(row);
        return r ? r : prototype_row();
    }
    RowPtr default_row() const { return prototype_row(); }

    // The row record, or null outside the table.
    RowPtr row_at(int row) const
    {
        return row >= 0 && row < rows_.size() ? rows_[row] : RowPtr();
    }

protected:
    bool inside(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() < rows_.size() &&
               index.column() < columns().size();
    }

    // A default row: model pointer, the model's default flags, every value zero or empty.
    RowPtr make_row() const
    {
        return RowPtr::create(static_cast<Model*>(const_cast<RowListModel*>(this)), default_flags_);
    }

    // The row of a cell inside the table, or null.
    RowPtr row_of(const QModelIndex& index) const { return inside(index) ? rows_[index.row()] : RowPtr(); }

    // The model's own refusals: a warning box parented to the owner.
    void show_refusal(const QString& text, const QString& title = QStringLiteral("Ошибка")) const
    {
        show_warning(owner_, title, text);
    }

    // The name check of the lists whose names are unique: never the reserved "Откл.", never empty,
    // never the name of another row (exact, case-sensitive). Refusals are shown.
    bool validate_unique_name(const QModelIndex& index, const QVariant& value, int name_column,
                              const QString& empty_text, const QString& duplicate_text) const
    {
        if (!inside(index))
            return false;
        if (index.column() != name_column)
            return true;
        const QString name = value.toString();
        if (name == QStringLiteral("Откл.")) {
            show_refusal(QStringLiteral("Название \"Откл.\" недопустимо."));
            return false;
        }
        if (name.isEmpty()) {
            show_refusal(empty_text);
            return false;
        }
        for (int r = 0; r < rows_.size(); ++r) {
            if (r != index.row() && rows_[r]->column_data(name_column, raw_value_role).toString() == name) {
                show_refusal(duplicate_text);
                return false;
            }
        }
        return true;
    }

    // One dataChanged per cell of the row that differs from `before` (the row as it was before a
    // change), in column order.
    void announce_changed_cells(int row, const Row& before)
    {
        const RowPtr now = row_at(row);
        if (!now)
            return;
        for (int c = 0; c < columns().size(); ++c) {
            if (now->same_column(before, c))
                continue;
            const QModelIndex cell = index(row, c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }

    // Follows another model: the signals of the one followed so far are disconnected from their
    // slots here, `next` is stored (null: none) and its signals are connected. The model already
    // followed changes nothing.
    void follow_model(QPointer<QAbstractItemModel>& followed, QObject* next, const SignalSlots& links)
    {
        follow_signals(this, followed, next, links);
    }

    // A section's records as new rows (fill(row, record index)), without signals: the load that
    // calls this is enclosed in a model reset.
    template <class Section, class Fill>
    void load_rows(const Section& section, Fill fill)
    {
        rows_.clear();
        const int n = section.used();
        rows_.reserve(n);
        for (int i = 0; i < n; ++i) {
            RowPtr row = make_row();
            fill(*row, i);
            rows_.append(row);
        }
    }

    // The rows into a section (store(row, record index)); never more than the section holds.
    template <class Section, class Store>
    void save_rows(Section& section, Store store) const
    {
        const int n = std::min<int>(rows_.size(), Section::capacity);
        section.count = n;
        for (int i = 0; i < n; ++i)
            store(*rows_[i], i);
    }

    // save_rows with each row as the table shows it: a normalized copy, so values set out of range
    // through setData reach the radio as the table shows them.
    template <class Section, class Store>
    void save_shown_rows(Section& section, Store store) const
    {
        save_rows(section, [&store](const Row& row, int i) {
            Row shown(row);
            shown.normalize();
            store(shown, i);
        });
    }

    QVector<RowPtr> rows_;

private:
    QPointer<QWidget> owner_;
    Qt::ItemFlags default_flags_;
    std::vector<std::unique_ptr<ModelItemDelegate>> delegates_;
    QVector<quint16> column_widths_;
    mutable RowPtr prototype_;
};
