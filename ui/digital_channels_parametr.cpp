/*
 * Builds the digital channel page inside a page that already exists. ListPageOf gets the texts and
 * the slot table; the editor box, the table and the button row are made here and handed to
 * lay_out_channel_page. The editor and the model come last. Each slot forwards to a base-class
 * handler.
 */
#include "ui/digital_channels_parametr.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/channel_page_layout.h"

namespace {

// The 200 is the row limit whose message follows; the remaining strings are the button captions.
const ListPageTexts digital_channels_texts = {
    200, "Достигнуто максимальное количество каналов",
    "Добавить ряд", "Создать копию ряда", "Удалить выбранный ряд", nullptr, "Очистить список",
};

}  // namespace

_DigitalChannelsParametr::_DigitalChannelsParametr(MyUi_MainWindow* ui, QWidget* page)
    : ListPageOf(ui, digital_channels_texts,
                 {SLOT(Action_Add_DigitalChanel()), SLOT(Action_Create_Copy_DigitalChanel()),
                  SLOT(Action_Del_DigitalChanel()), SLOT(Action_Del_All_DigitalChanel()), nullptr,
                  SLOT(SelectionChangedDigitChanel()), SLOT(ShowMenuDigitalChanel(QPoint)),
                  SLOT(channel_count_change(QModelIndex, int, int))},
                 "DigitalChanel")
{
    // The grid is set on the page it was given, so the page must not have a layout already.
    page_grid = new QGridLayout(page);
    // Made one by one: the order of creation is the focus order, and argument order is unspecified.
    QGroupBox* editor_box = make_editor_box(page);
    QAbstractItemView* view = make_view(page);
    QHBoxLayout* button_row = make_button_row(page);
    lay_out_channel_page(page_grid, button_row, view, editor_box);
    // Channel texts are shown in full rather than cut with an ellipsis.
    table_view->setTextElideMode(Qt::ElideNone);
    make_editor();
    create_model();
}

void _DigitalChannelsParametr::create_model() { make_model(); }

void _DigitalChannelsParametr::Action_Add_DigitalChanel() { add_row(); }
void _DigitalChannelsParametr::Action_Create_Copy_DigitalChanel() { copy_row(); }
void _DigitalChannelsParametr::Action_Del_DigitalChanel() { delete_row(); }
void _DigitalChannelsParametr::Action_Del_All_DigitalChanel() { delete_all_rows(); }
void _DigitalChannelsParametr::SelectionChangedDigitChanel() { follow_selection(); }
// Any rows inserted or removed only re-check the buttons; the row range passed in is ignored.
void _DigitalChannelsParametr::channel_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _DigitalChannelsParametr::ShowMenuDigitalChanel(const QPoint& pos) { show_menu(pos); }
