/*
 * Tests the clean-up that ConfigImage runs on decoded blocks (fix_decoded_blocks) and before
 * encoding (prepare_blocks_for_encode), along with the name trimming helpers. The helpers in the
 * anonymous namespace append records by bumping each section's count. Data rows pair two
 * ImageSetup functions: one builds the input image, and the other applies the expected edits to a
 * copy taken after the input ran. Each check runs the clean-up on the input and requires
 * first_differing_section to report -1 against that copy. The round-trip tests encode all 16
 * sections with a version table, decode them into a fresh image and fix it, then expect the model
 * back or identical bytes on a second write.
 */
#include <QtTest>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "config/name_cleanup.h"
#include "image_compare.h"

#include <functional>

using ImageSetup = std::function<void(ConfigImage&)>;
// Registering the std::function alias as a metatype lets QTest::addColumn<ImageSetup> store a
// setup lambda per row and QFETCH read it back.
Q_DECLARE_METATYPE(ImageSetup)

namespace {

// Writes the contact at index count, then bumps count; callers keep count below the contacts
// capacity. In the rows below, type 0 contacts are the ones receive groups may keep, type 1 are
// individual and type 2 are broadcast contacts.
void add_contact(ConfigImage& im, const QString& name, quint8 type)
{
    ContactsSection& s = im.contacts;
    // The third field is 100 plus the index, so each contact gets a distinct value (the first gets
    // 100, the second 101). The last field starts at 0.
    s.records[size_t(s.count)] = {name, type, quint32(100 + s.count), 0};
    ++s.count;
}

// Members are contact indices. member_count is reset before the loop so that it ends equal to the
// number of listed members.
void add_group(ConfigImage& im, std::initializer_list<quint8> members)
{
    ReceiveGroupRecord& g = im.receive_groups.records[size_t(im.receive_groups.count++)];
    g.member_count = 0;
    for (quint8 m : members)
        g.members[size_t(g.member_count++)] = m;
}

// Members index the analog channel list for type 0 and the digital list for type 1, as the
// scan-group row below shows.
void add_scan_group(ConfigImage& im, quint8 type, std::initializer_list<quint8> members)
{
    ScanGroupRecord& g = im.scan_groups.records[size_t(im.scan_groups.count++)];
    g.type = type;
    g.member_count = 0;
    for (quint8 m : members)
        g.members[size_t(g.member_count++)] = m;
}

// Each element's second value is the duration that the one-minute rule sums. The signal type is
// always the manual one.
void add_signal(ConfigImage& im, std::initializer_list<ToneElementRecord> elements)
{
    AnalogSignalRecord& s = im.analog_signals.records[size_t(im.analog_signals.count++)];
    s.type = AnalogSignalRecord::manual_type;
    s.element_count = 0;
    for (const ToneElementRecord& e : elements)
        s.elements[size_t(s.element_count++)] = e;
}

// Fields are type, subscriber kind, subscriber index, message index and a last field of 0, which
// prepare_blocks_for_encode sets to 1 on kept rows. 255 marks no subscriber or no message.
void add_action(ConfigImage& im, quint8 type, quint8 kind, quint8 subscriber, quint8 message)
{
    im.fast_click_actions.records[size_t(im.fast_click_actions.count++)] = {type, kind, subscriber, message, 0};
}

// The same helper serves model-form and wire-form positions, depending on which clean-up the row
// feeds.
void add_position(ConfigImage& im, quint8 type, quint8 index, quint8 scan_group_type = 0)
{
    im.positions.records[size_t(im.positions.count++)] = {type, index, scan_group_type};
}

// The generated names are all graphic, so the name clean-up leaves them as they are. All other
// channel fields keep their defaults.
void set_channels(ConfigImage& im, int analog, int digital)
{
    im.analog_channels.count = analog;
    for (int i = 0; i < analog; ++i)
        im.analog_channels.records[size_t(i)].name = QString("А%1").arg(i);
    im.digital_channels.count = digital;
    for (int i = 0; i < digital; ++i)
        im.digital_channels.records[size_t(i)].name = QString("Ц%1").arg(i);
}

// What decoding leaves before the clean-up: the fixed buttons and gains in wire form.
ConfigImage decoded_base()
{
    // Wire gains 0 and 20 turn into 20 and 0 in model form, which is what fixed_base writes into
    // the expected image.
    ConfigImage im;
    im.general.mic_gain_1 = 0;
    im.general.mic_gain_2 = 20;
    return im;
}

// The same after the clean-up, with nothing else to fix.
void fixed_base(ConfigImage& im)
{
    // fix_decoded_blocks writes these two button codes whatever the block held, so every expected
    // image carries them.
    im.general.button_codes[0] = 4;
    im.general.button_codes[4] = 0x700;
    im.general.mic_gain_1 = 20;
    im.general.mic_gain_2 = 0;
}

// Only entry 6, which the tests pass as the contacts block version, is overridden. The other
// entries keep their set_defaults values.
ListVersionBlocks versions_with_contacts_at(quint16 version)
{
    ListVersionBlocks v;
    v.set_defaults();
    v.entries[6].used_version = version;
    return v;
}

// Model form as the models save it: gains in dB, scan-group types filled, references consistent.
ConfigImage consistent_model_image()
{
    // Builds an image that already meets every reference rule, so a write and read back must
    // reproduce it except for the scan-group types of positions.
    ConfigImage im;
    fixed_base(im);
    // Model-form gains. The round trip must carry 7 and 13 through the wire form and back
    // unchanged.
    im.general.mic_gain_1 = 7;
    im.general.mic_gain_2 = 13;
    add_contact(im, "Диспетчер", 0);
    add_contact(im, "Иванов", 1);
    add_contact(im, "Все", 2);
    add_contact(im, "Бригада", 0);
    // Both groups hold only type 0 contacts (0 and 3), so neither loses members or is dropped when
    // written.
    add_group(im, {0, 3});
    add_group(im, {3});
    // Signal 0 ends with a 0xFFFF element, and the durations stay well under one minute, so
    // nothing is trimmed.
    add_signal(im, {{1000, 500}, {1500, 0xFFFF}});
    add_signal(im, {{700, 100}});
    set_channels(im, 3, 2);
    // Channel signal references are 1-based with 0 for none: 1 names signal 0 and 2 names signal
    // 1, and both signals have elements.
    im.analog_channels.records[0].signal_a = 1;
    im.analog_channels.records[1].signal_b = 2;
    // receive_group is a 0-based group index (group 1 is {3}). Subscriber 3 is the fourth contact,
    // because kind 0 points into the contacts list.
    im.digital_channels.records[0].receive_group = 1;
    im.digital_channels.records[0].subscriber = 3;
    // Kind 1 points into the extended contacts list, which holds a single entry here.
    im.digital_channels.records[1].subscriber_kind = 1;
    im.digital_channels.records[1].subscriber = 0;
    im.extendet_contacts.count = 1;
    im.extendet_contacts.records[0] = {"Станция", 1, "123"};
    // The type 0 group lists analog channels 0 and 2, and the type 1 group lists digital channel
    // 1, all within the channel counts.
    add_scan_group(im, 0, {0, 2});
    add_scan_group(im, 1, {1});
    // Model-form positions: type 1 is an analog channel, 2 a digital channel and 3 a scan group,
    // with 1-based indexes. The third argument is the scan group's own type.
    add_position(im, 1, 1);
    add_position(im, 2, 2);
    add_position(im, 3, 2, 1);
    add_position(im, 3, 1, 0);
    // In a button code the high byte is the kind and the low byte a 0-based index. 0x0200 makes
    // variant-A signals get checked, while 0x0101 and 0x0402 name signal 1 and contact 2, which
    // both exist.
    im.general.button_codes[2] = 0x0200;
    im.general.button_codes[16] = 0x0101;
    im.general.button_codes[17] = 0x0402;
    im.text_messages.count = 2;
    im.text_messages.texts[0] = "Сбор";
    im.text_messages.texts[1] = "Отбой";
    // Action 0 targets contact 3 with no message. Action 1 is type 2, sending text 1 to extended
    // contact 0.
    add_action(im, 0, 0, 3, 255);
    add_action(im, 2, 1, 0, 1);
    // Tier3 codes of kind 4, 5 and 6 reference contact 1, receive group 0 and action 1, and
    // incoming group 1 is non-empty, so none is reset.
    im.tier3.incoming_group = 1;
    im.tier3.button_codes[0] = 0x0401;
    im.tier3.button_codes[1] = 0x0500;
    im.tier3.button_codes[2] = 0x0601;
    return im;
}

QList<QByteArray> encode_all(const ConfigImage& im, const ListVersionBlocks& v)
{
    QList<QByteArray> blocks;
    // The section number and the version-table entry share the index n, so each section is encoded
    // with its own block's used_version.
    for (int n = 0; n < 16; ++n) {
        QByteArray out;
        im.encode_section(n, v.entries[size_t(n)].used_version, out);
        blocks << out;
    }
    return blocks;
}

} // namespace

