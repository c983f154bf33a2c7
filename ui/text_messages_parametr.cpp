/*
 * Builds the text message page on ListPageOf. The limit, button tips and warning come from
 * page_texts, and the slot names are handed over as SLOT strings. Every slot here only forwards to
 * a row operation or button update of the base class.
 */
#include "ui/text_messages_parametr.h"

namespace {

const ListPageTexts page_texts = {
    16, "Достигнуто максимальное количество сообщений",
    "Добавить сообщения", "Создать копию сообщения", "Удалить выбранное сообщение", nullptr,
    "Очистить список сообщений",
};

}  // namespace

_TextMessagesParametr::_TextMessagesParametr(MyUi_MainWindow* ui, QWidget* page)
    : ListPageOf(ui, page_texts,
                 {SLOT(Action_Add_Message()), SLOT(Action_Create_Copy_Message()), SLOT(Action_Del_Message()),
                  SLOT(Action_Del_All_Message()), nullptr, SLOT(SelectionChangedMessage()),
                  SLOT(ShowMenuMessages(QPoint)), SLOT(text_message_count_change(QModelIndex, int, int))},
                 "Messages")
{
    editor_spacer = lay_out_editor_beside_view(page, 200);

    // make_editor runs before create_model, so the editor already exists when the model is made.
    make_editor();
    create_model();
}

void _TextMessagesParametr::create_model() { make_model(); }

void _TextMessagesParametr::Action_Add_Message() { add_row(); }
void _TextMessagesParametr::Action_Create_Copy_Message() { copy_row(); }
void _TextMessagesParametr::Action_Del_Message() { delete_row(); }
void _TextMessagesParametr::Action_Del_All_Message() { delete_all_rows(); }
void _TextMessagesParametr::SelectionChangedMessage() { follow_selection(); }
// The arguments are unused: any change in the row count only refreshes the buttons.
void _TextMessagesParametr::text_message_count_change(const QModelIndex&, int, int) { update_buttons(); }
void _TextMessagesParametr::ShowMenuMessages(const QPoint& pos) { show_menu(pos); }
