/*
 * Simulates the radio at the far end of a pseudo-terminal. A worker thread polls the master side,
 * gathers incoming bytes into frames, records each request and answers it from a script or from
 * built-in behaviour, which includes a chunked configurator store that parses request records and
 * answers with a record stream. Tests call in from their own thread; the setters and queries that
 * touch shared state lock the one mutex, which the worker holds except while it waits in ppoll,
 * and wake() cuts that wait short. Output is queued on `line` with an earliest time, optionally
 * paced, and moved through write_buffer to the master. Faults, hang-ups and result overrides set
 * by a test change how answers are framed, timed or withheld.
 */
#include "support/simulated_radio.h"

#include "config/block_versions.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Command bytes the radio acts on by itself.
constexpr quint8 version_command = 1;
constexpr quint8 status_command = 5;
constexpr quint8 rssi_command = 18;
constexpr quint8 squelch_command = 19;
constexpr quint8 gps_stream_command = 20;
constexpr quint8 nmea_command = 21;
constexpr quint8 read_chunk_command = 28;
constexpr quint8 write_chunk_command = 29;
constexpr quint8 read_clock_command = 33;
constexpr quint8 clock_command = 34;

// A set-clock request is taken only with exactly this many argument bytes.
constexpr int clock_size = 6;
constexpr int letters_size = 2;
constexpr int identity_request_size = 6;  // "IDID" and CRC
// Letters, command byte and CRC: a "ZQ" frame shorter than this gets no key and is not answered.
constexpr int min_data_size = letters_size + 1 + link_frame::crc_size;

// The configurator store, spoken independently of the code under test.
constexpr int chunk_bytes = 256;
// Two bytes of type, then three bytes of body length low byte first, as record_of writes them and
// le24 reads them.
constexpr int record_header = 5;
constexpr int paced_piece = 16;  // bytes handed to the line at a time while paced

// Request record types.
constexpr quint16 rq_structure = 1;
constexpr quint16 rq_write_common = 2;
constexpr quint16 rq_read_common = 3;
constexpr quint16 rq_save = 4;
constexpr quint16 rq_result = 5;
constexpr quint16 rq_write_vhf = 6;
constexpr quint16 rq_read_vhf = 7;
constexpr quint16 rq_write_uhf = 8;
constexpr quint16 rq_read_uhf = 9;
constexpr quint16 rq_write_individual = 16;
constexpr quint16 rq_read_individual = 17;
// Answer record types.
constexpr quint16 an_structure = 1;
constexpr quint16 an_common = 2;
constexpr quint16 an_result = 3;
constexpr quint16 an_vhf = 4;
constexpr quint16 an_uhf = 5;
constexpr quint16 an_individual = 16;
// Result codes the radio finds by itself.
constexpr quint32 res_ok = 0;
constexpr quint32 res_unknown_version = 1;
constexpr quint32 res_unknown_operation = 4;
constexpr quint32 res_malformed = 6;
constexpr quint32 res_unknown_block = 7;
constexpr quint32 res_command_mismatch = 11;

// Reads out of range give 0 rather than failing, so a short body reads as type or block 0; e.g.
// le16 of a one-byte array at 0 is 0.
quint16 le16(const QByteArray& b, int at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

// Reads the three-byte length of a record header, low byte first; out of range gives 0.
quint32 le24(const QByteArray& b, int at)
{
    if (at < 0 || at + 3 > b.size())
        return 0;
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16;
}

QByteArray u16_bytes(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
}

// E.g. type 3 with a 4-byte body starts 03 00 04 00 00, then the body.
QByteArray record_of(quint16 type, const QByteArray& body)
{
    QByteArray r = u16_bytes(type);
    r.append(char(body.size() & 0xFF));
    r.append(char((body.size() >> 8) & 0xFF));
    r.append(char((body.size() >> 16) & 0xFF));
    return r + body;
}

// The body is the 4-byte code, then the type and block of the request it reports on: 8 bytes in
// all.
QByteArray result_record(quint32 code, quint16 type, quint16 block)
{
    QByteArray body(4, '\0');
    qToLittleEndian<quint32>(code, body.data());
    return record_of(an_result, body + u16_bytes(type) + u16_bytes(block));
}

// The read and write types here are the ones block_types_locked picks from for a block.
bool is_read_request(quint16 type)
{
    return type == rq_read_common || type == rq_read_vhf || type == rq_read_uhf || type == rq_read_individual;
}

bool is_write_request(quint16 type)
{
    return type == rq_write_common || type == rq_write_vhf || type == rq_write_uhf || type == rq_write_individual;
}

// The paced line's time for `bytes` bytes at 11520 bytes a second; e.g. 16 bytes take 16·10⁹/11520
// = 1388888 ns, about 1.39 ms.
std::chrono::nanoseconds byte_time(qint64 bytes)
{
    return std::chrono::nanoseconds(bytes * 1000000000LL / 11520);
}

// Close-on-exec keeps the descriptors out of child processes; only the master is made
// non-blocking, so the worker's reads and writes under the mutex never stall.
void set_cloexec_nonblock(int fd, bool nonblock)
{
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    if (nonblock)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Speeds other than those listed report -1 in line_settings.
int baud_of(speed_t speed)
{
    switch (speed) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return -1;
    }
}

// More pseudo-terminals locked in a row than processes would free at once: something else is wrong.
constexpr size_t max_passed_over = 64;

// Built once, on first use of shared_crc_table, so the static frame_of can compute CRCs without an
// object; a function-local static is initialised once even with several threads.
struct SharedCrcTable {
    SharedCrcTable() { build_crc_table(table); }
    CrcTable table;
};

const CrcTable& shared_crc_table()
{
    static const SharedCrcTable shared;
    return shared.table;
}

}  // namespace

