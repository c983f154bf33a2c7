#pragma once
// A ZQ374 for the tests. It sits on the master side of a real pseudo-terminal pair and speaks
// the wire protocol from a thread of its own, as a radio does; the code under test opens the
// slave device (device_name()) through QSerialPort like any serial port.
//
// Every request frame is recorded, decoded and raw. Built-in answers cover the identity request
// and the single commands; a test can replace the answer to any request (set_answers), damage,
// delay, split or drop answers (faults), send anything at any time, stream NMEA while the radio's
// stream is switched on, and hang up (close the master) like a pulled cable.
//
// All public functions may be called from the test thread while the radio runs.

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "link/link_frames.h"

class SimulatedRadio {
public:
    using Clock = std::chrono::steady_clock;

    // Keys of requests that have no command byte.
    static constexpr int identity_request = -1;
    static constexpr int unknown_request = -2;  // no "ZQ"/"IDID" content, or too short

    struct Request {
        int key = unknown_request;  // the command byte, identity_request or unknown_request
        bool crc_ok = false;
        QByteArray arguments;       // after the command byte, without the CRC
        QByteArray content;         // unescaped, CRC included
        QByteArray raw;             // as on the wire, both delimiters included
        quint8 command() const { return key >= 0 ? quint8(key) : 0; }
    };

    // How one answer frame goes out.
    struct AnswerFault {
        bool drop = false;
        bool corrupt_crc = false;
        int delay_ms = 0;
        int piece_size = 0;    // above 0: written in pieces of this many bytes...
        int piece_gap_ms = 3;  // ...this far apart
        QByteArray garbage_before;
    };

    struct LineSettings {
        bool valid = false;
        int baud = 0;
        int data_bits = 0;
        bool parity = false;
        bool two_stop_bits = false;
    };

    SimulatedRadio();
    ~SimulatedRadio();
    SimulatedRadio(const SimulatedRadio&) = delete;
    SimulatedRadio& operator=(const SimulatedRadio&) = delete;

    bool is_ready() const { return ready; }
    QString failure() const { return failure_text; }
    QString device_name() const { return slave_name; }
    // The line as the slave side set it (the termios of the pair).
    LineSettings line_settings() const;

    // ---- built-in answers ----
    // The two bytes after "ID" in the identity answer: "ZQ" is a ZQ374, anything else is foreign.
    void set_identity(const QByteArray& device);
    void set_version(const QByteArray& six_bytes);
    void set_status(quint16 value, quint8 extra);
    void set_squelch_level(quint8 level);
    void set_rssi_level(quint8 level);
    void set_clock(const QByteArray& six_bytes);
    QByteArray clock() const;  // changed by the set-clock command too

    // Answer `request` (a command byte or identity_request) with these frame contents (without
    // CRC; see data_content) instead of the built-in answer; an empty list keeps the radio silent.
    // What the request sets in the radio (clock, NMEA stream) is taken all the same.
    void set_answers(int request, const QList<QByteArray>& contents);
    void answer_normally(int request);

    // Sent as one command-21 frame every interval while the radio's NMEA stream is on.
    void set_nmea(const QByteArray& sentences, int interval_ms);
    bool gps_stream_on() const;

    // ---- faults on answers to requests ----
    void set_fault(const AnswerFault& fault);             // every answer from now on
    void queue_faults(const QList<AnswerFault>& faults);  // the next answers, one each, first

    // ---- output of the test's own ----
    void send_raw(const QByteArray& bytes, int delay_ms = 0);
    void send_content(const QByteArray& content, bool corrupt_crc = false);
    // Pull the cable: close the pseudo-terminal. Returns when it is closed.
    void hang_up();
    bool hung_up() const;

    // ---- what the radio received ----
    QList<Request> requests() const;
    QList<Request> requests_for(int request) const;
    int request_count(int request) const;
    int request_total() const;
    QByteArray received_bytes() const;  // every byte, in order
    void clear_received();

    // "ZQ", the command byte and its arguments: the content of a data frame before its CRC.
    static QByteArray data_content(quint8 command, const QByteArray& arguments = QByteArray());
    // A whole frame of `content` with its CRC (or a damaged one).
    static QByteArray frame_of(const QByteArray& content, bool corrupt_crc = false);

private:
    struct Output {
        Clock::time_point not_before;
        QByteArray bytes;
    };

    void run();
    void wake();
    void handle_input_locked(const QByteArray& bytes);
    void handle_frame_locked(const QByteArray& raw);
    void answer_locked(const Request& request);
    // What a request changes in the radio, whatever it answers.
    void take_settings_locked(const Request& request);
    QList<QByteArray> built_in_answers_locked(const Request& request);
    void queue_answer_locked(const QByteArray& content);
    void queue_output_locked(const QByteArray& bytes, Clock::time_point not_before);
    void stream_nmea_locked(Clock::time_point now);
    void write_due_locked(Clock::time_point now);
    int poll_timeout_locked(Clock::time_point now) const;
    void close_line_locked();

    bool ready = false;
    QString failure_text;
    QString slave_name;
    int wake_read = -1;
    int wake_write = -1;

    mutable std::mutex lock;
    std::condition_variable changed;
    int master = -1;
    int slave = -1;  // held open so the line stays up while the code under test reopens it
    bool stopping = false;
    bool hang_up_requested = false;
    bool line_closed = false;

    CrcTable crc_table;
    FrameCollector collector;
    QList<Request> received;
    QByteArray received_stream;

    QByteArray identity_device = "ZQ";
    QByteArray version;
    quint16 status_value = 0;
    quint8 status_extra = 0;
    quint8 squelch_level = 0;
    quint8 rssi_level = 0;
    QByteArray clock_bytes;
    std::map<int, QList<QByteArray>> scripted;

    QByteArray nmea_text;
    int nmea_interval_ms = 0;
    bool nmea_on = false;
    Clock::time_point next_nmea;

    AnswerFault standing_fault;
    QList<AnswerFault> queued_faults;

    // One serial line: outputs leave strictly in order, each not before its time.
    std::deque<Output> line;
    std::vector<char> write_buffer;  // taken from the line, not yet accepted by the pseudo-terminal

    std::thread worker;
};
