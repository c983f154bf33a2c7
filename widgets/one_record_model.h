#pragma once
// The shape of the one-record models (the radio parameter sections): a default record that the
// form editor shows while it has no row, and the edited record, the model's one row. Every
// item-model operation works on the edited record; rows are never inserted or removed and there are
// no headers. The record is a TableRow with its column table (widgets/column_table.h), so a model
// writes only its lists, its section hand-over and what its Part adds.

#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include "widgets/column_table.h"
#include "widgets/my_base_abstract_model.h"

template <class RowType>
class OneRecordModel : public MyBaseAbstractModel {
public:
    using Row = RowType;
    using Model = typename Row::Model;
    using RowPtr = QSharedPointer<Row>;

    OneRecordModel(QWidget* owner, QObject* parent, Qt::ItemFlags default_flags = editable_item_flags)
        : MyBaseAbstractModel(parent), owner_(owner), default_flags_(default_flags)
    {
    }

    static const ColumnTable<Row>& columns() { return Row::columns(); }

    // --- item-model operations ---

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || row != 0 || column < 0 || column >= columns().size())
            return QModelIndex();
        return createIndex(row, column, nullptr);
    }
    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return columns().size(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        return inside(index) ? edited_row()->column_data(index.column(), role) : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!inside(index) || !edited_row()->set_column(index.column(), value, role))
            return false;
        emit dataChanged(index, index, QVector<int>());
        return true;
    }

    QVariant headerData(int, Qt::Orientation, int = Qt::DisplayRole) const override { return QVariant(); }
    bool insertRows(int, int, const QModelIndex& = QModelIndex()) override { return false; }
    bool removeRows(int, int, const QModelIndex& = QModelIndex()) override { return false; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return inside(index) ? edited_row()->column_flags(index.column()) : default_flags_;
    }

    // --- editor set-ups and checks, answered by the edited record ---

    void setup_combo_editor(const QModelIndex& index, QComboBox* editor) override
    {
        if (inside(index))
            edited_row()->setup_combo_editor(index.column(), editor);
    }
    void setup_spin_editor(const QModelIndex& index, QSpinBox* editor) override
    {
        if (inside(index))
            edited_row()->setup_spin_editor(index.column(), editor);
    }
    void setup_double_spin_editor(const QModelIndex& index, QDoubleSpinBox* editor) override
    {
        if (inside(index))
            edited_row()->setup_double_spin_editor(index.column(), editor);
    }
    void setup_line_editor(const QModelIndex& index, QLineEdit* editor) override
    {
        if (inside(index))
            edited_row()->setup_line_editor(index.column(), editor);
    }
    bool is_line_edit_column(const QModelIndex&) override { return true; }
    bool validate_value(const QModelIndex& index, const QVariant&, int) override { return inside(index); }
    void normalize_rows() override { edited_row()->normalize(); }
    void rebuild_lists() override {}

    // The form editor's commit: every column from the source, then one dataChanged per column.
    void set_row_values(int row, const RowPtr& source)
    {
        if (row != 0 || !source)
            return;
        for (int c = 0; c < columns().size(); ++c)
            edited_row()->copy_column(*source, c);
        for (int c = 0; c < columns().size(); ++c) {
            const QModelIndex cell = index(0, c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }

    // One column from the source (a form editor storing a choice before its list changes), then
    // that column's dataChanged.
    void set_row_column(int row, const RowPtr& source, int column)
    {
        if (row != 0 || !source || column < 0 || column >= columns().size())
            return;
        edited_row()->copy_column(*source, column);
        const QModelIndex cell = index(0, column);
        emit dataChanged(cell, cell, QVector<int>());
    }

    // --- access ---

    QWidget* owner() const { return owner_; }
    Qt::ItemFlags default_flags() const { return default_flags_; }

    // Both records are made on first use, once the concrete model (whose lists they read) exists.
    const RowPtr& default_row() const
    {
        if (!default_)
            default_ = make_row();
        return default_;
    }
    const RowPtr& edited_row() const
    {
        if (!edited_) {
            default_row();
            edited_ = make_row();
        }
        return edited_;
    }
    // What the form editor shows for row n: the edited record for row 0, else the default record.
    RowPtr editor_row(int row) const { return row == 0 ? edited_row() : default_row(); }

protected:
    bool inside(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() == 0 &&
               index.column() < columns().size();
    }

    // One dataChanged per column first..last of the record, in column order.
    void announce_columns(int first, int last)
    {
        for (int c = first; c <= last; ++c) {
            const QModelIndex cell = index(0, c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }

    RowPtr make_row() const
    {
        return RowPtr::create(static_cast<Model*>(const_cast<OneRecordModel*>(this)), default_flags_);
    }

private:
    QPointer<QWidget> owner_;
    Qt::ItemFlags default_flags_;
    mutable RowPtr default_;
    mutable RowPtr edited_;
};