// E.g. "/dev/pts/3" gives "pts/3", then "LCK..pts_3", placed in the first listed folder that is
// readable and writable; an empty string when none is.
QString serial_lock_path(const QString& device)
{
    QString file = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    file = QStringLiteral("LCK..") + file.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"), QStringLiteral("/var/spool/locks"),
                                  QStringLiteral("/var/spool/uucp"), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                                  QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"), QDir::tempPath()}) {
        const QFileInfo place(folder);
        if (place.isReadable() && place.isWritable())
            return QDir(folder).filePath(file);
    }
    return QString();
}

// Leaves ready false, with failure_text saying why, when openpty or pipe2 fails or too many locked
// pseudo-terminals come in a row.
SimulatedRadio::SimulatedRadio()
    : version(QByteArray::fromHex("010200030400")), clock_bytes(QByteArray::fromHex("123456010125"))
{
    build_crc_table(crc_table);

    // Raw from the start: no byte of the link may be translated, echoed or eaten by the line
    // discipline, whatever the code under test does with the slave later. Speed, size, parity
    // and stop bits are deliberately not the link's, so a test sees whether the port sets them
    // (a pseudo-terminal carries every byte whole whatever they say).
    termios raw{};
    cfmakeraw(&raw);
    raw.c_cflag = (raw.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CREAD | CLOCAL;
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    // A pseudo-terminal whose number another process freed a moment ago may still be locked by
    // it: QSerialPort there closed the device and has yet to remove the lock file it took for it,
    // and the code under test would be refused the device. Such a one is held (so it is not
    // offered again) until one without a lock comes, and given back after.
    std::vector<std::pair<int, int>> passed_over;
    char name[256] = {};
    for (;;) {
        if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
            failure_text = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            master = slave = -1;
            break;
        }
        // With no usable lock folder, or no lock file for this device, the pair is kept and the
        // loop ends with master and slave open.
        const QString lock = serial_lock_path(QString::fromLocal8Bit(name));
        if (lock.isEmpty() || !QFileInfo::exists(lock))
            break;
        // At the limit the current pair is given back too and the radio is left without a line.
        if (passed_over.size() >= max_passed_over) {
            failure_text = QStringLiteral("every pseudo-terminal offered is locked, the last by %1").arg(lock);
            passed_over.emplace_back(master, slave);
            master = slave = -1;
            break;
        }
        passed_over.emplace_back(master, slave);
    }
    // Closed only after the search, so no passed-over number is offered again while it runs.
    for (const auto& [m, s] : passed_over) {
        ::close(m);
        ::close(s);
    }
    // master < 0 here means openpty failed or the search gave up; ready stays false and no worker
    // starts.
    if (master < 0)
        return;
    slave_name = QString::fromLocal8Bit(name);
    set_cloexec_nonblock(master, true);
    set_cloexec_nonblock(slave, false);

    // Non-blocking at both ends, so wake() never blocks and run() can drain the pipe to empty.
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        failure_text = QStringLiteral("pipe2: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // Without a wake pipe the worker could not be woken or stopped, so the line is closed and
        // no worker starts.
        close_line_locked();
        return;
    }
    wake_read = pipe_fds[0];
    wake_write = pipe_fds[1];
    // Set only when both the line and the wake pipe exist, just before the worker starts.
    ready = true;
    worker = std::thread([this] { run(); });
}

