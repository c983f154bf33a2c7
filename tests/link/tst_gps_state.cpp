/*
 * Tests GpsState by feeding frame payloads of NMEA text to parse_nmea and then reading its public
 * fields, with age_tick, reset, log_sentence and is_prn_used called directly. The helpers build
 * well-formed or deliberately corrupted GGA, RMC, VTG, GSA and GSV sentences, put the command byte
 * in front of them, and turn each observable field into text. Table rows list "key=value"
 * expectations that check compares through describe, so one row can cover several fields at once.
 * Every test starts from a fresh GpsState, so state carries over only between the frames of one
 * row, in the order they are listed.
 */
#include <QtTest>

#include "link/gps_state.h"
#include "support/nmea_sentence.h"

namespace {

// Command byte of the frame that carries NMEA text; the state gets the whole payload.
constexpr char nmea_command = 21;

// The sentence with its checksum off by one bit.
QByteArray bad_sentence(const QByteArray& body)
{
    // XOR with 1 flips the lowest bit of the correct checksum, so the result can never match it.
    // The rows expect such a sentence to change no field and to stay out of the log.
    return nmea_sentence(body, nmea_checksum(body) ^ 0x01);
}

// Puts the command byte in front so the payload has the form parse_nmea receives. Several
// sentences may be joined into one frame, and a frame may also carry text that is not a sentence.
QByteArray frame(const QByteArray& sentences)
{
    // char + QByteArray builds a new QByteArray with the byte first and the sentences following
    // unchanged.
    return nmea_command + sentences;
}

// One GSV message; satellite n has elevation n, azimuth 10n and SNR 20 + n.
QByteArray gsv(const char* talker, int total, int number, int in_view, std::initializer_list<int> prns)
{
    // Only in_view is padded to two digits; total and message number are left unpadded. For
    // example, gsv("GP", 2, 1, 6, ...) starts "GPGSV,2,1,06".
    QByteArray body = QByteArray(talker) + "GSV," + QByteArray::number(total) + ',' + QByteArray::number(number)
                      + ',' + QByteArray::number(in_view).rightJustified(2, '0');
    // Each PRN adds four fields. PRN 3 adds ",03,3,030,23", which describe shows as "3/3/30/23".
    for (const int prn : prns)
        body += ',' + QByteArray::number(prn).rightJustified(2, '0') + ',' + QByteArray::number(prn) + ','
                + QByteArray::number(prn * 10).rightJustified(3, '0') + ',' + QByteArray::number(20 + prn);
    return sentence(body);
}

// Builds a GSA in auto mode with fix mode 3, the PRNs in the satellite fields, fixed DOP values
// and, when system is non-empty, a trailing system id field. An empty PRN list gives a GSA that
// has a fix but no satellites.
QByteArray gsa(const char* talker, std::initializer_list<int> prns, const QByteArray& system = QByteArray())
{
    QByteArray body = QByteArray(talker) + "GSA,A,3";
    int count = 0;
    for (const int prn : prns) {
        body += ',' + QByteArray::number(prn).rightJustified(2, '0');
        ++count;
    }
    // Pads the unused satellite slots with empty fields so the DOP values land in their usual
    // places. With {4, 5} the body gets ",04,05" followed by ten commas. With more than twelve
    // PRNs the loop adds nothing and the DOP fields move further along.
    for (; count < 12; ++count)
        body += ',';
    body += ",1.8,1.0,1.5";
    if (!system.isEmpty())
        body += ',' + system;
    return sentence(body);
}

// GSA of a receiver without a fix: mode 1, no satellites.
QByteArray gsa_no_fix(const char* talker)
{
    // Has twelve empty satellite fields and 99.99 DOPs. The used-list rows expect this sentence to
    // drop the satellites of its talker.
    return sentence(QByteArray(talker) + "GSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99");
}

// These shared bodies carry no "$", checksum or line end. The log rows compare against them
// directly, so a log entry is expected to be the bare body.
const QByteArray gga_body = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
// Carries status A, 55°30.1234 N, 037°12.5678 E and the date field 140326. The RMC row expects
// that date as 2026-03-14, read as ddmmyy.
const QByteArray rmc_body = "GPRMC,123519.00,A,5530.1234,N,03712.5678,E,0.5,54.7,140326,,,A";
// The rows expect speed 10.2 from the km/h field, not the 5.5 from the knots field.
const QByteArray vtg_body = "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A";

// Joins the PRNs in list order with single spaces. An empty list gives an empty string, which is
// why the rows write "gps=".
QString satellites(const QVector<SatelliteInfo>& list)
{
    QStringList prns;
    for (const SatelliteInfo& s : list)
        prns << QString::number(s.prn);
    return prns.join(' ');
}

// Writes prn/elevation/azimuth/snr for each satellite, so a row can check both the values and the
// order of the entries.
QString satellites_full(const QVector<SatelliteInfo>& list)
{
    QStringList out;
    for (const SatelliteInfo& s : list)
        out << QStringLiteral("%1/%2/%3/%4").arg(s.prn).arg(s.elevation).arg(s.azimuth).arg(s.snr);
    return out.join(' ');
}

// A state that has seen no GSV reads "idle 0/0 of 0".
QString assembly(const GsvAssembly& a)
{
    return QStringLiteral("%1 %2/%3 of %4")
        .arg(a.active ? "active" : "idle")
        .arg(a.message_number)
        .arg(a.total_messages)
        .arg(a.in_view);
}

QString flag(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// One observable piece of the state as text, so that a table row can list what it expects.
QString describe(const GpsState& s, const QString& key)
{
    // An unknown key returns a marker that can never equal an expectation, so a misspelt key fails
    // the comparison instead of passing.
    if (key == "latitude")
        return s.latitude;
    if (key == "longitude")
        return s.longitude;
    if (key == "north")
        return flag(s.north);
    if (key == "west")
        return flag(s.west);
    if (key == "valid")
        return flag(s.valid);
    if (key == "altitude")
        return QString::number(s.altitude);
    if (key == "speed")
        return QString::number(s.speed_kmh);
    if (key == "time")
        return s.utc_time.isValid() ? s.utc_time.toString("hh:mm:ss.zzz") : QStringLiteral("invalid");
    if (key == "date")
        return s.date.isValid() ? s.date.toString(Qt::ISODate) : QStringLiteral("invalid");
    if (key == "gps")
        return satellites(s.gps_satellites);
    if (key == "gps_full")
        return satellites_full(s.gps_satellites);
    if (key == "gps_assembling")
        return satellites(s.gps_assembling);
    if (key == "gps_gsv")
        return assembly(s.gps_gsv);
    if (key == "glonass")
        return satellites(s.glonass_satellites);
    if (key == "glonass_assembling")
        return satellites(s.glonass_assembling);
    if (key == "glonass_gsv")
        return assembly(s.glonass_gsv);
    if (key == "used") {
        QStringList prns;
        // used_prns holds char values. The cast to quint8 makes PRN 255 print as 255 rather than
        // as a negative number.
        for (const char prn : s.used_prns)
            prns << QString::number(static_cast<quint8>(prn));
        return prns.join(' ');
    }
    if (key == "log")
        return s.sentence_log.join('|');
    if (key == "log_count")
        return QString::number(s.sentence_log.size());
    if (key == "last_log")
        return s.sentence_log.isEmpty() ? QString() : s.sentence_log.last();
    if (key == "ages")  // gga gsa gps-gsv glonass-gsv rmc vtg
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(s.gga_age)
            .arg(s.gsa_age)
            .arg(s.gps_gsv_age)
            .arg(s.glonass_gsv_age)
            .arg(s.rmc_age)
            .arg(s.vtg_age);
    return QStringLiteral("<unknown key %1>").arg(key);
}

// Expectations are "key=value"; comparing whole strings keeps the key in a failure message.
void check(const GpsState& state, const QStringList& expectations)
{
    for (const QString& expected : expectations) {
        // section keeps only the text before the first '=', so an expected value may itself
        // contain '='. The actual string is rebuilt from that key plus the state's text.
        const QString key = expected.section('=', 0, 0);
        QCOMPARE(key + '=' + describe(state, key), expected);
    }
}

}  // namespace

// QtTest runs each *_data slot to fill a table, then runs the slot of the same name without the
// suffix once per row.
class GpsStateTest : public QObject {
    Q_OBJECT
private slots:
    void sentence_effects_data();
    void sentence_effects();
    void log_keeps_the_last_hundred_sentences();
    void ageing_clears_data_after_three_ticks_data();
    void ageing_clears_data_after_three_ticks();
    void new_sentence_restarts_the_age();
    void reset_restores_start_values_and_keeps_the_log();
    void is_prn_used_follows_the_used_list();
    void used_satellites_follow_each_system_data();
    void used_satellites_follow_each_system();
    void rmc_position_text_data();
    void rmc_position_text();
};

void GpsStateTest::sentence_effects_data()
{
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<QStringList>("expected");

    // These are the start values of a state that has taken in nothing. Rows for rejected or
    // ignored sentences add them to show that no field moved. This latitude form, "0°0.0’",
    // differs from the "00°00.0000" that an empty RMC field produces.
    const QStringList untouched = {"altitude=0", "speed=0", "used=", "gps=", "glonass=", "valid=false",
                                   "latitude=0°0.0’", "ages=0 0 0 0 0 0"};

    // GGA
    QTest::newRow("gga_sets_altitude") << QByteArrayList{frame(sentence(gga_body))}
                                       << QStringList{"altitude=545.4", "ages=3 0 0 0 0 0",
                                                      "log=" + QString(gga_body)};
    // The GL and GN talkers feed the same altitude field. Negative and fractional values are kept
    // as written.
    QTest::newRow("glgga_sets_altitude")
        << QByteArrayList{frame(sentence("GLGGA,123519,4807.038,N,01131.000,E,1,08,0.9,12.5,M,46.9,M,,"))}
        << QStringList{"altitude=12.5", "ages=3 0 0 0 0 0"};
    QTest::newRow("gngga_sets_altitude")
        << QByteArrayList{frame(sentence("GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,-3.25,M,46.9,M,,"))}
        << QStringList{"altitude=-3.25", "ages=3 0 0 0 0 0"};
    // A rejected sentence leaves the log empty as well as every field.
    QTest::newRow("bad_checksum_changes_nothing_and_is_not_logged")
        << QByteArrayList{frame(bad_sentence(gga_body))} << (untouched + QStringList{"log_count=0"});
    // The row spells out the whole sentence so that its hex checksum can be lowercase, which must
    // still be accepted.
    QTest::newRow("lower_case_checksum_is_accepted")
        << QByteArrayList{frame("$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4d\r\n")}
        << QStringList{"altitude=545.4", "ages=3 0 0 0 0 0", "log_count=1"};
    // chopped(2) removes the trailing carriage return and line feed, so the last sentence of a
    // payload does not need to end a line.
    QTest::newRow("checksum_without_line_end_is_accepted")
        << QByteArrayList{frame(sentence(gga_body).chopped(2))} << QStringList{"altitude=545.4"};
    // The sentence ends before the altitude field. It reaches the log, but altitude and the GGA
    // age keep their start values.
    QTest::newRow("gga_too_few_fields_is_logged_only")
        << QByteArrayList{frame(sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9"))}
        << (untouched + QStringList{"last_log=GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9"});
    // The second GGA has an empty altitude field. Altitude goes back to 0, yet the age is still
    // renewed to 3.
    QTest::newRow("gga_without_fix_gives_zero_altitude")
        << QByteArrayList{frame(sentence(gga_body)), frame(sentence("GPGGA,,,,,,0,00,99.99,,,,,,"))}
        << QStringList{"altitude=0", "ages=3 0 0 0 0 0", "log_count=2"};
    // An altitude that is not a clean number reads as 0, not as its leading digit 5.
    QTest::newRow("gga_malformed_altitude_gives_zero")
        << QByteArrayList{frame(sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,5x5,M,46.9,M,,"))}
        << QStringList{"altitude=0", "ages=3 0 0 0 0 0"};

    // RMC
    QTest::newRow("rmc_sets_time_position_and_date")
        << QByteArrayList{frame(sentence(rmc_body))}
        << QStringList{"time=12:35:19.000", "valid=true",   "latitude=55°30.1234", "north=true",
                       "longitude=037°12.5678", "west=false", "date=2026-03-14", "ages=0 0 0 0 3 0"};
    // The date 311299 gives 2099-12-31, so a two-digit year maps into 2000–2099.
    QTest::newRow("rmc_time_three_decimals")
        << QByteArrayList{frame(sentence("GPRMC,235959.997,A,5530.1234,N,03712.5678,E,0.5,54.7,311299,,,A"))}
        << QStringList{"time=23:59:59.997", "date=2099-12-31"};
    // A time without a fraction reads as .000. In the next row a single decimal counts as tenths,
    // so .5 becomes 500 ms.
    QTest::newRow("rmc_time_without_decimals")
        << QByteArrayList{frame(sentence("GPRMC,000001,A,5530.1234,N,03712.5678,E,0.5,54.7,010100,,,A"))}
        << QStringList{"time=00:00:01.000", "date=2000-01-01"};
    QTest::newRow("rmc_time_one_decimal")
        << QByteArrayList{frame(sentence("GPRMC,101010.5,A,5530.1234,N,03712.5678,E,0.5,54.7,140326,,,A"))}
        << QStringList{"time=10:10:10.500"};
    // Hour 24 makes only the time invalid. The rest of the sentence still applies: valid is true
    // and the RMC age is renewed.
    QTest::newRow("rmc_time_out_of_range_is_invalid")
        << QByteArrayList{frame(sentence("GPRMC,246000.00,A,5530.1234,N,03712.5678,E,0.5,54.7,140326,,,A"))}
        << QStringList{"time=invalid", "valid=true", "ages=0 0 0 0 3 0"};
    QTest::newRow("rmc_time_malformed_is_invalid")
        << QByteArrayList{frame(sentence("GPRMC,1235:9.00,A,5530.1234,N,03712.5678,E,0.5,54.7,140326,,,A"))}
        << QStringList{"time=invalid"};
    // The date field 310226 names 31 February, which is not a date, so date becomes invalid. The
    // time from the same sentence still applies.
    QTest::newRow("rmc_date_not_in_calendar_is_invalid")
        << QByteArrayList{frame(sentence("GPRMC,123519.00,A,5530.1234,N,03712.5678,E,0.5,54.7,310226,,,A"))}
        << QStringList{"date=invalid", "time=12:35:19.000"};
    QTest::newRow("rmc_date_too_short_is_invalid")
        << QByteArrayList{frame(sentence("GPRMC,123519.00,A,5530.1234,N,03712.5678,E,0.5,54.7,1403,,,A"))}
        << QStringList{"date=invalid"};
    // Status V sets valid to false, S gives north false and W gives west true. The positions are
    // still read from a void fix.
    QTest::newRow("rmc_south_west_void")
        << QByteArrayList{frame(sentence("GLRMC,123519,V,3356.1234,S,15112.5678,W,,,140326,,,N"))}
        << QStringList{"valid=false", "north=false", "west=true", "latitude=33°56.1234",
                       "longitude=151°12.5678"};
    // The rows expect north to be true for any hemisphere field except S, and west to be true for
    // any except E. Empty fields therefore give north and west both true.
    QTest::newRow("gnrmc_empty_hemispheres_count_as_north_and_west")
        << QByteArrayList{frame(sentence("GNRMC,123519,A,5530.1234,,03712.5678,,,,140326,,,A"))}
        << QStringList{"north=true", "west=true", "ages=0 0 0 0 3 0"};
    // A latitude with five decimals is cut to four. A longitude with only four digits before the
    // point gives the zero text, and this does not affect the latitude.
    QTest::newRow("rmc_latitude_of_five_decimals_and_short_longitude")
        << QByteArrayList{frame(sentence("GPRMC,123519,A,5530.12345,N,3712.5678,E,,,140326,,,A"))}
        << QStringList{"latitude=55°30.1234", "longitude=000°00.0000"};
    // A sentence whose fields are all empty gives zero position texts and an invalid time and
    // date, and it still renews the RMC age.
    QTest::newRow("rmc_of_receiver_without_fix")
        << QByteArrayList{frame(sentence("GPRMC,,V,,,,,,,,,,N"))}
        << QStringList{"time=invalid", "valid=false",   "latitude=00°00.0000", "longitude=000°00.0000",
                       "north=true",   "west=true",     "date=invalid",        "ages=0 0 0 0 3 0"};
    // The sentence stops before the date field. It is only logged, and time and date keep the
    // start values shown.
    QTest::newRow("rmc_too_few_fields_is_logged_only")
        << QByteArrayList{frame(sentence("GPRMC,123519,A,5530.1234,N,03712.5678,E,0.5,54.7"))}
        << (untouched + QStringList{"time=00:00:00.000", "date=2000-01-01", "log_count=1"});

    // VTG
    QTest::newRow("vtg_sets_speed") << QByteArrayList{frame(sentence(vtg_body))}
                                    << QStringList{"speed=10.2", "ages=0 0 0 0 0 3"};
    // Only eight fields are present, but that is enough because they reach the km/h value.
    QTest::newRow("glvtg_sets_speed") << QByteArrayList{frame(sentence("GLVTG,,T,,M,,N,3.5,K"))}
                                      << QStringList{"speed=3.5", "ages=0 0 0 0 0 3"};
    // The second VTG comes from a receiver without a fix and has an empty km/h field. Speed falls
    // back to 0 while the VTG age is renewed.
    QTest::newRow("gnvtg_without_fix_gives_zero_speed")
        << QByteArrayList{frame(sentence(vtg_body)), frame(sentence("GNVTG,,T,,M,,N,,K,N"))}
        << QStringList{"speed=0", "ages=0 0 0 0 0 3"};
    // The sentence ends after the knots unit, before the km/h value, so it is only logged.
    QTest::newRow("vtg_too_few_fields_is_logged_only")
        << QByteArrayList{frame(sentence("GPVTG,054.7,T,034.4,M,005.5,N"))}
        << (untouched + QStringList{"log_count=1"});

    // GSA
    QTest::newRow("gpgsa_lists_used_satellites")
        << QByteArrayList{frame(gsa("GP", {4, 5, 9, 12, 24}))} << QStringList{"used=4 5 9 12 24", "ages=0 3 0 0 0 0"};
    // GLONASS PRNs go into the same used_prns list that GPS PRNs use.
    QTest::newRow("glgsa_lists_used_satellites")
        << QByteArrayList{frame(gsa("GL", {65, 71}))} << QStringList{"used=65 71", "ages=0 3 0 0 0 0"};
    // A PRN repeated within one sentence is stored once. The second GSA replaces the first list
    // instead of adding to it.
    QTest::newRow("gsa_holds_no_duplicates")
        << QByteArrayList{frame(gsa("GP", {4, 5, 4})), frame(gsa("GP", {4, 5, 5}))} << QStringList{"used=4 5"};
    QTest::newRow("gsa_replaces_the_list_of_its_system")
        << QByteArrayList{frame(gsa("GP", {4, 5, 9})), frame(gsa("GP", {5, 7}))} << QStringList{"used=5 7"};
    // Two GSAs in one frame fill two lists. The later GPGSA replaces only the GPS part, and the
    // output lists GPS numbers first.
    QTest::newRow("gsa_keeps_the_other_systems_list")
        << QByteArrayList{frame(gsa("GP", {4, 5}) + gsa("GL", {65, 66})), frame(gsa("GP", {7}))}
        << QStringList{"used=7 65 66"};
    // The trailing system id decides which list a GN GSA fills. The id 1 list is replaced by {3},
    // while the id 2 list keeps 65.
    QTest::newRow("gngsa_with_system_ids_per_system")
        << QByteArrayList{frame(gsa("GN", {1, 2}, "1") + gsa("GN", {65}, "2")), frame(gsa("GN", {3}, "1"))}
        << QStringList{"used=3 65"};
    // Without a system id, each GN GSA is placed by its numbers: 1 and 2 go to GPS and 65 to
    // GLONASS.
    QTest::newRow("gngsa_without_system_ids_one_per_system")
        << QByteArrayList{frame(gsa("GN", {1, 2}) + gsa("GN", {65}))} << QStringList{"used=1 2 65"};
    // The GGA in front does not matter here. The second pair replaces both lists.
    QTest::newRow("next_gngsa_pair_replaces_the_lists")
        << QByteArrayList{frame(gsa("GN", {1, 2}) + gsa("GN", {65})),
                          frame(sentence(gga_body) + gsa("GN", {3}) + gsa("GN", {66}))}
        << QStringList{"used=3 66"};
    // Placing a GN GSA does not depend on both sentences arriving in one frame.
    QTest::newRow("gngsa_pair_split_by_a_frame_boundary")
        << QByteArrayList{frame(gsa("GN", {1})), frame(gsa("GN", {65}))} << QStringList{"used=1 65"};
    // A GPGSA with mode 1 and no satellites empties the GPS list and still renews the GSA age.
    QTest::newRow("gsa_without_fix_empties_the_list")
        << QByteArrayList{frame(gsa("GP", {4, 5})), frame(sentence("GPGSA,A,1,,,,,,,,,,,,,,,"))}
        << QStringList{"used=", "ages=0 3 0 0 0 0"};
    // This GSA has all twelve satellite fields but no DOP fields. It is logged, and the list from
    // the earlier GSA stays.
    QTest::newRow("gsa_too_few_fields_is_logged_only")
        << QByteArrayList{frame(gsa("GP", {4, 5})),
                          frame(sentence("GPGSA,A,3,07,08,,,,,,,,,,"))}
        << QStringList{"used=4 5", "log_count=2", "last_log=GPGSA,A,3,07,08,,,,,,,,,,"};
    // The same short GSA on its own leaves the GSA age at 0, so a sentence that is only logged
    // does not renew an age.
    QTest::newRow("gsa_too_few_fields_does_not_renew_the_age")
        << QByteArrayList{frame(sentence("GPGSA,A,3,07,08,,,,,,,,,,"))} << QStringList{"ages=0 0 0 0 0 0"};

    // GSV
    QTest::newRow("gsv_single_message")
        << QByteArrayList{frame(gsv("GP", 1, 1, 3, {1, 2, 3}))}
        << QStringList{"gps=1 2 3", "gps_full=1/1/10/21 2/2/20/22 3/3/30/23", "gps_gsv=active 1/1 of 3",
                       "ages=0 0 3 0 0 0", "glonass="};
    QTest::newRow("gsv_series_of_two")
        << QByteArrayList{frame(gsv("GP", 2, 1, 6, {1, 2, 3, 4})), frame(gsv("GP", 2, 2, 6, {5, 6}))}
        << QStringList{"gps=1 2 3 4 5 6", "ages=0 0 3 0 0 0"};
    // Until the last message arrives, the series stays in gps_assembling. The gps list remains
    // empty and the GSV age is not renewed.
    QTest::newRow("gsv_series_of_three_publishes_at_its_last_message")
        << QByteArrayList{frame(gsv("GP", 3, 1, 11, {1, 2, 3, 4})), frame(gsv("GP", 3, 2, 11, {5, 6, 7, 8}))}
        << QStringList{"gps=", "gps_assembling=1 2 3 4 5 6 7 8", "gps_gsv=active 2/3 of 11", "ages=0 0 0 0 0 0"};
    QTest::newRow("gsv_series_of_three")
        << QByteArrayList{frame(gsv("GP", 3, 1, 11, {1, 2, 3, 4})), frame(gsv("GP", 3, 2, 11, {5, 6, 7, 8})),
                          frame(gsv("GP", 3, 3, 11, {9, 10, 11}))}
        << QStringList{"gps=1 2 3 4 5 6 7 8 9 10 11", "ages=0 0 3 0 0 0"};
    // After publishing, the assembly still reads "active 4/4", recording the last message it took.
    QTest::newRow("gsv_series_of_four_in_one_frame")
        << QByteArrayList{frame(gsv("GP", 4, 1, 16, {1, 2, 3, 4}) + gsv("GP", 4, 2, 16, {5, 6, 7, 8})
                                + gsv("GP", 4, 3, 16, {9, 10, 11, 12}) + gsv("GP", 4, 4, 16, {13, 14, 15, 16}))}
        << QStringList{"gps=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "gps_gsv=active 4/4 of 16"};
    // Message 3 arrives right after message 1, skipping message 2, so it is ignored. The list "1
    // 2" published by the earlier series stays, and the assembly still waits at 1/3.
    QTest::newRow("gsv_lost_message_keeps_the_published_list")
        << QByteArrayList{frame(gsv("GP", 1, 1, 2, {1, 2})), frame(gsv("GP", 3, 1, 11, {1, 2, 3, 4})),
                          frame(gsv("GP", 3, 3, 11, {9, 10, 11}))}
        << QStringList{"gps=1 2", "gps_assembling=1 2 3 4", "gps_gsv=active 1/3 of 11"};
    // A second message 1 restarts the series and discards {1, 2, 3, 4}, so only the new series is
    // published.
    QTest::newRow("gsv_complete_series_after_a_lost_message")
        << QByteArrayList{frame(gsv("GP", 1, 1, 2, {1, 2})), frame(gsv("GP", 2, 1, 5, {1, 2, 3, 4})),
                          frame(gsv("GP", 2, 1, 5, {21, 22, 23, 24})), frame(gsv("GP", 2, 2, 5, {25}))}
        << QStringList{"gps=21 22 23 24 25"};
    // Message 1 with a different total and in_view abandons the three-part series. The old 3/3
    // that arrives after it is ignored, and 2/2 then completes the new series.
    QTest::newRow("gsv_series_restarted_mid_way")
        << QByteArrayList{frame(gsv("GP", 3, 1, 11, {1, 2, 3, 4}) + gsv("GP", 3, 2, 11, {5, 6, 7, 8})),
                          frame(gsv("GP", 2, 1, 7, {21, 22, 23, 24}) + gsv("GP", 3, 3, 11, {9, 10, 11})),
                          frame(gsv("GP", 2, 2, 7, {25, 26, 27}))}
        << QStringList{"gps=21 22 23 24 25 26 27", "gps_gsv=active 2/2 of 7"};
    // The second message has in_view 7, which does not match the series' 6, so it is ignored and
    // the series waits at 1/2.
    QTest::newRow("gsv_message_of_another_series_is_ignored")
        << QByteArrayList{frame(gsv("GP", 2, 1, 6, {1, 2, 3, 4}) + gsv("GP", 2, 2, 7, {5, 6, 7}))}
        << QStringList{"gps=", "gps_gsv=active 1/2 of 6"};
    // Message 2 arriving a second time is ignored, and the assembled satellites keep their first
    // values.
    QTest::newRow("gsv_repeated_message_is_ignored")
        << QByteArrayList{frame(gsv("GP", 3, 1, 9, {1, 2, 3, 4}) + gsv("GP", 3, 2, 9, {5, 6, 7, 8})
                                + gsv("GP", 3, 2, 9, {30, 31, 32, 33}))}
        << QStringList{"gps_gsv=active 2/3 of 9", "gps_assembling=1 2 3 4 5 6 7 8"};
    // A series cannot start at message 2, so the assembly stays idle with zero counters.
    QTest::newRow("gsv_message_without_series_is_ignored")
        << QByteArrayList{frame(gsv("GP", 2, 2, 6, {5, 6}))} << QStringList{"gps=", "gps_gsv=idle 0/0 of 0"};
    // With in_view 7 and four satellites in message 1, the last message must carry 3. It carries
    // 2, so it is ignored and nothing is published.
    QTest::newRow("gsv_last_message_too_short_is_ignored")
        << QByteArrayList{frame(gsv("GP", 2, 1, 7, {1, 2, 3, 4}) + gsv("GP", 2, 2, 7, {5, 6}))}
        << QStringList{"gps=", "gps_gsv=active 1/2 of 7", "ages=0 0 0 0 0 0"};
    // Zero in view with no satellite fields completes a 1/1 series, replacing "1 2" with an empty
    // list and renewing the age.
    QTest::newRow("gsv_none_in_view_publishes_an_empty_list")
        << QByteArrayList{frame(gsv("GP", 1, 1, 2, {1, 2})), frame(sentence("GPGSV,1,1,00"))}
        << QStringList{"gps=", "ages=0 0 3 0 0 0"};
    // Total 0 and number 0 form no series. The published list and the assembly from before stay as
    // they were.
    QTest::newRow("gsv_zero_total_and_number_is_ignored")
        << QByteArrayList{frame(gsv("GP", 1, 1, 2, {1, 2})), frame(sentence("GPGSV,0,0,00"))}
        << QStringList{"gps=1 2", "gps_gsv=active 1/1 of 2"};
    // Only total and number are present, with no in_view. The sentence is logged and the assembly
    // stays idle.
    QTest::newRow("gsv_too_few_fields_is_ignored")
        << QByteArrayList{frame(sentence("GPGSV,1,1"))} << QStringList{"gps_gsv=idle 0/0 of 0", "log_count=1"};
    // Three satellite blocks match in_view 03, but the block with an empty PRN is not stored. The
    // empty SNR of PRN 3 reads as 0.
    QTest::newRow("gsv_empty_prn_is_skipped")
        << QByteArrayList{frame(sentence("GPGSV,1,1,03,01,10,100,21,,,,,03,30,300,"))}
        << QStringList{"gps_full=1/10/100/21 3/30/300/0"};
    // PRN 2 seen a second time updates its first entry in place. The list keeps four entries in
    // the order they were first seen.
    QTest::newRow("gsv_same_prn_overwrites_its_entry")
        << QByteArrayList{frame(sentence("GPGSV,2,1,05,01,10,100,21,02,10,100,22,03,10,100,23,04,10,100,24")
                                + sentence("GPGSV,2,2,05,02,45,270,40"))}
        << QStringList{"gps_full=1/10/100/21 2/45/270/40 3/10/100/23 4/10/100/24"};
    // PRN 300 keeps its low 8 bits as 44, and azimuth 65537 keeps its low 16 bits as 1. The
    // unreadable elevation "x" and the empty SNR both give 0.
    QTest::newRow("gsv_numbers_keep_their_low_bits")
        << QByteArrayList{frame(sentence("GPGSV,1,1,01,300,x,65537,"))} << QStringList{"gps_full=44/0/1/0"};
    // A GL series fills only the GLONASS list and its assembly. The GPS assembly stays idle and
    // only the GLONASS GSV age is renewed.
    QTest::newRow("glgsv_fills_glonass_only")
        << QByteArrayList{frame(gsv("GL", 2, 1, 5, {65, 66, 67, 68}) + gsv("GL", 2, 2, 5, {69}))}
        << QStringList{"glonass=65 66 67 68 69", "glonass_gsv=active 2/2 of 5", "gps=", "gps_gsv=idle 0/0 of 0",
                       "ages=0 0 0 3 0 0"};
    // GP and GL messages alternate within one frame, yet each series assembles on its own, and
    // both GSV ages reach 3.
    QTest::newRow("gps_and_glonass_series_interleave")
        << QByteArrayList{frame(gsv("GP", 2, 1, 5, {1, 2, 3, 4}) + gsv("GL", 2, 1, 6, {65, 66, 67, 68})
                                + gsv("GP", 2, 2, 5, {5}) + gsv("GL", 2, 2, 6, {69, 70}))}
        << QStringList{"gps=1 2 3 4 5", "glonass=65 66 67 68 69 70", "ages=0 0 3 3 0 0"};
    // A GN GSV is logged but changes neither satellite list nor any age.
    QTest::newRow("gngsv_is_logged_and_ignored")
        << QByteArrayList{frame(gsv("GN", 1, 1, 2, {1, 65}))}
        << QStringList{"gps=", "glonass=", "ages=0 0 0 0 0 0", "log_count=1"};

    // Payload framing
    QTest::newRow("payload_with_three_sentences_in_order")
        << QByteArrayList{frame(sentence(gga_body) + sentence(rmc_body) + sentence(vtg_body))}
        << QStringList{"altitude=545.4", "date=2026-03-14", "speed=10.2", "ages=3 0 0 0 3 3",
                       "log=" + QString(gga_body) + '|' + rmc_body + '|' + vtg_body};
    // Only the RMC with the bad checksum is dropped. The GGA before it and the VTG after it both
    // apply.
    QTest::newRow("bad_sentence_among_good_ones_is_dropped")
        << QByteArrayList{frame(sentence(gga_body) + bad_sentence(rmc_body) + sentence(vtg_body))}
        << QStringList{"ages=3 0 0 0 0 3", "log=" + QString(gga_body) + '|' + vtg_body};
    // Text before the first "$" is neither logged nor parsed, and the sentence after it still
    // applies.
    QTest::newRow("text_before_the_first_sentence_is_not_logged")
        << QByteArrayList{frame("noise\r\n" + sentence(vtg_body))}
        << QStringList{"log=" + QString(vtg_body), "speed=10.2"};
    // The three payloads are an empty frame, text with no "$", and an empty payload without even a
    // command byte. None of them logs anything or sets an age.
    QTest::newRow("frame_without_sentence_logs_nothing")
        << QByteArrayList{frame(QByteArray()), frame("GPVTG,,T,,M,,N,,K\r\n"), QByteArray()}
        << QStringList{"log_count=0", "ages=0 0 0 0 0 0"};
    // Neither sentence has a "*" checksum, so both are rejected, including the one with a full VTG
    // body.
    QTest::newRow("sentence_without_checksum_is_not_logged")
        << QByteArrayList{frame("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\r\n$" + vtg_body + "\r\n")}
        << QStringList{"log_count=0", "speed=0"};
    // Both the log and parsing see only the body before the zero byte, not the ",99,K" after it.
    QTest::newRow("body_ends_at_a_zero_byte")
        << QByteArrayList{frame(sentence(vtg_body + QByteArray("\0,99,K", 6)))}
        << QStringList{"log=" + QString(vtg_body), "speed=10.2"};
    // An unrecognised sentence type is logged and changes no field.
    QTest::newRow("unknown_sentence_is_logged_only")
        << QByteArrayList{frame(sentence("GPGLL,4916.45,N,12311.12,W,225444,A"))}
        << (untouched + QStringList{"log=GPGLL,4916.45,N,12311.12,W,225444,A"});
    // The lowercase type name is not recognised, but the sentence is still logged because its
    // checksum is correct.
    QTest::newRow("sentence_names_are_case_sensitive")
        << QByteArrayList{frame(sentence("gpvtg,054.7,T,034.4,M,005.5,N,010.2,K"))}
        << QStringList{"speed=0", "log_count=1"};
}

void GpsStateTest::sentence_effects()
{
    QFETCH(QByteArrayList, frames);
    QFETCH(QStringList, expected);
    GpsState state;
    // All payloads are parsed before any check, so a row can only describe the final state.
    for (const QByteArray& payload : frames)
        state.parse_nmea(payload);
    check(state, expected);
}

void GpsStateTest::log_keeps_the_last_hundred_sentences()
{
    GpsState state;
    QByteArray payload;
    // Builds 101 good sentences. Every seventh one flushes a frame with a bad sentence added,
    // giving 14 frames of seven sentences and a final frame of three.
    for (int i = 1; i <= 101; ++i) {
        payload += sentence("GPTXT,01,01,02,line " + QByteArray::number(i));
        if (i % 7 == 0) {  // several frames, several sentences each
            state.parse_nmea(frame(payload + bad_sentence("GPTXT,01,01,02,dropped")));
            payload.clear();
        }
    }
    state.parse_nmea(frame(payload));

    QCOMPARE(state.sentence_log.size(), 100);
    QCOMPARE(state.sentence_log.first(), QStringLiteral("GPTXT,01,01,02,line 2"));
    QCOMPARE(state.sentence_log.last(), QStringLiteral("GPTXT,01,01,02,line 101"));
    QVERIFY(!state.sentence_log.join('|').contains("dropped"));

    state.log_sentence("extra");
    QCOMPARE(state.sentence_log.size(), 100);
    QCOMPARE(state.sentence_log.first(), QStringLiteral("GPTXT,01,01,02,line 3"));
}

void GpsStateTest::ageing_clears_data_after_three_ticks_data()
{
    QTest::addColumn<QByteArray>("payload");
    // fresh lists what must still hold after two ticks, and cleared lists what must hold after the
    // third tick and after a fourth.
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<QStringList>("cleared");

    QTest::newRow("gga") << frame(sentence(gga_body)) << QStringList{"altitude=545.4"}
                         << QStringList{"altitude=0", "ages=0 0 0 0 0 0"};
    QTest::newRow("gsa") << frame(gsa("GP", {4, 5}) + gsa("GL", {65})) << QStringList{"used=4 5 65"}
                         << QStringList{"used=", "ages=0 0 0 0 0 0"};
    // The third message opens a new series, so gps_assembling holds 6 7 8 9 when ageing starts.
    // Clearing empties both lists and makes the assembly idle, while its counters stay at 1/2 of
    // 5.
    QTest::newRow("gps_gsv") << frame(gsv("GP", 2, 1, 5, {1, 2, 3, 4}) + gsv("GP", 2, 2, 5, {5})
                                      + gsv("GP", 2, 1, 5, {6, 7, 8, 9}))
                             << QStringList{"gps=1 2 3 4 5", "gps_assembling=6 7 8 9", "gps_gsv=active 1/2 of 5"}
                             << QStringList{"gps=", "gps_assembling=", "gps_gsv=idle 1/2 of 5", "ages=0 0 0 0 0 0"};
    QTest::newRow("glonass_gsv") << frame(gsv("GL", 1, 1, 2, {65, 66}) + gsv("GP", 1, 1, 1, {1}))
                                 << QStringList{"glonass=65 66", "glonass_gsv=active 1/1 of 2"}
                                 << QStringList{"glonass=", "glonass_gsv=idle 1/1 of 2", "ages=0 0 0 0 0 0"};
    // Clearing RMC restores time, date, valid and the hemisphere flags to their start values. The
    // position texts become "00°00.0000’" and "000°00.0000’", not the start forms.
    QTest::newRow("rmc") << frame(sentence("GPRMC,123519.00,A,3356.1234,S,15112.5678,W,0.5,54.7,140326,,,A"))
                         << QStringList{"time=12:35:19.000", "valid=true", "north=false", "west=true"}
                         << QStringList{"time=00:00:00.000", "valid=false", "latitude=00°00.0000’", "north=true",
                                        "longitude=000°00.0000’", "west=false", "date=2000-01-01",
                                        "ages=0 0 0 0 0 0"};
    QTest::newRow("vtg") << frame(sentence(vtg_body)) << QStringList{"speed=10.2"}
                         << QStringList{"speed=0", "ages=0 0 0 0 0 0"};
}

void GpsStateTest::ageing_clears_data_after_three_ticks()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, fresh);
    QFETCH(QStringList, cleared);
    GpsState state;
    state.parse_nmea(payload);
    // Parsing set the counter to 3, so after two ticks it is 1 and the data still stand.
    state.age_tick();
    state.age_tick();
    check(state, fresh);
    // The third tick brings the counter to 0 and clears the data of that sentence type.
    state.age_tick();
    check(state, cleared);
    state.age_tick();  // counters at 0 stay there
    check(state, cleared);
}

void GpsStateTest::new_sentence_restarts_the_age()
{
    GpsState state;
    state.parse_nmea(frame(sentence(gga_body) + sentence(vtg_body)));
    state.age_tick();
    state.age_tick();
    // Parsing GGA again resets its counter to 3 while VTG's counter stays at 1. The next tick
    // therefore clears speed and leaves GGA at 2.
    state.parse_nmea(frame(sentence(gga_body)));
    state.age_tick();
    check(state, {"altitude=545.4", "speed=0", "ages=2 0 0 0 0 0"});
    state.age_tick();
    check(state, {"altitude=545.4"});
    state.age_tick();
    check(state, {"altitude=0", "ages=0 0 0 0 0 0"});

    // A GSV series renews its age only with its last message.
    state.parse_nmea(frame(gsv("GP", 1, 1, 1, {7})));
    state.age_tick();
    state.age_tick();
    // Message 1 of a new series does not renew the GSV age. The next tick therefore clears the
    // list published by the 1/1 series and makes the assembly idle, keeping its counters.
    state.parse_nmea(frame(gsv("GP", 2, 1, 5, {1, 2, 3, 4})));
    state.age_tick();
    check(state, {"gps=", "gps_gsv=idle 1/2 of 5"});
}

void GpsStateTest::reset_restores_start_values_and_keeps_the_log()
{
    GpsState state;
    state.parse_nmea(frame(sentence(gga_body) + sentence(rmc_body) + sentence(vtg_body) + gsa("GP", {4})
                           + gsv("GP", 1, 1, 1, {4}) + gsv("GL", 1, 1, 1, {65})));
    // Each of the six sentence types has renewed its own counter to 3.
    check(state, {"ages=3 3 3 3 3 3"});
    // reset returns every field to its start value but keeps the six log entries.
    state.reset();
    check(state, {"latitude=0°0.0’", "longitude=0°0.0’", "north=true", "west=false", "time=00:00:00.000",
                  "date=2000-01-01", "speed=0", "altitude=0", "valid=false", "gps=", "gps_assembling=",
                  "glonass=", "glonass_assembling=", "gps_gsv=idle 0/0 of 0", "glonass_gsv=idle 0/0 of 0",
                  "used=", "ages=0 0 0 0 0 0", "log_count=6"});

    // Used lists do not survive a reset.
    state.parse_nmea(frame(gsa("GN", {1})));
    // Without this reset, the split-frame row shows that GN {1} and GN {65} would give "1 65".
    state.reset();
    state.parse_nmea(frame(gsa("GN", {65})));
    check(state, {"used=65"});

    // A default-constructed state shows the same start texts, with an empty log.
    const GpsState fresh;
    check(fresh, {"latitude=0°0.0’", "time=00:00:00.000", "date=2000-01-01", "log_count=0"});
}

void GpsStateTest::is_prn_used_follows_the_used_list()
{
    GpsState state;
    state.parse_nmea(frame(gsa("GP", {4, 255}) + gsa("GL", {65})));
    QVERIFY(state.is_prn_used(4));
    // PRN 255 is found, which matches describe reading used_prns as unsigned bytes.
    QVERIFY(state.is_prn_used(255));
    QVERIFY(state.is_prn_used(65));
    QVERIFY(!state.is_prn_used(5));
    QVERIFY(!state.is_prn_used(0));
    // An empty GLGSA with a fix empties the GLONASS list and nothing else. An empty GNGSA with a
    // fix, by contrast, keeps the lists.
    state.parse_nmea(frame(gsa("GL", {})));
    QVERIFY(!state.is_prn_used(65));
    QVERIFY(state.is_prn_used(4));
}

void GpsStateTest::used_satellites_follow_each_system_data()
{
    // One frame per step; used_prns after each.
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<QStringList>("used_after_each");

    const QByteArray gps_gsv = gsv("GP", 1, 1, 2, {1, 2});
    const QByteArray glonass_gsv = gsv("GL", 1, 1, 2, {65, 66});
    const QByteArray rmc = sentence(rmc_body);

    // GN {1, 2} fills GPS and GN {65, 66} fills GLONASS, and the GSV and RMC between them change
    // nothing. GN {1, 3} then replaces only GPS, and GN {65} replaces only GLONASS.
    QTest::newRow("gps_then_glonass_gngsa_with_gsv_and_rmc_between")
        << QByteArrayList{frame(gsa("GN", {1, 2})), frame(glonass_gsv), frame(gsa("GN", {65, 66})), frame(rmc),
                          frame(gsa("GN", {1, 3})), frame(gps_gsv), frame(gsa("GN", {65}))}
        << QStringList{"1 2", "1 2", "1 2 65 66", "1 2 65 66", "1 3 65 66", "1 3 65 66", "1 3 65"};
    QTest::newRow("glonass_then_gps_gngsa_with_rmc_between")
        << QByteArrayList{frame(gsa("GN", {70, 71})), frame(rmc), frame(gsa("GN", {5, 6})),
                          frame(rmc + gsa("GN", {72}))}
        << QStringList{"70 71", "70 71", "5 6 70 71", "5 6 72"};
    QTest::newRow("lost_gngsa_keeps_the_other_system")
        << QByteArrayList{frame(gsa("GN", {1, 2}) + gsa("GN", {65})), frame(gsa("GN", {66})),
                          frame(gsa("GN", {3}) + gsa("GN", {66})), frame(gsa("GN", {4}))}
        << QStringList{"1 2 65", "1 2 66", "3 66", "4 66"};
    // A GN list holding numbers of both systems replaces both lists. Output puts GPS numbers
    // before GLONASS numbers, so {66, 2, 3} shows as "2 3 66".
    QTest::newRow("gngsa_listing_both_systems_replaces_both")
        << QByteArrayList{frame(gsa("GN", {1, 65})), frame(gsa("GN", {66, 2, 3})), frame(gsa("GN", {4}))}
        << QStringList{"1 65", "2 3 66", "4 66"};
    // A GPGSA without a fix removes GPS satellites even when a GNGSA supplied them. The GLONASS
    // entries stay.
    QTest::newRow("gpgsa_without_fix_drops_gps_listed_by_gngsa")
        << QByteArrayList{frame(gsa("GN", {1, 2})), frame(gsa("GN", {65})), frame(gsa_no_fix("GP")),
                          frame(rmc), frame(gsa_no_fix("GP"))}
        << QStringList{"1 2", "1 2 65", "65", "65", "65"};
    QTest::newRow("gpgsa_without_fix_then_gngsa")
        << QByteArrayList{frame(gsa_no_fix("GP")), frame(gsa("GN", {1, 2})), frame(gsa("GN", {65})),
                          frame(gsa_no_fix("GP") + gsa("GN", {3}))}
        << QStringList{"", "1 2", "1 2 65", "3 65"};
    QTest::newRow("glgsa_without_fix_drops_glonass_listed_by_gngsa")
        << QByteArrayList{frame(gsa("GN", {1}) + gsa("GN", {65, 66})), frame(gsa_no_fix("GL"))}
        << QStringList{"1 65 66", "1"};
    // A GNGSA without a fix clears every list, including PRN 200, which belongs to no known range.
    QTest::newRow("gngsa_without_fix_drops_every_system")
        << QByteArrayList{frame(gsa("GP", {1, 2}) + gsa("GL", {65}) + gsa("GN", {200})), frame(gsa_no_fix("GN"))}
        << QStringList{"1 2 65 200", ""};
    // A receiver with a fix sends an empty GNGSA for a system that has no satellite in it.
    QTest::newRow("empty_gngsa_with_a_fix_keeps_the_lists")
        << QByteArrayList{frame(gsa("GN", {1, 2}) + gsa("GN", {})), frame(gsa("GN", {65}) + gsa("GN", {}))}
        << QStringList{"1 2", "1 2 65"};
    // System id 3 files 1 and 5 under its own list, so 1 appears once. The empty id 3 GSA removes
    // 5 only, and the id 1 GSA with {3} then replaces 1 and 2.
    QTest::newRow("system_id_field_counts_over_the_number_range")
        << QByteArrayList{frame(gsa("GN", {1, 2}, "1") + gsa("GN", {1, 5}, "3")), frame(gsa("GN", {}, "3")),
                          frame(gsa("GN", {3}, "1"))}
        << QStringList{"1 2 5", "1 2", "3"};
    // PRN 70 in a GPGSA is filed as GLONASS by its number. GLGSA {71} therefore replaces 70 while
    // 4 stays.
    QTest::newRow("gpgsa_counts_glonass_numbers_under_glonass")
        << QByteArrayList{frame(gsa("GP", {4, 70})), frame(gsa("GL", {71})), frame(gsa("GP", {5}))}
        << QStringList{"4 70", "4 71", "5 71"};
    // PRN 255 stays with the GP talker and PRN 0 with the GL talker. PRN 200 stays with GN, so
    // later GP and GN lists of GPS numbers leave it in place.
    QTest::newRow("numbers_of_no_known_range_stay_with_their_talker")
        << QByteArrayList{frame(gsa("GP", {4, 255}) + gsa("GL", {65, 0})), frame(gsa("GP", {5})),
                          frame(gsa("GN", {1, 200})), frame(gsa("GN", {2}))}
        << QStringList{"4 255 65 0", "5 65 0", "1 65 0 200", "2 65 0 200"};
}

void GpsStateTest::used_satellites_follow_each_system()
{
    QFETCH(QByteArrayList, frames);
    QFETCH(QStringList, used_after_each);
    // Each frame needs its own expectation, and the sizes must match before the loop indexes both
    // lists.
    QCOMPARE(frames.size(), used_after_each.size());
    GpsState state;
    for (int i = 0; i < frames.size(); ++i) {
        state.parse_nmea(frames.at(i));
        // The step number appears in both strings, so a failure shows which frame first went
        // wrong.
        QCOMPARE(QStringLiteral("step %1: used=%2").arg(i).arg(describe(state, "used")),
                 QStringLiteral("step %1: used=%2").arg(i).arg(used_after_each.at(i)));
    }
}

void GpsStateTest::rmc_position_text_data()
{
    QTest::addColumn<QString>("latitude_field");
    QTest::addColumn<QString>("longitude_field");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");

    const QString zero_latitude = "00°00.0000";
    const QString zero_longitude = "000°00.0000";
    // Latitude needs exactly two degree digits and longitude exactly three before the minutes. A
    // fraction of one to six digits is padded or cut to four places.
    QTest::newRow("one_decimal_padded") << "4807.5" << "01131.0" << "48°07.5000" << "011°31.0000";
    QTest::newRow("four_decimals") << "5530.1234" << "03712.5678" << "55°30.1234" << "037°12.5678";
    QTest::newRow("five_decimals_cut") << "4807.03812" << "01131.00049" << "48°07.0381" << "011°31.0004";
    // The extra digits are cut, not rounded: .038199 becomes .0381.
    QTest::newRow("six_decimals_cut_not_rounded")
        << "4807.038199" << "01131.000000" << "48°07.0381" << "011°31.0000";
    // Seven decimals, no decimals, a bare point, the wrong degree widths, letters, signs, spaces,
    // a second point or an empty field all give the zero texts below.
    QTest::newRow("seven_decimals") << "4807.0381234" << "01131.0000000" << zero_latitude << zero_longitude;
    QTest::newRow("no_decimals") << "4807" << "01131" << zero_latitude << zero_longitude;
    QTest::newRow("point_without_decimals") << "4807." << "01131." << zero_latitude << zero_longitude;
    QTest::newRow("degree_digits_swapped") << "04807.038" << "1131.0000" << zero_latitude << zero_longitude;
    QTest::newRow("letters") << "48O7.0381" << "01131.00x0" << zero_latitude << zero_longitude;
    QTest::newRow("signs_and_spaces") << "-807.0381" << " 1131.0000" << zero_latitude << zero_longitude;
    QTest::newRow("second_point") << "4807.03.8" << "01131..000" << zero_latitude << zero_longitude;
    QTest::newRow("empty") << "" << "" << zero_latitude << zero_longitude;
}

void GpsStateTest::rmc_position_text()
{
    QFETCH(QString, latitude_field);
    QFETCH(QString, longitude_field);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    GpsState state;
    // Only the position fields vary. Status A, the N and E hemispheres and the other fields stay
    // fixed.
    state.parse_nmea(frame(sentence("GPRMC,123519.00,A," + latitude_field.toLatin1() + ",N,"
                                    + longitude_field.toLatin1() + ",E,0.5,54.7,140326,,,A")));
    QCOMPARE(state.latitude, latitude);
    QCOMPARE(state.longitude, longitude);
    // valid stays true even when the position text falls back to zero, so a bad position field
    // does not reject the sentence.
    QVERIFY(state.valid);
}

// QTEST_GUILESS_MAIN supplies a main that runs every private slot without a GUI. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(GpsStateTest)
#include "tst_gps_state.moc"
