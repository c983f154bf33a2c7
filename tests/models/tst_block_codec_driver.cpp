// The codec driver: blocks into the image, the image into the sixteen models inside one reset,
// the models back into sixteen versioned blocks; and the one place that creates and links them.

#include <QtTest>

#include <QSignalSpy>
#include <QWidget>

#include <memory>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "config/image_compare.h"
#include "configuration_fixture.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/client_coefficient_power_model.h"
#include "models/config_net_model.h"
#include "models/configuration_models.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/general_parametr_model.h"
#include "models/hardware_info_model.h"
#include "models/position_model.h"
#include "models/receiv_groups_model.h"
#include "models/scan_channel_model.h"
#include "models/sound_event_model.h"
#include "models/text_messages_model.h"
#include "models/tier3_model.h"
#include "widgets/model_tester.h"

using namespace configuration_fixture;

namespace {

// The full configuration with every block at version 0, so that decoding shows in the table.
BlockDataList version_0_blocks()
{
    // Forces every version entry to 0 before preparing and encoding, so each block comes out in
    // its version 0 layout and decoding it shows which entries take version 0 in place of their
    // program version.
    ConfigImage image = full_configuration();
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    for (BlockVersionEntry& e : versions.entries)
        e.used_version = 0;
    image.prepare_blocks_for_encode(versions);
    // One slot per block, each filled in place by encode_section for its own block number.
    BlockDataList blocks(ConfigImage::block_count);
    for (int n = 0; n < ConfigImage::block_count; ++n)
        image.encode_section(n, 0, blocks[n]);
    return blocks;
}

QByteArray with_version(QByteArray block, quint16 version)
{
    // Writes the version little-endian into the first two bytes of a copy, so version 1 gives 0x01
    // then 0x00; the block must hold at least two bytes.
    block[0] = char(version & 0xFF);
    block[1] = char(version >> 8);
    return block;
}

// Records the calls the driver makes on the virtual operations, beside the reset signals.
QStringList* call_log = nullptr;

// Wraps a real model to log each rebuild_lists and normalize_rows call under the template's block
// number before forwarding to the base; call_log is written through without a check, so it must
// point at a live list while such a model is in use.
template <class Model, int Block>
class LoggedModel : public Model {
public:
    using Model::Model;
    void rebuild_lists() override
    {
        *call_log << QStringLiteral("rebuild %1").arg(Block);
        Model::rebuild_lists();
    }
    void normalize_rows() override
    {
        *call_log << QStringLiteral("normalize %1").arg(Block);
        Model::normalize_rows();
    }
};

// Expands a label over block numbers, so run("begin", {3, 5}) gives "begin 3" then "begin 5", the
// same format the reset lambdas and LoggedModel write.
QStringList run(const QString& what, const QList<int>& blocks)
{
    QStringList out;
    for (int n : blocks)
        out << QStringLiteral("%1 %2").arg(what).arg(n);
    return out;
}

// Every block number from 0 to ConfigImage::block_count − 1, in order.
QList<int> all_blocks()
{
    QList<int> out;
    for (int n = 0; n < ConfigImage::block_count; ++n)
        out << n;
    return out;
}

} // namespace

// Registered so that block lists can fill a QTest data column.
Q_DECLARE_METATYPE(BlockDataList)

class BlockCodecDriverTest : public QObject {
    Q_OBJECT
private slots:
    // The complaint hook spans the whole run; cleanup checks it after each test.
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void init();
    void cleanup();

    void full_configuration_comes_back_unchanged();
    void decodes_delivered_blocks_data();
    void decodes_delivered_blocks();
    void load_resets_all_then_rebuilds_all_then_clamps_all();
    void load_clamps_against_the_lists_of_the_new_configuration();
    void load_gives_the_channel_models_the_band_data();
    void load_gives_the_channel_models_the_band();
    void encodes_sixteen_entries_data();
    void encodes_sixteen_entries();
    void encoding_failure_names_block_and_code();
    void model_set_lists_and_links_all_sixteen();
    void partial_model_set_links_what_is_there();

private:
    // Both are recreated in init for every test, so no model state carries over between tests; the
    // set is built with owner as its widget.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<ConfigurationModelSet> set;
};

