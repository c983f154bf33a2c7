#include <QtTest>

#include "link/zq374_com_protocol.h"
#include "support/nmea_sentence.h"
#include "support/port_checks.h"
#include "support/simulated_radio.h"

namespace {

constexpr quint8 gps_stream_command = 20;
constexpr quint8 nmea_command = 21;
constexpr int stream_interval_ms = 20;

const QByteArray gga_body = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const QByteArray rmc_body = "GPRMC,123519.00,A,5530.1234,N,03712.5678,E,0.5,54.7,140326,,,A";
const QByteArray gsv_body = "GPGSV,1,1,02,07,45,120,38,12,10,300,25";
const QByteArray txt_body = "GPTXT,01,01,02,receiver ready";  // 'e' is the link's escape byte
const QByteArray stream = sentence(gga_body) + sentence(rmc_body) + sentence(gsv_body) + sentence(txt_body);

}  // namespace

class GpsStreamTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frames_fill_the_state_while_the_stream_is_on();
    void frames_are_ignored_after_the_stream_is_switched_off();

private:
    // Frames from the radio are handled in order, so once the status answers are in, every
    // frame the radio sent before them has been handled too.
    void wait_for_frames_sent_so_far();

    QScopedPointer<SimulatedRadio> radio;
    QScopedPointer<ZQ374_COM_Protocol> protocol;
};

void GpsStreamTest::init()
{
    radio.reset(new SimulatedRadio);
    QVERIFY2(radio->is_ready(), qPrintable(radio->failure()));
    radio->set_nmea(stream, stream_interval_ms);
    protocol.reset(new ZQ374_COM_Protocol);
    protocol->open_port(radio->device_name());
    QVERIFY_PORT_OPEN(*protocol);
}

void GpsStreamTest::cleanup()
{
    protocol.reset();
    radio.reset();
}

void GpsStreamTest::wait_for_frames_sent_so_far()
{
    protocol->request_status();
    QTRY_VERIFY(!protocol->status_pending() && !protocol->squelch_pending() && !protocol->rssi_pending());
}

void GpsStreamTest::frames_fill_the_state_while_the_stream_is_on()
{
    // A stray NMEA frame before the stream is switched on is not parsed.
    radio->send_content(SimulatedRadio::data_content(nmea_command, sentence(gga_body)));
    wait_for_frames_sent_so_far();
    QVERIFY(protocol->gps_snapshot().sentence_log.isEmpty());

    protocol->start_gps();
    QTRY_VERIFY(radio->gps_stream_on());
    QCOMPARE(radio->requests_for(gps_stream_command).last().arguments, QByteArray(1, '\1'));
    QTRY_VERIFY(protocol->gps_snapshot().gps_satellites.size() == 2);

    const GpsState state = protocol->gps_snapshot();
    QCOMPARE(state.altitude, 545.4);
    QCOMPARE(state.utc_time, QTime(12, 35, 19));
    QCOMPARE(state.date, QDate(2026, 3, 14));
    QCOMPARE(state.latitude, QStringLiteral("55°30.1234"));
    QVERIFY(state.valid);
    QCOMPARE(state.gps_satellites.at(0).prn, quint8(7));
    QCOMPARE(state.gps_satellites.at(1).azimuth, quint16(300));
    QVERIFY(state.sentence_log.size() >= 4);
    QCOMPARE(state.sentence_log.mid(0, 4),
             QStringList({QString(gga_body), QString(rmc_body), QString(gsv_body), QString(txt_body)}));
    QCOMPARE(state.gga_age, GpsState::fresh_age);

    // The page ages the state under the lock; the next frame renews it.
    {
        QMutexLocker lock(&protocol->answer_lock());
        protocol->gps_state()->age_tick();
        protocol->gps_state()->age_tick();
    }
    QTRY_COMPARE(protocol->gps_snapshot().gga_age, GpsState::fresh_age);
}

void GpsStreamTest::frames_are_ignored_after_the_stream_is_switched_off()
{
    protocol->start_gps();
    QTRY_VERIFY(protocol->gps_snapshot().sentence_log.size() >= 8);  // two frames at least

    protocol->stop_gps();
    const GpsState after_stop = protocol->gps_snapshot();
    QCOMPARE(after_stop.altitude, 0.0);
    QVERIFY(after_stop.gps_satellites.isEmpty());
    QCOMPARE(after_stop.latitude, QStringLiteral("0°0.0’"));
    QVERIFY(!after_stop.sentence_log.isEmpty());  // the log survives the reset
    QTRY_VERIFY(!radio->gps_stream_on());
    QCOMPARE(radio->requests_for(gps_stream_command).last().arguments, QByteArray(1, '\0'));

    // Whatever the radio still sends (frames in flight, or a radio that keeps talking) is dropped.
    radio->send_content(SimulatedRadio::data_content(nmea_command, stream));
    wait_for_frames_sent_so_far();
    const GpsState later = protocol->gps_snapshot();
    QCOMPARE(later.altitude, 0.0);
    QVERIFY(later.gps_satellites.isEmpty());
    QVERIFY(!later.valid);
    QCOMPARE(later.sentence_log, after_stop.sentence_log);
}

QTEST_GUILESS_MAIN(GpsStreamTest)
#include "tst_gps_stream.moc"