// QTest runs the private slots in declaration order, feeding each test the rows from the *_data
// slot of the same name.
class ReferenceCleanupTest : public QObject {
    Q_OBJECT
private slots:
    void trims_trailing_non_graphic_characters_data();
    void trims_trailing_non_graphic_characters();
    void fix_decoded_blocks_data();
    void fix_decoded_blocks();
    void prepare_blocks_for_encode_data();
    void prepare_blocks_for_encode();
    void written_configuration_reads_back_the_same();
    void dropped_rows_read_back_as_written_data();
    void dropped_rows_read_back_as_written();
    void counts_beyond_capacity_are_bounded();
};

void ReferenceCleanupTest::trims_trailing_non_graphic_characters_data()
{
    // The columns are the raw text, the result expected from trim_trailing_non_graphic, and the
    // result expected from clean_name. The two results differ only where a zero sits inside the
    // text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("cleaned");
    const QChar z(0);
    QTest::newRow("graphic only") << "Канал" << "Канал" << "Канал";
    QTest::newRow("six letters and ten zeros") << QString("Абвгде") + QString(10, z) << "Абвгде" << "Абвгде";
    QTest::newRow("spaces only") << "    " << "" << "";
    QTest::newRow("control characters") << "AB\t\r\n\x01" << "AB" << "AB";
    QTest::newRow("inner space kept") << "А Б  " << "А Б" << "А Б";
    // Trimming touches only the tail, so the inner zero survives it, while clean_name removes it:
    // А, zero, Б becomes АБ.
    QTest::newRow("zero inside") << QString("А") + z + "Б" << QString("А") + z + "Б" << "АБ";
    QTest::newRow("leading spaces kept") << "  Я" << "  Я" << "  Я";
    // U+00A0 counts as non-graphic, so it is trimmed like an ordinary space.
    QTest::newRow("no-break space") << QString("Я") + QChar(0xA0) << "Я" << "Я";
}