void BlockCodecDriverTest::init()
{
    owner = std::make_unique<QWidget>();
    set = std::make_unique<ConfigurationModelSet>(owner.get());
    // The call-signal tree hangs its tones under every column of a signal, which the tester
    // refuses for any manual signal with tones; its own tests cover it.
    for (MyBaseAbstractModel* m : set->block_model_list())
        if (m != set->models().analog_signals)
            ModelComplaints::attach(m);
}

void BlockCodecDriverTest::cleanup()
{
    // The set goes before its owner widget, and the complaint check comes last so it also counts
    // anything reported while the models were torn down.
    set.reset();
    owner.reset();
    VERIFY_NO_MODEL_COMPLAINTS();
}

void BlockCodecDriverTest::full_configuration_comes_back_unchanged()
{
    // Round trip: the fixture's blocks decode into an image and load into the models, then a fresh
    // image encodes from those models, and every encoded block must equal its input byte for byte.
    const BlockDataList blocks = radio_blocks(full_configuration());
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    ConfigImage read;
    QString error;
    QVERIFY(read.decode_blocks(set->block_model_list(), blocks, error, versions));
    read.load_into_models(set->block_model_list());

    versions.entries[0].writable = 1; // the identity block too, to see the model's save of it
    ConfigImage written;
    EncodedBlockList out;
    QVERIFY(written.encode_blocks(set->block_model_list(), out, error, versions, false));
    QCOMPARE(out.size(), 16);
    for (int n = 0; n < 16; ++n) {
        if (n == 14)
            continue; // never encoded
        // Each output entry carries its block's program version here.
        QCOMPARE(out[n].version, ListVersionBlocks::program_version(n));
        QVERIFY2(out[n].data == blocks[n], qPrintable(QStringLiteral("block %1").arg(n)));
    }
    // Decoding the fixture marks the power coefficients as changed, and the loaded client
    // coefficient model then holds raw value 5 in its first cell.
    QVERIFY(read.power_coefficients_changed());
    const QModelIndex user = set->models().client_coefficient_power->index(0, 0);
    QCOMPARE(user.data(raw_value_role).toInt(), 5);
}