SimulatedRadio::~SimulatedRadio()
{
    // stopping is set under the mutex and the worker woken, so it sees the flag as soon as ppoll
    // returns; the descriptors are closed only after the join, when no other thread uses them.
    if (worker.joinable()) {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        wake();
        worker.join();
    }
    close_line_locked();
    if (wake_read >= 0)
        ::close(wake_read);
    if (wake_write >= 0)
        ::close(wake_write);
}

// Ends the worker's ppoll; does nothing when construction stopped before the pipe existed.
void SimulatedRadio::wake()
{
    if (wake_write < 0)
        return;
    const char b = 1;
    // A full pipe already wakes the worker.
    [[maybe_unused]] const ssize_t n = ::write(wake_write, &b, 1);
}

// Dropping `line` and write_buffer also drops output not yet written, so nothing queued goes out
// after a hang-up.
void SimulatedRadio::close_line_locked()
{
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
    master = slave = -1;
    line.clear();
    write_buffer.clear();
}

// Reads the terminal settings of the pair from the master, which change when the code under test
// configures the slave; valid stays false when the line is closed or tcgetattr fails, and any size
// other than 5, 6 or 7 reports 8.
SimulatedRadio::LineSettings SimulatedRadio::line_settings() const
{
    std::lock_guard<std::mutex> guard(lock);
    LineSettings s;
    termios t{};
    if (master < 0 || tcgetattr(master, &t) != 0)
        return s;
    s.valid = true;
    s.baud = baud_of(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: s.data_bits = 5; break;
    case CS6: s.data_bits = 6; break;
    case CS7: s.data_bits = 7; break;
    default: s.data_bits = 8; break;
    }
    s.parity = (t.c_cflag & PARENB) != 0;
    s.two_stop_bits = (t.c_cflag & CSTOPB) != 0;
    return s;
}

// ---- settings ----

void SimulatedRadio::set_status(quint16 value, quint8 extra)
{
    std::lock_guard<std::mutex> guard(lock);
    status_value = value;
    status_extra = extra;
}

// The script for a key replaces the built-in answers in answer_locked; an empty list keeps the
// radio silent and fires the unanswered hook for the keys the link waits for.
void SimulatedRadio::set_answers(int request, const QList<QByteArray>& contents)
{
    std::lock_guard<std::mutex> guard(lock);
    scripted[request] = contents;
}

void SimulatedRadio::answer_normally(int request)
{
    std::lock_guard<std::mutex> guard(lock);
    scripted.erase(request);
}

// The interval is at least 1 ms; next_nmea is reset so the first sentence goes out on the next
// worker pass, though only while the link has turned the stream on. The wake makes the worker
// recompute its poll timeout.
void SimulatedRadio::set_nmea(const QByteArray& sentences, int interval_ms)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        nmea_text = sentences;
        nmea_interval_ms = qMax(1, interval_ms);
        next_nmea = Clock::now();
    }
    wake();
}

// Blocks 3, 4, 5 and 8 get status 1, which block_types_locked maps to the VHF or UHF record types
// by band code; the rest get status 0, the common types.
SimulatedRadio::StructureTable SimulatedRadio::standard_structure(bool uhf)
{
    StructureTable table;
    table.format = structure_format_listed;
    table.band_code = uhf ? band_code_uhf_listed : 0;
    for (int b = 0; b < ListVersionBlocks::block_count; ++b) {
        const bool band_block = b == 3 || b == 4 || b == 5 || b == 8;
        table.items.append({quint8(b), ListVersionBlocks::program_version(b), quint8(band_block ? 1 : 0)});
    }
    return table;
}

void SimulatedRadio::set_block(int block, const QByteArray& data)
{
    std::lock_guard<std::mutex> guard(lock);
    block_store[block] = data;
}

void SimulatedRadio::clear_blocks()
{
    std::lock_guard<std::mutex> guard(lock);
    block_store.clear();
}

QByteArray SimulatedRadio::block(int block) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto it = block_store.find(block);
    return it != block_store.end() ? it->second : QByteArray();
}

// Replaces the code act_on_request_stream_locked finds for this type and block; block -1 applies
// to every block of the type that has no entry of its own.
void SimulatedRadio::set_result_code(quint16 request_type, quint32 code, int block)
{
    std::lock_guard<std::mutex> guard(lock);
    result_codes[{request_type, block}] = code;
}

