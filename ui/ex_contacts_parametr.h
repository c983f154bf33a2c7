#pragma once
// The extended contact page: the second tab of the "Контакты" section, a table of up to 100
// Tier III subscribers beside their editor.

#include "editors/current_extendet_contact.h"
#include "models/extendet_contacts_model.h"
#include "ui/tab_list_page.h"

class _ExContactsParametr : public TabListPageOf<_ExtendetContactsModel, _CurrentExtendetContact> {
    Q_OBJECT
public:
    // Builds its own page and adds it to the tab widget as "Контакты Tier3".
    _ExContactsParametr(MyUi_MainWindow* ui, QTabWidget* tab_widget);

    void create_model();

public slots:
    void Action_Add_Ext_Contact();
    void Action_Create_Copy_Ext_Contact();
    void Action_Del_Ext_Contact();
    void Action_Del_All_Ext_Contact();
    void SelectionChangedExtContact();
    void extendet_contact_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuExtContacts(const QPoint& pos);
};
