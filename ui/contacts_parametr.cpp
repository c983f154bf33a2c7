/*
 * Builds the contact list page. TabListPageOf gets the texts and a table of slot signatures. The
 * buttons, the table and the editor box are placed in the tab's grid, then the editor and the
 * model are made. Each slot here only forwards to the base class's row, selection, menu or button
 * handler.
 */
#include "ui/contacts_parametr.h"

namespace {

// The 100 is the page's row limit; the message shown at that limit comes next, then the button
// captions.
const ListPageTexts contacts_texts = {
    100, "Достигнуто максимальное количество контактов",
    "Добавить ряд", "Создать копию ряда", "Удалить выбранный ряд", nullptr, "Очистить список",
};

}  // namespace

// These SLOT strings must match the slots declared in the header exactly, or Qt fails to connect
// them at run time.
_ContactsParametr::_ContactsParametr(MyUi_MainWindow* ui, QTabWidget* tab_widget)
    : TabListPageOf(ui, contacts_texts,
                    {SLOT(Action_Add_Contact()), SLOT(Action_Create_Copy_Contact()), SLOT(Action_Del_Contact()),
                     SLOT(Action_Del_All_Contact()), nullptr, SLOT(SelectionChangedContact()),
                     SLOT(ShowMenuContacts(QPoint)), SLOT(contact_count_change(QModelIndex, int, int))},
                    "Contacts")
{
    open_tab_page(600, 235);

    page_grid->addLayout(make_button_row(scroll_widget), 0, 0, 1, 1);
    make_view(scroll_widget)->setMinimumWidth(300);
    // The table spans grid rows 1–2 of column 0. The editor box sits in row 1 of column 1, and the
    // expanding spacer in row 2 below it keeps the box at the top.
    page_grid->addWidget(table_view, 1, 0, 2, 1);
    make_editor_box(scroll_widget);
    editor_box->setMinimumWidth(250);
    editor_box->setMaximumWidth(250);
    editor_box->setMaximumHeight(230);
    page_grid->addWidget(editor_box, 1, 1, 1, 1);
    editor_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page_grid->addItem(editor_spacer, 2, 1, 1, 1);

    close_tab_page(tab_widget, QStringLiteral("Контакты"));

    make_editor();
    create_model();
}

void _ContactsParametr::create_model() { make_model(); }

void _ContactsParametr::Action_Add_Contact() { add_row(); }
void _ContactsParametr::Action_Create_Copy_Contact() { copy_row(); }
void _ContactsParametr::Action_Del_Contact() { delete_row(); }
void _ContactsParametr::Action_Del_All_Contact() { delete_all_rows(); }
void _ContactsParametr::SelectionChangedContact() { follow_selection(); }
// The range arguments go unused: any change in row count just re-checks the buttons.
void _ContactsParametr::contact_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _ContactsParametr::ShowMenuContacts(const QPoint& pos) { show_menu(pos); }
