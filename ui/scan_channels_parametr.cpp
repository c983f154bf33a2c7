/*
 * Builds the scan-group page on the member-page base. The group table and a boxed scroll area go
 * into the base's list row, and the scroll area holds the member editor's box. After that the
 * editor and the model are created. The texts allow up to 64 groups and give all five list
 * operations, including copy and delete-empty. Each slot forwards to the base operation of the
 * same meaning.
 */
#include "ui/scan_channels_parametr.h"

#include <QGridLayout>
#include <QPushButton>

#include "ui/page_containers.h"

namespace {

const ListPageTexts scan_groups_texts = {
    64, "Достигнуто максимальное количество групп сканирования",
    "Добавить группу", "Создать копию группы", "Удалить выбранную группу", "Удалить пустые группы",
    "Очистить список",
};

}  // namespace

_ScanChannelsParametr::_ScanChannelsParametr(MyUi_MainWindow* ui, QWidget* page, const QFont& font)
    : MemberPageOf(ui, scan_groups_texts,
                   {SLOT(Action_Add_Group_Chanels()), SLOT(Action_Create_Copy_Group_Chanels()),
                    SLOT(Action_Del_Group_Chanels()), SLOT(Action_Del_All_Group_Chanels()),
                    SLOT(Action_Del_Empty_Group_Chanels()), SLOT(SelectionChangedGroupChanel()),
                    SLOT(ShowMenuScanGroups(QPoint)), SLOT(group_channel_count_change(QModelIndex, int, int))},
                   "ScanGroups")
{
    // The table and scroll area built below go between open_member_page and close_member_page, in
    // that order.
    open_member_page(page);
    delete_empty_button->setMinimumWidth(130);
    delete_all_button->setMinimumWidth(120);

    // The group table stays between 300 and 330 pixels wide, which leaves the rest of the row to
    // the member editor.
    make_view(page)->setMinimumWidth(300);
    table_view->setMaximumWidth(330);
    list_row->addWidget(table_view);
    // This area keeps a box frame of line width 0, unlike the frameless helper.
    scroll_area = new QScrollArea(page);
    scroll_area->setFrameShape(QFrame::Box);
    scroll_area->setLineWidth(0);
    scroll_area->setWidgetResizable(true);
    // The scroll area resizes the widget, so 765 by 635 counts only until the first layout.
    scroll_widget = ::scroll_widget(765, 635);
    scroll_layout = new QHBoxLayout(scroll_widget);
    scroll_layout->setSpacing(6);
    scroll_layout->setContentsMargins(11, 11, 11, 11);
    make_editor_box(scroll_widget);
    editor_box->setTitle(QStringLiteral("Каналы в группе:"));
    editor_box->setMinimumSize(0, 200);
    editor_box->setFont(font);
    scroll_layout->addWidget(editor_box);
    close_member_page();

    // The editor is made before the model, which binds to it.
    make_editor();
    create_model();
    // The member editor shows the box while a group is shown.
    editor_box->hide();
}

void _ScanChannelsParametr::create_model() { make_model(); }

void _ScanChannelsParametr::Action_Add_Group_Chanels() { add_row(); }
// Copying a group adds a row, subject to the 64-group limit in the texts.
void _ScanChannelsParametr::Action_Create_Copy_Group_Chanels() { copy_row(); }
void _ScanChannelsParametr::Action_Del_Group_Chanels() { delete_row(); }
void _ScanChannelsParametr::Action_Del_All_Group_Chanels() { delete_all_rows(); }
void _ScanChannelsParametr::Action_Del_Empty_Group_Chanels() { delete_empty_rows(); }
void _ScanChannelsParametr::SelectionChangedGroupChanel() { follow_selection(); }
void _ScanChannelsParametr::group_channel_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _ScanChannelsParametr::ShowMenuScanGroups(const QPoint& pos) { show_menu(pos); }
