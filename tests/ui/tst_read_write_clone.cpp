// The window's read, write and clone commands through the real window against simulated radios on
// pseudo-terminals: the progress dialog, the models, the version table, the band and the firmware
// field after success; every message of the failures, with the configuration held left as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "config/image_compare.h"
#include "editors/current_config_net.h"
#include "editors/current_general_parametr.h"
#include "editors/current_hardware_info.h"
#include "editors/current_sound_event.h"
#include "editors/current_tier3.h"
#include "models/configuration_models.h"
#include "support/port_checks.h"
#include "transfer_window.h"
#include "ui/clock_monitoring.h"
#include "ui/gps_parametr.h"
#include "ui/monitoring_parametr.h"
#include "ui/parametr_pages.h"
#include "widgets/model_tester.h"

using namespace transfer_window;
using configuration_fixture::full_configuration;

namespace {

// Drives the window's read, write and clone commands through the TransferWindow fixture w, which
// has two simulated radios: radio, the default one, and second, reached after choose_port. init
// starts a fresh fixture and stores full_configuration in the first radio. cleanup checks that no
// progress dialog or busy flag was left behind and that the models raised no complaints. Failure
// rows bring in a RadioSetup that changes the radio before the run and a WhileShown called while
// the progress dialog is up. They then compare the shown boxes through boxes_match and the model
// pictures with those held before. The cmd_ and type_ constants are keys passed to the simulated
// radio's answer, fault and count calls.
constexpr int cmd_version = 1;
constexpr int cmd_write_finished = 4;
constexpr int cmd_read_chunk = 28;
constexpr int cmd_write_chunk = 29;
constexpr int cmd_read_clock = 33;
constexpr quint16 type_structure = 1;
constexpr quint16 type_read_common = 3;
constexpr quint16 type_save_to_flash = 4;

// A box as "title|text"; an expected entry ending in "*" matches any box that begins with the rest.
bool boxes_match(const QStringList& shown, const QStringList& expected)
{
    if (shown.size() != expected.size())
        return false;
    for (int i = 0; i < shown.size(); ++i) {
        if (expected[i].endsWith(QLatin1Char('*'))) {
            if (!shown[i].startsWith(expected[i].chopped(1)))
                return false;
        } else if (shown[i] != expected[i]) {
            return false;
        }
    }
    return true;
}

// Pictures of the models after a load of `image` into a model set of their own.
QList<QStringList> pictures_of_loaded(const ConfigImage& image)
{
    ConfigurationModelSet set;
    ConfigImage decoded;
    ListVersionBlocks versions;
    versions.set_defaults();
    QString error;
    if (!decoded.decode_blocks(set.block_model_list(), configuration_fixture::radio_blocks(image), error, versions))
        qWarning("%s", qPrintable(error));
    decoded.load_into_models(set.block_model_list());
    QList<QStringList> out;
    for (MyBaseAbstractModel* m : set.block_model_list())
        out << configuration_fixture::picture_of(m);
    return out;
}

// A second configuration to tell a new load from the one held: other names, another band.
ConfigImage other_configuration()
{
    ConfigImage im = full_configuration();
    for (int i = 0; i < im.contacts.count; ++i)
        im.contacts.records[size_t(i)].name = QStringLiteral("Другой %1").arg(i + 1);
    im.hardware_info.band = 0;
    im.hardware_info.serial_number = QStringLiteral("ЗК-000777777");
    im.client_coefficient_power.power_coefficients = im.hardware_info.power_coefficients;
    return im;
}

// Builds a block message tail, e.g. block_text("Ошибка чтения блока №", 6) gives "Ошибка чтения
// блока №6 конфигуратора. Операция прервана".
QString block_text(const char* what, int block)
{
    return QString::fromUtf8(what) + QString::number(block) + QStringLiteral(" конфигуратора. Операция прервана");
}

using RadioSetup = std::function<void(TransferWindow&)>;
using WhileShown = std::function<void(QProgressDialog*)>;

// Clicks the dialog's cancel button.
void cancel(QProgressDialog* dialog)
{
    if (auto* button = dialog->findChild<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        dialog->cancel();
}

}  // namespace

// Lets the std::function aliases be used as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(RadioSetup)
Q_DECLARE_METATYPE(WhileShown)

class ReadWriteCloneTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TransferWindow> w;

    MyUi_MainWindow& ui() { return w->ui(); }
    // The firmware field of the hardware-info editor, which reads and failed reads compare with
    // the radio's version text.
    QString firmware() { return ui().hardware_info_editor->firmware_version_edit->text(); }

    // Once the radio has acted on the structure request, it refuses the next write chunks.
    WhileShown refuse_after_structure()
    {
        auto streams_before = std::make_shared<int>(-1);
        auto armed = std::make_shared<bool>(false);
        return [this, streams_before, armed](QProgressDialog*) {
            TransferWindow& tw = *w;
            const int streams = tw.radio.request_streams().size();
            // -1 marks the baseline as not taken yet; it is set on the first call only.
            if (*streams_before < 0)
                *streams_before = streams;
            if (!*armed && streams > *streams_before) {
                *armed = true;
                tw.radio.refuse_write_chunks(3 * 40, 2);
            }
        };
    }

