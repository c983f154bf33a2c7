/*
 * Builds the Tier III contact page and adds it as a tab. Texts and slot signatures go to
 * TabListPageOf. The table, the editor box and a spacer are placed in the page grid, then the
 * editor and the model are made. Every slot simply forwards to the base class's shared row,
 * selection, menu and button logic.
 */
#include "ui/ex_contacts_parametr.h"

namespace {

// The 100-row limit and its message, then the button captions.
const ListPageTexts ex_contacts_texts = {
    100, "Достигнуто максимальное количество контактов",
    "Добавить ряд", "Создать копию ряда", "Удалить выбранный ряд", nullptr, "Очистить список",
};

}  // namespace

_ExContactsParametr::_ExContactsParametr(MyUi_MainWindow* ui, QTabWidget* tab_widget)
    : TabListPageOf(ui, ex_contacts_texts,
                    {SLOT(Action_Add_Ext_Contact()), SLOT(Action_Create_Copy_Ext_Contact()),
                     SLOT(Action_Del_Ext_Contact()), SLOT(Action_Del_All_Ext_Contact()), nullptr,
                     SLOT(SelectionChangedExtContact()), SLOT(ShowMenuExtContacts(QPoint)),
                     SLOT(extendet_contact_count_change(QModelIndex, int, int))},
                    "ExtContacts")
{
    open_tab_page(550, 300);

    page_grid->addLayout(make_button_row(scroll_widget), 0, 0, 1, 1);
    // Unlike the plain contact page, the table grows both ways, and it keeps at least 300 px of
    // width.
    make_view(scroll_widget)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table_view->setMinimumWidth(300);
    // The table spans rows 1–3 of column 0. The editor box spans rows 1–2 of column 1, 200 to 250
    // px wide and at most 230 px high, and the spacer in row 3 takes the spare height.
    page_grid->addWidget(table_view, 1, 0, 3, 1);
    make_editor_box(scroll_widget);
    editor_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    editor_box->setMinimumWidth(200);
    editor_box->setMaximumWidth(250);
    editor_box->setMaximumHeight(230);
    page_grid->addWidget(editor_box, 1, 1, 2, 1);
    editor_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page_grid->addItem(editor_spacer, 3, 1, 1, 1);

    close_tab_page(tab_widget, QStringLiteral("Контакты Tier3"));

    make_editor();
    create_model();
}

void _ExContactsParametr::create_model() { make_model(); }

void _ExContactsParametr::Action_Add_Ext_Contact() { add_row(); }
void _ExContactsParametr::Action_Create_Copy_Ext_Contact() { copy_row(); }
void _ExContactsParametr::Action_Del_Ext_Contact() { delete_row(); }
void _ExContactsParametr::Action_Del_All_Ext_Contact() { delete_all_rows(); }
void _ExContactsParametr::SelectionChangedExtContact() { follow_selection(); }
// Row insert or remove signals only refresh the buttons.
void _ExContactsParametr::extendet_contact_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _ExContactsParametr::ShowMenuExtContacts(const QPoint& pos) { show_menu(pos); }
