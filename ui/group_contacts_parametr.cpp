/*
 * Builds the receive group page on the shared member-page template. The constructor hands
 * MemberPageOf the page's texts and its eight slots. It then lays out a fixed-width group list
 * next to a scrolling member editor box, all between open_member_page and close_member_page, and
 * only after that makes the editor and the model. Each slot only forwards to the template's
 * matching row operation.
 */
#include "ui/group_contacts_parametr.h"

#include <QGridLayout>

#include "ui/page_containers.h"

namespace {

// The 100-group limit and the message shown on reaching it, followed by the captions of the five
// list actions.
const ListPageTexts group_contacts_texts = {
    100, "Достигнуто максимальное количество групп контактов",
    "Добавить группу", "Создать копию группы", "Удалить выбранную группу", "Удалить пустые группы",
    "Очистить список",
};

}  // namespace

// The slots go to the template as SLOT() strings, so renaming one here or in the header breaks its
// connection only at run time.
_GroupContactsParametr::_GroupContactsParametr(MyUi_MainWindow* ui, QWidget* page)
    : MemberPageOf(ui, group_contacts_texts,
                   {SLOT(Action_Add_Group_Contacts()), SLOT(Action_Create_Copy_Group_Contacts()),
                    SLOT(Action_Del_Group_Contacts()), SLOT(Action_Del_All_Group_Contacts()),
                    SLOT(Action_Del_Empty_Group_Contacts()), SLOT(SelectionChangedGroupContacts()),
                    SLOT(ShowMenuGroupContacts(QPoint)), SLOT(receiv_groups_count_change(QModelIndex, int, int))},
                   "GroupContacts")
{
    // Everything built up to close_member_page goes into the page that this call opens; list_row
    // comes from it.
    open_member_page(page);

    groups_box = new QGroupBox(page);
    groups_box->setObjectName(QStringLiteral("groupBoxGroupContactsList"));
    groups_box->setTitle(QStringLiteral("Группы контактов"));
    groups_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The fixed 120 px keeps the group list from widening when the page grows, so the extra room
    // goes to the editor.
    groups_box->setFixedWidth(120);
    groups_layout = new QHBoxLayout(groups_box);
    groups_layout->setSpacing(6);
    groups_layout->setContentsMargins(11, 11, 11, 11);
    groups_layout->setSizeConstraint(QLayout::SetMinimumSize);
    groups_layout->addWidget(make_view(groups_box));
    list_row->addWidget(groups_box);

    scroll_area = frameless_scroll_area(page);
    scroll_widget = ::scroll_widget(87, 87);
    scroll_layout = new QHBoxLayout(scroll_widget);
    scroll_layout->setSpacing(6);
    scroll_layout->setContentsMargins(11, 11, 11, 11);
    editor_scroll_area = frameless_scroll_area(scroll_widget);
    editor_scroll_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor_scroll_widget = ::scroll_widget(568, 218);
    editor_grid = new QGridLayout(editor_scroll_widget);
    editor_grid->setSpacing(6);
    editor_grid->setContentsMargins(11, 11, 11, 11);
    // make_editor_box creates editor_box, so the lines below that use editor_box must come after
    // it.
    make_editor_box(editor_scroll_widget);
    editor_box->setTitle(QStringLiteral("Контакты в группе"));
    editor_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    editor_box->setMinimumSize(550, 200);
    editor_box->setFlat(false);
    editor_box->setCheckable(false);
    editor_grid->addWidget(editor_box, 0, 0, 1, 1);
    editor_scroll_area->setWidget(editor_scroll_widget);
    scroll_layout->addWidget(editor_scroll_area);
    close_member_page();

    make_editor();
    create_model();
    // The member editor shows the box while a group is shown.
    editor_box->hide();
}

void _GroupContactsParametr::create_model() { make_model(true); }

void _GroupContactsParametr::Action_Add_Group_Contacts() { add_row(); }
void _GroupContactsParametr::Action_Create_Copy_Group_Contacts() { copy_row(); }
void _GroupContactsParametr::Action_Del_Group_Contacts() { delete_row(); }
void _GroupContactsParametr::Action_Del_All_Group_Contacts() { delete_all_rows(); }
void _GroupContactsParametr::Action_Del_Empty_Group_Contacts() { delete_empty_rows(); }
void _GroupContactsParametr::SelectionChangedGroupContacts() { follow_selection(); }
// The inserted or removed range is ignored: any change in the row count just refreshes the
// buttons.
void _GroupContactsParametr::receiv_groups_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _GroupContactsParametr::ShowMenuGroupContacts(const QPoint& pos) { show_menu(pos); }