void BlockCodecDriverTest::decodes_delivered_blocks_data()
{
    QTest::addColumn<BlockDataList>("blocks");
    QTest::addColumn<QList<int>>("absent");      // present 0 in the table
    QTest::addColumn<QList<int>>("unmodelled");  // null in the model list
    QTest::addColumn<QString>("error");          // empty: success
    QTest::addColumn<QList<int>>("recorded");    // entries that took the block's version 0
    QTest::addColumn<bool>("coefficients_changed");

    // Blocks in version 0 layout, so an entry that decodes its block shows 0 where its program
    // version would otherwise stand.
    const BlockDataList full = version_0_blocks();
    const QList<int> versioned{0, 1, 4, 5, 6, 15}; // program version above 0
    // The same set without entry 15, for the row whose file stops before block 14 and so also
    // lacks block 15.
    const QList<int> versioned_no_14{0, 1, 4, 5, 6};

    // No blocks at all still decodes: nothing is recorded and the coefficients are not marked
    // changed.
    QTest::newRow("empty list") << BlockDataList() << QList<int>() << QList<int>() << QString() << QList<int>()
                                << false;
    // Block 14 is listed apart because it is recorded only in rows where it is delivered, present,
    // non-empty and modelled, and only those rows mark the coefficients changed.
    QTest::newRow("all sixteen") << full << QList<int>() << QList<int>() << QString() << (versioned + QList<int>{14})
                                 << true;
    // mid(0, 14) keeps blocks 0 to 13, so entries 14 and 15 are marked absent.
    QTest::newRow("a file without block 14") << full.mid(0, 14) << QList<int>{14, 15} << QList<int>() << QString()
                                             << versioned_no_14 << false;
    QTest::newRow("block 14 not present") << full << QList<int>{14} << QList<int>() << QString() << versioned << false;
    QTest::newRow("block 14 without a model") << full << QList<int>() << QList<int>{14} << QString() << versioned
                                              << false;
    // An unmodelled block is skipped, so entry 0 keeps its program version.
    QTest::newRow("block 0 without a model") << full << QList<int>() << QList<int>{0} << QString()
                                             << QList<int>{1, 4, 5, 6, 14, 15} << false;
    // An empty block 14 is treated like an absent one: no error, no version recorded, coefficients
    // unchanged.
    BlockDataList empty_14 = full;
    empty_14[14].clear();
    QTest::newRow("block 14 present but empty") << empty_14 << QList<int>() << QList<int>() << QString() << versioned
                                                << false;

    // Block 3 claims version 1 in its header, and decoding stops there with the block and codec
    // code in the text; entries 0 and 1 were recorded first, while blocks 2 and 3 have program
    // version 0 and show nothing either way.
    BlockDataList v1_positions = full;
    v1_positions[3] = with_version(full[3], 1);
    QTest::newRow("block 3 at version 1") << v1_positions << QList<int>() << QList<int>()
                                          << "Ошибка декодирования блока №3. Код ошибки №3." << QList<int>{0, 1}
                                          << false;
    // A single byte cannot carry block 2's data, so decoding fails at block 2 with only entries 0
    // and 1 recorded.
    BlockDataList short_2 = full;
    short_2[2] = QByteArray(1, '\0');
    QTest::newRow("one byte in block 2") << short_2 << QList<int>() << QList<int>()
                                         << "Ошибка декодирования блока №2. Код ошибки №4." << QList<int>{0, 1}
                                         << false;
    // Dropping the last byte of block 11 fails it, after every versioned entry before it (0, 1, 4,
    // 5, 6) was already recorded.
    BlockDataList bad_11 = full;
    bad_11[11].chop(1);
    QTest::newRow("block 11 cut short") << bad_11 << QList<int>() << QList<int>()
                                        << "Ошибка декодирования блока №11. Код ошибки №4." << QList<int>{0, 1, 4, 5, 6}
                                        << false;

    // Garbage that is never looked at.
    BlockDataList stray = full;
    // Entries 16 to 19 lie past the sixteen blocks and are ignored, so this row matches the
    // all-sixteen row.
    stray.resize(20);
    for (int n = 16; n < 20; ++n)
        stray[n] = QByteArray(5, char(0xEE));
    QTest::newRow("block numbers above 15") << stray << QList<int>() << QList<int>() << QString()
                                            << (versioned + QList<int>{14}) << true;
    // Seven bytes of garbage in block 5 never reach a decoder when the block is absent or
    // unmodelled, so decoding succeeds and only entry 5 keeps its program version.
    BlockDataList garbage_5 = full;
    garbage_5[5] = QByteArray(7, char(0xEE));
    QTest::newRow("garbage in an absent block") << garbage_5 << QList<int>{5} << QList<int>() << QString()
                                                << QList<int>{0, 1, 4, 6, 14, 15} << true;
    QTest::newRow("garbage in a block without a model") << garbage_5 << QList<int>() << QList<int>{5} << QString()
                                                        << QList<int>{0, 1, 4, 6, 14, 15} << true;
}

void BlockCodecDriverTest::decodes_delivered_blocks()
{
    QFETCH(BlockDataList, blocks);
    QFETCH(QList<int>, absent);
    QFETCH(QList<int>, unmodelled);
    QFETCH(QString, error);
    QFETCH(QList<int>, recorded);
    QFETCH(bool, coefficients_changed);

    // A copy of the model list, so nulling entries leaves the set's own list untouched.
    BlockModelList models = set->block_model_list();
    for (int n : unmodelled)
        models[size_t(n)] = nullptr;
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    for (int n : absent)
        versions.entries[size_t(n)].present = 0;
    // Snapshot of the spare entry, which the decode must leave as it was.
    const BlockVersionEntry spare = versions.spare;

    ConfigImage image;
    // A sentinel text shows that a successful decode does not touch the error string.
    QString text = QStringLiteral("untouched");
    const bool ok = image.decode_blocks(models, blocks, text, versions);
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(text, ok ? QStringLiteral("untouched") : error);

    for (int n = 0; n < 16; ++n) {
        const BlockVersionEntry& e = versions.entries[size_t(n)];
        // Recorded entries hold 0 in both device and used version; all others keep their program
        // version in both.
        const quint16 expected = recorded.contains(n) ? 0 : ListVersionBlocks::program_version(n);
        QVERIFY2(e.device_version == expected && e.used_version == expected,
                 qPrintable(QStringLiteral("entry %1: %2/%3").arg(n).arg(e.device_version).arg(e.used_version)));
    }
    QCOMPARE(versions.spare.device_version, spare.device_version);
    QCOMPARE(versions.spare.present, spare.present);

    // The clean-up after decoding runs on success only: it fixes the first button code.
    QCOMPARE(image.general.button_codes[0], quint16(ok ? 4 : 0));
    if (ok) {
        // When the coefficients did not change, the client coefficients must equal the hardware
        // info's.
        QCOMPARE(image.power_coefficients_changed(), coefficients_changed);
        if (!coefficients_changed)
            QCOMPARE(image.client_coefficient_power.power_coefficients, image.hardware_info.power_coefficients);
    }
}