    // Port opened by the tool bar toggle, the full configuration read from the first radio.
    void open_and_read_full()
    {
        w->toggle_port();
        QVERIFY_PORT_OPEN(w->protocol());
        w->read();
        QCOMPARE(box_lines(w->capture).size(), 1);
        QVERIFY(box_lines(w->capture).first().startsWith(QStringLiteral("Чтение данных|Данные успешно считаны")));
        w->capture.clear();
    }

private slots:
    // The complaint handler stays installed for the whole test case; each cleanup checks through
    // VERIFY_NO_MODEL_COMPLAINTS that nothing was raised.
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        w = std::make_unique<TransferWindow>();
        // A fixture that cannot start, for example with no pseudo-terminal, stops here with its
        // own failure text.
        QVERIFY2(w->start(), qPrintable(w->failure()));
        w->check_models();
        put_configuration(w->radio, full_configuration());
    }

    void cleanup()
    {
        // Checked only while a window exists: every run must have cleared its progress dialog
        // pointer and busy flag.
        if (w && w->window) {
            QVERIFY(!w->window->progress_dialog);
            QVERIFY(!w->window->transfer_busy);
        }
        w.reset();
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    // The handlers are called directly with the port closed: no request reaches the radio, no box
    // is shown, and the models are unchanged.
    void commands_do_nothing_with_the_port_closed()
    {
        const QList<QStringList> before = w->pictures();
        w->window->on_action_read_triggered();
        w->window->on_action_write_triggered();
        w->window->Write_Clone_triggered();
        QCOMPARE(w->radio.request_total(), 0);
        QVERIFY(w->capture.messages.isEmpty());
        QCOMPARE(w->pictures(), before);
        // And the buttons are disabled anyway.
        QVERIFY(!ui().button_read->isEnabled());
        QVERIFY(!ui().button_write->isEnabled());
        QVERIFY(!ui().button_clone->isEnabled());
    }

    // A null image is refused by decode and encode, and apply ignores it, without boxes and
    // without changing the models.
    void shared_steps_refuse_a_missing_image()
    {
        ListVersionBlocks versions;
        versions.set_defaults();
        EncodedBlockList out;
        QVERIFY(!w->window->decode_configuration(nullptr, BlockDataList(16), versions));
        QVERIFY(!w->window->encode_configuration(nullptr, out, versions, false));
        const QList<QStringList> before = w->pictures();
        w->window->apply_configuration(nullptr);
        QCOMPARE(w->pictures(), before);
        QVERIFY(out.isEmpty());
        QVERIFY(w->capture.messages.isEmpty());

        // A failing decoder and encoder: their texts in a box on the window, the models untouched
        // (but for what the editors' commit wrote: the network form's unset times take the date
        // that their disabled fields show).
        ui().commit_editors();
        const QList<QStringList> committed = w->pictures();
        ConfigImage image;
        BlockDataList blocks(16);
        blocks[3] = QByteArray("\x01\x00\x00\x00", 4);  // positions at version 1, unknown here
        QVERIFY(!w->window->decode_configuration(&image, blocks, versions));
        // The versions are reset before the encode so that only entry 3's used version of 99
        // differs from the defaults.
        versions.set_defaults();
        versions.entries[3].used_version = 99;
        QVERIFY(!w->window->encode_configuration(&image, out, versions, false));
        // Each failure gives one warning box on the window naming block 3, the block whose version
        // the decoder and the encoder were given.
        QCOMPARE(box_lines(w->capture), (QStringList{QStringLiteral("Ошибка декодирования|Ошибка декодирования блока №3. Код ошибки №3."),
                                                 QStringLiteral("Ошибка кодирования|Ошибка кодирования блока №3. Код ошибки №3.")}));
        for (const ShownMessage& m : w->capture.messages) {
            QCOMPARE(m.kind, MessageKind::Warning);
            QCOMPARE(m.parent, static_cast<QWidget*>(w->window.get()));
        }
        QCOMPARE(w->pictures(), committed);
        w->capture.clear();
    }

    // Two rows, one where the user power coefficients differ from the hardware ones and one where
    // they match; this decides the success text.
    void read_loads_the_radio_configuration_data()
    {
        QTest::addColumn<bool>("coefficients_changed");
        QTest::newRow("user power coefficients differ") << true;
        QTest::newRow("user power coefficients as the hardware ones") << false;
    }

    void read_loads_the_radio_configuration()
    {
        QFETCH(bool, coefficients_changed);
        ConfigImage image = full_configuration();
        // With equal coefficients, the success text has no second line about changed power
        // coefficients.
        if (!coefficients_changed)
            image.client_coefficient_power.power_coefficients = image.hardware_info.power_coefficients;
        put_configuration(w->radio, image);
        const ListVersionBlocks versions_before = w->window->block_versions;
        // Before any read, the held configuration shows the VHF mode text; after the read, the
        // radio's UHF text and band 1 are expected.
        QCOMPARE(ui().mode_button->text(), QStringLiteral(" Режим: УКВ "));

        w->toggle_port();
        QVERIFY(ui().button_read->isEnabled());
        // The read is timed so that the clock field's lead over the radio's time can be bounded by
        // how long the read took.
        QElapsedTimer reading;
        reading.start();
        const ProgressTrace trace = w->read();
        const qint64 read_ms = reading.elapsed();

        QCOMPARE(trace.titles, QStringList{QStringLiteral("Чтение данных из ZQ3xx")});
        QVERIFY(trace.samples > 0);
        QCOMPARE(trace.maximum, 100);
        QCOMPARE(trace.minimum_width, 280);
        QVERIFY(trace.modal);
        QVERIFY(trace.parentless);
        QVERIFY(trace.busy_while_shown);
        // Index × 100 / 16 after each block; the last step (93) may come without a sample after it.
        QVERIFY2(trace.highest_value >= 14 * 100 / 16 && trace.highest_value <= 15 * 100 / 16,
                 qPrintable(QString::number(trace.highest_value)));

        QCOMPARE(w->capture.messages.size(), 1);
        const ShownMessage& box = w->capture.messages.first();
        QCOMPARE(box.kind, MessageKind::Information);
        QCOMPARE(box.parent, static_cast<QWidget*>(w->window.get()));
        QCOMPARE(box.title, QStringLiteral("Чтение данных"));
        QCOMPARE(box.text, coefficients_changed
                               ? QStringLiteral("Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")
                               : QStringLiteral("Данные успешно считаны"));

        QCOMPARE(w->pictures(), pictures_of_loaded(image));
        QCOMPARE(ui().mode_button->text(), QStringLiteral(" Режим: ДМВ "));
        QCOMPARE(int(ui().band), 1);
        QCOMPARE(firmware(), version_text());
        // The field runs on from the radio's time: by no more than the read took (and the
        // face's tick), however slow the machine.
        const qint64 clock_gap =
            _ClockMonitoring::local_time_of(clock_bytes()).msecsTo(ui().parametr_page->clock->date_time_edit->dateTime());
        // The clock field may run ahead of the radio's time by at most the measured read time plus
        // one second, and never behind it.
        QVERIFY2(clock_gap >= 0 && clock_gap <= read_ms + 1000,
                 qPrintable(QStringLiteral("%1 ms after a read of %2 ms").arg(clock_gap).arg(read_ms)));
        // The radio's table: its band blocks in UHF mode, every block at the version it was read.
        for (int n = 0; n < 16; ++n) {
            const BlockVersionEntry& e = w->window->block_versions.entries[size_t(n)];
            QCOMPARE(e.device_version, ListVersionBlocks::program_version(n));
            QCOMPARE(e.used_version, ListVersionBlocks::program_version(n));
            // Blocks 3, 4, 5 and 8 are marked UHF and all others common; device and used versions
            // both equal program_version(n).
            QCOMPARE(int(e.mode), n == 3 || n == 4 || n == 5 || n == 8 ? int(BlockMode::Uhf) : int(BlockMode::Common));
        }
        // The read leaves the spare entry's device version as it was before.
        QCOMPARE(w->window->block_versions.spare.device_version, versions_before.spare.device_version);
        // The editors show the new record.
        QCOMPARE(ui().general_parametr_editor->spnDMR_ID->value(), 0x123456);
        QCOMPARE(ui().hardware_info_editor->lineEditHardwareSerialNumber->text(), QStringLiteral("ЗК-000123456"));
    }

    // Checks that a read sends the new squelch threshold to the radio exactly once, and that
    // reading the same value again sends nothing more.
    void read_sends_the_loaded_squelch_threshold()
    {
        // Shown before: the default; loaded: 0x80. The radio hears the new threshold once.
        QVERIFY(ui().general_parametr_editor->spnPSh->value() != 0x80);
        open_and_read_full();
        const auto sent = [this] { return w->radio.requests_for(link_command_byte(LinkCommand::psch)); };
        // The threshold command goes 50 ms after the last change.
        QTRY_COMPARE(sent().size(), 1);
        QCOMPARE(sent().first().arguments, QByteArray(1, char(0x80)));
        // Reading the same threshold again sends nothing: well past another 50 ms.
        w->read();
        // Waits three times the delayed-command interval, so a second send would have had time to
        // go out.
        QTest::qWait(3 * ZQ374_COM_Protocol::delayed_command_ms);
        // Everything sent must have been heard before the count is trusted.
        QVERIFY(w->heard_all_sent());
        QCOMPARE(sent().size(), 1);
        w->capture.clear();
    }

    // clock_reads is how many clock reads the transfer itself sends: one for a read, none for a
    // write or a clone.
    void transfers_stop_polling_first_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("clock_reads");  // the road's own
        QTest::newRow("read") << "read" << 1;
        QTest::newRow("write") << "write" << 0;
        QTest::newRow("clone") << "clone" << 0;
    }

    // Signal monitoring, clock polling and GPS monitoring all running: the road switches them off
    // before its first request, and no polling frame reaches the radio from then on.
    void transfers_stop_polling_first()
    {
        QFETCH(QString, road);
        QFETCH(int, clock_reads);
        // A read needs only an open port. A write or a clone first needs a loaded configuration,
        // since otherwise the band check refuses it, as in
        // write_before_any_load_is_refused_by_band.
        if (road == "read")
            w->toggle_port();
        else
            open_and_read_full();
        QTest::mouseClick(ui().section_buttons.at(1), Qt::LeftButton);  // monitoring runs on its page
        _ParametrParametr& page = *ui().parametr_page;
        // Short poll intervals so that polls are under way well before the transfer starts.
        page.clock->poll_interval_ms = 40;
        // Five ticks in a row without an answer stop the monitoring with a box: more than a
        // loaded machine's delay apart.
        page.monitoring->poll_interval_ms = 250;
        ui().gps_page->poll_unit_ms = 40;
        QCheckBox* poll = ui().clock_poll_check;
        QVERIFY(poll && poll->isEnabled());
        QTest::mouseClick(poll, Qt::LeftButton);
        QTest::mouseClick(page.monitoring->start_button, Qt::LeftButton);
        QTest::mouseClick(ui().gps_page->btnGPSMonitoring, Qt::LeftButton);
        QVERIFY(poll->isChecked());
        QVERIFY(ui().is_polling_active());
        const auto polls_of = [this](LinkCommand c) { return w->radio.request_count(link_command_byte(c)); };
        // At least two status and two clock polls must have been heard, proving that polling
        // really ran.
        QTRY_VERIFY(polls_of(LinkCommand::status) >= 2 && polls_of(LinkCommand::read_date_time) >= 2);
        // Cleared so that the request list examined below begins after polling was established.
        w->radio.clear_received();

        // Runs the row's command; each path waits until its own box appears.
        road == "read" ? w->read() : road == "write" ? w->write() : w->clone();
        QVERIFY(box_lines(w->capture).size() == 1 && box_lines(w->capture).first().contains(QStringLiteral("успешно")));
        QVERIFY(!poll->isChecked());
        QVERIFY(!ui().is_polling_active());
        // Well past the polls, should one still run.
        QTest::qWait(3 * 250);
        QVERIFY(w->heard_all_sent());

        // From the road's identity request on: the road's own frames only.
        const QList<SimulatedRadio::Request> heard = w->radio.requests();
        // Polling frames already in flight may come before the transfer's identity request, so
        // only frames from that request onwards are checked.
        int first = 0;
        while (first < heard.size() && heard[first].key != SimulatedRadio::identity_request)
            ++first;
        QVERIFY(first < heard.size());
        QStringList stray;
        int road_clock_reads = 0;
        for (int i = first; i < heard.size(); ++i) {
            const int key = heard[i].key;
            // Clock reads after that point are counted as the transfer's own; any status, RSSI,
            // squelch or GPS-stream frame there is stray polling.
            if (key == link_command_byte(LinkCommand::read_date_time))
                ++road_clock_reads;
            else if (key == link_command_byte(LinkCommand::status) || key == link_command_byte(LinkCommand::rssi) ||
                     key == link_command_byte(LinkCommand::squelch) || key == link_command_byte(LinkCommand::gps_stream))
                stray << QStringLiteral("command %1 at %2").arg(key).arg(i);
        }
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(", ")));
        QCOMPARE(road_clock_reads, clock_reads);
        // The GPS stream was switched off before.
        const QList<SimulatedRadio::Request> gps = w->radio.requests_for(link_command_byte(LinkCommand::gps_stream));
        QVERIFY(!gps.isEmpty());
        // The last GPS-stream request carries a zero byte, which is the switch-off sent before the
        // transfer.
        QCOMPARE(gps.last().arguments, QByteArray(1, '\0'));
        w->capture.clear();
    }

    // Each row describes a failed read. port_open is the expected port state afterwards, and
    // new_firmware_shown says whether the firmware field already took the new radio's version
    // before the failure.
    void failed_read_leaves_the_configuration_data()
    {
        QTest::addColumn<RadioSetup>("setup");
        QTest::addColumn<WhileShown>("while_shown");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("port_open");
        QTest::addColumn<bool>("new_firmware_shown");

        const WhileShown nothing;
        const QString no_answer = QStringLiteral("Чтение конфигурации|Устройство не отвечает");
        QTest::newRow("silent radio")
            << RadioSetup([](TransferWindow& t) { t.radio.set_answers(SimulatedRadio::identity_request, {}); })
            << nothing << QStringList{no_answer} << true << false;
        // An identity that does not match gives two boxes: the wrong-device error and then the
        // no-answer box.
        QTest::newRow("foreign device, reported twice")
            << RadioSetup([](TransferWindow& t) { t.radio.set_identity("XY"); }) << nothing
            << QStringList{QStringLiteral("ОШИБКА|Подключенное устройство не ZQ374"), no_answer} << true << false;
        // Cancelling while the radio stays silent ends the read without any box.
        QTest::newRow("cancelled while the radio is silent")
            << RadioSetup([](TransferWindow& t) { t.radio.set_answers(SimulatedRadio::identity_request, {}); })
            << WhileShown(cancel) << QStringList() << true << false;
        QTest::newRow("firmware version unanswered")
            << RadioSetup([](TransferWindow& t) { t.radio.set_answers(cmd_version, {}); }) << nothing
            << QStringList{QStringLiteral("Чтение данных|Ошибка чтения версии")} << true << false;
        // The refused structure gives a box whose text is not checked, then the structure error;
        // the firmware was read before this, so its new value is shown.
        QTest::newRow("structure refused")
            << RadioSetup([](TransferWindow& t) { t.radio.set_result_code(type_structure, 4); }) << nothing
            << QStringList{QStringLiteral("Ошибка|*"),
                           QStringLiteral("Чтение данных|Ошибка чтения структуры конфигуратора")}
            << true << true;
        // The block-read refusal is reported for block 6, after the clock and firmware have
        // already been read.
        QTest::newRow("block read refused after clock and firmware")
            << RadioSetup([](TransferWindow& t) { t.radio.set_result_code(type_read_common, 8, 6); }) << nothing
            << QStringList{QStringLiteral("Ошибка|*"),
                           QStringLiteral("Чтение данных|") + block_text("Ошибка чтения блока №", 6)}
            << true << true;
        QTest::newRow("radio falls silent mid-read")
            << RadioSetup([](TransferWindow& t) {
                   SimulatedRadio::AnswerFault silent;
                   silent.drop = true;
                   QList<SimulatedRadio::AnswerFault> faults;
                   for (int i = 0; i < 8; ++i)
                       faults << SimulatedRadio::AnswerFault();
                   for (int i = 0; i < 200; ++i)
                       faults << silent;
                   t.radio.queue_faults(faults);
               })
            << nothing << QStringList{QStringLiteral("Чтение данных|*")} << true << true;
        // Dropping the line mid-read gives the port-operation error and leaves the port closed.
        QTest::newRow("cable pulled mid-read")
            << RadioSetup([](TransferWindow& t) { t.radio.hang_up_at(cmd_read_chunk, 30); }) << nothing
            << QStringList{QStringLiteral("Ошибка COM порта|Ошибка при работе COM порта")} << false << true;
        QTest::newRow("cancelled mid-read")
            << RadioSetup([](TransferWindow&) {})
            << WhileShown([](QProgressDialog* d) {
                   if (d->value() >= 30 && !d->wasCanceled())
                       cancel(d);
               })
            << QStringList() << true << true;
        QTest::newRow("block that does not decode")
            << RadioSetup([](TransferWindow& t) {
                   // Positions at version 1, which this program does not know.
                   t.radio.set_block(3, QByteArray("\x01\x00\x00\x00", 4));
               })
            << nothing
            << QStringList{QStringLiteral("Ошибка декодирования|Ошибка декодирования блока №3. Код ошибки №3.")}
            << true << true;
    }

    // Reads from a radio that now holds other_configuration and a different version, makes that
    // read fail as the row says, and checks that the held models, version modes, mode text and
    // band are all unchanged.
    void failed_read_leaves_the_configuration()
    {
        QFETCH(RadioSetup, setup);
        QFETCH(WhileShown, while_shown);
        QFETCH(QStringList, expected);
        QFETCH(bool, port_open);
        QFETCH(bool, new_firmware_shown);

        open_and_read_full();
        const QList<QStringList> held = w->pictures();
        // 777 is a marker: a read that replaced the version table would also overwrite this value.
        w->window->block_versions.spare.device_version = 777;  // marks the table held
        const ListVersionBlocks versions_held = w->window->block_versions;

        // The radio now holds another configuration (VHF, other names, another firmware).
        put_configuration(w->radio, other_configuration());
        w->radio.set_version(QByteArray("\x03\x00\x00\x00\x01\x00", 6));
        setup(*w);
        w->run(ui().button_read, while_shown);

        // On a mismatch, the failure text lists every shown box.
        QVERIFY2(boxes_match(box_lines(w->capture), expected), qPrintable(box_lines(w->capture).join(" / ")));
        QCOMPARE(w->pictures(), held);
        QCOMPARE(w->window->block_versions.spare.device_version, quint16(777));
        for (int n = 0; n < 16; ++n)
            QCOMPARE(int(w->window->block_versions.entries[size_t(n)].mode), int(versions_held.entries[size_t(n)].mode));
        QCOMPARE(ui().mode_button->text(), QStringLiteral(" Режим: ДМВ "));
        QCOMPARE(int(ui().band), 1);
        // The firmware field is the one value a failed read may change, and only in rows that got
        // past the version request.
        QCOMPARE(firmware(), new_firmware_shown ? QStringLiteral("3.0:0:1") : version_text());
        QCOMPARE(w->protocol().port_open(), port_open);
        QCOMPARE(ui().button_read->isEnabled(), port_open);
        // Whatever boxes a row shows, none of them may be the read's success box.
        for (const ShownMessage& m : w->capture.messages)
            QVERIFY(m.title != QStringLiteral("Чтение данных") || !m.text.startsWith(QStringLiteral("Данные успешно")));
    }

    // With the clock request unanswered, the read reports the clock error first, then still
    // reports success and loads the full configuration.
    void clock_failure_does_not_stop_the_read()
    {
        w->radio.set_answers(cmd_read_clock, {});
        w->toggle_port();
        w->read();
        QCOMPARE(box_lines(w->capture).size(), 2);
        QVERIFY(box_lines(w->capture).at(0).startsWith(QStringLiteral("Чтение конфигурации|")));
        QCOMPARE(box_lines(w->capture).at(1),
                 QStringLiteral("Чтение данных|Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности."));
        QCOMPARE(w->pictures(), pictures_of_loaded(full_configuration()));
    }

    void write_and_clone_data()
    {
        QTest::addColumn<bool>("clone");
        QTest::newRow("write") << false;
        QTest::newRow("clone") << true;
    }

    // Read from the first radio, write into the second: every writable block as the first radio
    // holds it; the second keeps its own identity and power coefficients, and a clone its DMR ID 0.
    void write_and_clone()
    {
        QFETCH(bool, clone);
        ConfigImage own;
        own.hardware_info.band = 1;
        own.hardware_info.serial_number = QStringLiteral("ЗК-000999999");
        // Power coefficients of the second radio's own, so a write that carried them over would
        // show in the compared blocks.
        own.client_coefficient_power.power_coefficients = {{40, 50, 60}};
        put_configuration(w->second, own);
        const BlockDataList own_blocks = blocks_of(w->second);

        open_and_read_full();
        QVERIFY(w->choose_port(second_port));
        // The marker is overwritten by a successful write; the last check expects 0.
        w->window->block_versions.spare.device_version = 777;
        // Cleared so the final check can prove that nothing went to the first radio after the
        // switch.
        w->radio.clear_received();
        const ProgressTrace trace = clone ? w->clone() : w->write();

        const QString title = clone ? QStringLiteral("Клонирование данных") : QStringLiteral("Запись данных");
        QCOMPARE(trace.titles, QStringList{clone ? QStringLiteral("Клонирование данных в ZQ3xx")
                                                 : QStringLiteral("Запись данных в ZQ3xx")});
        QCOMPARE(trace.labels, QStringList{QStringLiteral("Запись данных во флэш ZQ374")});
        QCOMPARE(trace.minimum_width, 280);
        QVERIFY(trace.modal);
        QVERIFY(trace.busy_while_shown);
        QVERIFY(trace.highest_value >= 90);
        QCOMPARE(box_lines(w->capture), QStringList{title + QStringLiteral("|Данные успешно записаны")});
        QCOMPARE(w->capture.messages.first().parent, static_cast<QWidget*>(w->window.get()));

        const BlockDataList source = blocks_of(w->radio);
        const BlockDataList target = blocks_of(w->second);
        for (int n = 0; n < 16; ++n) {
            // Blocks 0 and 14 stay as the second radio had them; block 1 is skipped here for a
            // clone and checked after decoding below.
            if (n == 0 || n == 14) {
                QVERIFY2(target[n] == own_blocks[n], qPrintable(QStringLiteral("block %1").arg(n)));
            } else if (n != 1 || !clone) {
                QVERIFY2(target[n] == source[n], qPrintable(QStringLiteral("block %1").arg(n)));
            }
        }
        ConfigImage a, b;
        QCOMPARE(int(a.decode_section(1, source[1])), 0);
        QCOMPARE(int(b.decode_section(1, target[1])), 0);
        QCOMPARE(b.general.dmr_id, clone ? 0u : 0x123456u);
        // The DMR ID is copied over so that the rest of section 1 can be compared as a whole.
        b.general.dmr_id = a.general.dmr_id;
        QVERIFY(same_section(a, b, 1));
        // The window keeps its own DMR ID.
        QCOMPARE(ui().general_parametr_editor->spnDMR_ID->value(), 0x123456);

        QCOMPARE(w->second.flash_save_count(), 1);
        // The write ends with a frame that nothing waits for: it may still be on its way.
        QVERIFY(radio_barrier::heard_all_sent(w->protocol(), w->second));
        QCOMPARE(w->second.request_count(cmd_write_finished), 1);
        const QList<SimulatedRadio::Request> heard = w->second.requests();
        QVERIFY(heard.size() >= 2);
        // The barrier's marker comes last, and the write-finished frame comes just before it.
        QCOMPARE(heard.last().key, int(radio_barrier::marker_command));
        QCOMPARE(heard.at(heard.size() - 2).key, cmd_write_finished);
        QCOMPARE(w->radio.request_total(), 0);
        QCOMPARE(w->window->block_versions.spare.device_version, quint16(0));  // the radio's table now
    }

    // Values changed in the form editors but not committed must be committed by the write: after
    // it, the radio's sections 1, 2, 10 and 15 decode to the new values.
    void write_commits_the_form_editors()
    {
        open_and_read_full();
        // Changed in the forms, not committed yet.
        ui().general_parametr_editor->spnDMR_ID->setValue(777777);
        ui().parametr_page->sound_event_editor->comboSoundPushToTalk->setCurrentIndex(0);
        QSpinBox* number = ui().tier3_page->editor->spnNetworkNumber;
        // Picks a value different from the current one: the minimum, or the minimum plus 1 if the
        // box already shows the minimum.
        const int new_number = number->value() == number->minimum() ? number->value() + 1 : number->minimum();
        number->setValue(new_number);
        ui().config_net_editor->spnConfigNetSubnet->setValue(11);
        w->write();
        QCOMPARE(box_lines(w->capture), QStringList{QStringLiteral("Запись данных|Данные успешно записаны")});
        ConfigImage written;
        for (int n : {1, 2, 10, 15})
            QCOMPARE(int(written.decode_section(n, w->radio.block(n))), 0);
        QCOMPARE(written.general.dmr_id, 777777u);
        QCOMPARE(int(written.sound_events.entries[SoundEventSection::push_to_talk_entry].value), 0);
        QCOMPARE(int(written.tier3.network_number), new_number);
        QCOMPARE(int(written.config_net.subnet), 11);
    }

    // Before any load, the held configuration's band differs from the radio's, so the write is
    // refused. The box belongs to the progress dialog, not the window, and the radio's blocks and
    // flash count stay as they were.
    void write_before_any_load_is_refused_by_band()
    {
        // The configuration held starts as VHF; the radio is UHF.
        w->toggle_port();
        const BlockDataList before = blocks_of(w->radio);
        const ProgressTrace trace = w->write();
        QCOMPARE(box_lines(w->capture),
                 QStringList{QStringLiteral("Запись данных|Тип устройства не соответствует конфигурации")});
        QVERIFY(w->capture.messages.first().parent != static_cast<QWidget*>(w->window.get()));
        QVERIFY(w->capture.messages.first().parent != nullptr);  // the progress dialog
        QCOMPARE(blocks_of(w->radio), before);
        QCOMPARE(w->radio.flash_save_count(), 0);
        QCOMPARE(trace.titles, QStringList{QStringLiteral("Запись данных в ZQ3xx")});
        w->capture.clear();

        // After reading that radio, writing to it goes on.
        w->read();
        w->capture.clear();
        w->write();
        QCOMPARE(box_lines(w->capture), QStringList{QStringLiteral("Запись данных|Данные успешно записаны")});
        // After reading this radio, writing it back succeeds and leaves its blocks unchanged,
        // because the same data is written.
        QCOMPARE(blocks_of(w->radio), before);
    }

    // radio_untouched says the radio's blocks must be as before. port_open is the port state
    // expected afterwards.
    void failed_write_data()
    {
        QTest::addColumn<bool>("clone");
        QTest::addColumn<RadioSetup>("setup");
        QTest::addColumn<WhileShown>("while_shown");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("radio_untouched");  // its blocks as they were
        QTest::addColumn<bool>("port_open");

        const WhileShown nothing;
        const QString write_no_answer = QStringLiteral("Запись данных|Устройство не отвечает");
        // An unanswered identity request, shared by the write and clone rows.
        const auto silent = RadioSetup([](TransferWindow& t) { t.radio.set_answers(SimulatedRadio::identity_request, {}); });
        QTest::newRow("silent radio") << false << silent << nothing << QStringList{write_no_answer} << true << true;
        QTest::newRow("silent radio, clone")
            << true << silent << nothing << QStringList{QStringLiteral("Клонирование данных|Устройство не отвечает")}
            << true << true;
        QTest::newRow("foreign device, reported twice")
            << false << RadioSetup([](TransferWindow& t) { t.radio.set_identity("XY"); }) << nothing
            << QStringList{QStringLiteral("ОШИБКА|Подключенное устройство не ZQ374"), write_no_answer} << true << true;
        QTest::newRow("cancelled while the radio is silent")
            << false << silent << WhileShown(cancel) << QStringList() << true << true;
        QTest::newRow("structure refused")
            << false << RadioSetup([](TransferWindow& t) { t.radio.set_result_code(type_structure, 4); }) << nothing
            << QStringList{QStringLiteral("Ошибка|*"), write_no_answer} << true << true;
        QTest::newRow("radio of the other band")
            << false
            << RadioSetup([](TransferWindow& t) { t.radio.set_structure(SimulatedRadio::standard_structure(false)); })
            << nothing << QStringList{QStringLiteral("Запись данных|Тип устройства не соответствует конфигурации")}
            << true << true;
        QTest::newRow("radio of the other band, clone")
            << true
            << RadioSetup([](TransferWindow& t) { t.radio.set_structure(SimulatedRadio::standard_structure(false)); })
            << nothing
            << QStringList{QStringLiteral("Клонирование данных|Тип устройства не соответствует конфигурации")} << true
            << true;
        // From the first block write on (after the structure's request stream), each chunk is
        // refused three times.
        QTest::newRow("chunks refused")
            << false << RadioSetup([](TransferWindow&) {}) << refuse_after_structure()
            << QStringList{QStringLiteral("Запись данных|Ошибка записи блока №*")} << true << true;
        QTest::newRow("chunks refused, clone")
            << true << RadioSetup([](TransferWindow&) {}) << refuse_after_structure()
            << QStringList{QStringLiteral("Клонирование данных|Ошибка записи блока №*")} << true << true;
        // Dropping the line on a write chunk closes the port, and the blocks may already be partly
        // written.
        QTest::newRow("cable pulled mid-write")
            << false << RadioSetup([](TransferWindow& t) { t.radio.hang_up_at(cmd_write_chunk, 30); }) << nothing
            << QStringList{QStringLiteral("Ошибка COM порта|Ошибка при работе COM порта")} << false << false;
        QTest::newRow("cancelled mid-write")
            << false << RadioSetup([](TransferWindow&) {})
            << WhileShown([](QProgressDialog* d) {
                   if (d->value() >= 30 && !d->wasCanceled())
                       cancel(d);
               })
            << QStringList() << false << true;
        // A refused flash save gives a box whose text is not checked, after every block has been
        // sent.
        QTest::newRow("flash save refused")
            << false << RadioSetup([](TransferWindow& t) { t.radio.set_result_code(type_save_to_flash, 3); }) << nothing
            << QStringList{QStringLiteral("Ошибка|*")} << false << true;
        QTest::newRow("radio falls silent while saving")
            << false << RadioSetup([](TransferWindow& t) { t.radio.fall_silent_on_flash_save(); }) << nothing
            << QStringList{QStringLiteral("Запись данных|Ошибка записи данных во флэш ZQ374. Операция прервана")} << false
            << true;
    }

    // Loads a configuration, gives the radio other blocks, makes the write or clone fail as the
    // row says, and checks that the models and the version table marker are held, that no
    // write-finished frame was sent, and what state the radio and port are in.
    void failed_write()
    {
        QFETCH(bool, clone);
        QFETCH(RadioSetup, setup);
        QFETCH(WhileShown, while_shown);
        QFETCH(QStringList, expected);
        QFETCH(bool, radio_untouched);
        QFETCH(bool, port_open);

        open_and_read_full();
        // The radio gets other blocks, so that a block written shows.
        put_configuration(w->radio, other_configuration());
        // The standard structure of the true variant makes the band check pass; the other-band
        // rows replace it with the false variant in their setup.
        w->radio.set_structure(SimulatedRadio::standard_structure(true));
        const BlockDataList before = blocks_of(w->radio);
        w->window->block_versions.spare.device_version = 777;
        const QList<QStringList> held = w->pictures();
        setup(*w);
        w->run(clone ? ui().button_clone : ui().button_write, while_shown);

        QVERIFY2(boxes_match(box_lines(w->capture), expected), qPrintable(box_lines(w->capture).join(" / ")));
        QCOMPARE(w->window->block_versions.spare.device_version, quint16(777));
        // The barrier needs an open port, so it is used only when the failure left the port open.
        if (w->protocol().port_open())
            QVERIFY(w->heard_all_sent());
        QCOMPARE(w->radio.request_count(cmd_write_finished), 0);
        QCOMPARE(w->pictures(), held);
        if (radio_untouched)
            QCOMPARE(blocks_of(w->radio), before);
        // The flash count is checked only in rows where the radio is untouched and no expected box
        // mentions the flash save.
        if (radio_untouched && !expected.join(QString()).contains(QStringLiteral("флэш")))
            QCOMPARE(w->radio.flash_save_count(), 0);
        QCOMPARE(w->protocol().port_open(), port_open);
        QCOMPARE(ui().button_write->isEnabled(), port_open);
    }
};

QTEST_MAIN(ReadWriteCloneTest)
#include "tst_read_write_clone.moc"
