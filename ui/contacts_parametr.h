#pragma once
// The contact list page: the first tab of the "Контакты" section, a table of up to 100 contacts
// beside the contact editor.

#include "editors/current_contact.h"
#include "models/contacts_model.h"
#include "ui/tab_list_page.h"

class _ContactsParametr : public TabListPageOf<_ContactsModel, _CurrentContact> {
    Q_OBJECT
public:
    // Builds its own page and adds it to the tab widget as "Контакты".
    _ContactsParametr(MyUi_MainWindow* ui, QTabWidget* tab_widget);

    void create_model();

public slots:
    void Action_Add_Contact();
    void Action_Create_Copy_Contact();
    void Action_Del_Contact();
    void Action_Del_All_Contact();
    void SelectionChangedContact();
    void contact_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuContacts(const QPoint& pos);
};
