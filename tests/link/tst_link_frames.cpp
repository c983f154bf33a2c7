/*
 * Tests the link layer's framing in three parts: the CRC of ZQ374_COM_Protocol, build_frame
 * checked against frame_contents and frame_crc_ok, and ReceivFromCOMThread, which cuts a pushed
 * byte stream into raw frames and hands each one to a sink. A frame as built here is 7E, the
 * letters, the body, the CRC low byte then high byte, and 7E, with 0x65 put before every 7E or 65
 * inside it. The thread tests push bytes from the test thread and poll the FrameRecorder until the
 * expected list of frames appears.
 */
#include <QtTest>

#include <QMutex>

#include "link/link_frames.h"
#include "link/receiv_from_com_thread.h"
#include "link/zq374_com_protocol.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Records the raw frames the receive thread hands over, as its owner's sink.
class FrameRecorder {
public:
    // The returned callable points at this recorder, so the recorder must outlive the thread that
    // calls it. Each call appends under the lock, because it runs on the receive thread while the
    // test thread reads.
    ReceivFromCOMThread::FrameSink sink()
    {
        return [this](const QByteArray& raw) {
            QMutexLocker guard(&recorded_lock);
            recorded.append(raw);
        };
    }
    // Returns a copy taken under the lock, so the test can compare it while the thread may still
    // append.
    QByteArrayList frames() const
    {
        QMutexLocker guard(&recorded_lock);
        return recorded;
    }

private:
    mutable QMutex recorded_lock;
    QByteArrayList recorded;
};

// Frames are compared as spaced hex, so a failed QCOMPARE prints readable bytes.
QByteArrayList to_hex(const QByteArrayList& list)
{
    QByteArrayList out;
    for (const QByteArray& b : list)
        out.append(b.toHex(' '));
    return out;
}

}  // namespace

class LinkFramesTest : public QObject {
    Q_OBJECT
private slots:
    void crc_is_xmodem_data();
    void crc_is_xmodem();
    void builds_frames_with_escapes_data();
    void builds_frames_with_escapes();
    void extracts_frame_contents_data();
    void extracts_frame_contents();
    void receive_thread_cuts_stream_into_frames_data();
    void receive_thread_cuts_stream_into_frames();
    void receive_thread_restarts_with_empty_buffers();
    void receive_thread_stops_while_idle_and_restarts();
};

// 0x31C3 is the usual XMODEM check value for "123456789". An empty input keeps the start value 0.
// With a zero start, one byte b gives table entry b, for example 0x01 gives 0x1021. The last two
// rows show that crc16 reads only min(length, size) bytes.
void LinkFramesTest::crc_is_xmodem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 9 << 0x31C3;
    QTest::newRow("empty") << QByteArray() << 0 << 0x0000;
    QTest::newRow("one byte 0x01 is table entry 1") << hex("01") << 1 << 0x1021;
    QTest::newRow("one byte 0xFF is table entry 255") << hex("FF") << 1 << 0x1EF0;
    QTest::newRow("identity letters") << QByteArray("IDID") << 4 << 0xE392;
    QTest::newRow("length stops early") << QByteArray("123456789xx") << 9 << 0x31C3;
    QTest::newRow("length past the end stops at the end") << QByteArray("123456789") << 50 << 0x31C3;
}

void LinkFramesTest::crc_is_xmodem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QFETCH(int, crc);
    ZQ374_COM_Protocol protocol;
    QCOMPARE(int(protocol.crc16(bytes, length)), crc);
}

// In "version request": 7E, then 5A 51 for "ZQ", body 01, CRC A0 B4 (0xB4A0 sent low byte first),
// and 7E. In the escape rows each 7E or 65 in the body or CRC goes out as 65 and then itself, for
// example body 1C 7E 65 becomes 1C 65 7E 65 65. The closing delimiter stays bare.
void LinkFramesTest::builds_frames_with_escapes_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("version request") << QByteArray("ZQ") << hex("01") << hex("7e5a5101a0b47e");
    QTest::newRow("identity request") << QByteArray("IDID") << QByteArray() << hex("7e4944494492e37e");
    QTest::newRow("argument bytes 7E and 65 escaped")
        << QByteArray("ZQ") << hex("1c7e65") << hex("7e5a511c657e65654471" "7e");
    QTest::newRow("crc low byte 65 and high byte 7E escaped")
        << QByteArray("ZQ") << hex("1c8e8b") << hex("7e5a511c8e8b6565657e7e");
    QTest::newRow("crc low byte 7E and high byte 65 escaped")
        << QByteArray("ZQ") << hex("1ca8b3") << hex("7e5a511ca8b3657e65657e");
    QTest::newRow("other bytes as they are")
        << QByteArray("ZQ") << hex("22123456311225") << hex("7e5a5122123456311225d0c47e");
}

