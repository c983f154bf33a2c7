// A configuration opened and saved with no edit is saved exactly as the models hold it after the
// load: the form editors' commit before encoding changes no byte of any block. Random
// configurations with values at the edges of every range the models keep, from fixed seeds.
// Two commits change values on purpose and are tested with their editors: the long-press time
// is shown to a tenth of a second, an interval within 1 s..99 days 23:59:59 in clock form.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>

#include "editors/current_config_net.h"
#include "models/random_configuration.h"
#include "ui/config_file_fixture.h"

using namespace file_fixture;

namespace {

constexpr int configuration_count = 120;

// The block records of a ".ZQ3xx" file as the writer makes it; empty when it is not one.
QVector<EncodedBlock> blocks_of_file(const QByteArray& bytes)
{
    QVector<EncodedBlock> out;
    const auto number = [&bytes](int at, int size) {
        quint32 v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | quint8(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 4)
        return out;
    const quint32 count = number(0, 4);
    int at = 4;
    for (quint32 i = 0; i < count; ++i) {
        if (bytes.size() < at + 6)
            return {};
        EncodedBlock block;
        block.version = quint16(number(at, 2));
        const int length = int(number(at + 2, 4));
        at += 6;
        if (length < 0 || bytes.size() < at + length)
            return {};
        block.data = bytes.mid(at, length);
        at += length;
        out << block;
    }
    return out;
}

// The models of the form editors, the only ones a commit writes to, for the failure message.
QStringList form_models_picture(const MainWindow& window)
{
    QStringList out;
    for (int n : {0, 1, 2, 10, 15}) {
        out << QStringLiteral("== block %1").arg(n);
        out << configuration_fixture::picture_of(window.models[size_t(n)]);
    }
    return out;
}

// Where two pictures of the models differ, for the failure message.
QString picture_difference(const QStringList& before, const QStringList& after)
{
    QStringList out;
    QString block;
    for (int i = 0; i < std::min(before.size(), after.size()) && out.size() < 6; ++i) {
        if (before[i].startsWith(QLatin1String("== ")))
            block = before[i];
        if (before[i] != after[i])
            out << QStringLiteral("%1, line %2:\n  loaded %3\n  saved  %4").arg(block).arg(i).arg(before[i], after[i]);
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class ConfigRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { files = std::make_unique<FileWindow>(); }
    void cleanupTestCase() { files.reset(); }

    void open_and_save_keep_every_byte_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= configuration_count; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    // The blocks encoded straight from the loaded models (no commit) are the blocks the save writes.
    void open_and_save_keep_every_byte()
    {
        QFETCH(quint32, seed);
        FileWindow& f = *files;
        const QString opened = f.write_file("opened.ZQ3xx", config_file(configuration_fixture::radio_blocks(
                                                                 random_configuration::random_configuration(seed))));
        f.capture.clear();
        f.window->load_config_file(opened);
        QCOMPARE(f.capture.texts(), QStringList{"Данные успешно загружены"});
        const QStringList loaded = form_models_picture(*f.window);

        ListVersionBlocks versions = f.window->block_versions;
        versions.set_all_writable(FrequencyBand(f.ui().band));
        EncodedBlockList direct;
        QString error;
        ConfigImage scratch;
        QVERIFY2(scratch.encode_blocks(f.window->models, direct, error, versions, false), qPrintable(error));

        f.capture.clear();
        f.window->save_config_file(f.work.file("saved.ZQ3xx"));
        QVERIFY2(f.capture.messages.isEmpty(), qPrintable(f.capture.texts().join(" | ")));
        const QVector<EncodedBlock> written = blocks_of_file(f.work.read("saved.ZQ3xx"));
        QCOMPARE(written.size(), direct.size());
        for (int n = 0; n < direct.size(); ++n) {
            const QByteArray& want = direct[n].data;
            const QByteArray& got = written[n].data;
            int at = 0;
            while (at < std::min(want.size(), got.size()) && want[at] == got[at])
                ++at;
            QVERIFY2(written[n].version == direct[n].version && want == got,
                     qPrintable(QStringLiteral("block %1 differs from byte %2: loaded %3, saved %4\n%5")
                                    .arg(n)
                                    .arg(at)
                                    .arg(QString::fromLatin1(want.mid(at, 8).toHex(' ')),
                                         QString::fromLatin1(got.mid(at, 8).toHex(' ')),
                                         picture_difference(loaded, form_models_picture(*f.window)))));
        }
    }

    void draws_span_the_tier3_timer_ranges_data()
    {
        using namespace random_configuration;
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("first");  // what the generator draws, in the model's stored form
        QTest::addColumn<int>("last");
        for (int i = 0; i < Tier3Section::timer_count; ++i)
            QTest::addRow("timer column %d", t3_col::first_timer + i)
                << t3_col::first_timer + i << tier3_timer_ranges[i][0] << tier3_timer_ranges[i][1];
        QTest::newRow("T_EMERG_TIMER") << int(t3_col::emergency_timer) << 1 << emergency_timer_entries;
        QTest::newRow("T_PACKET_TIMER") << int(t3_col::packet_timer) << 1 << packet_timer_entries;
        QTest::newRow("T_MS-MS_TIMER") << int(t3_col::ms_ms_timer) << 1 << ms_timer_entries;
        QTest::newRow("T_MS-LINE_TIMER") << int(t3_col::ms_line_timer) << 1 << ms_timer_entries;
        QTest::newRow("T_DENREG") << int(t3_col::denreg_timer) << 0 << denreg_timer_entries - 1;
    }

    // The generator keeps the Tier III timers' ranges as the model does: a range the model widens
    // must be drawn to its new ends, or the round trip above no longer reaches them.
    void draws_span_the_tier3_timer_ranges()
    {
        QFETCH(int, column);
        QFETCH(int, first);
        QFETCH(int, last);
        MyBaseAbstractModel* model = files->window->models[10];
        const QModelIndex index = model->index(0, column);
        int model_first = 0;
        int model_last = 0;
        if (column == t3_col::t_dereg) {
            QDoubleSpinBox spin;
            model->setup_double_spin_editor(index, &spin);
            model_first = qRound(spin.minimum() * 10);
            model_last = qRound(spin.maximum() * 10);
        } else if (column <= t3_col::last_timer) {
            QSpinBox spin;
            model->setup_spin_editor(index, &spin);
            model_first = spin.minimum();
            model_last = spin.maximum();
        } else {
            // Stored positions: 1-based, T_DENREG 0-based.
            QComboBox combo;
            model->setup_combo_editor(index, &combo);
            model_first = column == t3_col::denreg_timer ? 0 : 1;
            model_last = model_first + combo.count() - 1;
        }
        QCOMPARE(first, model_first);
        QCOMPARE(last, model_last);
    }

    // The case that was found first: a start before 2023 came back as 01.01.2023 00:00:00.
    void an_early_network_start_survives_open_and_save()
    {
        FileWindow& f = *files;
        ConfigImage image = configuration_fixture::full_configuration();
        image.config_net.start_time = {{22, 31, 58, 5, 9, 14}};
        f.window->load_config_file(f.write_file("early.ZQ3xx", config_file(configuration_fixture::radio_blocks(image))));
        f.window->save_config_file(f.work.file("early saved.ZQ3xx"));
        const QVector<EncodedBlock> written = blocks_of_file(f.work.read("early saved.ZQ3xx"));
        QCOMPARE(written.size(), 16);
        ConfigImage saved;
        QCOMPARE(int(saved.decode_section(15, written[15].data)), 0);
        QCOMPARE(saved.config_net.start_time, image.config_net.start_time);
        QCOMPARE(f.ui().config_net_editor->dteConfigNetStartTime->text(), QStringLiteral("05.09.2014 22:31:58"));
    }

private:
    std::unique_ptr<FileWindow> files;
};

QTEST_MAIN(ConfigRoundTripTest)
#include "tst_config_round_trip.moc"
