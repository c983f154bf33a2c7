#pragma once
// What the window tests share: a working directory of their own (for settings.zqst), serial ports
// made of device links in a folder of their own, waiting for modal dialogs, and closing the boxes
// Qt opens inside a dialog a test drives.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include "link/com_ports.h"
#include "ui/com_port_source.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"

// The working directory is a fresh temporary folder while this lives.
class TempWorkDir {
public:
    TempWorkDir() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~TempWorkDir() { QDir::setCurrent(previous); }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    QString file(const QString& name) const { return dir.filePath(name); }

    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir dir;
    QString previous;
};

// Ports 1..64 as the Linux numbering has them (ttyUSB0..63), in a device folder of their own. A
// port is a link to a real device: the simulated radio's pseudo-terminal, or /dev/null, which is
// there but cannot be opened as a serial port. The window sees these ports while `source` is in
// place; ports may be added and removed while it runs.
class TestPorts {
public:
    TestPorts() : scope(ComPortSource{[this] { return list(); }, [this](int n) { return make(n); }}) {}

    bool add(int number, const QString& target = QStringLiteral("/dev/null"))
    {
        return QFile::link(target, node(number));
    }
    bool remove(int number) { return QFile::remove(node(number)); }
    void remove_all()
    {
        for (int n = 1; n <= 64; ++n)
            QFile::remove(node(n));
    }

    std::vector<ComPortEntry> list() const { return list_com_ports_in(dir.path(), {}); }
    ComPortEntry make(int number) const { return make_com_port_entry_in(number, dir.path(), {}); }
    QString node(int number) const { return dir.filePath(QStringLiteral("ttyUSB%1").arg(number - 1)); }

private:
    QTemporaryDir dir;
    ScopedComPortSource scope;
};

// Runs `act` on the next modal dialog that opens (the call that opens it blocks in exec()).
inline void on_next_modal_dialog(const std::function<void(QDialog*)>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto ticks_left = std::make_shared<int>(2000);  // 10 s, then give up
    QObject::connect(poll, &QTimer::timeout, [poll, act, ticks_left] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (--*ticks_left > 0 && (!dialog || !dialog->isVisible()))
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog && QTest::qWaitForWindowExposed(dialog))
            act(dialog);
    });
    poll->start();
}

// While a test drives a real dialog, Qt may open boxes of its own inside it ("file not found",
// "replace it?") that wait for a click no test gives. From drive() on, this answers Qt's questions
// (message boxes) in turn with `replies` ("Yes", "No") and closes every other dialog that shows,
// and a question past the replies, as Escape would. Each is recorded, so that the test fails by
// its name.
class ForeignBoxWatcher {
public:
    explicit ForeignBoxWatcher(QStringList replies = QStringList()) : replies(std::move(replies))
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] { close_foreign_boxes(); });
        poll.start();
    }

    // The dialog the test drives: left open. Any other dialog is foreign from now on.
    void drive(QDialog* dialog)
    {
        driven = dialog;
        armed = true;
    }

    bool quiet() const { return boxes.isEmpty(); }
    QString report() const
    {
        return QStringLiteral("Qt opened a box inside the file dialog: ") + boxes.join(QStringLiteral("; "));
    }

    QStringList boxes;  // "title: text" of each box answered or closed
    // Where set, told of each box in place of `boxes`: its text and the reply, "closed" for Escape.
    std::function<void(const QString& text, const QString& reply)> on_box;

private:
    void close_foreign_boxes()
    {
        if (!armed)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || dialog == driven || !dialog->isVisible())
                continue;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            const QString reply = box && !replies.isEmpty() ? replies.takeFirst() : QStringLiteral("closed");
            QAbstractButton* button =
                reply == QLatin1String("Yes")  ? box->button(QMessageBox::Yes)
                : reply == QLatin1String("No") ? box->button(QMessageBox::No)
                                               : nullptr;
            if (on_box)
                on_box(text_of(dialog), button ? reply : QStringLiteral("closed"));
            else
                boxes << dialog->windowTitle() + QStringLiteral(": ") + text_of(dialog);
            if (button)
                button->click();
            else
                dialog->reject();
        }
    }

    static QString text_of(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            return box->text().simplified();
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text().simplified();
        return texts.join(QLatin1Char(' '));
    }

    QStringList replies;
    QTimer poll;
    QPointer<QDialog> driven;
    bool armed = false;
};

// What the window tests hold: a working directory of their own, the test ports, every message box
// captured, and the window. A test class derives from it in place of QObject and opens and closes
// the window in its init and cleanup functions.
class WindowTest : public QObject {
protected:
    // The setting first, then the window as the program starts in it.
    void open_window()
    {
        work = std::make_unique<TempWorkDir>();
        ports = std::make_unique<TestPorts>();
        capture = std::make_unique<MessageCapture>();
        window = std::make_unique<MainWindow>();
    }
    // The window first (it writes its settings file into the working directory), then the setting.
    void close_window()
    {
        window.reset();
        capture.reset();
        ports.reset();
        work.reset();
    }
    MyUi_MainWindow& ui() { return *window->ui; }

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<MainWindow> window;
};