// The next `count` complete write chunks are answered with `result` and their data is not stored;
// later ones are taken normally.
void SimulatedRadio::refuse_write_chunks(int count, quint8 result)
{
    std::lock_guard<std::mutex> guard(lock);
    refusals_left = count;
    refusal_result = result;
}

// The line closes when the nth request with this key arrives, before it is answered; nth of 0 or
// less turns it off, and each call restarts the count.
void SimulatedRadio::hang_up_at(int request, int nth)
{
    std::lock_guard<std::mutex> guard(lock);
    hang_up_key = request;
    hang_up_nth = nth;
    hang_up_seen = 0;
}

// Each queued fault applies to one answer, in order; standing_fault applies once they are used up.
void SimulatedRadio::queue_faults(const QList<AnswerFault>& faults)
{
    std::lock_guard<std::mutex> guard(lock);
    queued_faults.append(faults);
}

// ---- test output ----

void SimulatedRadio::send_raw(const QByteArray& bytes, int delay_ms)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        queue_output_locked(bytes, Clock::now() + std::chrono::milliseconds(delay_ms));
    }
    wake();
}

void SimulatedRadio::send_content(const QByteArray& content, bool corrupt_crc)
{
    send_raw(frame_of(content, corrupt_crc));
}

// Blocks until the worker has closed the line; returns at once when it is already closed or no
// worker runs. The mutex is released around wake() so the worker can take it, and the line stays
// closed afterwards.
void SimulatedRadio::hang_up()
{
    std::unique_lock<std::mutex> guard(lock);
    if (line_closed || !worker.joinable())
        return;
    hang_up_requested = true;
    guard.unlock();
    wake();
    guard.lock();
    changed.wait(guard, [this] { return line_closed; });
}

// ---- records ----

QList<SimulatedRadio::Request> SimulatedRadio::requests_for(int request) const
{
    // Copies the matching records under the mutex; request_count builds the same list just to
    // count it.
    std::lock_guard<std::mutex> guard(lock);
    QList<Request> matching;
    for (const Request& r : received)
        if (r.key == request)
            matching.append(r);
    return matching;
}

int SimulatedRadio::request_count(int request) const
{
    return requests_for(request).size();
}

int SimulatedRadio::request_total() const
{
    std::lock_guard<std::mutex> guard(lock);
    return received.size();
}

void SimulatedRadio::clear_received()
{
    // acted_streams, the hang-up count and the configurator store are kept.
    std::lock_guard<std::mutex> guard(lock);
    received.clear();
    received_stream.clear();
}

QByteArray SimulatedRadio::data_content(quint8 command, const QByteArray& arguments)
{
    return QByteArray("ZQ") + char(command) + arguments;
}

QByteArray SimulatedRadio::frame_of(const QByteArray& content, bool corrupt_crc)
{
    // The CRC covers the whole content, letters included; XOR with 0x0100 always changes it, so
    // the frame no longer checks.
    quint16 crc = crc16_with_table(shared_crc_table(), content, content.size());
    if (corrupt_crc)
        crc ^= 0x0100;
    // Letters are never escaped; neither "ZQ" nor "ID" holds a byte that would need it.
    return encode_frame(content.left(letters_size), content.mid(letters_size), crc);
}

QByteArray SimulatedRadio::nmea_frame(const QByteArray& sentences)
{
    return frame_of(data_content(nmea_command, sentences));
}

// ---- the radio's thread ----

