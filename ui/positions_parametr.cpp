/*
 * Builds the channel-position page on the shared list-page base: a button row above the table on
 * the left and the editor box on the right, then the editor and the model. The texts set the limit
 * to 99 rows and give the message shown when it is reached. The null text and slot entries leave
 * out the copy and delete-empty operations. Each slot only forwards to the base operation of the
 * same meaning.
 */
#include "ui/positions_parametr.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

const ListPageTexts positions_texts = {
    99, "Достигнуто максимальное количество каналов",
    "Добавить ряд", nullptr, "Удалить выбранный ряд", nullptr, "Очистить список",
};

}  // namespace

_PositionsParametr::_PositionsParametr(MyUi_MainWindow* ui, QWidget* page)
    : ListPageOf(ui, positions_texts,
                 {SLOT(Action_Add_Position()), nullptr, SLOT(Action_Del_Position()),
                  SLOT(Action_Del_All_Position()), nullptr, SLOT(SelectionChangedPositions()),
                  SLOT(ShowMenuPosition(QPoint)), SLOT(position_count_change(QModelIndex, int, int))},
                 "Position")
{
    page_grid = new QGridLayout(page);
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(11, 11, 11, 11);
    // Zero margins here, because the page grid already adds 11 on each side.
    make_button_row(page)->setContentsMargins(0, 0, 0, 0);
    page_grid->addLayout(button_row, 0, 0, 1, 1);
    // The table takes the spare width, with at least 480 pixels. The editor box stays between 250
    // and 320 pixels wide.
    make_view(page)->setMinimumSize(480, 0);
    table_view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    page_grid->addWidget(table_view, 1, 0, 1, 1);
    make_editor_box(page);
    editor_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    editor_box->setMinimumWidth(250);
    editor_box->setMaximumWidth(320);
    page_grid->addWidget(editor_box, 1, 1, 1, 1);

    make_editor();
    // This page has no create_model of its own.
    make_model();
}

void _PositionsParametr::Action_Add_Position() { add_row(); }
void _PositionsParametr::Action_Del_Position() { delete_row(); }
void _PositionsParametr::Action_Del_All_Position() { delete_all_rows(); }
void _PositionsParametr::SelectionChangedPositions() { follow_selection(); }
// Any insert or removal updates the buttons, whatever its range.
void _PositionsParametr::position_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _PositionsParametr::ShowMenuPosition(const QPoint& pos) { show_menu(pos); }
