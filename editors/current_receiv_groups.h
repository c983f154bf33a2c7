#pragma once
// Member editor of the receive groups: the selected group's members on the left, the address book
// of group contacts on the right, "<< Добавить" and ">> Удалить" between them. A member is added or
// removed at once through the member list, which asks the groups model; there is no Apply. The box
// is shown only while a group is shown.

#include <QGroupBox>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QTableView>

#include "editors/member_editor.h"
#include "models/contacts_model.h"
#include "models/group_contacts_model.h"
#include "models/list_receiv_groups_model.h"
#include "models/receiv_groups_model.h"

class _CurrentReceivGroups : public MemberEditor<_ReceivGroupsModel, _ListReceivGroupsModel> {
    Q_OBJECT
public:
    _CurrentReceivGroups(QWidget* message_parent, QGroupBox* box);

    // Binds the groups model (or none) and hands it to the member list.
    void set_model(_ReceivGroupsModel* model);
    // The contacts behind the address book and the member names; called once at start-up.
    void set_group_contacts_model(_ContactsModel* contacts);

    void clear_current_row() override;

    _ContactsModel* group_contacts_model() const { return contacts_model_; }
    _GroupContactsModel* address_book() const { return address_book_.data(); }

    QListView* listViewGroupMembers;
    QPushButton* btnAddContact;
    QPushButton* btnDelContact;
    QGroupBox* groupBoxAddressBook;
    QTableView* tableViewGroupContacts;

public slots:
    void destroy_model_receiv_groups();
    void destroy_model_group_contacts();
    void on_btnAddContact_clicked();
    void on_btnDelContact_clicked();

protected:
    void show_row(int index) override;
    void apply_changed_column(const ReceivGroupRow& source, int column) override;

private:
    void create_list_models();
    void update_buttons();

    QPointer<_ContactsModel> contacts_model_;
    QSharedPointer<_GroupContactsModel> address_book_;
};