void ReferenceCleanupTest::trims_trailing_non_graphic_characters()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, cleaned);
    // Each function works in place on its own copy, so both are checked against the same input.
    QString t = text;
    trim_trailing_non_graphic(t);
    QCOMPARE(t, trimmed);
    QString c = text;
    clean_name(c);
    QCOMPARE(c, cleaned);
}

void ReferenceCleanupTest::fix_decoded_blocks_data()
{
    // input builds the decoded image. change holds only the edits the clean-up must make on top of
    // a copy of it.
    QTest::addColumn<ImageSetup>("input");
    QTest::addColumn<ImageSetup>("change");

    const QChar z(0);
    QTest::newRow("nothing to fix") << ImageSetup([](ConfigImage&) {}) << ImageSetup([](ConfigImage&) {});
    QTest::newRow("names cleaned") << ImageSetup([z](ConfigImage& im) {
        // Trailing zeros and spaces go and inner zeros go too, so Р, zero, 1 plus five zeros ends
        // as Р1. A name of only spaces becomes empty.
        add_contact(im, QString("Иванов") + QString(10, z), 1);
        add_contact(im, "   ", 1);
        im.extendet_contacts.count = 1;
        im.extendet_contacts.records[0].name = QString("Пост") + z + " ";
        set_channels(im, 1, 1);
        im.digital_channels.records[0].name = QString("Канал  ") + QString(9, z);
        im.analog_channels.records[0].name = QString("Р") + z + "1" + QString(5, z);
    }) << ImageSetup([](ConfigImage& im) {
        im.contacts.records[0].name = "Иванов";
        im.contacts.records[1].name = "";
        im.extendet_contacts.records[0].name = "Пост";
        im.digital_channels.records[0].name = "Канал";
        im.analog_channels.records[0].name = "Р1";
    });
    QTest::newRow("receive group keeps only existing group contacts") << ImageSetup([](ConfigImage& im) {
        add_contact(im, "Г1", 0);
        add_contact(im, "И", 1);
        add_contact(im, "Г2", 0);
        // Contacts 0 and 2 are type 0, 1 is individual and 5 does not exist, so {0,1,2,5,2} keeps
        // {0,2,2}. The duplicate stays and member_count drops to 3.
        add_group(im, {0, 1, 2, 5, 2});
    }) << ImageSetup([](ConfigImage& im) {
        im.receive_groups.records[0].member_count = 3;
        im.receive_groups.records[0].members = {{0, 2, 2}};
    });
    QTest::newRow("signals keep within one minute") << ImageSetup([](ConfigImage& im) {
        // Durations are summed against 60000. Four elements of 20000 reach 80000, so the fourth is
        // zeroed. In the third signal, 50000 plus 20000 is cut to 50000 plus 10000.
        add_signal(im, {{1000, 20000}, {1000, 20000}, {1000, 20000}, {1000, 20000}});
        // The elements after the 0xFFFF element are cleared, even though the total stays small.
        add_signal(im, {{500, 100}, {600, 0xFFFF}, {700, 100}, {800, 200}});
        add_signal(im, {{1000, 50000}, {1000, 20000}});
    }) << ImageSetup([](ConfigImage& im) {
        im.analog_signals.records[0].elements[3] = {0, 0};
        im.analog_signals.records[1].elements[2] = {0, 0};
        im.analog_signals.records[1].elements[3] = {0, 0};
        im.analog_signals.records[2].elements[1] = {1000, 10000};
    });
    QTest::newRow("fixed buttons set whatever the block held") << ImageSetup([](ConfigImage& im) {
        // Whatever is written here is replaced by the fixed codes from fixed_base, so change is
        // empty.
        im.general.button_codes[0] = 0x0401;
        im.general.button_codes[4] = 0x0102;
    }) << ImageSetup([](ConfigImage&) {});
    QTest::newRow("button references to missing signals and contacts") << ImageSetup([](ConfigImage& im) {
        add_signal(im, {{1000, 100}});
        add_signal(im, {});
        add_contact(im, "А", 1);
        add_contact(im, "Б", 1);
        // Kinds used: 1 signal, 2 signal variant A, 3 signal variant B, 4 contact. Signal 0 has
        // one element and signal 1 has none.
        quint16* b = im.general.button_codes.data();
        b[1] = 0x0105;  // analog, signal 5 of 2
        b[2] = 0x0201;  // analog, A of a signal without elements
        b[3] = 0x0300;  // analog, B of signal 0: kept
        b[5] = 0x0407;  // analog contact: not checked
        b[16] = 0x0101; // digital, signal without elements
        b[17] = 0x04FF; // digital, no contact
        b[18] = 0x0402; // digital, contact 2 of 2
        b[19] = 0x0401; // kept
        b[20] = 0x0209; // other kinds kept
        b[21] = 0x0100; // kept
    }) << ImageSetup([](ConfigImage& im) {
        // A failing reference zeroes the whole code, not just its index byte.
        quint16* b = im.general.button_codes.data();
        b[1] = b[2] = b[16] = b[17] = b[18] = 0;
    });
    QTest::newRow("extended contact of unknown type") << ImageSetup([](ConfigImage& im) {
        // Type 5 is accepted and kept, while type 6 is reset to 0.
        im.extendet_contacts.count = 2;
        im.extendet_contacts.records[0].type = 5;
        im.extendet_contacts.records[1].type = 6;
    }) << ImageSetup([](ConfigImage& im) { im.extendet_contacts.records[1].type = 0; });
    QTest::newRow("digital channel references") << ImageSetup([](ConfigImage& im) {
        add_contact(im, "Г", 0);
        add_contact(im, "И", 1);
        add_group(im, {0});
        add_group(im, {1}); // loses its individual member, so it is empty
        im.extendet_contacts.count = 1;
        // Subscriber kind 0 indexes contacts and kind 1 the one extended contact. receive_group is
        // a 0-based group index.
        set_channels(im, 0, 6);
        DigitalChannelRecord* c = im.digital_channels.records.data();
        c[0].subscriber = 1;
        c[0].receive_group = 0;
        c[1].subscriber = 2;
        c[1].receive_group = 1;
        c[2].subscriber_kind = 1;
        c[2].subscriber = 1;
        c[2].receive_group = 7;
        c[3].subscriber_kind = 2;
        c[3].subscriber = 0;
        c[4].subscriber_kind = 1;
        c[4].subscriber = 0;
        c[5].subscriber_kind = 1; // none stays none
    }) << ImageSetup([](ConfigImage& im) {
        // Group 1 loses its only member, the individual contact 1, so its count is 0 and the freed
        // slot reads 0. Channel 1's empty group and missing contact 2 both become 255.
        im.receive_groups.records[1].member_count = 0;
        im.receive_groups.records[1].members[0] = 0;
        DigitalChannelRecord* c = im.digital_channels.records.data();
        c[1].subscriber = 255;
        c[1].receive_group = 255;
        // The unknown kind 2, and kind 1 pointing past the single extended contact, both fall back
        // to kind 0 with subscriber 255. Channel 4's extended contact 0 exists and stays.
        c[2].subscriber_kind = 0;
        c[2].subscriber = 255;
        c[2].receive_group = 255;
        c[3].subscriber_kind = 0;
        c[3].subscriber = 255;
    });
    QTest::newRow("analog signal A checked when a button uses variant A") << ImageSetup([](ConfigImage& im) {
        add_signal(im, {{1000, 100}});
        add_signal(im, {});
        im.general.button_codes[2] = 0x0200;
        im.general.button_codes[3] = 0x0100; // a later code of another kind does not switch it off
        set_channels(im, 3, 0);
        // Value 1 is signal 0 and stays. 2 is signal 1, which has no elements, and 3 is past the
        // list, so both become 0. signal_b is not checked because no button uses variant B.
        im.analog_channels.records[0].signal_a = 3;
        im.analog_channels.records[0].signal_b = 3;
        im.analog_channels.records[1].signal_a = 2;
        im.analog_channels.records[2].signal_a = 1;
    }) << ImageSetup([](ConfigImage& im) {
        im.analog_channels.records[0].signal_a = 0;
        im.analog_channels.records[1].signal_a = 0;
    });
    QTest::newRow("analog signal B checked when a button uses variant B") << ImageSetup([](ConfigImage& im) {
        add_signal(im, {{1000, 100}});
        im.general.button_codes[12] = 0x0300;
        set_channels(im, 1, 0);
        // With one signal, signal_b 2 is past the list and becomes 0. signal_a 5 stays because no
        // button uses variant A.
        im.analog_channels.records[0].signal_a = 5;
        im.analog_channels.records[0].signal_b = 2;
    }) << ImageSetup([](ConfigImage& im) { im.analog_channels.records[0].signal_b = 0; });
    QTest::newRow("scan group members of the group's own list") << ImageSetup([](ConfigImage& im) {
        set_channels(im, 2, 3);
        // The type 0 group indexes the 2 analog channels and the type 1 group the 3 digital ones.
        // So {0,2,1,9} keeps {0,1} and {2,3,0} keeps {2,0}, in their original order.
        add_scan_group(im, 0, {0, 2, 1, 9});
        add_scan_group(im, 1, {2, 3, 0});
    }) << ImageSetup([](ConfigImage& im) {
        im.scan_groups.records[0].member_count = 2;
        im.scan_groups.records[0].members = {{0, 1}};
        im.scan_groups.records[1].member_count = 2;
        im.scan_groups.records[1].members = {{2, 0}};
    });
    QTest::newRow("positions to model form, missing targets removed") << ImageSetup([](ConfigImage& im) {
        set_channels(im, 2, 1);
        add_scan_group(im, 0, {0});
        add_scan_group(im, 1, {0});
        add_scan_group(im, 1, {});
        // Wire types 2 and 3 are analog and digital channels, and 4 and 5 analog and digital scan
        // groups, all with 0-based indexes. Decoding turns them into model types 1, 2 and 3 with
        // the index plus one, and drops kind 0 rows and rows whose target is missing, of the other
        // list or empty.
        add_position(im, 3, 0);  // digital channel 0
        add_position(im, 2, 5);  // analog channel 5: missing
        add_position(im, 4, 0);  // analog scan group 0
        add_position(im, 5, 0);  // digital scan group 0, but the group is analog
        add_position(im, 5, 1);  // digital scan group 1
        add_position(im, 0, 0);  // kind 0
        add_position(im, 5, 2);  // empty scan group
        add_position(im, 2, 1);  // analog channel 1
        add_position(im, 1, 0);  // kind 0, digital bit
    }) << ImageSetup([](ConfigImage& im) {
        PositionSection& p = im.positions;
        p.count = 4;
        p.records.fill(PositionRecord());
        // The survivors, in order, are digital channel 0, analog scan group 0, digital scan group
        // 1 and analog channel 1. scan_group_type comes out 0 and the rest of the array is reset.
        p.records[0] = {2, 1, 0};
        p.records[1] = {3, 1, 0};
        p.records[2] = {3, 2, 0};
        p.records[3] = {1, 2, 0};
    });
    QTest::newRow("tier3 references") << ImageSetup([](ConfigImage& im) {
        add_contact(im, "Г", 0);
        add_group(im, {0});
        add_group(im, {});
        im.extendet_contacts.count = 1;
        // One group contact, group 0 holding it, an empty group 1, one extended contact and one
        // action.
        add_action(im, 0, 0, 0, 255);
        im.tier3.incoming_group = 1;
        quint16* b = im.tier3.button_codes.data();
        // Tier3 kinds are 4 contact, 5 receive group and 6 one-touch action. 0x0401 and 0x04FF
        // point past the single contact, 0x0501 at the empty group and 0x0601 past the single
        // action, so those become 0.
        b[0] = 0x0400;
        b[1] = 0x0401;
        b[2] = 0x04FF;
        b[3] = 0x0500;
        b[4] = 0x0501;
        b[5] = 0x0600;
        b[6] = 0x0601;
        b[7] = 0x0105; // other kinds are not checked
    }) << ImageSetup([](ConfigImage& im) {
        // Incoming group 1 is empty, so it is reset to 255, the none value for group references.
        im.tier3.incoming_group = 255;
        quint16* b = im.tier3.button_codes.data();
        b[1] = b[2] = b[4] = b[6] = 0;
    });
    QTest::newRow("tier3 incoming group beyond the list") << ImageSetup([](ConfigImage& im) {
        add_contact(im, "Г", 0);
        add_group(im, {0});
        // Only group 0 exists, so index 1 is past the list.
        im.tier3.incoming_group = 1;
    }) << ImageSetup([](ConfigImage& im) { im.tier3.incoming_group = 255; });
    QTest::newRow("text longer than 500 characters") << ImageSetup([](ConfigImage& im) {
        im.text_messages.count = 2;
        // 501 characters exceeds the limit and clears the text. Exactly 500 is kept.
        im.text_messages.texts[0] = QString(501, 'x');
        im.text_messages.texts[1] = QString(500, 'y');
    }) << ImageSetup([](ConfigImage& im) { im.text_messages.texts[0].clear(); });
    QTest::newRow("one-touch action references") << ImageSetup([](ConfigImage& im) {
        add_contact(im, "И", 1);
        im.extendet_contacts.count = 1;
        im.text_messages.count = 1;
        // Here the clean-up resets references but removes no row. Unknown type 9 becomes 0 and
        // missing contact 9 becomes 255. Kind 1 past the extended list becomes kind 0 with
        // subscriber 255, and message 3 of 1 becomes 255. Unknown kind 3 becomes kind 0 with no
        // subscriber.
        add_action(im, 9, 0, 0, 0);
        add_action(im, 0, 0, 9, 255);
        add_action(im, 1, 1, 5, 3);
        add_action(im, 2, 3, 0, 0);
        add_action(im, 2, 1, 0, 0);
    }) << ImageSetup([](ConfigImage& im) {
        FastClickActionRecord* a = im.fast_click_actions.records.data();
        a[0].type = 0;
        a[1].subscriber = 255;
        a[2] = {1, 0, 255, 255, 0};
        a[3].subscriber_kind = 0;
        a[3].subscriber = 255;
    });
    QTest::newRow("gains to model form") << ImageSetup([](ConfigImage& im) {
        // Wire to model: 5 gives 15 and 0 gives 20, consistent with 20 minus the value. 25 would
        // go negative and ends as 0.
        im.general.mic_gain_1 = 5;
        im.general.mic_gain_2 = 25;
    }) << ImageSetup([](ConfigImage& im) {
        im.general.mic_gain_1 = 15;
        im.general.mic_gain_2 = 0;
    });
}

