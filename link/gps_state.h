#pragma once
// GPS/GLONASS state filled from the NMEA sentences that the radio forwards (command 21).
// No lock of its own: the protocol object's answer lock guards every access.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <array>

struct SatelliteInfo {
    quint8 prn = 0;
    quint8 elevation = 0;   // degrees
    quint16 azimuth = 0;    // degrees
    quint8 snr = 0;         // dB-Hz
};

// Progress of one system's satellites-in-view series (GSV messages 1..total).
struct GsvAssembly {
    bool active = false;
    quint8 total_messages = 0;
    quint8 message_number = 0;  // last message taken
    quint8 in_view = 0;
};

class GpsState {
public:
    GpsState();

    void reset();
    // One link payload: one or more NMEA sentences. Called under the protocol's answer lock.
    void parse_nmea(const QByteArray& payload);
    void log_sentence(const QString& sentence);

    void parse_gga(const QStringList& fields);
    void parse_gsa(const QStringList& fields);
    void parse_rmc(const QStringList& fields);
    void parse_vtg(const QStringList& fields);
    void parse_gsv(const QStringList& fields, GsvAssembly& assembly, QVector<SatelliteInfo>& published,
                   QVector<SatelliteInfo>& assembling, int& age);

    // Once per GPS page refresh: data whose sentence stopped arriving are cleared after three.
    void age_tick();
    bool is_prn_used(quint8 prn) const;

    static constexpr int log_capacity = 100;
    static constexpr int fresh_age = 3;

    QString latitude;
    QString longitude;
    bool north = true;
    bool west = false;
    double altitude = 0;
    QTime utc_time;
    QDate date;
    double speed_kmh = 0;
    bool valid = false;
    GsvAssembly gps_gsv;
    QVector<SatelliteInfo> gps_satellites;
    QVector<SatelliteInfo> gps_assembling;
    GsvAssembly glonass_gsv;
    QVector<SatelliteInfo> glonass_satellites;
    QVector<SatelliteInfo> glonass_assembling;
    QByteArray used_prns;
    QStringList sentence_log;
    int gga_age = 0;
    int gsa_age = 0;
    int gps_gsv_age = 0;
    int glonass_gsv_age = 0;
    int rmc_age = 0;
    int vtg_age = 0;

private:
    void clear_used_prns();
    void rebuild_used_prns();

    // Used satellites per system, so that one system's GSA leaves the others' lists alone.
    // Index: the NMEA system ID (1 GPS, 2 GLONASS, ...); 0 holds numbers of no known system.
    static constexpr size_t system_slots = 16;  // system IDs are one hex digit
    std::array<QByteArray, system_slots> used_by_system;
};
