#pragma once
// Base of every table model: the item-model operations the views use, plus the operations through
// which the delegates set up and check a cell's editor and the configuration load rebuilds choice
// lists and clamps rows.

#include <QAbstractItemModel>
#include <QVariant>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// Item data roles shared by all models (Qt::UserRole is 256).
constexpr int raw_value_role = Qt::UserRole + 1;    // 257: stored value for editors
constexpr int list_label_role = Qt::UserRole + 2;   // 258: label for other models' choice lists
constexpr int quoted_label_role = Qt::UserRole + 3; // 259: quoted form of that label
// Written roles of the receive-group and scan-group models; they share numbers with the two above.
constexpr int add_member_role = Qt::UserRole + 1;    // 257
constexpr int remove_member_role = Qt::UserRole + 2; // 258

// Default item flags: selectable, editable, enabled, never has children (0xA3), and the same
// without editable for read-only tables (0xA1).
constexpr Qt::ItemFlags editable_item_flags =
    Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
constexpr Qt::ItemFlags read_only_item_flags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;

// Column alignments: names and texts left (0x81), everything else right (0x82), vertically centred.
constexpr int text_column_alignment = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int value_column_alignment = Qt::AlignRight | Qt::AlignVCenter;

// Names of contacts, extended contacts and channels are at most this long.
constexpr int max_name_length = 16;

// The label a row of another model has in a choice list: list_label_role of its column 0.
inline QString list_label_of(const QAbstractItemModel& model, int row)
{
    return model.data(model.index(row, 0), list_label_role).toString();
}

class MyBaseAbstractModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit MyBaseAbstractModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

    // The configuration load brackets all models' section loads in one reset of each.
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endResetModel;

    // Fill the cell's combo box with its items, in list order.
    virtual void setup_combo_editor(const QModelIndex& index, QComboBox* editor) = 0;
    // Range, step, prefix and suffix of the cell's spin box.
    virtual void setup_spin_editor(const QModelIndex& index, QSpinBox* editor) = 0;
    // Range, step, decimals and suffix of the cell's double spin box.
    virtual void setup_double_spin_editor(const QModelIndex& index, QDoubleSpinBox* editor) = 0;
    // Maximum length, input mask and validator of the cell's line edit.
    virtual void setup_line_editor(const QModelIndex& index, QLineEdit* editor) = 0;
    // True: the cell is edited with a QLineEdit; false: with an IPCtrl.
    virtual bool is_line_edit_column(const QModelIndex& index) = 0;
    // May value be written into the cell with that role? A model that refuses shows the reason
    // itself (where it has one) and changes nothing.
    virtual bool validate_value(const QModelIndex& index, const QVariant& value, int role) = 0;
    // Clamp every row into its valid ranges.
    virtual void normalize_rows() = 0;
    // Rebuild the choice lists that depend on other models.
    virtual void rebuild_lists() = 0;
};

// Base of the models whose cells no delegate edits (the group contact list, the member lists, the
// signal tree): the editor set-ups do nothing, every cell counts as a line edit, no value passes
// validate_value unless the model says otherwise, and no rows or lists need upkeep on a load.
class NoDelegateModel : public MyBaseAbstractModel {
public:
    using MyBaseAbstractModel::MyBaseAbstractModel;

    void setup_combo_editor(const QModelIndex&, QComboBox*) override {}
    void setup_spin_editor(const QModelIndex&, QSpinBox*) override {}
    void setup_double_spin_editor(const QModelIndex&, QDoubleSpinBox*) override {}
    void setup_line_editor(const QModelIndex&, QLineEdit*) override {}
    bool is_line_edit_column(const QModelIndex&) override { return true; }
    bool validate_value(const QModelIndex&, const QVariant&, int) override { return false; }
    void normalize_rows() override {}
    void rebuild_lists() override {}
};