void ReferenceCleanupTest::fix_decoded_blocks()
{
    QFETCH(ImageSetup, input);
    QFETCH(ImageSetup, change);
    // Both images start from decoded_base. expected also gets the fixed buttons and gains and the
    // row's edits, and -1 means no section differs.
    ConfigImage image = decoded_base();
    input(image);
    ConfigImage expected = image;
    fixed_base(expected);
    change(expected);
    image.fix_decoded_blocks();
    QCOMPARE(first_differing_section(image, expected), -1);
}

void ReferenceCleanupTest::prepare_blocks_for_encode_data()
{
    QTest::addColumn<int>("contacts_version");
    QTest::addColumn<ImageSetup>("input");
    QTest::addColumn<ImageSetup>("change");

    // Model to wire: 0 becomes 20, and 25 becomes 251, which is 20 minus 25 wrapped into a byte.
    QTest::newRow("gains to wire form") << 1 << ImageSetup([](ConfigImage& im) {
        im.general.mic_gain_1 = 0;
        im.general.mic_gain_2 = 25;
    }) << ImageSetup([](ConfigImage& im) {
        im.general.mic_gain_1 = 20;
        im.general.mic_gain_2 = 251;
    });

    // The broadcast contacts at 1 and 4 sit between ordinary ones, so references to later contacts
    // must shift when they are dropped.
    auto broadcast_image = [](ConfigImage& im) {
        add_contact(im, "А", 0);
        add_contact(im, "Все", 2);
        add_contact(im, "В", 0);
        add_contact(im, "Г", 1);
        add_contact(im, "Все 2", 2);
        add_contact(im, "Е", 1);
        add_group(im, {0, 2});
        set_channels(im, 0, 3);
        im.digital_channels.records[0].subscriber = 3;
        im.digital_channels.records[1].subscriber = 1;
        im.digital_channels.records[2].subscriber = 5;
        add_action(im, 0, 0, 2, 255);
        add_action(im, 0, 0, 5, 255);
        im.general.button_codes[16] = 0x0403;
        im.general.button_codes[17] = 0x0401;
        im.general.button_codes[18] = 0x0405;
        im.tier3.button_codes[0] = 0x0402;
        im.tier3.button_codes[1] = 0x0404;
        im.tier3.button_codes[2] = 0x0601;
    };
    QTest::newRow("contacts block v1 keeps broadcast contacts") << 1 << ImageSetup(broadcast_image)
                                                                << ImageSetup([](ConfigImage& im) {
                                                                       // With version 1 nothing moves. Only the valid flags
                                                                       // of contacts and actions and not_empty of the group
                                                                       // are set.
                                                                       for (int i = 0; i < 6; ++i)
                                                                           im.contacts.records[size_t(i)].valid = 1;
                                                                       im.receive_groups.records[0].not_empty = 1;
                                                                       im.fast_click_actions.records[0].valid = 1;
                                                                       im.fast_click_actions.records[1].valid = 1;
                                                                   });
    QTest::newRow("contacts block v0 drops broadcast contacts and shifts references")
        << 0 << ImageSetup(broadcast_image) << ImageSetup([](ConfigImage& im) {
               // Version 0 drops contacts 1 and 4, so 0 stays 0, 2 becomes 1, 3 becomes 2 and 5
               // becomes 3. References to a dropped contact become 255 as subscribers and 0 as
               // button codes: 0x0403 becomes 0x0402 and 0x0401 becomes 0.
               ContactsSection& c = im.contacts;
               c.count = 4;
               const ContactRecord a = c.records[0], v = c.records[2], g = c.records[3], e = c.records[5];
               c.records.fill(ContactRecord());
               c.records[0] = a;
               c.records[1] = v;
               c.records[2] = g;
               c.records[3] = e;
               for (int i = 0; i < 4; ++i)
                   c.records[size_t(i)].valid = 1;
               im.receive_groups.records[0].members = {{0, 1}};
               im.receive_groups.records[0].not_empty = 1;
               im.digital_channels.records[0].subscriber = 2;
               im.digital_channels.records[1].subscriber = 255;
               im.digital_channels.records[2].subscriber = 3;
               // Action subscribers 2 and 5 shift to 1 and 3. Tier3 code 0x0601 references an
               // action and is left as it was.
               im.fast_click_actions.records[0] = {0, 0, 1, 255, 1};
               im.fast_click_actions.records[1] = {0, 0, 3, 255, 1};
               im.general.button_codes[16] = 0x0402;
               im.general.button_codes[17] = 0;
               im.general.button_codes[18] = 0x0403;
               im.tier3.button_codes[0] = 0x0401;
               im.tier3.button_codes[1] = 0;
           });

    // Group 1 holds an individual contact and a missing one, so it ends empty and is dropped.
    // Group 2 keeps only contact 0 and moves to slot 1.
    QTest::newRow("empty receive groups dropped, later groups follow") << 1 << ImageSetup([](ConfigImage& im) {
        add_contact(im, "Г", 0);
        add_contact(im, "И", 1);
        add_group(im, {0});
        add_group(im, {1, 7});
        add_group(im, {0, 1});
        set_channels(im, 0, 3);
        im.digital_channels.records[0].receive_group = 1;
        im.digital_channels.records[1].receive_group = 2;
        im.digital_channels.records[2].receive_group = 0;
        im.tier3.incoming_group = 2;
    }) << ImageSetup([](ConfigImage& im) {
        im.contacts.records[0].valid = 1;
        im.contacts.records[1].valid = 1;
        ReceivGroupsSection& g = im.receive_groups;
        g.count = 2;
        g.records.fill(ReceiveGroupRecord());
        g.records[0].member_count = 1;
        g.records[0].not_empty = 1;
        g.records[1].member_count = 1;
        g.records[1].not_empty = 1;
        // Group references follow the move: 1 becomes 255, 2 becomes 1 and 0 stays. The tier3
        // incoming group 2 also becomes 1.
        im.digital_channels.records[0].receive_group = 255;
        im.digital_channels.records[1].receive_group = 1;
        im.tier3.incoming_group = 1;
    });

    // Type 2 actions need a message, and type 1 with kind 0 needs a contact of a valid type. Rows
    // failing any check are removed rather than reset.
    QTest::newRow("invalid one-touch actions dropped, tier3 buttons follow") << 1 << ImageSetup([](ConfigImage& im) {
        add_contact(im, "И", 1);
        add_contact(im, "Все", 3); // no valid type
        im.extendet_contacts.count = 1;
        im.text_messages.count = 1;
        add_action(im, 0, 0, 0, 255);   // 0 kept
        add_action(im, 0, 0, 255, 255); // 1 no subscriber
        add_action(im, 2, 1, 0, 255);   // 2 text message without message
        add_action(im, 2, 1, 0, 0);     // 3 kept
        add_action(im, 1, 0, 1, 255);   // 4 contact not valid
        add_action(im, 3, 0, 0, 255);   // 5 unknown type
        add_action(im, 0, 2, 0, 255);   // 6 unknown kind
        add_action(im, 1, 0, 5, 255);   // 7 contact does not exist
        add_action(im, 1, 1, 0, 255);   // 8 kept
        im.tier3.button_codes[0] = 0x0603;
        im.tier3.button_codes[1] = 0x0601;
        im.tier3.button_codes[2] = 0x0608;
        im.tier3.button_codes[3] = 0x0609; // beyond the list
        im.tier3.button_codes[4] = 0x0600;
    }) << ImageSetup([](ConfigImage& im) {
        // The type 3 contact is dropped and its slot reset. Actions 0, 3 and 8 become 0, 1 and 2,
        // so 0x0603 becomes 0x0601 and 0x0608 becomes 0x0602. Codes for dropped action 1, or past
        // the list, become 0.
        im.contacts.count = 1;
        im.contacts.records[0].valid = 1;
        im.contacts.records[1] = ContactRecord();
        FastClickActionSection& a = im.fast_click_actions;
        const FastClickActionRecord a0 = a.records[0], a3 = a.records[3], a8 = a.records[8];
        a.records.fill(FastClickActionRecord());
        a.count = 3;
        a.records[0] = a0;
        a.records[1] = a3;
        a.records[2] = a8;
        for (int i = 0; i < 3; ++i)
            a.records[size_t(i)].valid = 1;
        im.tier3.button_codes[0] = 0x0601;
        im.tier3.button_codes[1] = 0;
        im.tier3.button_codes[2] = 0x0602;
        im.tier3.button_codes[3] = 0;
        im.tier3.button_codes[4] = 0x0600;
    });
    QTest::newRow("action 2 of 5 without subscriber") << 1 << ImageSetup([](ConfigImage& im) {
        // Five actions of kind 1, the second one without a subscriber.
        im.extendet_contacts.count = 1;
        for (int i = 0; i < 5; ++i)
            add_action(im, 0, 1, i == 1 ? 255 : 0, 255);
        im.tier3.button_codes[0] = 0x0603;
    }) << ImageSetup([](ConfigImage& im) {
        FastClickActionSection& a = im.fast_click_actions;
        a.count = 4;
        a.records.fill(FastClickActionRecord());
        for (int i = 0; i < 4; ++i)
            a.records[size_t(i)] = {0, 1, 0, 255, 1};
        // Dropping action 1 moves action 3 to slot 2, and the tier3 code follows.
        im.tier3.button_codes[0] = 0x0602;
    });

    QTest::newRow("positions to wire form") << 1 << ImageSetup([](ConfigImage& im) {
        // In model form, type 3's scan_group_type picks analog (0) or digital (1). The wire index
        // is the 1-based model index minus one.
        add_position(im, 1, 1);
        add_position(im, 0, 4);
        add_position(im, 2, 3);
        add_position(im, 3, 2, 1);
        add_position(im, 1, 0); // "Откл.": dropped
        add_position(im, 3, 1, 0);
        add_position(im, 7, 1);
    }) << ImageSetup([](ConfigImage& im) {
        PositionSection& p = im.positions;
        p.count = 4;
        p.records.fill(PositionRecord());
        // Model (1,1) becomes wire {2,0}, (2,3) becomes {3,2}, (3,2,1) becomes {5,1,1} and (3,1,0)
        // becomes {4,0,0}. The type 0 row, unknown type 7 and index 0 are gone.
        p.records[0] = {2, 0, 0};
        p.records[1] = {3, 2, 0};
        p.records[2] = {5, 1, 1};
        p.records[3] = {4, 0, 0};
    });
}