// Checks the load's order: every model's modelAboutToBeReset fires first, then the four logged
// models rebuild their lists, then all four normalize, then every modelReset fires, with no row or
// data signals in between.
void BlockCodecDriverTest::load_resets_all_then_rebuilds_all_then_clamps_all()
{
    QStringList log;
    call_log = &log;
    // Blocks 3, 5, 6 and 10 are swapped for logging models in a copy of the set's models, and
    // link_models links them in like the originals.
    LoggedModel<_PositionModel, 3> positions(owner.get());
    LoggedModel<_AnalogChannelModel, 5> analog(owner.get());
    LoggedModel<_ContactsModel, 6> contacts(owner.get());
    LoggedModel<_Tier3Model, 10> tier3(owner.get(), nullptr);
    ConfigurationModels models = set->models();
    models.positions = &positions;
    models.analog_channels = &analog;
    models.contacts = &contacts;
    models.tier3 = &tier3;
    models.link_models();
    const BlockModelList list = models.block_model_list();

    // Connections go through this context object, declared after log, so they are dropped when it
    // is destroyed before log goes out of scope.
    QObject context;
    std::vector<std::unique_ptr<QSignalSpy>> row_spies;
    for (int n = 0; n < 16; ++n) {
        MyBaseAbstractModel* m = list[size_t(n)];
        QVERIFY(m);
        connect(m, &QAbstractItemModel::modelAboutToBeReset, &context,
                [&log, n] { log << QStringLiteral("begin %1").arg(n); });
        connect(m, &QAbstractItemModel::modelReset, &context, [&log, n] { log << QStringLiteral("end %1").arg(n); });
        // String-based spies for the row and data signals; each must stay at zero because the load
        // changes the models only through the reset.
        for (const char* s : {SIGNAL(rowsInserted(QModelIndex, int, int)), SIGNAL(rowsRemoved(QModelIndex, int, int)),
                              SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>))})
            row_spies.push_back(std::make_unique<QSignalSpy>(m, s));
    }

    ConfigImage image;
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QString error;
    QVERIFY(image.decode_blocks(list, radio_blocks(full_configuration()), error, versions));
    image.load_into_models(list);

    const QList<int> logged{3, 5, 6, 10};
    // Every list is rebuilt before any normalize runs, so each clamp sees the lists of the new
    // configuration, and the begins and ends bracket the whole load.
    QCOMPARE(log, run("begin", all_blocks()) + run("rebuild", logged) + run("normalize", logged) +
                      run("end", all_blocks()));
    for (const auto& spy : row_spies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(contacts.rowCount(), 100);
    // Cleared because log is local; a later write through the pointer would reach a dead list.
    call_log = nullptr;
}

void BlockCodecDriverTest::load_clamps_against_the_lists_of_the_new_configuration()
{
    // First a configuration without signals, channels, groups or contacts; then the full one,
    // whose references a clamp against the old lists would clear.
    const BlockModelList list = set->block_model_list();
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QString error;
    ConfigImage empty;
    // An empty block list decodes successfully and leaves the contacts model with no rows.
    QVERIFY(empty.decode_blocks(list, BlockDataList(), error, versions));
    empty.load_into_models(list);
    QCOMPARE(set->models().contacts->rowCount(), 0);

    ConfigImage full;
    QVERIFY(full.decode_blocks(list, radio_blocks(full_configuration()), error, versions));
    full.load_into_models(list);

    const BlockDataList expected = radio_blocks(full_configuration());
    ConfigImage saved;
    EncodedBlockList out;
    QVERIFY(saved.encode_blocks(list, out, error, versions, false));
    // Block 0 is not writable by default and block 14 is never encoded, so both are left out of
    // the comparison.
    for (int n = 1; n < 16; ++n)
        if (n != 14)
            QVERIFY2(out[n].data == expected[n], qPrintable(QStringLiteral("block %1").arg(n)));
    // The channels' references, shown through the rebuilt lists.
    const QModelIndex a = set->models().analog_channels->index(16, 3);
    QCOMPARE(a.data(Qt::DisplayRole).toString(), QStringLiteral("№ 16"));
    const QModelIndex d = set->models().digital_channels->index(99, 8);
    QCOMPARE(d.data(Qt::DisplayRole).toString(), set->models().contacts->index(99, 0).data(list_label_role).toString());
    // A clamp against the empty lists would have left this position at 0.
    const QModelIndex p = set->models().positions->index(98, 1);
    QVERIFY(p.data(raw_value_role).toInt() > 0);
}

