// The serial port of the window: the start-up choice from the settings file and the PC's ports,
// the chooser, the toggle, the protocol's port signals with their messages, the polling controls,
// and the shut-down. The radio is the simulated one on a real pseudo-terminal; the other ports are
// device links that exist but cannot be opened.

#include <QAction>
#include <QCheckBox>
#include <QDataStream>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "link/zq374_com_protocol.h"
#include "support/port_checks.h"
#include "support/simulated_radio.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace {

// Tests the window's serial-port handling: which port it picks at start-up from a settings file
// and the registered ports, the chooser dialog, the toggle button and action, the message boxes
// for port errors, the polling controls and the shut-down. Each slot gets fresh fixtures from
// init: a work directory, the simulated radio, the registered ports and a message capture.
// Settings and ports are prepared before the MainWindow is built, because the checks run right
// after construction. verify_port_state is the shared check that the toggle controls and the
// read/write/clone controls agree with protocol->port_open(). cyrillic_com holds the port word as
// escaped code points, and every expected toggle text is built from it.
const QString cyrillic_com = QStringLiteral("\u0421\u041E\u041C");

// Builds the text the toggle button should show. The prefix depends on open; then come the port
// word and " Порт". A number of 0 or more adds "(<word><number>)": toggle_text(false, 3) ends in
// the word followed by 3 in parentheses. The default -1 adds nothing, which is what rows expect
// when no port number is shown.
QString toggle_text(bool open, int number = -1)
{
    QString text = (open ? QStringLiteral("Откл. ") : QStringLiteral("Вкл. ")) + cyrillic_com + QStringLiteral(" Порт");
    if (number >= 0)
        text += QStringLiteral("(%1%2)").arg(cyrillic_com).arg(number);
    return text;
}

// Serialises one settings record. The key goes through QDataStream's const char* operator, which
// writes a quint32 length that counts the terminating NUL, then the bytes. Next come a qint32
// payload size and the raw payload with no further prefix. record("COM_NAME", two bytes) is 4 + 9
// + 4 + 2 = 19 bytes.
QByteArray record(const QByteArray& key, const QByteArray& payload)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Must be set before the first write: QDataStream defaults to big-endian, so without it both
    // length fields would have their bytes reversed.
    s.setByteOrder(QDataStream::LittleEndian);
    s << key.constData() << qint32(payload.size());
    s.writeRawData(payload.constData(), payload.size());
    return out;
}

// A whole settings file: the raw 17-byte header with no length or terminator, then one COM_NAME
// record of 19 bytes, 36 bytes in all. Only the low 16 bits of number survive.
QByteArray settings_file(int number)
{
    QByteArray port;
    // Low byte first: 3 gives 03 00, 200 gives C8 00, and 0xFFFF gives FF FF.
    port.append(char(number & 0xFF)).append(char((number >> 8) & 0xFF));
    return QByteArray("settings_zq374_v0") + record("COM_NAME", port);
}

// A record the window skips: a file that still holds it afterwards was not written again.
QByteArray with_skipped_record(const QByteArray& file)
{
    return file + record("Scan", QByteArray(10, 'x'));
}

// Name of the settings file inside the temporary work directory; tests write it before the window
// exists and read it after the window is destroyed.
const QString settings_name = QStringLiteral("settings.zqst");

}  // namespace

