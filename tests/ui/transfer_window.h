#pragma once
// The whole window in a working directory of its own with simulated radios on ports 3 and 4 (the
// first listed port is selected at start-up, closed), every message box captured. The transfer
// waits patiently for the radios; a request they leave unanswered, or a port that failed, ends its
// wait at once (answer_waits). What the read, write and clone tests and their benchmark start from.

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "config/block_lists.h"
#include "config/block_versions.h"
#include "config/config_image.h"
#include "link/configurator_transfer.h"
#include "link/zq374_com_protocol.h"
#include "models/configuration_fixture.h"
#include "support/answer_waits.h"
#include "support/radio_barrier.h"
#include "support/simulated_radio.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/my_base_abstract_model.h"

namespace transfer_window {

constexpr int first_port = 3;
constexpr int second_port = 4;

// "2.5:7:42" as the radio sends it: major, minor (16 bits), release, build (16 bits).
inline QByteArray version_bytes() { return QByteArray("\x02\x05\x00\x07\x2a\x00", 6); }
inline QString version_text() { return QStringLiteral("2.5:7:42"); }
// 12:34:56 on 15.06.2024 UTC, packed BCD.
inline QByteArray clock_bytes() { return QByteArray("\x12\x34\x56\x15\x06\x24", 6); }

// The radio holds `image` as a radio would (every block at its program version) under the standard
// structure of its band.
inline void put_configuration(SimulatedRadio& radio, const ConfigImage& image)
{
    const BlockDataList blocks = configuration_fixture::radio_blocks(image);
    radio.clear_blocks();
    for (int n = 0; n < blocks.size(); ++n)
        radio.set_block(n, blocks[n]);
    radio.set_structure(SimulatedRadio::standard_structure(image.hardware_info.band == 1));
    radio.set_version(version_bytes());
    radio.set_clock(clock_bytes());
}

// The captured message boxes as "title|text", in the order shown.
inline QStringList box_lines(const MessageCapture& capture)
{
    QStringList out;
    for (const ShownMessage& m : capture.messages)
        out << m.title + QLatin1Char('|') + m.text;
    return out;
}

inline BlockDataList blocks_of(const SimulatedRadio& radio)
{
    BlockDataList out(ListVersionBlocks::block_count);
    for (int n = 0; n < out.size(); ++n)
        out[n] = radio.block(n);
    return out;
}

// What the window's progress dialog showed while a command ran, sampled every few milliseconds
// (the transfer processes events while it waits for the radio).
struct ProgressTrace {
    QStringList titles;
    QStringList labels;
    int highest_value = -1;
    int minimum_width = -1;
    int maximum = -1;
    bool modal = false;
    bool busy_while_shown = true;
    bool parentless = true;
    int samples = 0;
};

class TransferWindow {
public:
    TransferWindow() = default;
    // The radios' threads post to the window's transfer: not once the window is gone.
    ~TransferWindow() { stop_cutting(); }
    TransferWindow(const TransferWindow&) = delete;
    TransferWindow& operator=(const TransferWindow&) = delete;

    // False (reason in failure()) when a radio or the window could not be set up.
    bool start()
    {
        for (SimulatedRadio* r : {&radio, &second})
            if (!r->is_ready())
                return fail(r->failure());
        if (!ports.add(first_port, radio.device_name()) || !ports.add(second_port, second.device_name()))
            return fail(QStringLiteral("port links not made"));
        window = std::make_unique<MainWindow>();
        if (window->protocol->port_open())
            return fail(QStringLiteral("the port opened without the toggle"));
        answer_waits::wait_patiently(window->transfer, *window->protocol, {&radio, &second});
        return true;
    }

    // Exit (the settings file is written) and start again in the same working directory.
    void restart()
    {
        stop_cutting();
        window.reset();
        window = std::make_unique<MainWindow>();
        answer_waits::wait_patiently(window->transfer, *window->protocol, {&radio, &second});
    }
    QString failure() const { return failure_text; }

    MyUi_MainWindow& ui() { return *window->ui; }
    ZQ374_COM_Protocol& protocol() { return *window->protocol; }

    // Shown, exposed and laid out (the section bar's first layout included): QVERIFY(show()).
    bool show()
    {
        if (!window->isVisible()) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return false;
        }
        return QTest::qWaitFor([this] { return window_pages::section_buttons_laid_out(ui()); }) &&
               window_pages::settle();
    }

    // Every frame the window sent so far has reached the radio on the first port.
    bool heard_all_sent() { return radio_barrier::heard_all_sent(protocol(), radio); }

    // The tool bar's port toggle, as the user clicks it.
    void toggle_port() { QTest::mouseClick(ui().button_port_toggle, Qt::LeftButton); }

    // Chooses a port in the port chooser ("Настройки СОМ", "Установить"), which opens it.
    bool choose_port(int number)
    {
        bool picked = false;
        on_next_modal_dialog([&](QDialog* dialog) {
            for (QRadioButton* b : dialog->findChildren<QRadioButton*>())
                if (b->text() == QStringLiteral("COM%1").arg(number)) {
                    b->setChecked(true);
                    picked = true;
                }
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Установить"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        QTest::mouseClick(ui().button_com_settings, Qt::LeftButton);
        return picked && window->protocol->port_open();
    }

    // Runs a command by its tool button and traces its progress dialog meanwhile.
    ProgressTrace run(QPushButton* button, const std::function<void(QProgressDialog*)>& while_shown = {})
    {
        ProgressTrace trace;
        QTimer sampler;
        sampler.setInterval(1);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            QProgressDialog* d = window->progress_dialog;
            if (!d)
                return;
            ++trace.samples;
            if (!trace.titles.contains(d->windowTitle()))
                trace.titles << d->windowTitle();
            if (!d->labelText().isEmpty() && !trace.labels.contains(d->labelText()))
                trace.labels << d->labelText();
            trace.highest_value = qMax(trace.highest_value, d->value());
            trace.minimum_width = d->minimumWidth();
            trace.maximum = d->maximum();
            trace.modal = d->isModal() && d->isVisible();
            trace.busy_while_shown = trace.busy_while_shown && window->transfer_busy;
            trace.parentless = trace.parentless && d->parent() == nullptr;
            if (while_shown)
                while_shown(d);
        });
        sampler.start();
        QTest::mouseClick(button, Qt::LeftButton);
        sampler.stop();
        return trace;
    }
    ProgressTrace read() { return run(ui().button_read); }
    ProgressTrace write() { return run(ui().button_write); }
    ProgressTrace clone() { return run(ui().button_clone); }

    // Every model of the window under the model tester, but the call-signal tree (block 9): it
    // hangs a manual signal's tones under every column, which the tester refuses; its own tests
    // cover it.
    void check_models()
    {
        for (int n = 0; n < 16; ++n)
            if (n != 9)
                ModelComplaints::attach(window->models[size_t(n)]);
    }

    // A text picture of every model, block by block.
    QList<QStringList> pictures() const
    {
        QList<QStringList> out;
        for (MyBaseAbstractModel* m : window->models)
            out << configuration_fixture::picture_of(m);
        return out;
    }

    TempWorkDir work;
    SimulatedRadio radio;   // port 3
    SimulatedRadio second;  // port 4
    TestPorts ports;
    MessageCapture capture;
    std::unique_ptr<MainWindow> window;

private:
    bool fail(const QString& text)
    {
        failure_text = text;
        return false;
    }

    void stop_cutting()
    {
        answer_waits::stop_cutting(radio);
        answer_waits::stop_cutting(second);
    }

    QString failure_text;
};

}  // namespace transfer_window
