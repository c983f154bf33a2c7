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

struct SampleRow : TableRow<SampleRow, SampleModel> {
    using TableRow::TableRow;
    // Like the contacts, a copy gets an empty name (names are unique).
    SampleRow(const SampleRow& other, Qt::ItemFlags flags) : SampleRow(other) { as_copy(flags); }

    static const ColumnTable<SampleRow>& columns();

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
        : RowListModel(owner, parent, flags)
    {
    }

    // The kind 1 ("IP4") edits its address with an IPCtrl.
    const QStringList type_names = {"Линия", "IP4", "Группа"};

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
    // The delegates the model made for its columns, by kind.
    EditNameItemDelegate& name_delegate = delegate<EditNameItemDelegate>(col_name);
    QComboBoxItem& type_delegate = delegate<QComboBoxItem>(col_type);
    QSpinboxItem& number_delegate = delegate<QSpinboxItem>(col_number);
    QDoubleSpinboxItem& tone_delegate = delegate<QDoubleSpinboxItem>(col_tone);
    QLineEditItem& text_delegate = delegate<QLineEditItem>(col_text);
    QIPEditItem& address_delegate = delegate<QIPEditItem>(col_address);

private:
    template <class D>
    D& delegate(int column)
    {
        return *qobject_cast<D*>(column_delegate(column));
    }
};

inline const ColumnTable<SampleRow>& SampleRow::columns()
{
    using R = SampleRow;
    static const ColumnTable<R> table = [] {
        ColumnTable<R> t;
        t << name_column("Название", "Column_Name", 300, &R::name);
        // The type keeps -1 ("no choice yet") as it is, so the combo delegate leaves its selection.
        t << choice_column("Тип", "Column_Type", 170, &R::type,
                           [](const R& r) -> const QStringList& { return r.model->type_names; })
                 .clamped_by([](R& r) {
                     if (r.type < 0 || r.type > 2)
                         r.type = 0;
                 });
        t.last().raw = [](const R& r) {
            return r.type < 0 ? -1 : (r.type < r.model->type_names.size() ? r.type : 0);
        };
        t.last().text = [](const R& r) {
            return r.type >= 0 && r.type < r.model->type_names.size() ? r.model->type_names[r.type]
                                                                        : QString();
        };
        t << number_column("Номер", "Column_Number", 150, &R::number, 0, 999).shown_as([](const R& r) {
            return QString::number(r.number);
        });
        ColumnSpec<R> tone = field_column("Тон", "Column_Tone", 120, &R::tone);
        tone.editor = CellEditor::double_spin;
        tone.text = [](const R& r) { return QString::number(r.tone, 'f', 1); };
        tone.setup_double_spin = [](const R&, QDoubleSpinBox* spin) {
            spin->setDecimals(1);
            spin->setRange(67.0, 254.1);
        };
        t << tone;
        t << text_column("Текст", "Column_Text", 200, &R::text, 10);
        ColumnSpec<R> address = field_column("Адрес", "Column_Address", 140, &R::address);
        address.editor = CellEditor::ip;
        address.line_edit = [](const R& r) { return r.type != 1; };
        t << address;
        return t;
    }();
    return table;
}