void BlockCodecDriverTest::load_gives_the_channel_models_the_band_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("frequencies");
    QTest::newRow("VHF") << 0 << 3041;
    QTest::newRow("UHF") << 1 << 6801;
}

void BlockCodecDriverTest::load_gives_the_channel_models_the_band()
{
    QFETCH(int, band);
    QFETCH(int, frequencies);
    ConfigImage image;
    // Only the band byte is set; the load passes it to both channel models, so 0 gives VHF's 3041
    // entries and 1 gives UHF's 6801.
    image.hardware_info.band = quint8(band);
    image.load_into_models(set->block_model_list());
    QCOMPARE(int(set->models().digital_channels->band()), band);
    QCOMPARE(int(set->models().analog_channels->band()), band);
    QCOMPARE(set->models().digital_channels->frequency_list().size(), frequencies);
    QCOMPARE(set->models().analog_channels->frequency_list().size(), frequencies);
}

void BlockCodecDriverTest::encodes_sixteen_entries_data()
{
    QTest::addColumn<bool>("clone");
    QTest::addColumn<QList<int>>("writable");   // beside the defaults (all but 0 and 14)
    QTest::addColumn<QList<int>>("unwritable");
    QTest::addColumn<QList<int>>("unmodelled");
    QTest::addColumn<int>("stale_entries");     // in the output list before encoding

    // The rows vary the writable flags, which models are present, clone mode and how much stale
    // content the output held beforehand.
    QTest::newRow("write") << false << QList<int>() << QList<int>() << QList<int>() << 0;
    QTest::newRow("clone") << true << QList<int>() << QList<int>() << QList<int>() << 0;
    QTest::newRow("blocks 0 and 14 writable") << false << QList<int>{0, 14} << QList<int>() << QList<int>() << 0;
    QTest::newRow("block 7 not writable, block 9 without a model")
        << false << QList<int>() << QList<int>{7} << QList<int>{9} << 0;
    QTest::newRow("block 14 writable without a model") << true << QList<int>{14} << QList<int>() << QList<int>{14} << 0;
    QTest::newRow("output held twenty stale entries") << false << QList<int>() << QList<int>() << QList<int>() << 20;
    QTest::newRow("output held three stale entries") << true << QList<int>() << QList<int>() << QList<int>() << 3;
}

