#pragma once
// The shape that every list model with rows of its own shares: a flat table of row records held by
// shared pointer, a prototype row for editors without a current row, per-column header, alignment,
// delegate and remembered width, and the family of list operations. A model derives from
// RowListModel<ItsRow> and adds its columns' values, lists, checks and messages.
//
// A row record provides:
//   using Model = ItsModel;                          // the concrete model, for its choice lists
//   Row(Model* model, Qt::ItemFlags flags);          // every value zero or empty
//   Row(const Row& other, Qt::ItemFlags flags);      // the copy a model makes (it may leave values out)
//   void copy_column(const Row& other, int column);
//   QVariant column_data(int column, int role) const;
//   bool set_column(int column, const QVariant& value, int role);
//   Qt::ItemFlags column_flags(int column) const;
//   void normalize();
// RowRecord<Model> below holds the model pointer and flags and answers column_flags with the flags.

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

#include "widgets/messages/message_box.h"
#include "widgets/column_widths.h"
#include "widgets/item_delegates.h"
#include "widgets/my_base_abstract_model.h"

struct ListColumn {
    QString header;
    int alignment = value_column_alignment;
    quint16 default_width = 100;
    QByteArray width_key;                   // key in the settings file; empty when not remembered
    ModelItemDelegate* delegate = nullptr;  // a member of the model, installed by setup_table_view
};

template <class ModelType>
struct RowRecord {
    RowRecord(ModelType* owner_model, Qt::ItemFlags item_flags) : model(owner_model), flags(item_flags)
    {
    }
    RowRecord(const RowRecord& other, Qt::ItemFlags item_flags) : model(other.model), flags(item_flags)
    {
    }
    Qt::ItemFlags column_flags(int) const { return flags; }

    ModelType* model;
    Qt::ItemFlags flags;
};

template <class Row>
class RowListModel : public MyBaseAbstractModel {
public:
    using Model = typename Row::Model;
    using RowPtr = QSharedPointer<Row>;

    RowListModel(QWidget* owner, QObject* parent, const QVector<ListColumn>& columns,
                 Qt::ItemFlags default_flags = editable_item_flags)
        : MyBaseAbstractModel(parent), owner_(owner), default_flags_(default_flags), columns_(columns)
    {
        for (const ListColumn& c : columns_)
            column_widths_.append(c.default_width);
    }

    // --- item-model operations ---

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || row < 0 || row >= rows_.size() || column < 0 ||
            column >= columns_.size())
            return QModelIndex();
        return createIndex(row, column, quintptr(0));
    }

    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows_.size();
    }

    int columnCount(const QModelIndex& = QModelIndex()) const override { return columns_.size(); }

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
            return section < columns_.size() ? QVariant(columns_[section].header) : QVariant();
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

    // Takes every column of an editor's copy and announces each cell on its own.
    void set_row_values(int row, const RowPtr& edited)
    {
        if (row < 0 || row >= rows_.size() || !edited)
            return;
        for (int c = 0; c < columns_.size(); ++c)
            rows_[row]->copy_column(*edited, c);
        for (int c = 0; c < columns_.size(); ++c) {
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
        for (int c = 0; c < columns_.size(); ++c) {
            ModelItemDelegate* delegate = columns_[c].delegate;
            if (!delegate)
                continue;
            delegate->set_model(this);
            if (auto* name = qobject_cast<EditNameItemDelegate*>(delegate))
                name->set_max_length(max_name_length);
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
        for (const ListColumn& c : columns_)
            keys.append(c.width_key);
        return keys;
    }

    // Alignment of a column as the text-alignment role gives it (0 outside the table).
    int column_alignment(int column) const
    {
        return column >= 0 && column < columns_.size() ? columns_[column].alignment : 0;
    }

    // What a detail editor shows when no row is selected.
    RowPtr prototype_row() const
    {
        if (!prototype_)
            prototype_ = make_row();
        return prototype_;
    }

    // The row record, or null outside the table.
    RowPtr row_at(int row) const
    {
        return row >= 0 && row < rows_.size() ? rows_[row] : RowPtr();
    }

protected:
    bool inside(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() < rows_.size() &&
               index.column() < columns_.size();
    }

    // A default row: model pointer, the model's default flags, every value zero or empty.
    RowPtr make_row() const
    {
        return RowPtr::create(static_cast<Model*>(const_cast<RowListModel*>(this)), default_flags_);
    }

    // The model's own refusals: a warning box parented to the owner.
    void show_refusal(const QString& text, const QString& title = QStringLiteral("Ошибка")) const
    {
        show_warning(owner_, title, text);
    }

    QVector<RowPtr> rows_;

private:
    QPointer<QWidget> owner_;
    Qt::ItemFlags default_flags_;
    QVector<ListColumn> columns_;
    QVector<quint16> column_widths_;
    mutable RowPtr prototype_;
};
