#include "editors/current_receiv_groups.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "widgets/messages/message_box.h"

_CurrentReceivGroups::_CurrentReceivGroups(QWidget* message_parent, QGroupBox* box)
    // One column, bound to no widget: the member list shows it.
    : ModelEditor(message_parent, box, 1, Kind::list, SLOT(destroy_model_receiv_groups()))
{
    auto* layout = new QHBoxLayout(box);
    layout->setObjectName(QStringLiteral("horizontalLayoutReceivGroups"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    listViewGroupMembers = new QListView(box);
    listViewGroupMembers->setObjectName(QStringLiteral("listViewGroupMembers"));
    listViewGroupMembers->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    listViewGroupMembers->setMaximumWidth(200);
    listViewGroupMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    listViewGroupMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(listViewGroupMembers);

    auto* buttons = new QVBoxLayout();
    buttons->setObjectName(QStringLiteral("verticalLayoutReceivGroupsButtons"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    for (QPushButton** button : {&btnAddContact, &btnDelContact}) {
        *button = new QPushButton(box);
        (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        (*button)->setEnabled(false);
        buttons->addWidget(*button);
    }
    btnAddContact->setObjectName(QStringLiteral("btnAddContact"));
    btnAddContact->setText(QStringLiteral("<< Добавить"));
    btnDelContact->setObjectName(QStringLiteral("btnDelContact"));
    btnDelContact->setText(QStringLiteral(">> Удалить"));
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(buttons);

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
    tableViewGroupContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewGroupContacts->setContextMenuPolicy(Qt::NoContextMenu);
    book->addWidget(tableViewGroupContacts);
    layout->addWidget(groupBoxAddressBook);

    create_list_models();
}

void _CurrentReceivGroups::create_list_models()
{
    // The editor is their Qt parent: they live exactly as long as the editor, whatever goes first
    // of the editor and the window that parents the messages.
    address_book_ = QSharedPointer<_GroupContactsModel>::create(message_parent(), this);
    member_list_ = QSharedPointer<_ListReceivGroupsModel>::create(message_parent(), this);
    address_book_->setup_table_view(tableViewGroupContacts);
    member_list_->setup_table_view(listViewGroupMembers);
    connect(btnAddContact, SIGNAL(clicked(bool)), this, SLOT(on_btnAddContact_clicked()));
    connect(btnDelContact, SIGNAL(clicked(bool)), this, SLOT(on_btnDelContact_clicked()));
}

void _CurrentReceivGroups::set_model(_ReceivGroupsModel* model)
{
    ModelEditor::set_model(model);
    member_list_->set_models(model, contacts_model_, 0);
}

void _CurrentReceivGroups::set_group_contacts_model(_ContactsModel* contacts)
{
    if (contacts_model_)
        disconnect(contacts_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_group_contacts()));
    contacts_model_ = contacts;
    if (contacts_model_)
        connect(contacts_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_group_contacts()));
    address_book_->set_contact_model(contacts);
    member_list_->set_models(model(), contacts, 0);
}

void _CurrentReceivGroups::destroy_model_receiv_groups()
{
    forget_model();
}

void _CurrentReceivGroups::destroy_model_group_contacts()
{
    contacts_model_ = nullptr;
}

void _CurrentReceivGroups::clear_current_row()
{
    drop_row_copy();
    if (box())
        box()->hide();
    member_list_->reset_entries();
}

void _CurrentReceivGroups::show_row(int index)
{
    if (!model())
        return;
    row_index = index;
    if (index == -1) {
        clear_current_row();
        return;
    }
    copy_model_row(index);
    if (box())
        box()->show();
    update_buttons();
}

void _CurrentReceivGroups::enable_buttons_by_count()
{
    const int lines = member_list_->rowCount();
    btnAddContact->setEnabled(lines < _ReceivGroupsModel::max_members);
    btnDelContact->setEnabled(lines >= 1);
}

void _CurrentReceivGroups::update_buttons()
{
    member_list_->select_group(row_index);
    // The same group selected again (after the list was emptied, or after the group was removed
    // and the next one took its number) is not refilled by select_group.
    member_list_->refresh_entries();
    enable_buttons_by_count();
}

void _CurrentReceivGroups::apply_changed_column(const ReceivGroupRow& source, int column)
{
    if (column != 0 || !model() || row_index == -1 || !current_row())
        return;
    current_row()->copy_column(source, 0);
    member_list_->refresh_entries();
    enable_buttons_by_count();
}

void _CurrentReceivGroups::on_btnAddContact_clicked()
{
    if (!model() || row_index == -1 || !current_row())
        return;
    const QModelIndexList picked = tableViewGroupContacts->selectionModel()
                                       ? tableViewGroupContacts->selectionModel()->selectedRows()
                                       : QModelIndexList();
    if (picked.isEmpty()) {
        show_warning(message_parent(), QStringLiteral("Добавление контакта"),
                     QStringLiteral("Не выбран ни один контакт"));
        return;
    }
    // The address book's vertical header is the contact's own row, counted from 1.
    bool ok = false;
    const int number = address_book_->headerData(picked.first().row(), Qt::Vertical, Qt::DisplayRole).toInt(&ok);
    if (ok)
        member_list_->add_member(number - 1);
}

void _CurrentReceivGroups::on_btnDelContact_clicked()
{
    if (!model() || row_index == -1 || !current_row())
        return;
    const QModelIndexList picked = listViewGroupMembers->selectionModel()
                                       ? listViewGroupMembers->selectionModel()->selectedRows()
                                       : QModelIndexList();
    if (picked.isEmpty()) {
        show_information(message_parent(), QStringLiteral("Удаление контакта"),
                         QStringLiteral("Не выбран ни один контакт"));
        return;
    }
    member_list_->remove_member(picked.first().row());
}

void _ReceivGroupsModel::bind_editor_form(QSharedPointer<_CurrentReceivGroups>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->clear_current_row();
}
