/*
 * Builds the receive group member editor and passes the user's add and remove requests to the
 * member list. The constructor takes the member view and buttons from build_member_form and adds
 * the address book table beside them. Only after that does it create the address book model and
 * the member list. set_model and set_group_contacts_model each hand the member list both the
 * groups model and the contacts model as they currently stand, so either may be called first.
 * Showing a group selects it in the member list and refreshes it. A change to column 0 in the
 * table refreshes the list again.
 */
#include "editors/current_receiv_groups.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include "widgets/messages/message_box.h"
#include "widgets/view_keys.h"
#include "widgets/wheel_guard.h"

_CurrentReceivGroups::_CurrentReceivGroups(QWidget* message_parent, QGroupBox* box)
    // One column, bound to no widget: the member list shows it.
    : MemberEditor(message_parent, box, 1, SLOT(destroy_model_receiv_groups()), _ReceivGroupsModel::max_members)
{
    // Names, in order: the row layout, the member view, the button column, the add button and the
    // remove button.
    const Form form = build_member_form({"horizontalLayoutReceivGroups", "listViewGroupMembers",
                                         "verticalLayoutReceivGroupsButtons", "btnAddContact", "btnDelContact"});
    QHBoxLayout* layout = form.layout;
    listViewGroupMembers = form.member_view;
    listViewGroupMembers->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    // The member list stays narrow, and the Expanding address book takes the rest of the row.
    listViewGroupMembers->setMaximumWidth(200);
    btnAddContact = form.add_button;
    btnDelContact = form.remove_button;

    groupBoxAddressBook = new QGroupBox(QStringLiteral("Адресная книга"), box);
    groupBoxAddressBook->setObjectName(QStringLiteral("groupBoxAddressBook"));
    groupBoxAddressBook->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* book = new QHBoxLayout(groupBoxAddressBook);
    book->setObjectName(QStringLiteral("horizontalLayoutAddressBook"));
    book->setSpacing(6);
    book->setContentsMargins(11, 11, 11, 11);
    tableViewGroupContacts = new QTableView(groupBoxAddressBook);
    tableViewGroupContacts->setObjectName(QStringLiteral("tableViewGroupContacts"));
    tableViewGroupContacts->setMinimumWidth(200);
    tableViewGroupContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewGroupContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The address book is only for picking contacts, so its cells cannot be edited.
    tableViewGroupContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewGroupContacts->setContextMenuPolicy(Qt::NoContextMenu);
    set_up_view_keys(tableViewGroupContacts);
    // "<< Добавить" takes the selected contact.
    select_current_row_on_keyboard_focus(tableViewGroupContacts);
    book->addWidget(tableViewGroupContacts);
    layout->addWidget(groupBoxAddressBook);
    keep_wheel_from_values(box);

    // The list models are created last because they attach to tableViewGroupContacts, which must
    // already exist.
    create_list_models();
}

void _CurrentReceivGroups::create_list_models()
{
    // The editor is their Qt parent: they live exactly as long as the editor, whatever goes first
    // of the editor and the window that parents the messages.
    address_book_ = QSharedPointer<_GroupContactsModel>::create(message_parent(), this);
    address_book_->setup_table_view(tableViewGroupContacts);
    create_member_list();
    // The buttons are connected only after create_member_list, so a click never reaches a member
    // list that has not been created.
    connect(btnAddContact, SIGNAL(clicked(bool)), this, SLOT(on_btnAddContact_clicked()));
    connect(btnDelContact, SIGNAL(clicked(bool)), this, SLOT(on_btnDelContact_clicked()));
}

void _CurrentReceivGroups::set_model(_ReceivGroupsModel* model)
{
    ModelEditor::set_model(model);
    // contacts_model_ may still be null here if set_group_contacts_model has not run yet. That
    // call hands the pair over again.
    member_list_->set_models(model, contacts_model_, 0);
}

void _CurrentReceivGroups::set_group_contacts_model(_ContactsModel* contacts)
{
    // The destroyed link moves from the old contacts model to the new one before contacts_model_
    // is replaced.
    move_signal_links(this, contacts_model_, contacts, {{SIGNAL(destroyed()), SLOT(destroy_model_group_contacts())}});
    contacts_model_ = contacts;
    address_book_->set_contact_model(contacts);
    member_list_->set_models(model(), contacts, 0);
}

void _CurrentReceivGroups::destroy_model_receiv_groups()
{
    forget_model();
}

void _CurrentReceivGroups::destroy_model_group_contacts()
{
    // Also keeps member_list_ from being handed a model that no longer exists.
    contacts_model_ = nullptr;
}

void _CurrentReceivGroups::clear_current_row()
{
    clear_member_form();
}

void _CurrentReceivGroups::show_row(int index)
{
    // When take_row refuses the index, the box and the buttons are left unchanged.
    if (!take_row(index))
        return;
    if (box())
        box()->show();
    update_buttons();
}

void _CurrentReceivGroups::update_buttons()
{
    // row_index is the row that take_row has just accepted.
    member_list_->select_group(row_index);
    // The same group selected again (after the list was emptied, or after the group was removed
    // and the next one took its number) is not refilled by select_group.
    member_list_->refresh_entries();
    // The add and remove buttons follow the member count, so a full group cannot take one more
    // contact.
    enable_buttons_by_count();
}

void _CurrentReceivGroups::apply_changed_column(const ReceivGroupRow& source, int column)
{
    // Only column 0 holds members. Changes made while no group is shown are ignored.
    if (column != 0 || !showing_row())
        return;
    current_row()->copy_column(source, 0);
    member_list_->refresh_entries();
    enable_buttons_by_count();
}

void _CurrentReceivGroups::on_btnAddContact_clicked()
{
    if (!showing_row())
        return;
    // picked is the row in the address book view. It is used only to read that row's header.
    const int picked = selected_row(tableViewGroupContacts);
    if (picked == -1) {
        show_warning(message_parent(), QStringLiteral("Добавление контакта"),
                     QStringLiteral("Не выбран ни один контакт"));
        return;
    }
    // The address book's vertical header is the contact's own row, counted from 1.
    bool ok = false;
    // For example, a header of 5 adds contact row 4. A header that is not a number adds nothing.
    const int number = address_book_->headerData(picked, Qt::Vertical, Qt::DisplayRole).toInt(&ok);
    if (ok)
        member_list_->add_member(number - 1);
}

void _CurrentReceivGroups::on_btnDelContact_clicked()
{
    if (!showing_row())
        return;
    const int picked = selected_row(listViewGroupMembers);
    if (picked == -1) {
        show_information(message_parent(), QStringLiteral("Удаление контакта"),
                         QStringLiteral("Не выбран ни один контакт"));
        return;
    }
    // picked is the member's position in the group's list, not its contact row.
    member_list_->remove_member(picked);
}

void _ReceivGroupsModel::bind_editor_form(QSharedPointer<_CurrentReceivGroups>& editor)
{
    if (!editor)
        return;
    // Binding also clears the form, so no group is shown until one is selected.
    editor->set_model(this);
    editor->clear_current_row();
}
