#include "ui/fast_action_parametr.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

const ListPageTexts page_texts = {
    16, "Достигнуто максимальное количество действий",
    "Добавить действие", "Создать копию действия", "Удалить выбранное действие", nullptr,
    "Очистить список действий",
};

}  // namespace

_FastActionParametr::_FastActionParametr(MyUi_MainWindow* ui, QWidget* page)
    : ListPageOf(ui, page_texts,
                 {SLOT(Action_Add_FastClick()), SLOT(Action_Create_Copy_FastClick()), SLOT(Action_Del_FastClick()),
                  SLOT(Action_Del_All_FastClick()), nullptr, SLOT(SelectionChangedFastClick()),
                  SLOT(ShowMenuFastClick(QPoint)), SLOT(fast_click_action_count_change(QModelIndex, int, int))},
                 "FastClick")
{
    page_grid = new QGridLayout(page);
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(0, 0, 0, 0);
    make_editor_box(page);
    editor_box->setMinimumWidth(0);
    editor_box->setMaximumWidth(300);
    page_grid->addWidget(editor_box, 1, 1, 1, 1);
    page_grid->addLayout(make_button_row(page), 0, 0, 1, 1);
    editor_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page_grid->addItem(editor_spacer, 2, 1, 1, 1);
    page_grid->addWidget(make_view(page), 1, 0, 2, 1);

    make_editor();
    create_model();
}

void _FastActionParametr::create_model() { make_model(); }

void _FastActionParametr::Action_Add_FastClick() { add_row(); }
void _FastActionParametr::Action_Create_Copy_FastClick() { copy_row(); }
void _FastActionParametr::Action_Del_FastClick() { delete_row(); }
void _FastActionParametr::Action_Del_All_FastClick() { delete_all_rows(); }
void _FastActionParametr::SelectionChangedFastClick() { follow_selection(); }
void _FastActionParametr::fast_click_action_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _FastActionParametr::ShowMenuFastClick(const QPoint& pos) { show_menu(pos); }
