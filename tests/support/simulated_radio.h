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
// It is also a whole configurator peer: it collects the write chunks of a request stream by
// number, acts on the stream's records once their end marker is in (structure from its block
// table, block reads from and writes into its block store, save to flash, results), and serves
// the answer stream through the read chunks. Its output can be paced at the link's byte rate.
//
// All public functions may be called from the test thread while the radio runs.

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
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
        bool garbage_only = false;  // garbage_before goes out in place of the answer
    };

    // One item of the structure answer. Formats 0 and 1 list the items of blocks 0, 1, 2... in
    // order and carry no block number; format 2 carries it.
    struct StructureItem {
        quint8 block = 0;
        quint16 version = 0;
        quint8 status = 0;
    };

    struct StructureTable {
        quint8 format = 2;
        quint8 band_code = 0;  // format 2: 0 VHF, 221 UHF; formats 0 and 1: 0 VHF, 1 UHF
        QList<StructureItem> items;
    };

    // Runs on the radio's thread for every request it receives, before it answers, with the
    // radio's lock held: it must not call the radio. Posting to the test thread is fine.
    using RequestHook = std::function<void(const Request&)>;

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
    void set_identity(const QByteArray& device) { set_locked(identity_device, device); }
    void set_version(const QByteArray& six_bytes) { set_locked(version, six_bytes); }
    void set_status(quint16 value, quint8 extra);
    void set_squelch_level(quint8 level) { set_locked(squelch_level, level); }
    void set_rssi_level(quint8 level) { set_locked(rssi_level, level); }
    void set_clock(const QByteArray& six_bytes) { set_locked(clock_bytes, six_bytes); }
    // Changed by the set-clock command too.
    QByteArray clock() const { return read_locked(clock_bytes); }

    // Answer `request` (a command byte or identity_request) with these frame contents (without
    // CRC; see data_content) instead of the built-in answer; an empty list keeps the radio silent.
    // What the request sets in the radio (clock, NMEA stream) is taken all the same.
    void set_answers(int request, const QList<QByteArray>& contents);
    void answer_normally(int request);

    // Sent as one command-21 frame every interval while the radio's NMEA stream is on.
    void set_nmea(const QByteArray& sentences, int interval_ms);
    bool gps_stream_on() const { return read_locked(nmea_on); }

    // ---- configurator peer ----
    static constexpr int structure_format_listed = 2;
    static constexpr quint8 band_code_uhf_listed = 221;
    static constexpr double byte_time_us = 1e6 / 11520.0;  // 10 bits a byte at 115200 baud

    // Format 2, every block at its program version, status 0 except the band blocks 3, 4, 5, 8
    // (status 1); VHF or UHF.
    static StructureTable standard_structure(bool uhf);
    void set_structure(const StructureTable& table) { set_locked(structure_table, table); }
    // The block store that read requests are served from and write requests fill.
    void set_block(int block, const QByteArray& data);
    void clear_blocks();
    QByteArray block(int block) const;
    int flash_save_count() const { return read_locked(flash_saves); }
    // Every request stream the radio acted on, up to its end marker.
    QList<QByteArray> request_streams() const { return read_locked(acted_streams); }

    // Results the radio reports for a request type (and block, -1 for any) instead of its own.
    // A refused write or save changes nothing; a refused read still sends the data it has.
    void set_result_code(quint16 request_type, quint32 code, int block = -1);
    // The answer stream holds these records (then the end marker) whatever was asked; the radio
    // still acts on the requests. Empty: its own answers again.
    void set_answer_records(const QByteArray& records) { set_locked(scripted_records, records); }
    // The next `count` write chunks are answered with this result byte and not stored.
    void refuse_write_chunks(int count, quint8 result = 1);
    // From the save-to-flash request on, the radio answers nothing (it died while saving).
    void fall_silent_on_flash_save() { set_locked(silent_on_save, true); }
    // Chunk answers carry the chunk number plus this.
    void set_chunk_number_offset(int offset) { set_locked(chunk_number_offset, offset); }
    // Hangs up instead of answering the nth (1-based) request of this key.
    void hang_up_at(int request, int nth);
    void set_request_hook(RequestHook hook) { set_locked(request_hook, std::move(hook)); }
    // Runs as the request hook does, for each request that asks for an answer and gets none the
    // link can take: a dropped, damaged, garbage-only or misnumbered answer, or none at all
    // (set_answers with an empty list, a write chunk short of its bytes). What lets a test with
    // patient waits end the wait for an answer that will not come.
    void set_unanswered_hook(RequestHook hook) { set_locked(unanswered_hook, std::move(hook)); }
    // Requests take the time of their bytes to arrive and answers leave at the byte rate.
    void set_paced(bool on) { set_locked(paced, on); }
    qint64 sent_byte_count() const { return read_locked(sent_bytes); }

    // ---- faults on answers to requests ----
    // Every answer from now on.
    void set_fault(const AnswerFault& fault) { set_locked(standing_fault, fault); }
    void queue_faults(const QList<AnswerFault>& faults);  // the next answers, one each, first

    // ---- output of the test's own ----
    void send_raw(const QByteArray& bytes, int delay_ms = 0);
    void send_content(const QByteArray& content, bool corrupt_crc = false);
    // Pull the cable: close the pseudo-terminal. Returns when it is closed.
    void hang_up();
    bool hung_up() const { return read_locked(line_closed); }

    // ---- what the radio received ----
    QList<Request> requests() const { return read_locked(received); }
    QList<Request> requests_for(int request) const;
    int request_count(int request) const;
    int request_total() const;
    // Every byte, in order.
    QByteArray received_bytes() const { return read_locked(received_stream); }
    void clear_received();

    // "ZQ", the command byte and its arguments: the content of a data frame before its CRC.
    static QByteArray data_content(quint8 command, const QByteArray& arguments = QByteArray());
    // A whole frame of `content` with its CRC (or a damaged one).
    static QByteArray frame_of(const QByteArray& content, bool corrupt_crc = false);
    // A command-21 frame as the radio forwards its NMEA sentences.
    static QByteArray nmea_frame(const QByteArray& sentences);

