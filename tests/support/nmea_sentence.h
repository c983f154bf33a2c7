#pragma once
// NMEA sentences as a GPS receiver sends them: "$body*HH\r\n", HH the XOR of the body's bytes.

#include <QByteArray>

inline quint8 nmea_checksum(const QByteArray& body)
{
    quint8 sum = 0;
    for (const char c : body)
        sum ^= static_cast<quint8>(c);
    return sum;
}

// The sentence with the checksum given (a test may give a wrong one).
inline QByteArray nmea_sentence(const QByteArray& body, quint8 checksum)
{
    return '$' + body + '*' + QByteArray::number(checksum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The sentence with its correct checksum.
inline QByteArray sentence(const QByteArray& body)
{
    return nmea_sentence(body, nmea_checksum(body));
}
