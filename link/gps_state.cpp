#include "link/gps_state.h"

#include <algorithm>
#include <cmath>

namespace {

// Field counts below which a sentence is logged but changes nothing.
constexpr int gga_min_fields = 10;
constexpr int gsa_min_fields = 16;
constexpr int rmc_min_fields = 10;
constexpr int vtg_min_fields = 8;
constexpr int gsv_min_fields = 4;

// GSA field 2 is the fix mode, fields 3..14 name the satellites used in the fix, field 18
// (NMEA 4.10) the system.
constexpr int gsa_fix_mode_field = 2;
constexpr int gsa_first_prn_field = 3;
constexpr int gsa_last_prn_field = 14;
constexpr int gsa_system_field = 18;
constexpr int gps_system_id = 1;
constexpr int glonass_system_id = 2;
constexpr int unknown_system = 0;

// Receivers that do not name the system number GPS and its augmentation 1..64, GLONASS 65..96.
constexpr int last_gps_prn = 64;
constexpr int last_glonass_prn = 96;

// Latitude ddmm.m..., longitude dddmm.m...; the page shows four decimals of minutes.
constexpr int latitude_degree_digits = 2;
constexpr int longitude_degree_digits = 3;
constexpr int max_minute_decimals = 6;
constexpr int shown_minute_decimals = 4;

constexpr int gsv_satellites_per_message = 4;
constexpr int gsv_fields_per_satellite = 4;
constexpr int gsv_first_satellite_field = 4;

// The page shows these as they are: the start text and the text after RMC ageing.
QString start_position_text() { return QStringLiteral("0°0.0’"); }
QString aged_latitude_text() { return QStringLiteral("00°00.0000’"); }
QString aged_longitude_text() { return QStringLiteral("000°00.0000’"); }
QString degree_sign() { return QStringLiteral("°"); }
QTime midnight() { return QTime(0, 0, 0, 0); }
QDate start_date() { return QDate(2000, 1, 1); }

// Whole field in decimal; empty or malformed gives 0. Callers keep the low bits they store.
int to_int(const QString& field)
{
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    return ok ? value : 0;
}

double to_double(const QString& field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The checksum text is at most two characters; anything that is not plain hex reads as 0.
int parse_checksum(const QByteArray& text)
{
    int value = 0;
    for (const char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0)
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

bool all_digits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "hhmmss" with any number of decimals: receivers send none, two or three.
QTime parse_time(const QString& field)
{
    if (field.size() < 6 || !all_digits(field.left(6)))
        return QTime();
    int ms = 0;
    if (field.size() > 6) {
        const QString fraction = field.mid(7);
        if (field.at(6) != QLatin1Char('.') || fraction.isEmpty() || !all_digits(fraction))
            return QTime();
        ms = (fraction + QStringLiteral("00")).left(3).toInt();
    }
    const int h = field.midRef(0, 2).toInt();
    const int m = field.midRef(2, 2).toInt();
    const int s = field.midRef(4, 2).toInt();
    if (!QTime::isValid(h, m, s, ms))
        return QTime();
    return QTime(h, m, s, ms);
}

// "ddmmyy"; the two-digit year counts from 2000.
QDate parse_date(const QString& field)
{
    if (field.size() != 6 || !all_digits(field))
        return QDate();
    const int d = field.midRef(0, 2).toInt();
    const int m = field.midRef(2, 2).toInt();
    const int y = 2000 + field.midRef(4, 2).toInt();
    if (!QDate::isValid(y, m, d))
        return QDate();
    return QDate(y, m, d);
}

// Degrees and minutes with one to six decimals, shown with four: further decimals are cut off,
// fewer padded with zeros. Anything else (no fix, a damaged field) shows the zero position.
QString position_text(const QString& field, int degree_digits)
{
    const int point = degree_digits + 2;
    const QString whole = field.left(point);
    const QString decimals = field.mid(point + 1);
    const bool fits = field.size() > point + 1 && field.at(point) == QLatin1Char('.') && all_digits(whole)
                      && decimals.size() <= max_minute_decimals && all_digits(decimals);
    const QString zeros(shown_minute_decimals, QLatin1Char('0'));
    QString text = fits ? whole + QLatin1Char('.') + (decimals + zeros).left(shown_minute_decimals)
                        : QString(point, QLatin1Char('0')) + QLatin1Char('.') + zeros;
    text.insert(degree_digits, degree_sign());
    return text;
}

void append_unique(QByteArray& list, char prn)
{
    if (!list.contains(prn))
        list.append(prn);
}

int talker_system(const QStringList& fields)
{
    const QString talker = fields.at(0).left(2);
    if (talker == QLatin1String("GP"))
        return gps_system_id;
    if (talker == QLatin1String("GL"))
        return glonass_system_id;
    return unknown_system;
}

// Field 18 of NMEA 4.10; 0 when the receiver does not send it.
int system_id_field(const QStringList& fields)
{
    if (fields.size() > gsa_system_field && fields.at(gsa_system_field).size() == 1) {
        const int id = hex_digit(fields.at(gsa_system_field).at(0).toLatin1());
        if (id > 0)
            return id;
    }
    return unknown_system;
}

int system_of_prn(quint8 prn, int fallback)
{
    if (prn >= 1 && prn <= last_gps_prn)
        return gps_system_id;
    if (prn > last_gps_prn && prn <= last_glonass_prn)
        return glonass_system_id;
    return fallback;
}

bool gsa_reports_fix(const QStringList& fields)
{
    const QString& mode = fields.at(gsa_fix_mode_field);
    return mode == QLatin1String("2") || mode == QLatin1String("3");
}

}  // namespace

GpsState::GpsState()
{
    reset();
}

void GpsState::reset()
{
    latitude = start_position_text();
    longitude = start_position_text();
    north = true;
    west = false;
    utc_time = midnight();
    date = start_date();
    speed_kmh = 0;
    altitude = 0;
    valid = false;
    gps_gsv = GsvAssembly();
    glonass_gsv = GsvAssembly();
    gps_satellites.clear();
    gps_assembling.clear();
    glonass_satellites.clear();
    glonass_assembling.clear();
    clear_used_prns();
    gga_age = 0;
    gsa_age = 0;
    gps_gsv_age = 0;
    glonass_gsv_age = 0;
    rmc_age = 0;
    vtg_age = 0;
    // The sentence log survives on purpose: the page keeps showing what came in.
}

void GpsState::parse_nmea(const QByteArray& payload)
{
    const QList<QByteArray> parts = payload.split('$');
    // parts[0] is the command byte and whatever precedes the first sentence: not a sentence.
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        const int marker = part.lastIndexOf('*');
        // Without a '*' past the first byte the body is empty: nothing to log or handle.
        if (marker < 1)
            continue;
        const QByteArray body = part.left(marker);
        QByteArray checksum_text = part.mid(marker + 1, 2);
        const int zero_in_checksum = checksum_text.indexOf('\0');
        if (zero_in_checksum >= 0)
            checksum_text.truncate(zero_in_checksum);
        quint8 sum = 0;
        for (const char c : body)
            sum ^= static_cast<quint8>(c);
        if (sum != static_cast<quint8>(parse_checksum(checksum_text)))
            continue;

        const int zero_in_body = body.indexOf('\0');
        const QString text = QString::fromLatin1(zero_in_body >= 0 ? body.left(zero_in_body) : body);
        if (text.isEmpty())
            continue;
        log_sentence(text);

        const QStringList fields = text.split(QLatin1Char(','));
        const QString& name = fields.at(0);
        if (name == QLatin1String("GPGGA") || name == QLatin1String("GLGGA") || name == QLatin1String("GNGGA"))
            parse_gga(fields);
        else if (name == QLatin1String("GPGSA") || name == QLatin1String("GLGSA")
                 || name == QLatin1String("GNGSA"))
            parse_gsa(fields);
        else if (name == QLatin1String("GPGSV"))
            parse_gsv(fields, gps_gsv, gps_satellites, gps_assembling, gps_gsv_age);
        else if (name == QLatin1String("GLGSV"))
            parse_gsv(fields, glonass_gsv, glonass_satellites, glonass_assembling, glonass_gsv_age);
        else if (name == QLatin1String("GPRMC") || name == QLatin1String("GLRMC")
                 || name == QLatin1String("GNRMC"))
            parse_rmc(fields);
        else if (name == QLatin1String("GPVTG") || name == QLatin1String("GLVTG")
                 || name == QLatin1String("GNVTG"))
            parse_vtg(fields);
        // Anything else (GNGSV included) is only logged.
    }
}

void GpsState::log_sentence(const QString& sentence)
{
    while (sentence_log.size() >= log_capacity)
        sentence_log.removeFirst();
    sentence_log.append(sentence);
}

void GpsState::parse_gga(const QStringList& fields)
{
    if (fields.size() < gga_min_fields)
        return;
    gga_age = fresh_age;
    altitude = to_double(fields.at(9));
}

void GpsState::parse_gsa(const QStringList& fields)
{
    if (fields.size() < gsa_min_fields)
        return;
    gsa_age = fresh_age;

    // A GSA speaks for the system its talker or ID field names and for the system of every
    // satellite it lists; only those systems' lists are replaced.
    const int talker = talker_system(fields);
    const int id = system_id_field(fields);
    std::array<QByteArray, system_slots> listed;
    std::array<bool, system_slots> speaks_for{};
    if (talker != unknown_system)
        speaks_for[static_cast<size_t>(talker)] = true;
    if (id != unknown_system)
        speaks_for[static_cast<size_t>(id)] = true;
    bool lists_any = false;
    for (int i = gsa_first_prn_field; i <= gsa_last_prn_field; ++i) {
        if (fields.at(i).isEmpty())
            continue;
        const quint8 prn = static_cast<quint8>(to_int(fields.at(i)));
        const auto system = static_cast<size_t>(id != unknown_system ? id : system_of_prn(prn, talker));
        append_unique(listed[system], static_cast<char>(prn));
        speaks_for[system] = true;
        lists_any = true;
    }
    // A GNGSA naming neither system nor satellite: without a fix it empties every list; with
    // one it is the empty list of a system it does not name, so it changes none.
    if (talker == unknown_system && id == unknown_system && !lists_any && !gsa_reports_fix(fields))
        speaks_for.fill(true);

    for (size_t system = 0; system < listed.size(); ++system)
        if (speaks_for[system])
            used_by_system[system] = listed[system];
    rebuild_used_prns();
}

void GpsState::parse_rmc(const QStringList& fields)
{
    if (fields.size() < rmc_min_fields)
        return;
    rmc_age = fresh_age;
    utc_time = parse_time(fields.at(1));
    valid = fields.at(2) == QLatin1String("A");
    latitude = position_text(fields.at(3), latitude_degree_digits);
    north = fields.at(4) != QLatin1String("S");
    longitude = position_text(fields.at(5), longitude_degree_digits);
    west = fields.at(6) != QLatin1String("E");
    date = parse_date(fields.at(9));
}

void GpsState::parse_vtg(const QStringList& fields)
{
    if (fields.size() < vtg_min_fields)
        return;
    vtg_age = fresh_age;
    speed_kmh = to_double(fields.at(7));
}

void GpsState::parse_gsv(const QStringList& fields, GsvAssembly& assembly, QVector<SatelliteInfo>& published,
                         QVector<SatelliteInfo>& assembling, int& age)
{
    if (fields.size() < gsv_min_fields)
        return;
    const quint8 total = static_cast<quint8>(to_int(fields.at(1)));
    const quint8 number = static_cast<quint8>(to_int(fields.at(2)));
    const quint8 in_view = static_cast<quint8>(to_int(fields.at(3)));
    if (total == 0 && number == 0)
        return;

    const bool last = number == total;
    int carried = gsv_satellites_per_message;
    if (in_view <= 3)
        carried = in_view;
    else if (last)
        carried = std::max(0, in_view - gsv_satellites_per_message * (number - 1));
    if (fields.size() < gsv_first_satellite_field + gsv_fields_per_satellite * carried)
        return;

    if (number == 1) {
        assembly.active = true;
        assembly.total_messages = total;
        assembly.message_number = 1;
        assembly.in_view = in_view;
        assembling.clear();
    } else {
        const bool in_sequence = assembly.active && assembly.total_messages == total
                                 && assembly.in_view == in_view && number == assembly.message_number + 1;
        if (!in_sequence)
            return;
        assembly.message_number = number;
    }
    if (last)
        age = fresh_age;

    for (int j = 0; j < carried; ++j) {
        const int base = gsv_first_satellite_field + gsv_fields_per_satellite * j;
        if (fields.at(base).isEmpty())
            continue;
        SatelliteInfo satellite;
        satellite.prn = static_cast<quint8>(to_int(fields.at(base)));
        satellite.elevation = static_cast<quint8>(to_int(fields.at(base + 1)));
        satellite.azimuth = static_cast<quint16>(to_int(fields.at(base + 2)));
        satellite.snr = static_cast<quint8>(to_int(fields.at(base + 3)));
        auto same = std::find_if(assembling.begin(), assembling.end(),
                                 [&](const SatelliteInfo& s) { return s.prn == satellite.prn; });
        if (same != assembling.end())
            *same = satellite;
        else
            assembling.append(satellite);
    }
    if (last)
        published = assembling;
}

void GpsState::age_tick()
{
    // True exactly when the counter runs out on this tick.
    auto expires = [](int& age) {
        if (age <= 0)
            return false;
        --age;
        return age == 0;
    };
    if (expires(gga_age))
        altitude = 0;
    if (expires(gsa_age))
        clear_used_prns();
    if (expires(gps_gsv_age)) {
        gps_gsv.active = false;
        gps_satellites.clear();
        gps_assembling.clear();
    }
    if (expires(glonass_gsv_age)) {
        glonass_gsv.active = false;
        glonass_satellites.clear();
        glonass_assembling.clear();
    }
    if (expires(rmc_age)) {
        utc_time = midnight();
        valid = false;
        latitude = aged_latitude_text();
        north = true;
        longitude = aged_longitude_text();
        west = false;
        date = start_date();
    }
    if (expires(vtg_age))
        speed_kmh = 0;
}

bool GpsState::is_prn_used(quint8 prn) const
{
    return used_prns.contains(static_cast<char>(prn));
}

void GpsState::clear_used_prns()
{
    for (QByteArray& list : used_by_system)
        list.clear();
    used_prns.clear();
}

// Known systems in ID order, numbers of no known system last; at most 12 per system.
void GpsState::rebuild_used_prns()
{
    used_prns.clear();
    for (size_t system = 1; system <= used_by_system.size(); ++system)
        for (const char prn : used_by_system[system % used_by_system.size()])
            append_unique(used_prns, prn);
}
