/*
 * Tests how SampleModel saves and restores table column widths through a QDataStream. Each test
 * gets a fresh model and view from init(), whose columns start at the widths in defaults. Save is
 * checked byte for byte against a record rebuilt with entry(). Restore is fed hand-built, cut-off,
 * oversized and random payloads. widths_of() and with() build the expected width lists, and each
 * restore check compares both the view's widths and the model's column_widths() copy, which must
 * agree.
 */
#include <QBuffer>
#include <QDataStream>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QTableView>
#include <QtTest>

#include "sample_model.h"
#include "widgets/column_widths.h"

namespace {

// One blob entry: u16 LE key length, key, u16 LE width.
QByteArray entry(const QByteArray& key, quint16 width)
{
    QByteArray out;
    // Writes the low byte first, so the blob is little-endian on any host and whatever byte order
    // the QDataStream under test uses.
    out.append(char(key.size() & 0xFF)).append(char(key.size() >> 8));
    out.append(key);
    out.append(char(width & 0xFF)).append(char(width >> 8));
    return out;
}

// Widths that setup_table_view gives the sample columns, in column order; restore rows expect
// these wherever a payload leaves a column alone.
const QVector<int> defaults = {300, 170, 150, 120, 200, 140};

QVector<int> widths_of(const QTableView& view)
{
    QVector<int> out;
    for (int c = 0; c < sample_columns; ++c)
        out << view.columnWidth(c);
    return out;
}

// Copy of base with one column replaced; for example, with(1, 222) gives {300, 222, 150, 120, 200,
// 140}.
QVector<int> with(int column, int width, QVector<int> base = defaults)
{
    base[column] = width;
    return base;
}

} // namespace

class ColumnWidthsTest : public QObject {
    Q_OBJECT

    SampleModel* model = nullptr;
    QTableView* view = nullptr;

private slots:
    void init()
    {
        model = new SampleModel;
        view = new QTableView;
        // The header's own minimum (from the style) would hide the clamping under test.
        view->horizontalHeader()->setMinimumSectionSize(1);
        model->setup_table_view(view);
    }
    void cleanup()
    {
        // The view goes first so it is never left pointing at a deleted model it was set up with.
        delete view;
        delete model;
    }

