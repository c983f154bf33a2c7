#pragma once
// Item delegates of the table views. Each one creates its kind of editor, lets the model set it up
// for the cell, loads it from the model and writes it back in the edit role, most after the
// model's validate_value has accepted the value. They are member objects of the models, which
// point them at themselves and install them in setup_table_view.

#include <QItemDelegate>

#include <memory>

class MyBaseAbstractModel;

// What the six delegates share: the (not owned) model pointer that the editor set-up and the checks
// go through, and an editor that covers the cell.
class ModelItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    explicit ModelItemDelegate(QObject* parent = nullptr) : QItemDelegate(parent) {}

    MyBaseAbstractModel* model() const { return model_; }
    void set_model(MyBaseAbstractModel* model) { model_ = model; }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    MyBaseAbstractModel* model_ = nullptr;
};

// Names: a line edit with a maximum length; the text is right-trimmed before it is checked.
class EditNameItemDelegate : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit EditNameItemDelegate(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    int max_length() const { return max_length_; }
    // 0 (the state before setup_table_view) leaves the line edit's own limit.
    void set_max_length(int length) { max_length_ = length; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int max_length_ = 0;
};

// Choice cells: a combo box filled by the model; the value is the combo index.
class QComboBoxItem : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit QComboBoxItem(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Integer cells: the spin box's range, set up by the model, is the only check.
class QSpinboxItem : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit QSpinboxItem(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Fractional cells (tone frequencies): as QSpinboxItem with a double spin box.
class QDoubleSpinboxItem : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit QDoubleSpinboxItem(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Text cells: a line edit set up by the model; the text is checked as typed, untrimmed.
class QLineEditItem : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit QLineEditItem(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Address cells: a line edit set up by the model, or an IPCtrl where the model says the cell is
// not a line-edit cell. Without a model there is no editor.
class QIPEditItem : public ModelItemDelegate {
    Q_OBJECT
public:
    explicit QIPEditItem(QObject* parent = nullptr) : ModelItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// The delegate a table gives a column (none: the cell is not edited in the table).
enum class CellEditor { none, name, combo, spin, double_spin, line, ip };

// A new delegate of that kind, without a model; null for CellEditor::none.
std::unique_ptr<ModelItemDelegate> make_item_delegate(CellEditor kind);
