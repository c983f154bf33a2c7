#pragma once
// Every message box of the program goes through here, so that tests can record what would be
// shown instead of blocking on a modal box.

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

enum class MessageKind { Information, Warning, Critical, Question };

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    QWidget* parent;
};

// Shows a modal box (or records it while a MessageCapture exists) and returns the button pressed.
QMessageBox::StandardButton show_message(MessageKind kind, QWidget* parent, const QString& title,
                                         const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton default_button = QMessageBox::NoButton);

void show_warning(QWidget* parent, const QString& title, const QString& text);
void show_information(QWidget* parent, const QString& title, const QString& text);

// While alive, boxes are recorded here instead of shown; questions get `answer`.
// GUI thread only; captures do not nest.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QList<ShownMessage> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    // Texts of the recorded boxes, in order (handy for QCOMPARE).
    QStringList texts() const;
    QStringList titles() const;
    void clear() { messages.clear(); }
};

// While alive, boxes are shown for real even where a MessageCapture exists: for tests of what
// happens while a box runs its own event loop. GUI thread only; the capture outlives it.
class RealMessageBoxes {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    MessageCapture* suspended;
};
