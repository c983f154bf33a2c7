#include "support/simulated_radio.h"

#include <QtEndian>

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
constexpr quint8 read_clock_command = 33;
constexpr quint8 clock_command = 34;

constexpr int clock_size = 6;
constexpr int letters_size = 2;
constexpr int identity_request_size = 6;  // "IDID" and CRC
constexpr int min_data_size = letters_size + 1 + link_frame::crc_size;

void set_cloexec_nonblock(int fd, bool nonblock)
{
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    if (nonblock)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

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
    char name[256] = {};
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        failure_text = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        master = slave = -1;
        return;
    }
    slave_name = QString::fromLocal8Bit(name);
    set_cloexec_nonblock(master, true);
    set_cloexec_nonblock(slave, false);

    int pipe_fds[2];
    if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        failure_text = QStringLiteral("pipe2: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        close_line_locked();
        return;
    }
    wake_read = pipe_fds[0];
    wake_write = pipe_fds[1];
    ready = true;
    worker = std::thread([this] { run(); });
}

SimulatedRadio::~SimulatedRadio()
{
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

void SimulatedRadio::wake()
{
    if (wake_write < 0)
        return;
    const char b = 1;
    // A full pipe already wakes the worker.
    [[maybe_unused]] const ssize_t n = ::write(wake_write, &b, 1);
}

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

void SimulatedRadio::set_identity(const QByteArray& device)
{
    std::lock_guard<std::mutex> guard(lock);
    identity_device = device;
}

void SimulatedRadio::set_version(const QByteArray& six_bytes)
{
    std::lock_guard<std::mutex> guard(lock);
    version = six_bytes;
}

void SimulatedRadio::set_status(quint16 value, quint8 extra)
{
    std::lock_guard<std::mutex> guard(lock);
    status_value = value;
    status_extra = extra;
}

void SimulatedRadio::set_squelch_level(quint8 level)
{
    std::lock_guard<std::mutex> guard(lock);
    squelch_level = level;
}

void SimulatedRadio::set_rssi_level(quint8 level)
{
    std::lock_guard<std::mutex> guard(lock);
    rssi_level = level;
}

void SimulatedRadio::set_clock(const QByteArray& six_bytes)
{
    std::lock_guard<std::mutex> guard(lock);
    clock_bytes = six_bytes;
}

QByteArray SimulatedRadio::clock() const
{
    std::lock_guard<std::mutex> guard(lock);
    return clock_bytes;
}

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

bool SimulatedRadio::gps_stream_on() const
{
    std::lock_guard<std::mutex> guard(lock);
    return nmea_on;
}

void SimulatedRadio::set_fault(const AnswerFault& fault)
{
    std::lock_guard<std::mutex> guard(lock);
    standing_fault = fault;
}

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

bool SimulatedRadio::hung_up() const
{
    std::lock_guard<std::mutex> guard(lock);
    return line_closed;
}

// ---- records ----

QList<SimulatedRadio::Request> SimulatedRadio::requests() const
{
    std::lock_guard<std::mutex> guard(lock);
    return received;
}

QList<SimulatedRadio::Request> SimulatedRadio::requests_for(int request) const
{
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

QByteArray SimulatedRadio::received_bytes() const
{
    std::lock_guard<std::mutex> guard(lock);
    return received_stream;
}

void SimulatedRadio::clear_received()
{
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
    quint16 crc = crc16_with_table(shared_crc_table(), content, content.size());
    if (corrupt_crc)
        crc ^= 0x0100;
    // Letters are never escaped; neither "ZQ" nor "ID" holds a byte that would need it.
    return encode_frame(content.left(letters_size), content.mid(letters_size), crc);
}

// ---- the radio's thread ----

void SimulatedRadio::run()
{
    char buffer[4096];
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping) {
        const Clock::time_point now = Clock::now();
        stream_nmea_locked(now);
        write_due_locked(now);
        const int timeout = poll_timeout_locked(Clock::now());
        pollfd fds[2] = {{wake_read, POLLIN, 0}, {master, short(POLLIN | (write_buffer.empty() ? 0 : POLLOUT)), 0}};
        const nfds_t count = master >= 0 ? 2 : 1;
        guard.unlock();
        ::poll(fds, count, timeout);
        if (fds[0].revents & POLLIN)
            while (::read(wake_read, buffer, sizeof buffer) > 0) {
            }
        guard.lock();
        if (stopping)
            break;
        if (hang_up_requested && !line_closed) {
            close_line_locked();
            line_closed = true;
            changed.notify_all();
            continue;
        }
        if (count == 2 && master >= 0 && (fds[1].revents & POLLIN)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                handle_input_locked(QByteArray(buffer, int(n)));
        }
    }
}

int SimulatedRadio::poll_timeout_locked(Clock::time_point now) const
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
    // Round up so the wake-up is never early.
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(next - now).count();
    return int((wait + 999) / 1000);
}