void SimulatedRadio::run()
{
    // Each pass sends what is due, polls the wake pipe and the master without the mutex, then
    // handles a hang-up or input with it.
    char buffer[4096];
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping) {
        const Clock::time_point now = Clock::now();
        stream_nmea_locked(now);
        write_due_locked(now);
        // A fresh time, as sending may have taken a moment.
        const qint64 timeout_ns = poll_timeout_locked(Clock::now());
        // POLLOUT is asked for only while write_buffer holds bytes the slave could not take, so a
        // full slave input ends the wait once it drains, without spinning meanwhile.
        pollfd fds[2] = {{wake_read, POLLIN, 0}, {master, short(POLLIN | (write_buffer.empty() ? 0 : POLLOUT)), 0}};
        // After a hang-up only the pipe is polled, with no timeout, since poll_timeout_locked
        // gives -1.
        const nfds_t count = master >= 0 ? 2 : 1;
        guard.unlock();
        timespec timeout{time_t(timeout_ns / 1000000000), long(timeout_ns % 1000000000)};
        ::ppoll(fds, count, timeout_ns < 0 ? nullptr : &timeout, nullptr);
        // Drained to empty so the next ppoll does not return at once; several wakes fold into one
        // pass.
        if (fds[0].revents & POLLIN)
            while (::read(wake_read, buffer, sizeof buffer) > 0) {
            }
        guard.lock();
        if (stopping)
            break;
        // Handled before input, so bytes arriving in the same pass are not answered; `continue`
        // skips the read.
        if (hang_up_requested && !line_closed) {
            close_line_locked();
            line_closed = true;
            changed.notify_all();
            continue;
        }
        // Read only when the master was part of this poll.
        if (count == 2 && master >= 0 && (fds[1].revents & POLLIN)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                handle_input_locked(QByteArray(buffer, int(n)));
        }
    }
}

// Nanoseconds until the next line piece or NMEA sentence is due, 0 when one already is, -1 to wait
// until woken. Only the front piece's time counts, as write_due_locked takes pieces in queue
// order; with bytes left in write_buffer, POLLOUT ends the wait instead.
qint64 SimulatedRadio::poll_timeout_locked(Clock::time_point now) const
{
    if (master < 0)
        return -1;
    Clock::time_point next = Clock::time_point::max();
    if (write_buffer.empty() && !line.empty())
        next = line.front().not_before;
    if (nmea_on && !nmea_text.isEmpty())
        next = std::min(next, next_nmea);
    if (next == Clock::time_point::max())
        return -1;
    if (next <= now)
        return 0;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count();
}

void SimulatedRadio::stream_nmea_locked(Clock::time_point now)
{
    // The next time counts from now, so a late pass sends one sentence, not a burst.
    if (!nmea_on || nmea_text.isEmpty() || master < 0 || now < next_nmea)
        return;
    queue_output_locked(frame_of(data_content(nmea_command, nmea_text)), now);
    next_nmea = now + std::chrono::milliseconds(nmea_interval_ms);
}

void SimulatedRadio::queue_output_locked(const QByteArray& bytes, Clock::time_point not_before)
{
    // Nothing is queued on a closed line or for empty bytes.
    if (master < 0 || bytes.isEmpty())
        return;
    if (!paced) {
        line.push_back({not_before, bytes});
        return;
    }
    // One byte after the other: each piece is handed over once its last byte is through, and
    // the line is busy until the last byte of this output.
    const Clock::time_point start = std::max(not_before, line_free_at);
    for (int offset = 0; offset < bytes.size(); offset += paced_piece) {
        const QByteArray piece = bytes.mid(offset, paced_piece);
        line.push_back({start + byte_time(offset + piece.size()), piece});
    }
    line_free_at = start + byte_time(bytes.size());
}

void SimulatedRadio::write_due_locked(Clock::time_point now)
{
    if (master < 0)
        return;
    // Everything due goes out in one write, so frames sent together arrive together.
    while (!line.empty() && line.front().not_before <= now) {
        const QByteArray& bytes = line.front().bytes;
        write_buffer.insert(write_buffer.end(), bytes.cbegin(), bytes.cend());
        line.pop_front();
    }
    while (!write_buffer.empty()) {
        const ssize_t n = ::write(master, write_buffer.data(), write_buffer.size());
        if (n <= 0)
            return;  // the slave's input is full: wait for POLLOUT
        // sent_bytes counts only what the slave took.
        sent_bytes += n;
        write_buffer.erase(write_buffer.begin(), write_buffer.begin() + n);
    }
}

void SimulatedRadio::handle_input_locked(const QByteArray& bytes)
{
    // received_stream keeps the raw bytes; the collector hands each complete frame to
    // handle_frame_locked.
    received_stream.append(bytes);
    collector.feed(bytes, [this](const QByteArray& raw) { handle_frame_locked(raw); });
}