    // The record head is the key as QDataStream writes a char*: a 32-bit length counting the
    // terminating zero ("Contact" plus zero is 8), then those 8 bytes. Only the length's byte
    // order follows the stream.
    void save_writes_key_length_and_little_endian_blob_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("record_head");
        QTest::newRow("big-endian stream")
            << int(QDataStream::BigEndian) << QByteArray("\x00\x00\x00\x08" "Contact\x00", 12);
        QTest::newRow("little-endian stream")
            << int(QDataStream::LittleEndian) << QByteArray("\x08\x00\x00\x00" "Contact\x00", 12);
    }
    // Expects save to write the key, then the blob size as a qint32 in the stream's byte order,
    // then the entries, always little-endian.
    void save_writes_key_length_and_little_endian_blob()
    {
        QFETCH(int, order);
        QFETCH(QByteArray, record_head);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::ByteOrder(order));
        QVERIFY(model->save_column_widths(out, "Contact", view));

        QByteArray blob;
        const QList<QByteArray> keys = {"Column_Name", "Column_Type", "Column_Number",
                                        "Column_Tone", "Column_Text", "Column_Address"};
        for (int c = 0; c < keys.size(); ++c)
            blob += entry(keys[c], quint16(defaults[c]));
        // Pins entry() to a hand-written first record, so a mistake in the helper cannot hide a
        // matching mistake in save.
        QCOMPARE(blob.left(15), QByteArray("\x0B\x00" "Column_Name" "\x2C\x01", 15));

        // The length is written big-endian and then overwritten in little-endian order for the
        // little-endian row, so it always follows the stream.
        QByteArray length(4, 0);
        qToBigEndian<qint32>(blob.size(), length.data());
        if (order == QDataStream::LittleEndian)
            qToLittleEndian<qint32>(blob.size(), length.data());
        QCOMPARE(bytes, record_head + length + blob);
    }

    void save_reports_a_failed_stream()
    {
        QBuffer closed; // never opened: every write fails
        QDataStream out(&closed);
        // QtTest also fails the test if this expected warning never appears, so the failed write
        // is really exercised.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*device not open.*"));
        QVERIFY(!model->save_column_widths(out, "Contact", view));
    }

    // Widths 5 and 1024 sit on the clamp bounds and 1023 just inside them, so a clamp that is off
    // by one would show up.
    void round_trip_restores_every_width()
    {
        const QVector<int> set = {5, 1024, 77, 300, 6, 1023};
        for (int c = 0; c < sample_columns; ++c)
            view->setColumnWidth(c, set[c]);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            QVERIFY(model->save_column_widths(out, "Contact", view));
        }

        SampleModel fresh;
        QTableView fresh_view;
        fresh_view.horizontalHeader()->setMinimumSectionSize(1);
        fresh.setup_table_view(&fresh_view);
        QDataStream in(bytes);
        // QDataStream allocates the read string with new[], hence the delete[] below; the key and
        // length are read the way a caller would before handing over the payload.
        char* key = nullptr;
        in >> key;
        QCOMPARE(QByteArray(key), QByteArray("Contact"));
        delete[] key;
        qint32 length = 0;
        in >> length;
        QVERIFY(fresh.restore_column_widths(in, length, &fresh_view));
        QCOMPARE(widths_of(fresh_view), set);
        QCOMPARE(fresh.column_widths(), QVector<quint16>({5, 1024, 77, 300, 6, 1023}));
        // atEnd() shows that restore consumed exactly the payload and nothing past it.
        QVERIFY(in.atEnd());
    }

    // A length of -2 means the payload's own size. The rows show that widths clamp to 5..1024,
    // that a key picks the first column whose key it prefixes, and that a stored key counts only
    // up to its first zero byte. They also show that later entries override earlier ones, that a
    // partial trailing entry is dropped, and that restore returns false only for a negative length
    // or one past the stream's end.
    void restore_reads_good_cut_off_and_hostile_payloads_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("length"); // -2: the stream's size
        QTest::addColumn<bool>("result");
        QTest::addColumn<QVector<int>>("widths");

        QTest::newRow("empty payload") << QByteArray() << 0 << true << defaults;
        QTest::newRow("one key changes one column")
            << entry("Column_Type", 222) << -2 << true << with(1, 222);
        QTest::newRow("width 0 becomes 5") << entry("Column_Name", 0) << -2 << true << with(0, 5);
        QTest::newRow("width 4 becomes 5") << entry("Column_Name", 4) << -2 << true << with(0, 5);
        QTest::newRow("width 5 stays") << entry("Column_Name", 5) << -2 << true << with(0, 5);
        QTest::newRow("width 1024 stays")
            << entry("Column_Name", 1024) << -2 << true << with(0, 1024);
        QTest::newRow("width 1025 becomes 1024")
            << entry("Column_Name", 1025) << -2 << true << with(0, 1024);
        QTest::newRow("width 65535 becomes 1024")
            << entry("Column_Name", 65535) << -2 << true << with(0, 1024);
        QTest::newRow("prefix sets the first column it prefixes")
            << entry("Column", 33) << -2 << true << with(0, 33);
        // "Column_T" is not a prefix of Column_Name, so the first match is Column_Type, which is
        // column 1.
        QTest::newRow("longer prefix picks its column")
            << entry("Column_T", 44) << -2 << true << with(1, 44);
        QTest::newRow("empty key is the first column") << entry("", 55) << -2 << true << with(0, 55);
        QTest::newRow("one more letter matches nothing")
            << entry("Column_NameX", 66) << -2 << true << defaults;
        QTest::newRow("key, zero and more matches")
            << entry(QByteArray("Column_Name\0zz", 14), 77) << -2 << true << with(0, 77);
        QTest::newRow("unknown key skipped")
            << entry("Column_Foo", 50) + entry("Column_Text", 88) << -2 << true << with(4, 88);
        QTest::newRow("later entry wins")
            << entry("Column_Name", 10) + entry("Column_Name", 20) << -2 << true << with(0, 20);
        QTest::newRow("cut-off entry keeps those before")
            << entry("Column_Tone", 111) + entry("Column_Type", 222).left(13) << -2 << true
            << with(3, 111);
        QTest::newRow("trailing two bytes ignored")
            << entry("Column_Tone", 111) + QByteArray("\x05\x00", 2) << -2 << true << with(3, 111);
        QTest::newRow("shorter than one entry") << QByteArray("\x00\x00", 2) << -2 << true
                                                << defaults;
        QTest::newRow("key length beyond the payload")
            << QByteArray("\xFF\xFF" "Column_Name\x20\x00", 15) << -2 << true << defaults;
        QTest::newRow("stream ends inside the payload")
            << entry("Column_Name", 99) << 40 << false << defaults;
        QTest::newRow("huge length on a short stream")
            << entry("Column_Name", 99) << std::numeric_limits<int>::max() << false << defaults;
        QTest::newRow("negative length") << entry("Column_Name", 99) << -1 << false << defaults;
        // 15 bytes is exactly one entry (2 + 11 + 2), so the second entry stays unread.
        QTest::newRow("length stops before the next record")
            << entry("Column_Name", 99) + entry("Column_Type", 98) << 15 << true << with(0, 99);
    }
    void restore_reads_good_cut_off_and_hostile_payloads()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, length);
        QFETCH(bool, result);
        QFETCH(QVector<int>, widths);
        if (length == -2)
            length = stream.size();
        QDataStream in(stream);
        QCOMPARE(model->restore_column_widths(in, length, view), result);
        QCOMPARE(widths_of(*view), widths);
        QVector<quint16> kept;
        for (int w : widths)
            kept << quint16(w);
        QCOMPARE(model->column_widths(), kept);
        // On success the reader must sit exactly at length, even when more bytes follow, so the
        // next record is read from the right place.
        if (result)
            QCOMPARE(in.device()->pos(), qint64(length));
    }

    // A stream already in an error state makes restore fail before any width is touched.
    void restore_refuses_a_stream_already_failed()
    {
        const QByteArray bytes = entry("Column_Name", 99);
        QDataStream in(bytes);
        in.setStatus(QDataStream::ReadCorruptData);
        QVERIFY(!model->restore_column_widths(in, bytes.size(), view));
        QCOMPARE(widths_of(*view), defaults);
    }

    // Random payloads, cut anywhere: never a crash, every width stays within its bounds.
    void random_payloads_keep_widths_in_bounds()
    {
        // A fixed seed makes any failing round repeat exactly.
        QRandomGenerator rng(20240611);
        const QList<QByteArray> keys = model->column_keys();
        for (int round = 0; round < 2000; ++round) {
            QByteArray blob;
            const int entries = rng.bounded(6);
            for (int e = 0; e < entries; ++e) {
                // One key in four is a run of up to 19 'x' characters; the rest are real column
                // keys. Each is then cut to a random prefix, which may be empty.
                QByteArray key = rng.bounded(4) == 0 ? QByteArray(rng.bounded(20), 'x')
                                                     : keys[rng.bounded(keys.size())];
                key = key.left(rng.bounded(key.size() + 1));
                blob += entry(key, quint16(rng.bounded(65536)));
            }
            // One blob in three gets a single byte overwritten with a random value.
            if (!blob.isEmpty() && rng.bounded(3) == 0)
                blob[rng.bounded(blob.size())] = char(rng.bounded(256));
            blob.truncate(rng.bounded(blob.size() + 1));
            // One length in four is off by -5 to +4 from the blob size, so it can be negative or
            // run past the stream.
            const int length = rng.bounded(4) == 0 ? blob.size() + rng.bounded(10) - 5 : blob.size();

            QDataStream in(blob);
            const bool ok = model->restore_column_widths(in, length, view);
            // The model is not reset between rounds, so widths carry over. They must still stay
            // within bounds and match the model's copy.
            QCOMPARE(ok, length >= 0 && length <= blob.size());
            for (int c = 0; c < sample_columns; ++c) {
                QVERIFY(view->columnWidth(c) >= 5 && view->columnWidth(c) <= 1024);
                QCOMPARE(int(model->column_widths()[c]), view->columnWidth(c));
            }
        }
    }
};

QTEST_MAIN(ColumnWidthsTest)
#include "tst_column_widths.moc"
