/*
 * The analog channel page, built on the generic ListPageOf over the analog channel model and the
 * current-channel editor. The constructor passes the page's texts, the slots its buttons, menu,
 * selection and model signals are to reach, and a name, then builds the editor box, table view and
 * button row on the page and lays them out with the shared channel layout. The editor and the
 * model are made last, after every widget they use exists. Each slot only forwards to one
 * ListPageOf operation, so the page's behaviour lives there.
 */
#include "ui/analog_channels_parametr.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/channel_page_layout.h"

namespace {

// 200 is the channel limit this page hands to the list page, with the message shown on reaching
// it; nullptr leaves a text position unused.
const ListPageTexts analog_channels_texts = {
    200, "Достигнуто максимальное количество каналов",
    "Добавить ряд", "Создать копию ряда", "Удалить выбранный ряд", nullptr, "Очистить список",
};

}  // namespace

_AnalogChannelsParametr::_AnalogChannelsParametr(MyUi_MainWindow* ui, QWidget* page)
    : ListPageOf(ui, analog_channels_texts,
                 {SLOT(Action_Add_AnalogChanel()), SLOT(Action_Create_Copy_AnalogChanel()),
                  SLOT(Action_Del_AnalogChanel()), SLOT(Action_Del_All_AnalogChanel()), nullptr,
                  SLOT(SelectionChangedAnalogChanel()), SLOT(ShowMenuAnalogChanel(QPoint)),
                  SLOT(channel_count_change(QModelIndex, int, int))},
                 "AnalogChanel")
{
    // The grid is kept in page_grid and owned by the page it is set on.
    page_grid = new QGridLayout(page);
    // Made one by one: the order of creation is the focus order, and argument order is unspecified.
    QGroupBox* editor_box = make_editor_box(page);
    QAbstractItemView* view = make_view(page);
    QHBoxLayout* button_row = make_button_row(page);
    lay_out_channel_page(page_grid, button_row, view, editor_box);
    make_editor();
    // The model comes after the view and editor, so both exist when create_model runs.
    create_model();
}

void _AnalogChannelsParametr::create_model() { make_model(); }

void _AnalogChannelsParametr::Action_Add_AnalogChanel() { add_row(); }
void _AnalogChannelsParametr::Action_Create_Copy_AnalogChanel() { copy_row(); }
void _AnalogChannelsParametr::Action_Del_AnalogChanel() { delete_row(); }
void _AnalogChannelsParametr::Action_Del_All_AnalogChanel() { delete_all_rows(); }
void _AnalogChannelsParametr::SelectionChangedAnalogChanel() { follow_selection(); }
// The changed range is ignored: any insertion or removal only refreshes the buttons; the signature
// matches the model's rowsInserted and rowsRemoved signals.
void _AnalogChannelsParametr::channel_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _AnalogChannelsParametr::ShowMenuAnalogChanel(const QPoint& pos) { show_menu(pos); }