void LinkFramesTest::builds_frames_with_escapes()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, frame);
    // build_crc_table must fill the table before build_frame or frame_crc_ok use it.
    CrcTable table;
    build_crc_table(table);
    QCOMPARE(build_frame(table, letters, body).toHex(' '), frame.toHex(' '));
    // And back: the parser sees the content with its CRC.
    const QVector<QByteArray> contents = frame_contents(frame);
    QCOMPARE(contents.size(), 1);
    QCOMPARE(contents.at(0).left(contents.at(0).size() - 2), letters + body);
    QVERIFY(frame_crc_ok(table, contents.at(0)));
}

// Content begins at the first byte and is only emitted when an unescaped 7E ends it; empty runs
// between delimiters give nothing. "ZQ" plus 497 filler bytes is 499 and is kept; one more byte
// makes 500 and the frame is dropped, together with every byte up to the next delimiter, so a
// valid-looking frame in that tail is lost too.
void LinkFramesTest::extracts_frame_contents_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArrayList>("contents");

    QTest::newRow("plain frame") << hex("5a5101a0b47e") << QByteArrayList{hex("5a5101a0b4")};
    QTest::newRow("leading delimiters skipped") << hex("7e7e5a517e") << QByteArrayList{hex("5a51")};
    QTest::newRow("escaped delimiter is content") << hex("5a51657e017e") << QByteArrayList{hex("5a517e01")};
    QTest::newRow("escaped e is content and escapes nothing after it")
        << hex("5a5165657e") << QByteArrayList{hex("5a5165")};
    QTest::newRow("escape as first byte") << hex("657e017e") << QByteArrayList{hex("7e01")};
    QTest::newRow("two frames") << hex("5a7e7e517e") << QByteArrayList{hex("5a"), hex("51")};
    QTest::newRow("no end delimiter, no frame") << hex("5a5101") << QByteArrayList{};

    const QByteArray filler(497, '\x11');
    QTest::newRow("499 content bytes kept")
        << QByteArray("ZQ" + filler + "\x7e") << QByteArrayList{QByteArray("ZQ" + filler)};
    QTest::newRow("500 content bytes lost") << QByteArray("ZQ" + filler + "A\x7e") << QByteArrayList{};
    QTest::newRow("tail of an overlong frame is not a frame")
        << QByteArray("ZQ" + filler + "AZQ\x01\xa0\xb4\x7e") << QByteArrayList{};
    // Each filler byte goes out as 65 7E, so the raw frame is about twice its 499 content bytes;
    // the limit counts bytes after unescaping.
    QByteArray escaped_filler;
    for (int i = 0; i < 497; ++i)
        escaped_filler.append("\x65\x7e");
    QTest::newRow("escaped bytes count once")
        << QByteArray("ZQ" + escaped_filler + "\x7e") << QByteArrayList{QByteArray("ZQ" + QByteArray(497, '\x7e'))};
}

void LinkFramesTest::extracts_frame_contents()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArrayList, contents);
    QByteArrayList got;
    for (const QByteArray& c : frame_contents(raw))
        got.append(c);
    QCOMPARE(to_hex(got), to_hex(contents));
}

