/*
 * Defines the contact row's three columns and its list labels, plus the contacts model's name
 * check, load and save. A name must be non-empty and unique. Loading copies name, type and DMR ID
 * from section record i into row i; saving writes the same three fields back by index.
 */
#include "models/contacts_model.h"

const ColumnTable<ContactRow>& ContactRow::columns()
{
    using R = ContactRow;
    static const ColumnTable<R> table = {
        name_column("Название", "Column_Name", 300, &R::name),
        choice_column("Тип", "Column_Type", 170, &R::type,
                      [](const R& r) -> const QStringList& { return r.model->type_names; }),
        number_column("Идентификатор\nDMR", "Column_DMR_ID", 150, &R::dmr_id, 0,
                      _ContactsModel::max_dmr_id),
    };
    return table;
}

QVariant ContactRow::column_data(int column, int role) const
{
    // The list and quoted labels, from which other models' choice lists are built, carry the "АК:"
    // prefix; every other role goes to the column table.
    if (role == list_label_role || role == quoted_label_role)
        return label_data(column, role, QStringLiteral("АК:"));
    return TableRow::column_data(column, role);
}

_ContactsModel::_ContactsModel(QWidget* owner, QObject* parent) : RowListModel(owner, parent) {}

bool _ContactsModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    // Column 0 is the name; an empty name or one another contact already has refuses the edit with
    // the matching message.
    return validate_unique_name(index, value, 0, QStringLiteral("Название контакта не может быть пустым"),
                                QStringLiteral("Название контакта уже существует"));
}

void _ContactsModel::load_from_image(const ContactsSection& section)
{
    load_rows(section, [&section](ContactRow& row, int i) {
        const ContactRecord& record = section.records[size_t(i)];
        row.name = record.name;
        row.type = record.type;
        row.dmr_id = record.dmr_id;
    });
}

void _ContactsModel::save_to_image(ContactsSection& section) const
{
    save_shown_rows(section, [&section](const ContactRow& shown, int i) {
        ContactRecord& record = section.records[size_t(i)];
        record.name = shown.name;
        record.type = shown.type;
        record.dmr_id = shown.dmr_id;
    });
}
