#pragma once
// A small list model on RowListModel for the widget tests: one column per delegate kind.
// A test that includes this header also includes "moc_sample_model.cpp" once.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>

#include "widgets/item_delegates.h"
#include "widgets/row_list_model.h"

class SampleModel;

enum SampleColumn { col_name, col_type, col_number, col_tone, col_text, col_address, sample_columns };

struct SampleRow : RowRecord<SampleModel> {
    using Model = SampleModel;

    SampleRow(SampleModel* model, Qt::ItemFlags flags) : RowRecord(model, flags) {}
    // Like the contacts, a copy gets an empty name (names are unique).
    SampleRow(const SampleRow& other, Qt::ItemFlags flags)
        : RowRecord(other, flags), type(other.type), number(other.number), tone(other.tone),
          text(other.text), address(other.address)
    {
    }

    void copy_column(const SampleRow& other, int column)
    {
        switch (column) {
        case col_name: name = other.name; break;
        case col_type: type = other.type; break;
        case col_number: number = other.number; break;
        case col_tone: tone = other.tone; break;
        case col_text: text = other.text; break;
        case col_address: address = other.address; break;
        default: break;
        }
    }

    QVariant column_data(int column, int role) const;

    bool set_column(int column, const QVariant& value, int role)
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return false;
        switch (column) {
        case col_name: name = value.toString(); return true;
        case col_type: type = value.toInt(); return true;
        case col_number: number = value.toInt(); return true;
        case col_tone: tone = value.toDouble(); return true;
        case col_text: text = value.toString(); return true;
        case col_address: address = value.toString(); return true;
        default: return false;
        }
    }

    void normalize()
    {
        if (type < 0 || type > 2)
            type = 0;
        number = qBound(0, number, 999);
    }

    QString name;
    int type = 0; // -1 stands for "no choice yet"
    int number = 0;
    double tone = 0.0;
    QString text;
    QString address;
};

class SampleModel : public RowListModel<SampleRow> {
    Q_OBJECT
public:
    explicit SampleModel(QWidget* owner = nullptr, QObject* parent = nullptr,
                         Qt::ItemFlags flags = editable_item_flags)
        : RowListModel(owner, parent,
                       {{"Название", text_column_alignment, 300, "Column_Name", &name_delegate},
                        {"Тип", value_column_alignment, 170, "Column_Type", &type_delegate},
                        {"Номер", value_column_alignment, 150, "Column_Number", &number_delegate},
                        {"Тон", value_column_alignment, 120, "Column_Tone", &tone_delegate},
                        {"Текст", text_column_alignment, 200, "Column_Text", &text_delegate},
                        {"Адрес", value_column_alignment, 140, "Column_Address", &address_delegate}},
                       flags)
    {
    }

    // The kind 1 ("IP4") edits its address with an IPCtrl.
    const QStringList type_names = {"Линия", "IP4", "Группа"};

    void setup_combo_editor(const QModelIndex& index, QComboBox* editor) override
    {
        if (editor && index.column() == col_type)
            editor->addItems(type_names);
    }
    void setup_spin_editor(const QModelIndex& index, QSpinBox* editor) override
    {
        if (editor && index.column() == col_number)
            editor->setRange(0, 999);
    }
    void setup_double_spin_editor(const QModelIndex& index, QDoubleSpinBox* editor) override
    {
        if (editor && index.column() == col_tone) {
            editor->setDecimals(1);
            editor->setRange(67.0, 254.1);
        }
    }
    void setup_line_editor(const QModelIndex& index, QLineEdit* editor) override
    {
        if (editor && index.column() == col_text)
            editor->setMaxLength(10);
    }
    bool is_line_edit_column(const QModelIndex& index) override
    {
        const RowPtr row = row_at(index.row());
        return !(row && index.column() == col_address && row->type == 1);
    }

    // Every value offered is recorded; names must be unique and not empty, the kind "Группа" and
    // texts with '!' and the address 0.0.0.0 are refused.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override
    {
        validated.append(value);
        if (role != Qt::EditRole)
            return false;
        switch (index.column()) {
        case col_name: {
            const QString name = value.toString();
            if (name.isEmpty()) {
                show_refusal("Название не может быть пустым");
                return false;
            }
            for (int r = 0; r < rows_.size(); ++r) {
                if (r != index.row() && rows_[r]->name == name) {
                    show_refusal("Такое название уже есть");
                    return false;
                }
            }
            return true;
        }
        case col_type:
            if (value.toInt() == 2) {
                show_refusal("Тип недоступен", "Тип");
                return false;
            }
            return true;
        case col_text:
            if (value.toString().contains('!')) {
                show_refusal("Недопустимый текст");
                return false;
            }
            return true;
        case col_address:
            if (value.toString() == "0.0.0.0") {
                show_refusal("Недопустимый адрес");
                return false;
            }
            return true;
        default:
            return true;
        }
    }

    void normalize_rows() override
    {
        for (const RowPtr& row : rows_)
            row->normalize();
    }
    void rebuild_lists() override {}

    // Test access: append a row with these values, without signals (as a configuration load does).
    void load_row(const QString& name, int type = 0, int number = 0, const QString& address = {})
    {
        RowPtr row = make_row();
        row->name = name;
        row->type = type;
        row->number = number;
        row->address = address;
        rows_.append(row);
    }

    // A whole new list inside one reset, as a configuration load replaces it.
    void reload(const QStringList& names)
    {
        beginResetModel();
        rows_.clear();
        for (const QString& n : names)
            load_row(n);
        endResetModel();
    }

    QVariantList validated;
    EditNameItemDelegate name_delegate;
    QComboBoxItem type_delegate;
    QSpinboxItem number_delegate;
    QDoubleSpinboxItem tone_delegate;
    QLineEditItem text_delegate;
    QIPEditItem address_delegate;
};

inline QVariant SampleRow::column_data(int column, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return model->column_alignment(column);
    const bool text_role = role == Qt::DisplayRole || role == Qt::EditRole;
    if (!text_role && role != raw_value_role)
        return QVariant();
    switch (column) {
    case col_name: return name;
    case col_type: {
        const bool known = type >= 0 && type < model->type_names.size();
        if (text_role)
            return known ? model->type_names[type] : QString();
        return type < 0 ? -1 : (known ? type : 0);
    }
    case col_number: return text_role ? QVariant(QString::number(number)) : QVariant(number);
    case col_tone: return text_role ? QVariant(QString::number(tone, 'f', 1)) : QVariant(tone);
    case col_text: return text;
    case col_address: return address;
    default: return QVariant();
    }
}
