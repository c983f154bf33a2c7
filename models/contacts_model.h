#pragma once
// The radio's contact list (block 6): up to 100 contacts, each a name, a call type and a DMR ID.
// Other models refer to contacts by row and follow the list through the standard item-model
// signals; they read a contact's label through the label roles ("АК:" and the name).

#include <QSharedPointer>
#include <QStringList>

#include "config/config_image.h"
#include "widgets/row_list_model.h"

class _ContactsModel;
class _CurrentContact;

struct ContactRow : TableRow<ContactRow, _ContactsModel> {
    using TableRow::TableRow;
    // Names are unique, so a copy starts without one.
    ContactRow(const ContactRow& other, Qt::ItemFlags flags) : ContactRow(other) { as_copy(flags); }

    static const ColumnTable<ContactRow>& columns();

    // The table's roles, plus the label roles other models list contacts by.
    QVariant column_data(int column, int role) const;

    QString name;
    quint8 type = 0; // 0 group, 1 individual, 2 broadcast
    quint32 dmr_id = 0;
};

class _ContactsModel : public RowListModel<ContactRow> {
    Q_OBJECT
public:
    explicit _ContactsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    static constexpr quint32 max_dmr_id = 16777215; // 24 bits
    const QStringList type_names = {QStringLiteral("Групповой"), QStringLiteral("Индивидуальный"),
                                    QStringLiteral("Широковещательный")};

    // Names: never "Откл.", never empty, never another contact's; the other columns are taken.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    // Called inside the configuration load's reset; normalize_rows follows.
    void load_from_image(const ContactsSection& section);
    void save_to_image(ContactsSection& section) const;

    // Binds the contact editor's form to this model (defined with the editor).
    void bind_editor_form(QSharedPointer<_CurrentContact>& editor);
};