void BlockCodecDriverTest::encodes_sixteen_entries()
{
    QFETCH(bool, clone);
    QFETCH(QList<int>, writable);
    QFETCH(QList<int>, unwritable);
    QFETCH(QList<int>, unmodelled);
    QFETCH(int, stale_entries);

    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QString error;
    ConfigImage read;
    QVERIFY(read.decode_blocks(set->block_model_list(), radio_blocks(full_configuration()), error, versions));
    read.load_into_models(set->block_model_list());

    BlockModelList models = set->block_model_list();
    // These overrides apply on top of the versions the decode just recorded.
    for (int n : unmodelled)
        models[size_t(n)] = nullptr;
    for (int n : writable)
        versions.entries[size_t(n)].writable = 1;
    for (int n : unwritable)
        versions.entries[size_t(n)].writable = 0;
    versions.entries[6].used_version = 0; // the contacts go out in their older layout

    // The output is pre-filled with stale entries; afterwards it must hold exactly sixteen, with
    // no stale version or data left in any of them.
    EncodedBlockList out(stale_entries, EncodedBlock{7, QByteArray("stale")});
    ConfigImage image;
    QVERIFY(image.encode_blocks(models, out, error, versions, clone));
    QCOMPARE(out.size(), 16);

    for (int n = 0; n < 16; ++n) {
        const BlockVersionEntry& v = versions.entries[size_t(n)];
        // An entry is encoded only when writable and backed by a model; others come out with
        // version 0 and no data, and block 14 takes its used version but never any data.
        const bool encoded = v.writable && !unmodelled.contains(n);
        const EncodedBlock& b = out[n];
        QCOMPARE(b.version, encoded ? v.used_version : quint16(0));
        if (!encoded || n == 14) {
            QVERIFY2(b.data.isEmpty(), qPrintable(QStringLiteral("block %1").arg(n)));
            continue;
        }
        QByteArray expected;
        // The reference bytes come from the same image, which encode_blocks filled from the
        // models, encoded at the entry's used version.
        QCOMPARE(image.encode_section(n, v.used_version, expected), BlockCodecError::Ok);
        QVERIFY2(b.data == expected, qPrintable(QStringLiteral("block %1").arg(n)));
    }
    // A clone does not take the source radio's own DMR ID; the model keeps it.
    GeneralParametrSection general;
    QCOMPARE(general.decode_block(ListVersionBlocks::program_version(1), out[1].data), BlockCodecError::Ok);
    QCOMPARE(general.dmr_id, clone ? 0u : 0x123456u);
    QCOMPARE(set->models().general->index(0, gp_col::dmr_id).data(raw_value_role).toUInt(), 0x123456u);
    // Block 6 at version 0 drops the broadcast contacts (rows 2, 5, 8, ...).
    ContactsSection contacts;
    QCOMPARE(contacts.decode_block(0, out[6].data), BlockCodecError::Ok);
    // 100 contacts less the 33 broadcast rows 2, 5, …, 98 leaves 67.
    QCOMPARE(contacts.count, 67);
}

void BlockCodecDriverTest::encoding_failure_names_block_and_code()
{
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    // Version 3 for block 9 makes encode_blocks fail, and the message names block 9 and the code
    // returned.
    versions.entries[9].used_version = 3;
    versions.entries[14].writable = 1;
    versions.entries[14].used_version = 7; // block 14 is never encoded: no refusal
    EncodedBlockList out;
    QString error;
    ConfigImage image;
    QVERIFY(!image.encode_blocks(set->block_model_list(), out, error, versions, false));
    QCOMPARE(error, QStringLiteral("Ошибка кодирования блока №9. Код ошибки №3."));

    // With block 9 back at version 0 a fresh image encodes; block 14 keeps the requested version 7
    // but still gets no data.
    versions.entries[9].used_version = 0;
    ConfigImage again;
    QVERIFY(again.encode_blocks(set->block_model_list(), out, error, versions, false));
    QCOMPARE(out[14].version, quint16(7));
    QVERIFY(out[14].data.isEmpty());
}