private:
    // The one-field settings and readings of the test thread.
    template <typename T, typename V>
    void set_locked(T& field, V&& value)
    {
        std::lock_guard<std::mutex> guard(lock);
        field = std::forward<V>(value);
    }
    template <typename T>
    T read_locked(const T& field) const
    {
        std::lock_guard<std::mutex> guard(lock);
        return field;
    }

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
    void queue_answer_locked(const Request& request, const QByteArray& content, Clock::time_point earliest);
    void unanswered_locked(const Request& request) const;
    QList<QByteArray> chunk_answers_locked(const Request& request);
    void take_write_chunk_locked(int number, const QByteArray& data);
    void act_on_request_stream_locked(const QByteArray& stream);
    QByteArray structure_body_locked() const;
    // Request types of a block by its status in the table: false when it is not listed or absent.
    bool block_types_locked(int block, quint16& read, quint16& data, quint16& write, quint16& version) const;
    quint32 result_override_locked(quint16 type, int block, quint32 own) const;
    void queue_output_locked(const QByteArray& bytes, Clock::time_point not_before);
    void stream_nmea_locked(Clock::time_point now);
    void write_due_locked(Clock::time_point now);
    qint64 poll_timeout_locked(Clock::time_point now) const;  // ns, -1 for none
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
    bool silent_on_save = false;
    QList<AnswerFault> queued_faults;

    StructureTable structure_table = standard_structure(false);
    std::map<int, QByteArray> block_store;
    std::map<int, QByteArray> write_chunks;  // of the request stream being received
    QByteArray answer_stream;                // padded to whole chunks
    QList<QByteArray> acted_streams;
    int flash_saves = 0;
    std::map<std::pair<int, int>, quint32> result_codes;
    QByteArray scripted_records;
    int refusals_left = 0;
    quint8 refusal_result = 1;
    int chunk_number_offset = 0;
    int hang_up_key = unknown_request;
    int hang_up_nth = 0;
    int hang_up_seen = 0;
    RequestHook request_hook;
    RequestHook unanswered_hook;
    bool paced = false;
    Clock::time_point line_free_at;
    qint64 sent_bytes = 0;

    // One serial line: outputs leave strictly in order, each not before its time.
    std::deque<Output> line;
    std::vector<char> write_buffer;  // taken from the line, not yet accepted by the pseudo-terminal

    std::thread worker;
};

// Where a QSerialPort puts the lock file it takes for `device` ("/dev/pts/7": ".../LCK..pts_7"):
// in the first of its lock folders that it may read and write. Empty where there is none.
QString serial_lock_path(const QString& device);