// Each member fixture is rebuilt in init and released in cleanup, so no state carries over between
// slots or data rows.
class PortSelectionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<MessageCapture> capture;
    // Created inside each test, after the settings file and ports are in place, because
    // construction performs the start-up port choice.
    std::unique_ptr<MainWindow> window;

    // Valid only while window exists; calling it before make_unique<MainWindow> dereferences a
    // null pointer.
    MyUi_MainWindow& ui() { return *window->ui; }

    // The window's view of the port state agrees with itself and with the protocol.
    void verify_port_state(bool open)
    {
        // The failure text depends on the direction: when the port should be open, why_port_closed
        // explains why it is not; when it should be closed, the text just says it is open.
        QVERIFY2(window->protocol->port_open() == open,
                 qPrintable(open ? why_port_closed(*window->protocol) : QStringLiteral("the port is open")));
        QCOMPARE(ui().button_port_toggle->isChecked(), open);
        QCOMPARE(ui().action_port_toggle->isChecked(), open);
        // The read, write and clone actions and their buttons must each be enabled exactly when
        // the port is open.
        for (QAction* a : {ui().action_read, ui().action_write, ui().action_clone})
            QCOMPARE(a->isEnabled(), open);
        for (QPushButton* b : {ui().button_read, ui().button_write, ui().button_clone})
            QCOMPARE(b->isEnabled(), open);
    }

    // Saved port 3 is the radio and is open at start-up.
    void start_with_radio_open()
    {
        // The file and port 3 must both exist before the window is built, since the constructor
        // reads the saved number and opens that port.
        QVERIFY(work->write(settings_name, settings_file(3)));
        QVERIFY(ports->add(3, radio->device_name()));
        window = std::make_unique<MainWindow>();
        verify_port_state(true);
    }

    // Returns the dialog's radio buttons in child order; the COM1, COM3, COM7 comparison in
    // chooser_shows_remembered_absent_port relies on that order.
    QList<QRadioButton*> choices(QDialog* dialog) { return dialog->findChildren<QRadioButton*>(); }

    // Returns the first push button whose text matches exactly, or nullptr when none does.
    QPushButton* dialog_button(QDialog* dialog, const QString& text)
    {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

private slots:
    // Builds fresh fixtures for every slot and data row.
    void init()
    {
        work = std::make_unique<TempWorkDir>();
        radio = std::make_unique<SimulatedRadio>();
        // Stops here with the simulated radio's own failure text, rather than letting a later port
        // check fail with a less direct cause.
        QVERIFY2(radio->is_ready(), qPrintable(radio->failure()));
        ports = std::make_unique<TestPorts>();
        capture = std::make_unique<MessageCapture>();
    }

    // Releases fixtures in reverse order of creation, window first, so that its shut-down closes
    // the port while the radio, ports and capture still exist.
    void cleanup()
    {
        window.reset();
        capture.reset();
        ports.reset();
        radio.reset();
        work.reset();
    }

    // One row per start-up situation. selected is the expected port number (-1 for none),
    // has_device says whether that port has a device name, and toggle is the expected button text.
    void start_up_port_choice_data()
    {
        QTest::addColumn<QByteArray>("settings");  // empty: no settings file
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("radio_port");      // the listed port that is the radio, 0 none
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("has_device");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("saved_at_exit");   // written at exit; -1: the file is left as it was

        QTest::newRow("saved 3 listed: opened")
            << with_skipped_record(settings_file(3)) << QList<int>{1, 3} << 3 << 3 << true << true << toggle_text(true, 3)
            << -1;
        // Port 7 is not registered but is still taken as the selection, and it keeps a device
        // name; the port stays closed and the file is left byte for byte as it was.
        QTest::newRow("saved 7 not listed: selected, closed")
            << with_skipped_record(settings_file(7)) << QList<int>{1, 3} << 0 << 7 << true << false
            << toggle_text(false, 7) << -1;
        // With no file, the first listed port, 4, is chosen, and a new file starting with port 4
        // is written at exit.
        QTest::newRow("none saved, ports 4 and 9: 4, closed")
            << QByteArray() << QList<int>{4, 9} << 0 << 4 << true << false << toggle_text(false, 4) << 4;
        // A saved FF FF is treated like no saved port: the only listed port, 5, is taken and then
        // written back.
        QTest::newRow("FF FF saved, port 5: 5, closed")
            << settings_file(0xFFFF) << QList<int>{5} << 0 << 5 << true << false << toggle_text(false, 5) << 5;
        // With no ports at all, nothing is selected (-1), saved_com_number becomes 0xFFFF, and no
        // file is created.
        QTest::newRow("none saved, no ports: nothing")
            << QByteArray() << QList<int>{} << 0 << -1 << false << false << toggle_text(false) << -1;
        // Numbers 193..256 stand for devices the system reports; an absent one has no device name.
        QTest::newRow("saved 200 absent: no number shown")
            << with_skipped_record(settings_file(200)) << QList<int>{1} << 0 << 200 << false << false
            << toggle_text(false) << -1;
        // Port 3 is listed but not as the radio, so opening fails; the start-up attempt reports
        // nothing, and the capture stays empty.
        QTest::newRow("saved 3 listed but failing: closed, silent")
            << with_skipped_record(settings_file(3)) << QList<int>{3} << 0 << 3 << true << false
            << toggle_text(false, 3) << -1;
        // A file with another header and no ports: the file is neither changed nor replaced.
        QTest::newRow("foreign file, no ports: left alone")
            << QByteArray("settings_other_v1 and more") << QList<int>{} << 0 << -1 << false << false
            << toggle_text(false) << -1;
        // The same unrecognised file with port 2 listed is replaced by a file starting with port
        // 2's record.
        QTest::newRow("foreign file, port 2: overwritten")
            << QByteArray("settings_other_v1 and more") << QList<int>{2} << 0 << 2 << true << false
            << toggle_text(false, 2) << 2;
    }

    // Builds the start-up situation of the row, checks the window right after construction, then
    // destroys it and checks what was saved.
    void start_up_port_choice()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<int>, listed);
        QFETCH(int, radio_port);
        QFETCH(int, selected);
        QFETCH(bool, has_device);
        QFETCH(bool, open);
        QFETCH(QString, toggle);
        QFETCH(int, saved_at_exit);

        // An empty settings column means no file is written at all, which is different from an
        // empty file.
        if (!settings.isEmpty())
            QVERIFY(work->write(settings_name, settings));
        for (int n : listed)
            QVERIFY(n == radio_port ? ports->add(n, radio->device_name()) : ports->add(n));

        window = std::make_unique<MainWindow>();
        // The flag is on once construction is done, even in rows where the start-up open failed
        // without a box.
        QVERIFY(window->show_port_errors);
        QCOMPARE(ui().selected_port.number, selected);
        QCOMPARE(!ui().selected_port.name.isEmpty(), has_device);
        // The stored number mirrors the selection, with 0xFFFF when nothing is selected.
        QCOMPARE(int(ui().saved_com_number), selected < 0 ? 0xFFFF : selected);
        verify_port_state(open);
        QCOMPARE(ui().button_port_toggle->text(), toggle);
        QVERIFY2(capture->messages.isEmpty(), qPrintable(capture->texts().join(" | ")));
        if (open) {
            // Really the radio: it hears the window's requests.
            window->protocol->request_status();
            // Polls until the simulated radio has recorded a status request, which proves the open
            // port really leads to the radio.
            QTRY_VERIFY(radio->request_count(link_command_byte(LinkCommand::status)) > 0);
        }

        // Destroying the window is what writes the settings; it must do so without showing any
        // box.
        window.reset();
        QVERIFY(capture->messages.isEmpty());
        if (saved_at_exit < 0) {
            // A file exists afterwards only if the row created one, and it must be unchanged,
            // including the skipped Scan record.
            QCOMPARE(work->exists(settings_name), !settings.isEmpty());
            QCOMPARE(work->read(settings_name), settings);
        } else {
            // The port record comes first; the table widths follow it.
            QCOMPARE(work->read(settings_name).left(settings_file(saved_at_exit).size()), settings_file(saved_at_exit));
        }
    }

    // Rows around the range of numbers that are shown: 1 to 256 appear in the text, while 257, 0
    // and an empty device name show no number. This holds whether the toggle is checked or not.
    void select_com_port_sets_the_toggle_text_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("text");
        QTest::newRow("1, closed") << 1 << "/dev/ttyUSB0" << false << toggle_text(false, 1);
        QTest::newRow("1, open") << 1 << "/dev/ttyUSB0" << true << toggle_text(true, 1);
        QTest::newRow("256, the last number") << 256 << "/dev/ttyAMA0" << false << toggle_text(false, 256);
        QTest::newRow("256, open") << 256 << "/dev/ttyAMA0" << true << toggle_text(true, 256);
        QTest::newRow("257, beyond the last") << 257 << "/dev/ttyAMA1" << false << toggle_text(false);
        QTest::newRow("257, open") << 257 << "/dev/ttyAMA1" << true << toggle_text(true);
        QTest::newRow("0, below the first") << 0 << "/dev/ttyUSB0" << false << toggle_text(false);
        QTest::newRow("no device name") << 3 << "" << false << toggle_text(false);
    }

    void select_com_port_sets_the_toggle_text()
    {
        QFETCH(int, number);
        QFETCH(QString, device);
        QFETCH(bool, checked);
        QFETCH(QString, text);
        // No settings file or ports are prepared, so the window starts with nothing selected and
        // the port closed.
        window = std::make_unique<MainWindow>();
        // The check state is set directly: select_com_port must take the prefix from the button's
        // current state.
        ui().button_port_toggle->setChecked(checked);
        ui().select_com_port(ComPortEntry{number, device});
        QCOMPARE(ui().button_port_toggle->text(), text);
        QCOMPARE(ui().selected_port.number, number);
        // The stored number takes the chosen number, truncated to 16 bits, even when the text
        // shows no number.
        QCOMPARE(ui().saved_com_number, quint16(number));
        // Selecting a port only records it and relabels the toggle; it never opens the port, even
        // when the toggle is checked.
        QVERIFY(!window->protocol->port_open());
    }

    // Removing every port and opening the chooser gives one information box parented to the
    // window. It also closes the port that was open, while the selection and the toggle's number 3
    // stay as they were.
    void chooser_without_ports_reports_and_closes_open_port()
    {
        start_with_radio_open();
        ports->remove_all();
        ui().action_com_port->trigger();
        QCOMPARE(capture->titles(), QStringList{"Выбор COM порта"});
        QCOMPARE(capture->texts(), QStringList{"COM портов нет в наличии"});
        QCOMPARE(capture->messages.first().kind, MessageKind::Information);
        QCOMPARE(capture->messages.first().parent, static_cast<QWidget*>(window.get()));
        verify_port_state(false);
        QCOMPARE(ui().button_port_toggle->text(), toggle_text(false, 3));
    }

    // The remembered port 7 is not listed: it is shown checked but cannot be chosen.
    void chooser_shows_remembered_absent_port_data()
    {
        QTest::addColumn<QString>("pick");  // the port picked before the button, empty: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("open");
        QTest::newRow("Установить without a pick changes nothing") << "" << "Установить" << 7 << false;
        QTest::newRow("COM3, Установить: opened") << "COM3" << "Установить" << 3 << true;
        QTest::newRow("COM3, Отменить: nothing") << "COM3" << "Отменить" << 7 << false;
    }

    // The dialog is handled by a callback that is registered before the click that opens it. The
    // assertions after the click read what the callback recorded.
    void chooser_shows_remembered_absent_port()
    {
        QFETCH(QString, pick);
        QFETCH(QString, button);
        QFETCH(int, selected);
        QFETCH(bool, open);
        QVERIFY(work->write(settings_name, settings_file(7)));
        QVERIFY(ports->add(1));
        QVERIFY(ports->add(3, radio->device_name()));
        window = std::make_unique<MainWindow>();

        QStringList texts;
        QList<bool> checked, enabled;
        QString title;
        bool modal = false;
        // The callback runs while the modal dialog is executing. It records every choice's text,
        // check state and enabled state before clicking anything, so the recorded lists show the
        // dialog as it opened.
        on_next_modal_dialog([&](QDialog* dialog) {
            title = dialog->windowTitle();
            // Holds only if the dialog is modal and its parent widget is the main window itself.
            modal = dialog->isModal() && dialog->parentWidget() == window.get();
            for (QRadioButton* r : choices(dialog)) {
                texts.append(r->text());
                checked.append(r->isChecked());
                enabled.append(r->isEnabled());
            }
            for (QRadioButton* r : choices(dialog))
                if (r->text() == pick)  // on the indicator: a click beside the text misses
                    QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(8, r->height() / 2));
            QTest::mouseClick(dialog_button(dialog, button), Qt::LeftButton);
        });
        QTest::mouseClick(ui().button_com_settings, Qt::LeftButton);

        QCOMPARE(title, QStringLiteral("Выбор COM порта"));
        QVERIFY(modal);
        // The remembered but unregistered port is listed after the real ones, checked and
        // disabled, so it can be seen but not chosen again.
        QCOMPARE(texts, (QStringList{"COM1", "COM3", "COM7"}));
        QCOMPARE(checked, (QList<bool>{false, false, true}));
        QCOMPARE(enabled, (QList<bool>{true, true, false}));
        QCOMPARE(ui().selected_port.number, selected);
        QCOMPARE(int(ui().saved_com_number), selected);
        verify_port_state(open);
        QCOMPARE(ui().button_port_toggle->text(), toggle_text(open, selected));
        QVERIFY(capture->messages.isEmpty());
        window.reset();
        // The number in effect when the dialog closed, 7 or 3, is what the file starts with after
        // shut-down.
        QCOMPARE(work->read(settings_name).left(settings_file(selected).size()), settings_file(selected));
    }

    // Choosing the open port again closes and reopens it.
    void chooser_reopens_the_open_port()
    {
        start_with_radio_open();
        QVERIFY(ports->add(1));
        QStringList checked;
        on_next_modal_dialog([&](QDialog* dialog) {
            for (QRadioButton* r : choices(dialog))
                if (r->isChecked())
                    checked.append(r->text());
            QTest::mouseClick(dialog_button(dialog, "Установить"), Qt::LeftButton);
        });
        // The spy is attached before the chooser runs, so any CloseComPort emitted during the
        // reopen would be counted.
        QSignalSpy closes(window->protocol.data(), SIGNAL(CloseComPort()));
        ui().action_com_port->trigger();
        QCOMPARE(checked, QStringList{"COM3"});
        verify_port_state(true);
        QCOMPARE(closes.count(), 0);  // a reopen that works is no close
        QVERIFY(capture->messages.isEmpty());
    }

    // A port whose device is gone (193..256 absent) and no port at all both fail to open.
    void toggling_without_a_device_reports_and_stays_closed_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("by_action");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("nothing selected, tool button") << QByteArray() << false << toggle_text(false);
        QTest::newRow("nothing selected, menu action") << QByteArray() << true << toggle_text(false);
        QTest::newRow("absent 200, tool button") << settings_file(200) << false << toggle_text(false);
    }

    // Either way of toggling must give one information box on the window, and both the toggle and
    // the protocol stay closed.
    void toggling_without_a_device_reports_and_stays_closed()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, by_action);
        QFETCH(QString, toggle);
        if (!settings.isEmpty())
            QVERIFY(work->write(settings_name, settings));
        window = std::make_unique<MainWindow>();
        if (by_action)
            ui().action_port_toggle->trigger();
        else
            QTest::mouseClick(ui().button_port_toggle, Qt::LeftButton);
        QCOMPARE(capture->titles(), QStringList{"Ошибка COM порта"});
        QCOMPARE(capture->texts(), QStringList{"Ошибка открытия COM порта"});
        QCOMPARE(capture->messages.first().kind, MessageKind::Information);
        QCOMPARE(capture->messages.first().parent, static_cast<QWidget*>(window.get()));
        verify_port_state(false);
        QCOMPARE(ui().button_port_toggle->text(), toggle);
    }

    // The button and the menu action drive one shared state: a click closes the port, and the
    // action reopens and then closes it, with each step checked in full.
    void toggle_closes_and_reopens_the_radio()
    {
        start_with_radio_open();
        QTest::mouseClick(ui().button_port_toggle, Qt::LeftButton);
        verify_port_state(false);
        QCOMPARE(ui().button_port_toggle->text(), toggle_text(false, 3));
        ui().action_port_toggle->trigger();
        verify_port_state(true);
        QCOMPARE(ui().button_port_toggle->text(), toggle_text(true, 3));
        // Clearing first means the status request counted below can only have travelled over the
        // reopened port.
        radio->clear_received();
        window->protocol->request_status();
        QTRY_VERIFY(radio->request_count(link_command_byte(LinkCommand::status)) > 0);
        ui().action_port_toggle->trigger();
        verify_port_state(false);
        QVERIFY(capture->messages.isEmpty());
    }

    // Pulling the cable: a message only while something used the port.
    void pulled_cable_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<int>("messages");
        QTest::newRow("nothing running: silent") << "" << 0;
        QTest::newRow("clock poll ticked") << "clock" << 1;
        QTest::newRow("signal monitoring on") << "monitoring" << 1;
        QTest::newRow("GPS monitoring on") << "gps" << 1;
        QTest::newRow("transfer running") << "transfer" << 1;
        QTest::newRow("monitoring button idle text") << "idle" << 0;
    }

    // Stands in for the pages' polling controls with stack widgets wired into the ui pointers,
    // opens the port so they are enabled, starts the chosen activity, and then drops the line from
    // the radio side.
    void pulled_cable()
    {
        QFETCH(QString, running);
        QFETCH(int, messages);
        start_with_radio_open();
        // The polling controls of the pages, as the window sees them.
        QPushButton monitoring(QStringLiteral("Вкл. Мониторинг"));
        QCheckBox clock(QStringLiteral("Опрос устройства"));
        QPushButton gps(QStringLiteral("Вкл. Мониторинг"));
        // Disabled at first so the later check shows that open_com_port enabled them.
        monitoring.setEnabled(false);
        clock.setEnabled(false);
        gps.setEnabled(false);
        ui().monitoring_button = &monitoring;
        ui().clock_poll_check = &clock;
        ui().gps_monitoring_button = &gps;
        // Called again on an already open port because this is the step that enables the controls
        // just wired in.
        window->open_com_port();
        QVERIFY(monitoring.isEnabled() && clock.isEnabled() && gps.isEnabled());
        QVERIFY(!ui().is_polling_active());

        if (running == "clock")
            clock.setChecked(true);
        if (running == "monitoring")
            monitoring.setText(QStringLiteral("Откл. Мониторинг"));
        if (running == "gps")
            gps.setText(QStringLiteral("Откл. Мониторинг"));
        if (running == "idle")
            monitoring.setText(QStringLiteral("откл. мониторинг"));  // compared case-sensitively
        if (running == "transfer")
            window->transfer_busy = true;
        // A running transfer is not polling: only the clock, monitoring and GPS cases make
        // is_polling_active true.
        QCOMPARE(ui().is_polling_active(), running == "clock" || running == "monitoring" || running == "gps");
        // The spies are attached only now, so the clock's own setChecked(true) above is not
        // counted as a stop.
        QSignalSpy monitoring_clicks(&monitoring, SIGNAL(clicked(bool)));
        QSignalSpy gps_clicks(&gps, SIGNAL(clicked(bool)));
        QSignalSpy clock_toggles(&clock, SIGNAL(toggled(bool)));

        // The radio drops its end of the pseudo-terminal; QTRY_VERIFY waits until the protocol has
        // noticed and closed the port.
        radio->hang_up();
        QTRY_VERIFY(!window->protocol->port_open());
        verify_port_state(false);
        QCOMPARE(capture->messages.size(), messages);
        if (messages) {
            QCOMPARE(capture->titles(), QStringList{"Ошибка COM порта"});
            QCOMPARE(capture->texts(), QStringList{"Ошибка при работе COM порта"});
            QCOMPARE(capture->messages.first().kind, MessageKind::Information);
        }
        // The pages were switched off as if their controls had been used, once each.
        QVERIFY(!clock.isChecked());
        QVERIFY(!monitoring.isEnabled() && !clock.isEnabled() && !gps.isEnabled());
        QCOMPARE(monitoring_clicks.count(), running == "monitoring" ? 1 : 0);
        QCOMPARE(gps_clicks.count(), running == "gps" ? 1 : 0);
        QCOMPARE(clock_toggles.count(), running == "clock" ? 1 : 0);
        // Each control that was stopped must have sent false, as if it had been switched off by
        // hand.
        for (const QSignalSpy* spy : {&monitoring_clicks, &gps_clicks, &clock_toggles})
            if (spy->count())
                QCOMPARE(spy->first().first().toBool(), false);
        // The busy flag is cleared, and the window is destroyed here while the stack widgets it
        // points to still exist. Leaving the window to cleanup would run its shut-down after those
        // widgets are gone.
        window->transfer_busy = false;
        window.reset();
    }

    // One row with the progress dialog shown and one with it hidden when the line drops.
    void closing_cancels_a_visible_progress_dialog_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("visible: cancelled") << true;
        QTest::newRow("hidden: left alone") << false;
    }

    void closing_cancels_a_visible_progress_dialog()
    {
        QFETCH(bool, visible);
        start_with_radio_open();
        QProgressDialog progress(window.get());
        // Zero delay and no automatic close or reset: only the window's own cancel can change
        // wasCanceled.
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        if (visible) {
            progress.show();
            QVERIFY(QTest::qWaitForWindowExposed(&progress));
        }
        // Handed to the window as its current dialog; the pointer is cleared again before the
        // stack dialog is destroyed at the end of the slot.
        window->progress_dialog = &progress;
        radio->hang_up();
        QTRY_VERIFY(!window->protocol->port_open());
        QCOMPARE(progress.wasCanceled(), visible);
        window->progress_dialog = nullptr;
        QVERIFY(capture->messages.isEmpty());
    }

    // stop_polling must click or untick only the controls that are running, and must do nothing
    // when no controls are wired in.
    void stop_polling_acts_only_on_running_controls()
    {
        window = std::make_unique<MainWindow>();
        // All three control pointers are still unset here, so stop_polling,
        // enable_polling_controls and disable_polling_controls must cope with null controls.
        ui().stop_polling();  // no pages: nothing to do
        QVERIFY(!ui().is_polling_active());
        ui().enable_polling_controls();
        ui().disable_polling_controls();

        // Monitoring shows its stop text and so counts as running; GPS shows its start text and
        // the clock is unticked, so neither counts.
        QPushButton monitoring(QStringLiteral("Откл. Мониторинг"));
        QCheckBox clock;
        QPushButton gps(QStringLiteral("Вкл. Мониторинг"));
        ui().monitoring_button = &monitoring;
        ui().clock_poll_check = &clock;
        ui().gps_monitoring_button = &gps;
        QSignalSpy monitoring_clicks(&monitoring, SIGNAL(clicked(bool)));
        QSignalSpy gps_clicks(&gps, SIGNAL(clicked(bool)));
        QSignalSpy clock_toggles(&clock, SIGNAL(toggled(bool)));
        ui().stop_polling();
        QCOMPARE(monitoring_clicks.count(), 1);
        QCOMPARE(gps_clicks.count(), 0);
        QCOMPARE(clock_toggles.count(), 0);
        // Ticking the clock makes it count as running. The spy is cleared so that only the toggle
        // caused by the second stop_polling is counted, and it must carry false.
        clock.setChecked(true);
        clock_toggles.clear();
        ui().stop_polling();
        QCOMPARE(clock_toggles.count(), 1);
        QCOMPARE(clock_toggles.first().first().toBool(), false);
    }

    // The window goes with the port closed first, while its controls still exist, and says nothing.
    void shut_down_closes_port_before_the_ui_goes()
    {
        start_with_radio_open();
        int closes = 0;
        bool ui_there = false;
        // A raw pointer is captured because unique_ptr::reset replaces the stored pointer before
        // deleting the old object, so window.get() is already null while the destructor runs.
        MainWindow* w = window.get();
        connect(window->protocol.data(), &ZQ374_COM_Protocol::CloseComPort, [&closes, &ui_there, w] {
            ++closes;
            ui_there = w->ui != nullptr && !w->ui->button_port_toggle->isChecked();
        });
        window.reset();
        QCOMPARE(closes, 1);
        QVERIFY(ui_there);
        QVERIFY(capture->messages.isEmpty());
        // After shut-down the file holds exactly the 36 bytes of settings_file(3), with nothing
        // following them.
        QCOMPARE(work->read(settings_name), settings_file(3));
    }
};

// Creates the application object and runs every private slot, each data row in turn; the moc
// include is needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PortSelectionTest)
#include "tst_port_selection.moc"