void ReferenceCleanupTest::prepare_blocks_for_encode()
{
    QFETCH(int, contacts_version);
    QFETCH(ImageSetup, input);
    QFETCH(ImageSetup, change);
    ConfigImage image;
    // Gains of 10 dB are 10 in wire form too, so only the cases about gains see them.
    image.general.mic_gain_1 = 10;
    image.general.mic_gain_2 = 10;
    input(image);
    ConfigImage expected = image;
    change(expected);
    // Only the contacts entry of the version table varies between rows.
    image.prepare_blocks_for_encode(versions_with_contacts_at(quint16(contacts_version)));
    QCOMPARE(first_differing_section(image, expected), -1);
}

void ReferenceCleanupTest::written_configuration_reads_back_the_same()
{
    // The model has no row that writing would drop, so the written and read images line up index
    // for index.
    const ConfigImage model = consistent_model_image();
    ListVersionBlocks v;
    v.set_defaults();
    ConfigImage written = model;
    // Preparing a copy keeps model unchanged as the reference for the final comparison.
    written.prepare_blocks_for_encode(v);
    const QList<QByteArray> blocks = encode_all(written, v);

    ConfigImage read;
    // Every section must decode without error before the clean-up runs on the result.
    for (int n = 0; n < 16; ++n)
        QCOMPARE(read.decode_section(n, blocks[n]), BlockCodecError::Ok);
    read.fix_decoded_blocks();

    // Decoding leaves scan_group_type at 0, which is why expected clears it.
    ConfigImage expected = model;
    // The scan-group type of a position is filled again by the positions model.
    for (PositionRecord& p : expected.positions.records)
        p.scan_group_type = 0;
    QCOMPARE(first_differing_section(read, expected), -1);
}

