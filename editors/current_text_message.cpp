/*
 * Builds the text-message detail box and binds it to the text messages model. The line edit is
 * capped at the model's text length, and it and the apply button start disabled. Binding maps
 * entry 0 to the line edit and clears the shown row. The button then commits the edited text
 * through apply_current_row.
 */
#include "editors/current_text_message.h"

#include <QVBoxLayout>

#include "widgets/wheel_guard.h"

_CurrentTextMessage::_CurrentTextMessage(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, 1, Kind::list, SLOT(destroy_model_text_message()))
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutMessage"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    labelMessage = add_form_label(layout, "labelMessage", QStringLiteral("Сообщение:"));
    lineEditMessage = add_form_widget<QLineEdit>(layout, "lineEditMessage");
    lineEditMessage->setMaxLength(_TextMessagesModel::max_text_length);
    lineEditMessage->setEnabled(false);
    btnSetMessage = add_apply_row(layout, "btnSetMessage");
    btnSetMessage->setEnabled(false);
    layout->addStretch();
    keep_wheel_from_values(box);

    // The entry holds only the line edit: its text is shown and read as it stands, unchecked.
    set_entries_by_widget_kind(true);
    connect(btnSetMessage, SIGNAL(clicked()), this, SLOT(on_btnSetMessage_clicked()));
}

void _CurrentTextMessage::destroy_model_text_message()
{
    forget_model();
}

void _CurrentTextMessage::on_btnSetMessage_clicked()
{
    apply_current_row();
}

void _TextMessagesModel::bind_editor_form(QSharedPointer<_CurrentTextMessage>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->bindings[0].widget = editor->lineEditMessage;
    editor->lineEditMessage->setMaxLength(max_text_length);
    // Clears instead of selecting row 0, so the box stays empty until a message is chosen.
    editor->clear_current_row();
}