// Unlike frame_contents, the thread hands over raw frames: leading delimiters are skipped, while
// escapes and the closing 7E are kept. An escape split across reads still pairs with the next
// byte. Bytes before the first delimiter make a frame of their own. At 2001 collected bytes the
// collection is dropped and starts again; 4500 bytes lose two runs of 2001, which leaves 498 bytes
// that the 7E ends.
void LinkFramesTest::receive_thread_cuts_stream_into_frames_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QByteArrayList>("frames");

    QTest::newRow("one frame in one read") << QByteArrayList{hex("7e5a51017e")}
                                           << QByteArrayList{hex("5a51017e")};
    QTest::newRow("one byte per read")
        << QByteArrayList{hex("7e"), hex("5a"), hex("51"), hex("01"), hex("7e")}
        << QByteArrayList{hex("5a51017e")};
    QTest::newRow("several frames in one read, in order")
        << QByteArrayList{hex("7e5a017e7e5a027e5a037e")}
        << QByteArrayList{hex("5a017e"), hex("5a027e"), hex("5a037e")};
    QTest::newRow("repeated delimiters between frames skipped")
        << QByteArrayList{hex("7e7e7e5a017e7e7e7e"), hex("7e7e5a027e")}
        << QByteArrayList{hex("5a017e"), hex("5a027e")};
    QTest::newRow("escaped delimiter does not end the frame")
        << QByteArrayList{hex("7e5a657e017e")} << QByteArrayList{hex("5a657e017e")};
    QTest::newRow("escape and delimiter in different reads")
        << QByteArrayList{hex("7e5a65"), hex("7e017e")} << QByteArrayList{hex("5a657e017e")};
    QTest::newRow("escaped e then delimiter ends the frame")
        << QByteArrayList{hex("7e5a65657e")} << QByteArrayList{hex("5a65657e")};
    QTest::newRow("escaped e split across reads")
        << QByteArrayList{hex("7e5a65"), hex("65"), hex("7e")} << QByteArrayList{hex("5a65657e")};
    QTest::newRow("garbage before the first delimiter is a frame of its own")
        << QByteArrayList{hex("aabb7e5a017e")} << QByteArrayList{hex("aabb7e"), hex("5a017e")};
    QTest::newRow("unfinished frame waits") << QByteArrayList{hex("7e5a5101")} << QByteArrayList{};
    QTest::newRow("2000 raw bytes kept")
        << QByteArrayList{QByteArray(2000, '\x11'), hex("7e")}
        << QByteArrayList{QByteArray(2000, '\x11') + hex("7e")};
    QTest::newRow("2001 raw bytes dropped, the rest is collected anew")
        << QByteArrayList{QByteArray(2001, '\x11'), hex("227e")} << QByteArrayList{hex("227e")};
    QTest::newRow("long run dropped in pieces")
        << QByteArrayList{QByteArray(4500, '\x11') + hex("7e5a017e")}
        << QByteArrayList{QByteArray(4500 - 2 * 2001, '\x11') + hex("7e"), hex("5a017e")};
}

void LinkFramesTest::receive_thread_cuts_stream_into_frames()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QByteArrayList, frames);
    FrameRecorder recorder;
    ReceivFromCOMThread thread(recorder.sink());
    thread.start();
    for (const QByteArray& read : reads)
        thread.push_data(read);
    // Frames arrive asynchronously, so QTRY_COMPARE keeps processing events and retries until the
    // lists match or it times out.
    QTRY_COMPARE(to_hex(recorder.frames()), to_hex(frames));
    // Nothing more trickles in afterwards: the thread has long had its bytes by then.
    QTest::qWait(100);
    QCOMPARE(to_hex(recorder.frames()), to_hex(frames));
    thread.stop_receiving();
}

void LinkFramesTest::receive_thread_restarts_with_empty_buffers()
{
    FrameRecorder recorder;
    ReceivFromCOMThread thread(recorder.sink());
    thread.start();
    // A whole frame, then one unfinished and ending in an escape. Once the whole one is out, the
    // thread holds the rest in its collector.
    thread.push_data(hex("017e") + hex("7e5a5165"));
    QTRY_COMPARE(to_hex(recorder.frames()), to_hex(QByteArrayList{hex("017e")}));
    // stop_receiving returns once the thread has ended, as the isFinished check right after shows.
    thread.stop_receiving();
    QVERIFY(thread.isFinished());

    // The same object is started again, and both runs feed one recorder, so the expected list
    // keeps the first frame.
    thread.start();
    // Neither the old bytes nor the old escape survive: 7E ends nothing, 02 starts afresh.
    thread.push_data(hex("7e027e"));
    QTRY_COMPARE(to_hex(recorder.frames()), to_hex((QByteArrayList{hex("017e"), hex("027e")})));
    thread.stop_receiving();
}

void LinkFramesTest::receive_thread_stops_while_idle_and_restarts()
{
    FrameRecorder recorder;
    ReceivFromCOMThread thread(recorder.sink());
    // Stopping a thread that never ran must not keep the next start from running.
    thread.stop_receiving();
    // The recorder collects over all rounds, so after round n it holds n + 1 frames. Each round
    // also confirms that the thread ended before the next start.
    for (int round = 0; round < 3; ++round) {
        thread.start();
        thread.push_data(hex("7e5a017e"));
        QTRY_COMPARE(recorder.frames().size(), round + 1);
        thread.stop_receiving();
        QVERIFY(thread.isFinished());
    }
}

QTEST_GUILESS_MAIN(LinkFramesTest)
#include "tst_link_frames.moc"
