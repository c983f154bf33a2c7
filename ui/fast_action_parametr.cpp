/*
 * Builds the one-touch action page. ListPageOf gets the 16-row limit, the captions and the slot
 * table; lay_out_editor_beside_view places everything and returns the spacer under the editor. The
 * editor is made before the model, and every slot forwards to a base-class handler.
 */
#include "ui/fast_action_parametr.h"

namespace {

// The 16 is the row limit; its message and the action-specific button captions follow.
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
    // The returned spacer is kept in the public field for code outside the class.
    editor_spacer = lay_out_editor_beside_view(page, 0);

    make_editor();
    create_model();
}

void _FastActionParametr::create_model() { make_model(); }

void _FastActionParametr::Action_Add_FastClick() { add_row(); }
void _FastActionParametr::Action_Create_Copy_FastClick() { copy_row(); }
void _FastActionParametr::Action_Del_FastClick() { delete_row(); }
void _FastActionParametr::Action_Del_All_FastClick() { delete_all_rows(); }
void _FastActionParametr::SelectionChangedFastClick() { follow_selection(); }
// The row range is unused; a change in count just re-checks the buttons.
void _FastActionParametr::fast_click_action_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _FastActionParametr::ShowMenuFastClick(const QPoint& pos) { show_menu(pos); }
