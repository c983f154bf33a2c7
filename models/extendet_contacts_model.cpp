#include "models/extendet_contacts_model.h"

#include <QLineEdit>

#include "widgets/ip_ctrl.h"

namespace {

// The address line edit's input mask of a type; an IPv4 address is edited in an IPCtrl, so its
// line edit keeps whatever mask it has.
void apply_address_mask(quint8 type, QLineEdit* edit)
{
    if (type == _ExtendetContactsModel::ip4_type)
        return;
    if (type == _ExtendetContactsModel::ip6_type)
        edit->setInputMask(QStringLiteral("hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh"));
    else
        edit->setInputMask(QString(ExtendetContactRecord::max_digits, QLatin1Char('0')));
}

} // namespace

const ColumnTable<ExtendetContactRow>& ExtendetContactRow::columns()
{
    using R = ExtendetContactRow;
    static const ColumnTable<R> table = [] {
        ColumnTable<R> t;
        t << name_column("Название", "Column_Name", 300, &R::name);
        t << choice_column("Тип", "Column_Type", 70, &R::type,
                           [](const R& r) -> const QStringList& { return r.model->type_names; });
        ColumnSpec<R> address = field_column("Адрес", "Column_Address", 100, &R::address);
        address.editor = CellEditor::ip;
        address.setup_line = [](const R& r, QLineEdit* edit) {
            apply_address_mask(r.type, edit);
            if (r.model)
                QObject::connect(edit, SIGNAL(selectionChanged()), r.model, SLOT(ClearSelect()),
                                 Qt::UniqueConnection);
        };
        address.line_edit = [](const R& r) { return r.type != _ExtendetContactsModel::ip4_type; };
        // After the name and the type, so the address takes the form of the type it ends with.
        address.clamp = [](R& r) { r.normalize_address(); };
        t << address;
        return t;
    }();
    return table;
}

QVariant ExtendetContactRow::column_data(int column, int role) const
{
    if (role == list_label_role || role == quoted_label_role)
        return label_data(column, role, QStringLiteral("ТК:"));
    return TableRow::column_data(column, role);
}

void ExtendetContactRow::normalize_address()
{
    if (type == _ExtendetContactsModel::ip4_type) {
        address = IPCtrl::normalize_ip_string(address);
        return;
    }
    // The mask decides what a line edit keeps of a text; the stored form is what it would show.
    QLineEdit edit;
    apply_address_mask(type, &edit);
    edit.setText(address);
    address = edit.text();
}

_ExtendetContactsModel::_ExtendetContactsModel(QWidget* owner, QObject* parent)
    : RowListModel(owner, parent)
{
}

bool _ExtendetContactsModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    if (!inside(index))
        return false;
    switch (index.column()) {
    case 0:
        return validate_unique_name(index, value, 0, QStringLiteral("Название контакта не может быть пустым"),
                                    QStringLiteral("Название контакта уже существует"));
    case 1: {
        const RowPtr& row = rows_[index.row()];
        const quint8 type = quint8(value.toInt());
        if (type != row->type) {
            const QString before = row->address;
            row->type = type;
            row->normalize_address();
            // Editors hold a copy of the row: they must see the re-formatted address, or Apply
            // would write the old one back. The type itself is announced by the setData that follows.
            if (row->address != before) {
                const QModelIndex address = this->index(index.row(), 2);
                emit dataChanged(address, address, QVector<int>());
            }
        }
        return true;
    }
    default:
        return true;
    }
}

void _ExtendetContactsModel::load_from_image(const ExtendetContactsSection& section)
{
    load_rows(section, [&section](ExtendetContactRow& row, int i) {
        const ExtendetContactRecord& record = section.records[size_t(i)];
        row.name = record.name;
        row.type = record.type;
        row.address = record.address;
    });
}

void _ExtendetContactsModel::save_to_image(ExtendetContactsSection& section) const
{
    // A type outside the list (set through setData) would make a block no reader accepts.
    save_shown_rows(section, [&section](const ExtendetContactRow& shown, int i) {
        ExtendetContactRecord& record = section.records[size_t(i)];
        record.name = shown.name;
        record.type = shown.type;
        record.address = shown.address;
    });
}

void _ExtendetContactsModel::ClearSelect()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit && edit->selectedText().size() > 1)
        edit->setSelection(0, 1);
}
