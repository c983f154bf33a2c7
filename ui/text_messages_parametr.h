/*
 * Declares the slots that the constructor passes to ListPageOf by name as SLOT strings. Renaming a
 * slot here means changing that string list too, or the connection is lost without a compile
 * error.
 */
#pragma once
// The text message page: up to 16 prepared texts beside the message editor.

#include <QSpacerItem>

#include "editors/current_text_message.h"
#include "models/text_messages_model.h"
#include "ui/list_page.h"

class _TextMessagesParametr : public ListPageOf<_TextMessagesModel, _CurrentTextMessage> {
    Q_OBJECT
public:
    _TextMessagesParametr(MyUi_MainWindow* ui, QWidget* page);

    // The constructor calls this once; it only calls make_model.
    void create_model();

    QSpacerItem* editor_spacer = nullptr;

public slots:
    void Action_Add_Message();
    void Action_Create_Copy_Message();
    void Action_Del_Message();
    void Action_Del_All_Message();
    void SelectionChangedMessage();
    void text_message_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuMessages(const QPoint& pos);
};