void SimulatedRadio::stream_nmea_locked(Clock::time_point now)
{
    if (!nmea_on || nmea_text.isEmpty() || master < 0 || now < next_nmea)
        return;
    queue_output_locked(frame_of(data_content(nmea_command, nmea_text)), now);
    next_nmea = now + std::chrono::milliseconds(nmea_interval_ms);
}

void SimulatedRadio::queue_output_locked(const QByteArray& bytes, Clock::time_point not_before)
{
    if (master < 0 || bytes.isEmpty())
        return;
    line.push_back({not_before, bytes});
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
        write_buffer.erase(write_buffer.begin(), write_buffer.begin() + n);
    }
}

void SimulatedRadio::handle_input_locked(const QByteArray& bytes)
{
    received_stream.append(bytes);
    collector.feed(bytes, [this](const QByteArray& raw) { handle_frame_locked(raw); });
}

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
    if (content.startsWith("IDID") && content.size() == identity_request_size) {
        request.key = identity_request;
    } else if (content.startsWith("ZQ") && content.size() >= min_data_size) {
        request.key = quint8(content.at(letters_size));
        request.arguments = content.mid(letters_size + 1, content.size() - min_data_size);
    }
    received.append(request);
    if (request.crc_ok && request.key != unknown_request)
        answer_locked(request);
}

void SimulatedRadio::answer_locked(const Request& request)
{
    take_settings_locked(request);
    const auto script = scripted.find(request.key);
    const QList<QByteArray> answers =
        script != scripted.end() ? script->second : built_in_answers_locked(request);
    for (const QByteArray& content : answers)
        queue_answer_locked(content);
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
        return {data_content(clock_command, clock_bytes)};
    default:
        // 4, 14, 16, 17, 20, 34: settings the radio takes without an answer.
        return {};
    }
}

void SimulatedRadio::take_settings_locked(const Request& request)
{
    if (request.key == clock_command && request.arguments.size() == clock_size) {
        clock_bytes = request.arguments;
    } else if (request.key == gps_stream_command && !request.arguments.isEmpty()) {
        nmea_on = request.arguments.at(0) != 0;
        next_nmea = Clock::now();
    }
}

void SimulatedRadio::queue_answer_locked(const QByteArray& content)
{
    const AnswerFault fault = queued_faults.isEmpty() ? standing_fault : queued_faults.takeFirst();
    if (fault.drop)
        return;
    const QByteArray bytes = fault.garbage_before + frame_of(content, fault.corrupt_crc);
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(fault.delay_ms);
    if (fault.piece_size <= 0) {
        queue_output_locked(bytes, start);
        return;
    }
    for (int offset = 0, k = 0; offset < bytes.size(); offset += fault.piece_size, ++k)
        queue_output_locked(bytes.mid(offset, fault.piece_size),
                            start + std::chrono::milliseconds(k * fault.piece_gap_ms));
}
