#pragma once
// The one object through which the configurator talks to a ZQ374: the serial port, the receive
// thread, the single-command exchanges with their awaiting flags, the delayed commands, the
// 256-byte chunk exchange of the configurator streams and the GPS state of the NMEA stream.
//
// Requests are sent from the GUI thread; answers are stored by the receive thread. Everything
// both sides touch (awaiting flags, answers, chunk state, GPS state) is guarded by answer_lock;
// port_open and port_error belong to the GUI thread alone.

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSerialPort>
#include <QSharedPointer>
#include <QTimer>

#include "link/com_ports.h"
#include "link/gps_state.h"
#include "link/link_frames.h"
#include "link/receiv_from_com_thread.h"

// Command byte of a data frame. An answer carries the command byte of its request, except the
// clock read (33), which the radio answers with 34.
enum class LinkCommand : quint8 {
    version = 1,         // answer: 6 version bytes
    write_finished = 4,  // 1 byte: confirmation value; nothing waits for the answer
    status = 5,          // answer: 16-bit value, 8-bit value
    gun = 14,            // 16-bit value
    psch = 16,           // 8-bit squelch threshold
    power = 17,          // 8-bit value
    rssi = 18,           // answer: 8-bit level
    squelch = 19,        // answer: 8-bit level
    gps_stream = 20,     // 1 byte: 1 on, 0 off
    nmea = 21,           // from the radio while its stream is on: NMEA text
    read_chunk = 28,     // 16-bit chunk number; answer: number, 256 data bytes
    write_chunk = 29,    // 16-bit chunk number, 256 data bytes; answer: number, result byte
    read_date_time = 33, // answered by 34
    date_time = 34,      // 6 clock bytes (set, or the answer to 33)
};

constexpr quint8 link_command_byte(LinkCommand c) { return static_cast<quint8>(c); }

class ZQ374_COM_Protocol;

// A command sent 50 ms after its last change, so a spin box being turned sends only its final
// value.
class DelayedCommand {
public:
    explicit DelayedCommand(bool wide_value);

    void set(quint8 command, quint16 value);

    quint8 command = 0;
    quint16 value = 0;   // 8 bits except in the command-14 instance
    QByteArray packet;   // command byte, value little-endian
    QTimer timer;

private:
    bool wide_value;
};

class ZQ374_COM_Protocol : public QObject {
    Q_OBJECT
public:
    static constexpr int chunk_size = link_frame::chunk_size;
    static constexpr int clock_byte_count = 6;    // hour, minute, second, day, month, year-2000 (BCD)
    static constexpr int version_byte_count = 6;
    // Sent with command 4; the radio takes it as the end of a configuration write.
    static constexpr quint8 write_finished_confirmation = 0x01;
    static constexpr int delayed_command_ms = 50;

    ZQ374_COM_Protocol();
    ~ZQ374_COM_Protocol() override;
    ZQ374_COM_Protocol(const ZQ374_COM_Protocol&) = delete;
    ZQ374_COM_Protocol& operator=(const ZQ374_COM_Protocol&) = delete;

    // Ports (GUI thread).
    void open_port(const QString& name);
    void close_port(bool emit_close);
    void close_port_if_open(bool emit_close);

    // Requests (GUI thread). Except stop_gps, each does nothing at all while the port is closed.
    void send_frame(const QByteArray& payload);
    void request_identity();
    void request_status();
    void request_date_time();
    void set_date_time(const QByteArray& clock);  // exactly clock_byte_count bytes
    void request_version();
    void start_gps();
    void stop_gps();
    void write_chunk(quint16 number, const QByteArray& data);  // exactly chunk_size bytes
    void read_chunk(quint16 number);
    void send_write_finished();
    void set_psch(quint8 value);

    // Receive thread. `raw` is one frame as the receive thread cut it (escapes and end delimiter
    // included).
    void parse_frame(const QByteArray& raw);
    // One answer: the command byte and what follows it, without letters and CRC.
    // Called with answer_lock held.
    void handle_answer(const QByteArray& answer);

    quint16 crc16(const QByteArray& bytes, int length) const;

    // Answers. port_open and port_error are GUI-thread state; every other read takes answer_lock.
    bool port_open() const { return port_open_; }
    bool port_error() const { return port_error_; }
    // Why the port last failed to open or work, as the system put it (for a diagnosis; the user's
    // boxes have texts of their own).
    QString port_error_string() const { return port->errorString(); }
    bool status_pending() const;
    quint8 squelch_level() const;
    bool squelch_pending() const;
    quint8 rssi_level() const;
    bool rssi_pending() const;
    QByteArray clock_bytes() const;
    bool clock_pending() const;
    QByteArray version_bytes() const;
    bool version_pending() const;
    bool gps_on() const;
    bool write_answered() const;
    bool write_pending() const;
    bool read_pending() const;
    quint16 chunk_number() const;
    quint8 write_result() const;
    QByteArray read_data() const;
    bool identity_pending() const;
    bool identity_foreign() const;

    // The GPS state is read, aged and reset only with answer_lock held (or copied under it).
    QSharedPointer<GpsState> gps_state() const { return gps_state_; }
    QMutex& answer_lock() const { return answer_lock_; }
    GpsState gps_snapshot() const;

signals:
    void ErrorOpenComPort();
    void CloseComPort();
    // A serious error on the open port. The port is closed already (port_error still holds while
    // this is handled); CloseComPort follows.
    void ErrorWorkComPort();

public slots:
    void Data_Read();
    void error_comport(QSerialPort::SerialPortError error);
    void SendGUN();
    void SendPSCH();
    void SendPower();

private:
    void write_frame(const QByteArray& frame);
    void send_delayed(DelayedCommand& delayed);
    void parse_identity(const QByteArray& content);
    void reset_answers();

    QSerialPort* port;
    CrcTable crc_table;
    ReceivFromCOMThread receiver;
    bool port_open_ = false;
    bool port_error_ = false;
    bool status_pending_ = false;
    quint8 squelch_level_ = 0;
    bool squelch_pending_ = false;
    quint8 rssi_level_ = 0;
    bool rssi_pending_ = false;
    QByteArray clock_bytes_;
    bool clock_pending_ = false;
    QByteArray version_bytes_;
    bool version_pending_ = false;
    DelayedCommand gun_command{true};
    DelayedCommand psch_command{false};
    DelayedCommand power_command{false};
    QSharedPointer<GpsState> gps_state_;
    bool gps_on_ = false;
    bool write_answered_ = false;
    bool write_pending_ = false;
    bool read_pending_ = false;
    quint16 chunk_number_ = 0;
    quint8 write_result_ = 255;
    QByteArray read_data_;
    bool identity_pending_ = false;
    bool identity_foreign_ = false;
    mutable QMutex answer_lock_;
};