// Every frame is recorded, even one that yields no content. Then come the request hook, the
// hang-up count and the answer, in that order: a frame with a bad CRC still counts toward a
// hang-up but is not answered.
void SimulatedRadio::handle_frame_locked(const QByteArray& raw)
{
    Request request;
    request.raw = QByteArray(1, link_frame::delimiter) + raw;
    const QVector<QByteArray> contents = frame_contents(raw);
    if (contents.isEmpty()) {
        received.append(request);
        return;
    }
    const QByteArray& content = contents.constLast();
    request.content = content;
    request.crc_ok = frame_crc_ok(crc_table, content);
    // The identity request is exactly "IDID" and its CRC.
    if (content.startsWith("IDID") && content.size() == identity_request_size) {
        request.key = identity_request;
    } else if (content.startsWith("ZQ") && content.size() >= min_data_size) {
        request.key = quint8(content.at(letters_size));
        // The arguments are what lies between the command byte and the CRC: the content size less
        // letters, command byte and CRC.
        request.arguments = content.mid(letters_size + 1, content.size() - min_data_size);
    }
    received.append(request);
    if (request_hook)
        request_hook(request);
    // Closing before the answer and returning means this request is never answered.
    if (hang_up_nth > 0 && request.key == hang_up_key && ++hang_up_seen == hang_up_nth) {
        close_line_locked();
        line_closed = true;
        changed.notify_all();
        return;
    }
    if (request.crc_ok && request.key != unknown_request)
        answer_locked(request);
}

void SimulatedRadio::answer_locked(const Request& request)
{
    // While paced, the request has come in once its last byte is through.
    const Clock::time_point arrived = Clock::now() + (paced ? byte_time(request.raw.size()) : Clock::duration(0));
    // Settings are taken before the script is looked up, so scripted answers still change the
    // clock or the NMEA stream.
    take_settings_locked(request);
    const auto script = scripted.find(request.key);
    const QList<QByteArray> answers =
        script != scripted.end() ? script->second : built_in_answers_locked(request);
    if (answers.isEmpty())
        unanswered_locked(request);
    for (const QByteArray& content : answers)
        queue_answer_locked(request, content, arrived);
}

void SimulatedRadio::unanswered_locked(const Request& request) const
{
    // Only requests the link waits an answer for fire the hook; it fires here for empty answer
    // lists and also from queue_answer_locked for answers that are dropped or damaged.
    switch (request.key) {
    case identity_request:
    case version_command:
    case status_command:
    case rssi_command:
    case squelch_command:
    case read_clock_command:
    case read_chunk_command:
    case write_chunk_command:
        if (unanswered_hook)
            unanswered_hook(request);
        break;
    default:
        break;  // the settings the radio takes without an answer
    }
}

QList<QByteArray> SimulatedRadio::built_in_answers_locked(const Request& request)
{
    if (request.key == identity_request)
        return {QByteArray("ID") + identity_device};
    switch (request.command()) {
    case version_command:
        return {data_content(version_command, version)};
    case status_command: {
        QByteArray values(3, '\0');
        qToLittleEndian<quint16>(status_value, values.data());
        values[2] = char(status_extra);
        return {data_content(status_command, values)};
    }
    case rssi_command:
        return {data_content(rssi_command, QByteArray(1, char(rssi_level)))};
    case squelch_command:
        return {data_content(squelch_command, QByteArray(1, char(squelch_level)))};
    case read_clock_command:
        // The clock is read back under the set-clock command byte.
        return {data_content(clock_command, clock_bytes)};
    case read_chunk_command:
    case write_chunk_command:
        return chunk_answers_locked(request);
    default:
        // 4, 14, 16, 17, 20, 34: settings the radio takes without an answer.
        return {};
    }
}

void SimulatedRadio::take_settings_locked(const Request& request)
{
    // next_nmea is reset so a stream just turned on sends its first sentence on the next pass.
    if (request.key == clock_command && request.arguments.size() == clock_size) {
        clock_bytes = request.arguments;
    } else if (request.key == gps_stream_command && !request.arguments.isEmpty()) {
        nmea_on = request.arguments.at(0) != 0;
        next_nmea = Clock::now();
    }
}