void ReferenceCleanupTest::dropped_rows_read_back_as_written_data()
{
    QTest::addColumn<int>("contacts_version");
    QTest::addColumn<int>("digital_version");
    QTest::newRow("current versions") << 1 << 2;
    QTest::newRow("old radio") << 0 << 0;
}

void ReferenceCleanupTest::dropped_rows_read_back_as_written()
{
    QFETCH(int, contacts_version);
    QFETCH(int, digital_version);
    // Rows vary the contacts entry and entry 4 together; the current-versions row uses 1 and 2,
    // the old-radio row 0 and 0.
    ListVersionBlocks v = versions_with_contacts_at(quint16(contacts_version));
    v.entries[4].used_version = quint16(digital_version);

    ConfigImage model = consistent_model_image();
    // Rows the radio cannot take: a position without target, an empty group, an action without subscriber.
    add_position(model, 2, 0);
    add_group(model, {1});
    add_action(model, 1, 0, 255, 255);
    // Channel 1 now refers to the group that will be dropped, so the first write clears that
    // reference.
    model.digital_channels.records[1].receive_group = 2;

    ConfigImage first = model;
    first.prepare_blocks_for_encode(v);
    const QList<QByteArray> written = encode_all(first, v);

    ConfigImage read;
    for (int n = 0; n < 16; ++n)
        QCOMPARE(read.decode_section(n, written[n]), BlockCodecError::Ok);
    read.fix_decoded_blocks();
    // The positions model fills the scan-group types in again before saving.
    for (int i = 0; i < read.positions.count; ++i) {
        PositionRecord& p = read.positions.records[size_t(i)];
        // The scan groups are indexed with index - 1 because model scan-group indexes are 1-based.
        if (p.type == 3)
            p.scan_group_type = read.scan_groups.records[p.index - 1].type;
    }
    // A second prepare and encode on the read image must give the same bytes, so the dropped rows
    // stay dropped and nothing shifts further.
    read.prepare_blocks_for_encode(v);
    const QList<QByteArray> again = encode_all(read, v);
    for (int n = 0; n < 16; ++n)
        QCOMPARE(again[n].toHex(' '), written[n].toHex(' '));
    // Version 0 also drops the broadcast contact, leaving 3 contacts instead of 4. Each of the
    // other counts is back to the model's after losing its one added row.
    QCOMPARE(read.contacts.count, contacts_version == 0 ? 3 : 4);
    QCOMPARE(read.receive_groups.count, 2);
    QCOMPARE(read.fast_click_actions.count, 2);
    QCOMPARE(read.positions.count, 4);
}