void BlockCodecDriverTest::model_set_lists_and_links_all_sixteen()
{
    const ConfigurationModels& m = set->models();
    const BlockModelList list = m.block_model_list();
    // The list is ordered by block number, each slot holding the model class for that block.
    QCOMPARE(int(list.size()), 16);
    const QStringList classes{"_HardwareInfoModel", "_GeneralParametrModel", "_SoundEventModel", "_PositionModel",
                              "_DigitalChannelModel", "_AnalogChannelModel", "_ContactsModel", "_ReceivGroupsModel",
                              "_ScanChannelModel", "_AnalogSignalModel", "_Tier3Model", "_ExtendetContactsModel",
                              "_TextMessagesModel", "_FastClickActionModel", "_ClientCoefficientPowerModel",
                              "_ConfigNetModel"};
    for (int n = 0; n < 16; ++n) {
        QVERIFY2(list[size_t(n)], qPrintable(QStringLiteral("block %1").arg(n)));
        QCOMPARE(QString(list[size_t(n)]->metaObject()->className()), classes[n]);
    }

    // Each accessor must return the very model of the set it was linked to.
    QCOMPARE(m.general->signals_model(), static_cast<QObject*>(m.analog_signals));
    QCOMPARE(m.general->contact_model(), static_cast<QObject*>(m.contacts));
    QCOMPARE(m.positions->digital_channel_model(), static_cast<QAbstractItemModel*>(m.digital_channels));
    QCOMPARE(m.positions->analog_channel_model(), static_cast<QAbstractItemModel*>(m.analog_channels));
    QCOMPARE(m.positions->scan_channel_model(), static_cast<QAbstractItemModel*>(m.scan_groups));
    QCOMPARE(m.digital_channels->contact_model(), static_cast<QAbstractItemModel*>(m.contacts));
    QCOMPARE(m.digital_channels->extendet_contact_model(), static_cast<QAbstractItemModel*>(m.extendet_contacts));
    QCOMPARE(m.digital_channels->receiv_contacts_model(), static_cast<QAbstractItemModel*>(m.receive_groups));
    QCOMPARE(m.analog_channels->signals_model(), static_cast<QAbstractItemModel*>(m.analog_signals));
    QCOMPARE(m.scan_groups->digital_channel_model(), static_cast<QAbstractItemModel*>(m.digital_channels));
    QCOMPARE(m.scan_groups->analog_channel_model(), static_cast<QAbstractItemModel*>(m.analog_channels));
    QCOMPARE(m.tier3->contact_model(), static_cast<QObject*>(m.contacts));
    QCOMPARE(m.tier3->extendet_contact_model(), static_cast<QObject*>(m.extendet_contacts));
    QCOMPARE(m.tier3->fast_click_action_model(), static_cast<QObject*>(m.fast_click_actions));
    QCOMPARE(m.tier3->receiv_contact_model(), static_cast<QObject*>(m.receive_groups));

    // The links without accessors, seen through their upkeep: the receive groups and the
    // one-touch actions follow a contact removed in front of the ones they name.
    ConfigImage image;
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QString error;
    QVERIFY(image.decode_blocks(list, radio_blocks(full_configuration()), error, versions));
    image.load_into_models(list);
    // Contact row 0 lies in front of the contacts these records name, so their saved indices drop
    // by one; action record 0 is expected to read 255.
    QVERIFY(m.contacts->remove_row(0));
    ReceivGroupsSection groups;
    m.receive_groups->save_to_image(groups);
    FastClickActionSection actions;
    m.fast_click_actions->save_to_image(actions);
    const ConfigImage source = full_configuration();
    QCOMPARE(groups.records[1].members[0], quint8(source.receive_groups.records[1].members[0] - 1));
    QCOMPARE(actions.records[2].subscriber, quint8(source.fast_click_actions.records[2].subscriber - 1));
    QCOMPARE(actions.records[0].subscriber, quint8(255));
}

void BlockCodecDriverTest::partial_model_set_links_what_is_there()
{
    // Only three models exist; link_models must link the ones present and leave the links to
    // absent models null.
    _ContactsModel contacts(owner.get());
    _DigitalChannelModel digital(owner.get());
    _Tier3Model tier3(owner.get(), nullptr);
    ConfigurationModels m;
    m.contacts = &contacts;
    m.digital_channels = &digital;
    m.tier3 = &tier3;
    m.link_models();
    QCOMPARE(digital.contact_model(), static_cast<QAbstractItemModel*>(&contacts));
    QVERIFY(!digital.extendet_contact_model());
    QCOMPARE(tier3.contact_model(), static_cast<QObject*>(&contacts));
    QVERIFY(!tier3.fast_click_action_model());

    // The block list still has sixteen slots, filled only at 4, 6 and 10.
    BlockModelList list = m.block_model_list();
    QCOMPARE(int(list.size()), 16);
    for (int n = 0; n < 16; ++n)
        QCOMPARE(list[size_t(n)] != nullptr, n == 4 || n == 6 || n == 10);
    // A model of another block's class counts as none.
    list[11] = &contacts;

    // The driver skips the missing models and still fills the present ones.
    ConfigImage image;
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QString error;
    // Decoding still succeeds; blocks without a model are not decoded into the image.
    QVERIFY(image.decode_blocks(list, radio_blocks(full_configuration()), error, versions));
    QCOMPARE(image.analog_channels.count, 0); // no model: not decoded
    image.load_into_models(list);
    QCOMPARE(contacts.rowCount(), 100);
    QCOMPARE(digital.rowCount(), 200);
    EncodedBlockList out;
    // Encoding produces data only for blocks 4, 6 and 10; block 11, which holds the contacts
    // model, stays empty.
    QVERIFY(image.encode_blocks(list, out, error, versions, false));
    for (int n = 0; n < 16; ++n)
        QCOMPARE(out[n].data.isEmpty(), !(n == 4 || n == 6 || n == 10));
}

QTEST_MAIN(BlockCodecDriverTest)
#include "tst_block_codec_driver.moc"