void SimulatedRadio::queue_answer_locked(const Request& request, const QByteArray& content,
                                         Clock::time_point earliest)
{
    // A queued fault is used before the standing one.
    const AnswerFault fault = queued_faults.isEmpty() ? standing_fault : queued_faults.takeFirst();
    const bool misnumbered =
        chunk_number_offset != 0 && (request.key == read_chunk_command || request.key == write_chunk_command);
    // Dropped, garbage-only, bad-CRC and misnumbered chunk answers count as unanswered as well.
    if (fault.drop || fault.garbage_only || fault.corrupt_crc || misnumbered)
        unanswered_locked(request);
    if (fault.drop)
        return;
    const QByteArray bytes =
        fault.garbage_only ? fault.garbage_before : fault.garbage_before + frame_of(content, fault.corrupt_crc);
    // Starts at the later of arrival and now plus the fault's delay.
    const Clock::time_point start = std::max(earliest, Clock::now() + std::chrono::milliseconds(fault.delay_ms));
    if (fault.piece_size <= 0) {
        queue_output_locked(bytes, start);
        return;
    }
    // E.g. 10 bytes with piece_size 4 and gap 5 ms: 4 at start, 4 at +5 ms, 2 at +10 ms; while
    // paced each piece is further spread by queue_output_locked.
    for (int offset = 0, k = 0; offset < bytes.size(); offset += fault.piece_size, ++k)
        queue_output_locked(bytes.mid(offset, fault.piece_size),
                            start + std::chrono::milliseconds(k * fault.piece_gap_ms));
}

// ---- the configurator store ----

QList<QByteArray> SimulatedRadio::chunk_answers_locked(const Request& request)
{
    if (request.arguments.size() < 2)
        return {};
    // The answer carries the number shifted by chunk_number_offset, so a test can make it not
    // match the request.
    const int number = le16(request.arguments, 0);
    const QByteArray answered_number = u16_bytes(quint16(number + chunk_number_offset));
    if (request.key == read_chunk_command) {
        // answer_stream is a whole number of 256-byte chunks; a chunk past its end reads as 256
        // bytes of 0xFF.
        QByteArray chunk = answer_stream.mid(number * chunk_bytes, chunk_bytes);
        chunk.append(QByteArray(chunk_bytes - chunk.size(), char(0xFF)));
        return {data_content(read_chunk_command, answered_number + chunk)};
    }
    // A write chunk without its 256 bytes is not one; a radio would say nothing.
    if (request.arguments.size() < 2 + chunk_bytes)
        return {};
    quint8 result = 0;
    if (refusals_left > 0) {
        --refusals_left;
        result = refusal_result;
    } else {
        take_write_chunk_locked(number, request.arguments.mid(2, chunk_bytes));
    }
    return {data_content(write_chunk_command, answered_number + char(result))};
}

// Joins chunks 0, 1, 2… up to the first gap and walks the records by their header lengths. If a
// record position starts with 0xFFFF, the stream before it is acted on and the chunks are cleared;
// if a record runs past the chunks so far, it waits for more. E.g. records of 5+4 and 5+0 bytes
// put 0xFFFF at 14, so the first 14 bytes are acted on.
void SimulatedRadio::take_write_chunk_locked(int number, const QByteArray& data)
{
    // Chunk 0 begins a new request stream; a resent chunk replaces the one before.
    if (number == 0)
        write_chunks.clear();
    write_chunks[number] = data;
    QByteArray stream;
    for (int n = 0;; ++n) {
        const auto it = write_chunks.find(n);
        if (it == write_chunks.end())
            break;
        stream.append(it->second);
    }
    qint64 pos = 0;
    for (;;) {
        if (pos + 2 > stream.size())
            return;
        if (le16(stream, int(pos)) == 0xFFFF) {
            write_chunks.clear();
            act_on_request_stream_locked(stream.left(int(pos)));
            return;
        }
        if (pos + record_header > stream.size())
            return;
        pos += record_header + le24(stream, int(pos) + 2);
    }
}

