/*
 * Sends each message box either to the live MessageCapture that active_capture points to, which
 * records it, or to the static QMessageBox function of its kind, which shows it modally. A capture
 * registers itself when built; a RealMessageBoxes parks it for its own lifetime and restores it
 * when destroyed.
 */
#include "widgets/messages/message_box.h"

namespace {
// Null while no capture is alive or while a RealMessageBoxes holds it aside.
MessageCapture* active_capture = nullptr;
}

QMessageBox::StandardButton show_message(MessageKind kind, QWidget* parent, const QString& title,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton default_button)
{
    if (active_capture) {
        active_capture->messages.append({kind, title, text, parent});
        // A recorded box ignores `buttons`: a question returns the capture's answer, and any other
        // kind returns its default button, or Ok for the NoButton default that show_warning
        // passes.
        if (kind == MessageKind::Question)
            return active_capture->answer;
        return default_button != QMessageBox::NoButton ? default_button : QMessageBox::Ok;
    }
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::information(parent, title, text, buttons, default_button);
    case MessageKind::Warning:
        return QMessageBox::warning(parent, title, text, buttons, default_button);
    case MessageKind::Critical:
        return QMessageBox::critical(parent, title, text, buttons, default_button);
    case MessageKind::Question:
        return QMessageBox::question(parent, title, text, buttons, default_button);
    }
    return QMessageBox::NoButton;
}

void show_warning(QWidget* parent, const QString& title, const QString& text)
{
    show_message(MessageKind::Warning, parent, title, text);
}

void show_information(QWidget* parent, const QString& title, const QString& text)
{
    show_message(MessageKind::Information, parent, title, text);
}

MessageCapture::MessageCapture()
{
    active_capture = this;
}

MessageCapture::~MessageCapture()
{
    // Leaves the pointer alone when another capture has since taken over.
    if (active_capture == this)
        active_capture = nullptr;
}

QStringList MessageCapture::texts() const
{
    QStringList out;
    for (const ShownMessage& m : messages)
        out << m.text;
    return out;
}

QStringList MessageCapture::titles() const
{
    QStringList out;
    for (const ShownMessage& m : messages)
        out << m.title;
    return out;
}

RealMessageBoxes::RealMessageBoxes() : suspended(active_capture)
{
    active_capture = nullptr;
}

RealMessageBoxes::~RealMessageBoxes()
{
    active_capture = suspended;
}
