#pragma once
// Detail editor of the text message table: the selected message in one line edit, stored by
// "Применить" as typed.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/detail_editor.h"
#include "models/text_messages_model.h"

class _CurrentTextMessage : public ModelEditor<_TextMessagesModel> {
    Q_OBJECT
public:
    _CurrentTextMessage(QWidget* message_parent, QGroupBox* box);

    QLabel* labelMessage;
    QLineEdit* lineEditMessage;
    QPushButton* btnSetMessage;

public slots:
    void destroy_model_text_message();
    void on_btnSetMessage_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Текстовое сообщение № "); }
    void set_buttons_enabled(bool on) override { btnSetMessage->setEnabled(on); }
};