// Result requests answer with the code of the last request before them; a result request with
// nothing before it reports malformed for type rq_result, block 0. A record cut short at the end
// is parsed with the body bytes there are.
void SimulatedRadio::act_on_request_stream_locked(const QByteArray& stream)
{
    acted_streams.append(stream);
    QByteArray answer;
    quint16 last_type = rq_result;
    quint16 last_block = 0;
    quint32 last_code = res_malformed;  // a result request with nothing before it
    int pos = 0;
    while (pos + record_header <= stream.size()) {
        const quint16 type = le16(stream, pos);
        const int length = int(le24(stream, pos + 2));
        const QByteArray body = stream.mid(pos + record_header, length);
        pos += record_header + length;

        quint16 read = 0, data = 0, write = 0, version = 0;
        if (type == rq_structure) {
            answer += record_of(an_structure, structure_body_locked());
            last_type = type;
            last_block = 0;
            last_code = result_override_locked(type, 0, res_ok);
        } else if (is_read_request(type)) {
            const int block = le16(body, 0);
            quint32 own = res_ok;
            // Checks come in this order, the first failure giving the code: too short, block not
            // in the table, wrong read type for the block, version newer than the table's, no
            // stored data.
            if (body.size() < 4)
                own = res_malformed;
            else if (!block_types_locked(block, read, data, write, version))
                own = res_unknown_block;
            else if (type != read)
                own = res_command_mismatch;
            else if (le16(body, 2) > version)
                own = res_unknown_version;
            else if (block_store.count(block) == 0)
                own = res_unknown_block;
            if (own == res_ok)
                answer += record_of(data, u16_bytes(quint16(block)) + block_store[block]);
            last_type = type;
            last_block = quint16(block);
            last_code = result_override_locked(type, block, own);
        } else if (is_write_request(type)) {
            const int block = le16(body, 0);
            quint32 own = res_ok;
            if (body.size() < 2)
                own = res_malformed;
            else if (!block_types_locked(block, read, data, write, version))
                own = res_unknown_block;
            else if (type != write)
                own = res_command_mismatch;
            last_type = type;
            last_block = quint16(block);
            last_code = result_override_locked(type, block, own);
            // Stored only when the final code, after any override, is ok.
            if (last_code == res_ok)
                block_store[block] = body.mid(2);
        } else if (type == rq_save) {
            last_type = type;
            last_block = 0;
            last_code = result_override_locked(type, 0, res_ok);
            // From here every answer without a queued fault is dropped, until standing_fault is
            // set again.
            if (silent_on_save) {
                standing_fault = AnswerFault();
                standing_fault.drop = true;
            }
            if (last_code == res_ok)
                ++flash_saves;
        } else if (type == rq_result) {
            answer += result_record(last_code, last_type, last_block);
        } else {
            last_type = type;
            last_block = 0;
            // An unknown record type still becomes what a following result request reports.
            last_code = res_unknown_operation;
        }
    }
    // Scripted records replace all answers built above; the requests' effects on the store stay.
    if (!scripted_records.isEmpty())
        answer = scripted_records;
    answer.append(2, char(0xFF));
    // The end marker is added, then 0xFF padding to whole chunks; e.g. 300 bytes of records plus 2
    // give 302, padded to 512.
    const int padded = (answer.size() + chunk_bytes - 1) / chunk_bytes * chunk_bytes;
    answer.append(padded - answer.size(), char(0xFF));
    answer_stream = answer;
}

QByteArray SimulatedRadio::structure_body_locked() const
{
    QByteArray body;
    body.append(char(structure_table.format));
    body.append(char(structure_table.band_code));
    for (const StructureItem& item : structure_table.items) {
        // Only the listed format names each item's block; otherwise the position in the list
        // stands for it.
        if (structure_table.format == structure_format_listed)
            body.append(char(item.block));
        body.append(u16_bytes(item.version));
        body.append(char(item.status));
    }
    return body;
}

// False for a block not in the table or with a status that maps to no types;
// act_on_request_stream_locked reports both as an unknown block. UHF is band_code_uhf_listed in
// the listed format and 1 otherwise; the individual status is 16 listed and 2 otherwise.
bool SimulatedRadio::block_types_locked(int block, quint16& read, quint16& data, quint16& write,
                                        quint16& version) const
{
    const bool listed = structure_table.format == structure_format_listed;
    const StructureItem* item = nullptr;
    if (listed) {
        for (const StructureItem& i : structure_table.items)
            if (i.block == block) {
                item = &i;
                break;
            }
    } else if (block >= 0 && block < structure_table.items.size()) {
        item = &structure_table.items[block];
    }
    if (!item)
        return false;
    const bool uhf = structure_table.band_code == (listed ? band_code_uhf_listed : 1);
    version = item->version;
    if (item->status == 0) {
        read = rq_read_common;
        data = an_common;
        write = rq_write_common;
    } else if (item->status == 1) {
        read = uhf ? rq_read_uhf : rq_read_vhf;
        data = uhf ? an_uhf : an_vhf;
        write = uhf ? rq_write_uhf : rq_write_vhf;
    } else if (item->status == (listed ? 16 : 2)) {
        read = rq_read_individual;
        data = an_individual;
        write = rq_write_individual;
    } else {
        return false;
    }
    return true;
}

quint32 SimulatedRadio::result_override_locked(quint16 type, int block, quint32 own) const
{
    // An exact type and block entry comes first, then the type's entry for block -1, else the code
    // found.
    auto it = result_codes.find({type, block});
    if (it == result_codes.end())
        it = result_codes.find({type, -1});
    return it != result_codes.end() ? it->second : own;
}
