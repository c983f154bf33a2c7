#pragma once
// The whole window with the simulated radio open on port 3, in a working directory of its own,
// every message box captured: what the clock, monitoring, GPS and parameter page tests start from.
// The window's transfer waits patiently for the radio; a request the radio leaves unanswered, or
// a port that failed, ends its wait at once (answer_waits).

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "link/configurator_transfer.h"
#include "link/zq374_com_protocol.h"
#include "support/answer_waits.h"
#include "support/port_checks.h"
#include "support/radio_barrier.h"
#include "support/simulated_radio.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

class RadioWindow {
public:
    static constexpr int radio_port = 3;

    RadioWindow() = default;
    // The radio's thread posts to the window's transfer: not once the window is gone.
    ~RadioWindow() { answer_waits::stop_cutting(radio); }
    RadioWindow(const RadioWindow&) = delete;
    RadioWindow& operator=(const RadioWindow&) = delete;

    // False (with the reason in failure()) when the radio or the window could not be set up.
    bool start()
    {
        if (!radio.is_ready())
            return fail(radio.failure());
        QByteArray port;
        port.append(char(radio_port)).append('\0');
        if (!work.write(QStringLiteral("settings.zqst"), QByteArray("settings_zq374_v0") + record("COM_NAME", port)))
            return fail(QStringLiteral("settings file not written"));
        if (!ports.add(radio_port, radio.device_name()))
            return fail(QStringLiteral("port link not made"));
        window = std::make_unique<MainWindow>();
        if (!window->protocol->port_open())
            return fail(why_port_closed(*window->protocol));
        answer_waits::wait_patiently(window->transfer, *window->protocol, {&radio});
        return true;
    }
    QString failure() const { return failure_text; }

    MyUi_MainWindow& ui() { return *window->ui; }
    ZQ374_COM_Protocol& protocol() { return *window->protocol; }

    // The user's way to a page: its section button.
    void show_page(int page)
    {
        if (!window->isVisible()) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("window not exposed");
        }
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
    }

    int frames_of(LinkCommand command) const { return radio.request_count(link_command_byte(command)); }

    // Every frame the window sent so far has reached the radio: QVERIFY(heard_all_sent()) before
    // a count that nothing more may change.
    bool heard_all_sent() { return radio_barrier::heard_all_sent(protocol(), radio); }

    TempWorkDir work;
    SimulatedRadio radio;
    TestPorts ports;
    MessageCapture capture;
    std::unique_ptr<MainWindow> window;

private:
    bool fail(const QString& text)
    {
        failure_text = text;
        return false;
    }

    static QByteArray record(const QByteArray& key, const QByteArray& payload)
    {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s << key.constData() << qint32(payload.size());
        s.writeRawData(payload.constData(), payload.size());
        return out;
    }

    QString failure_text;
};