void ReferenceCleanupTest::counts_beyond_capacity_are_bounded()
{
    ConfigImage image;
    // These are counts past capacity, a negative count, and element and member counts past their
    // arrays. The test only requires the clean-up to run and to leave the checked counts within
    // capacity.
    image.contacts.count = 1000;
    image.receive_groups.count = 500;
    image.receive_groups.records[0].member_count = 300;
    image.scan_groups.count = -3;
    image.analog_signals.count = 99;
    image.analog_signals.records[0].type = 255;
    image.analog_signals.records[0].element_count = 40;
    image.positions.count = 400;
    image.digital_channels.count = 201;
    image.analog_channels.count = 250;
    image.extendet_contacts.count = 120;
    image.fast_click_actions.count = 17;
    image.text_messages.count = 18;
    image.fix_decoded_blocks();
    // Positions are checked after fix_decoded_blocks. The other three are checked after
    // prepare_blocks_for_encode, which drops rows and recounts.
    QVERIFY(image.positions.count <= PositionSection::capacity);
    ListVersionBlocks v;
    v.set_defaults();
    image.prepare_blocks_for_encode(v);
    QVERIFY(image.contacts.count <= ContactsSection::capacity);
    QVERIFY(image.receive_groups.count <= ReceivGroupsSection::capacity);
    QVERIFY(image.fast_click_actions.count <= FastClickActionSection::capacity);
}

// QTEST_GUILESS_MAIN provides main with a QCoreApplication, and the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(ReferenceCleanupTest)
#include "tst_reference_cleanup.moc"
