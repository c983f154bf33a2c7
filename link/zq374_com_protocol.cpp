/*
 * Sends requests to a ZQ374 radio over a serial port and keeps the answers that the receive thread
 * parses. Each request method sets its awaiting flag under answer_lock_, then builds a frame from
 * the letters, the payload and a CRC, and writes and flushes it. Data_Read passes the port's bytes
 * to the receive thread, which calls parse_frame once per frame. parse_frame drops frames with a
 * bad CRC and passes each answer to handle_answer, which stores the value and clears the matching
 * flag. GUI code polls the locked getters, and a port error closes the port before any signal is
 * emitted.
 */
#include "link/zq374_com_protocol.h"

#include "config/byte_io.h"

namespace {

// Function-local statics are built once and shared. The product letters prefix every data frame,
// and the identity answer's device bytes are compared with them.
const QByteArray& product_letters()
{
    static const QByteArray letters("ZQ");
    return letters;
}

const QByteArray& identity_letters()
{
    static const QByteArray letters("IDID");
    return letters;
}

const QByteArray& identity_answer_letters()
{
    static const QByteArray letters("ID");
    return letters;
}

// Content: 2 letters, at least the command byte, 2 CRC bytes.
constexpr int letters_size = 2;
// 2 + 1 + 2 = 5, so "ZQ", a command byte and the CRC is the shortest content accepted. parse_frame
// applies this bound to identity frames as well, before parse_identity applies its own bound of 6.
constexpr int min_data_content = letters_size + 1 + link_frame::crc_size;
// "ID", two device bytes, CRC.
constexpr int min_identity_content = 6;

// Minimum answer lengths, command byte included.
constexpr int version_answer_length = 1 + ZQ374_COM_Protocol::version_byte_count;
// Command byte, a 16-bit value and an 8-bit value: 1 + 2 + 1.
constexpr int status_answer_length = 4;   // command, 16-bit value, 8-bit value
constexpr int level_answer_length = 2;    // command, level
constexpr int nmea_answer_length = 2;
constexpr int clock_answer_length = 1 + ZQ374_COM_Protocol::clock_byte_count;
constexpr int chunk_number_size = 2;
// With 256-byte chunks this is 1 + 2 + 256 = 259, so a shorter read answer is dropped.
constexpr int read_answer_length = 1 + chunk_number_size + ZQ374_COM_Protocol::chunk_size;
constexpr int write_answer_length = 1 + chunk_number_size + 1;
// Held in write_result_ while no write answer has arrived; the header starts the field at the same
// value.
constexpr quint8 no_write_result = 255;

// A one-byte payload holding just the command; callers append its arguments.
QByteArray command_payload(LinkCommand command)
{
    return QByteArray(1, char(link_command_byte(command)));
}

}  // namespace

// The timer repeats rather than firing once. send_delayed stops it only after a send, so while the
// port is closed it keeps firing every 50 ms until a send succeeds.
DelayedCommand::DelayedCommand(bool wide_value) : wide_value(wide_value)
{
    timer.setInterval(ZQ374_COM_Protocol::delayed_command_ms);
    timer.setSingleShot(false);
}

// Narrow instances are masked before the comparison, so 0x1FF and 0xFF count as the same value.
// Only the value is compared, not the command.
void DelayedCommand::set(quint8 new_command, quint16 new_value)
{
    if (!wide_value)
        new_value &= 0xFF;
    // The same value while a send is planned goes out once, as planned.
    if (timer.isActive() && new_value == value)
        return;
    command = new_command;
    value = new_value;
    packet.clear();
    ByteWriter w(packet);
    w.u8(command);
    if (wide_value)
        w.u16(value);
    else
        w.u8(value);
    // Each new value restarts the 50 ms wait, so only the last of a quick run of changes is sent.
    timer.start(ZQ374_COM_Protocol::delayed_command_ms);
}

// The port is owned here and deleted in the destructor. The receive thread's sink calls
// parse_frame on that thread. The clock and version arrays start full-size and zeroed, so the
// getters return 6 bytes even before any answer.
ZQ374_COM_Protocol::ZQ374_COM_Protocol()
    : port(new QSerialPort), receiver([this](const QByteArray& raw) { parse_frame(raw); }),
      clock_bytes_(clock_byte_count, '\0'), version_bytes_(version_byte_count, '\0'),
      gps_state_(QSharedPointer<GpsState>::create())
{
    port->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    gps_state_->reset();
    // The table serves build_frame, frame_crc_ok and crc16 alike, so it must be filled before any
    // frame is built or checked.
    build_crc_table(crc_table);

    connect(port, SIGNAL(readyRead()), this, SLOT(Data_Read()));
    connect(port, SIGNAL(errorOccurred(QSerialPort::SerialPortError)), this,
            SLOT(error_comport(QSerialPort::SerialPortError)));
    connect(&gun_command.timer, SIGNAL(timeout()), this, SLOT(SendGUN()));
    connect(&psch_command.timer, SIGNAL(timeout()), this, SLOT(SendPSCH()));
    connect(&power_command.timer, SIGNAL(timeout()), this, SLOT(SendPower()));
}

// Closes without emitting CloseComPort. close_port stops the receive thread before the port it
// reads is deleted.
ZQ374_COM_Protocol::~ZQ374_COM_Protocol()
{
    if (port_open_)
        close_port(false);
    delete port;
    port = nullptr;
}

quint16 ZQ374_COM_Protocol::crc16(const QByteArray& bytes, int length) const
{
    return crc16_with_table(crc_table, bytes, length);
}

// ---- ports ----

void ZQ374_COM_Protocol::open_port(const QString& name)
{
    // Reopening first closes the old port without a signal. CloseComPort is emitted only when the
    // new open fails, so listeners learn that the earlier port is gone. The receive thread starts
    // only after a successful open.
    const bool was_open = port_open_;
    if (was_open)
        close_port(false);
    port_error_ = false;
    port->setPortName(name);
    port_open_ = port->open(QIODevice::ReadWrite);
    if (!port_open_) {
        emit ErrorOpenComPort();
        if (was_open)
            emit CloseComPort();
        return;
    }
    receiver.start();
}

void ZQ374_COM_Protocol::close_port(bool emit_close)
{
    // The flags are cleared first, so Data_Read and the request methods return at once. Signals
    // are blocked during the close and then put back to their earlier state rather than simply
    // unblocked. Stopping the timers drops delayed values still pending, though a value set while
    // the port is closed still goes out after the next open.
    port_open_ = false;
    port_error_ = false;
    const bool blocked = port->blockSignals(true);
    // The receive thread may be waiting for answer_lock: stop it before taking the lock.
    receiver.stop_receiving();
    port->close();
    reset_answers();
    gun_command.timer.stop();
    psch_command.timer.stop();
    power_command.timer.stop();
    if (emit_close)
        emit CloseComPort();
    port->blockSignals(blocked);
}

void ZQ374_COM_Protocol::close_port_if_open(bool emit_close)
{
    if (port_open_)
        close_port(emit_close);
}

// Restores the state every request starts from. The clock and version arrays are refilled rather
// than cleared, so they keep their fixed size.
void ZQ374_COM_Protocol::reset_answers()
{
    QMutexLocker lock(&answer_lock_);
    squelch_level_ = 0;
    rssi_level_ = 0;
    clock_bytes_.fill('\0', clock_byte_count);
    version_bytes_.fill('\0', version_byte_count);
    status_pending_ = false;
    squelch_pending_ = false;
    rssi_pending_ = false;
    clock_pending_ = false;
    version_pending_ = false;
    gps_on_ = false;
    write_answered_ = false;
    write_pending_ = false;
    read_pending_ = false;
    write_result_ = no_write_result;
    read_data_.clear();
    identity_pending_ = false;
    identity_foreign_ = false;
}

// Errors after a close, and line errors that only damage a byte, leave the port as it is. For any
// other error, port_error_ is true only while ErrorWorkComPort handlers run, and CloseComPort
// follows it.
void ZQ374_COM_Protocol::error_comport(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !port_open_)
        return;
    switch (error) {
    case QSerialPort::ParityError:
    case QSerialPort::FramingError:
    case QSerialPort::BreakConditionError:
        // A damaged byte on the line; the frame's CRC takes care of it.
        port->clearError();
        return;
    default:
        break;
    }
    // The device goes before anyone hears of the error: a box shown for it runs its own event
    // loop, in which a dead port that still counted as open would fail again and again.
    close_port(false);
    port_error_ = true;
    emit ErrorWorkComPort();
    port_error_ = false;
    emit CloseComPort();
}

// ---- sending ----

void ZQ374_COM_Protocol::write_frame(const QByteArray& frame)
{
    port->write(frame);
    // Out at once, not at the next pass of the event loop: callers may busy-wait for the answer.
    // QSerialPort only buffers in write(); a write that fails does so in flush(), which reports
    // it, so the port is closed when this returns (the callers look at port_open_ after it).
    port->flush();
}

// Does nothing while the port is closed. The frame is the product letters, the payload and the
// CRC.
void ZQ374_COM_Protocol::send_frame(const QByteArray& payload)
{
    if (!port_open_)
        return;
    write_frame(build_frame(crc_table, product_letters(), payload));
}

// The flag is set before the write, so an answer that arrives at once still finds it set. The
// identity frame has its own letters and an empty payload.
void ZQ374_COM_Protocol::request_identity()
{
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        identity_pending_ = true;
        identity_foreign_ = false;
    }
    write_frame(build_frame(crc_table, identity_letters(), QByteArray()));
}

// Sends three frames in the order status, squelch, rssi. Each level is zeroed together with its
// flag, so a caller that sees the flag cleared reads a fresh value.
void ZQ374_COM_Protocol::request_status()
{
    // A write error closes the port inside send_frame; no flag may be set after that.
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        status_pending_ = true;
    }
    send_frame(command_payload(LinkCommand::status));
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        squelch_pending_ = true;
        squelch_level_ = 0;
    }
    send_frame(command_payload(LinkCommand::squelch));
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        rssi_pending_ = true;
        rssi_level_ = 0;
    }
    send_frame(command_payload(LinkCommand::rssi));
}

// The radio answers with command 34, which handle_answer takes as the clock only while
// clock_pending_ is set.
void ZQ374_COM_Protocol::request_date_time()
{
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        clock_bytes_.fill('\0', clock_byte_count);
        clock_pending_ = true;
    }
    send_frame(command_payload(LinkCommand::read_date_time));
}

// A clock of the wrong size is dropped without notice. Nothing waits for an answer, and no flag is
// set.
void ZQ374_COM_Protocol::set_date_time(const QByteArray& clock)
{
    if (!port_open_ || clock.size() != clock_byte_count)
        return;
    send_frame(command_payload(LinkCommand::date_time) + clock);
}

void ZQ374_COM_Protocol::request_version()
{
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        version_bytes_.fill('\0', version_byte_count);
        version_pending_ = true;
    }
    send_frame(command_payload(LinkCommand::version));
}

// The GPS state is reset only when the stream goes from off to on, so a repeated start keeps what
// has been gathered. The on-frame is still sent each time.
void ZQ374_COM_Protocol::start_gps()
{
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        if (!gps_on_)
            gps_state_->reset();
        gps_on_ = true;
    }
    send_frame(command_payload(LinkCommand::gps_stream) + char(1));
}

// Unlike the other requests, this clears the flag and the GPS state even while the port is closed.
// Only the frame needs an open port.
void ZQ374_COM_Protocol::stop_gps()
{
    {
        QMutexLocker lock(&answer_lock_);
        gps_on_ = false;
        gps_state_->reset();
    }
    if (port_open_)
        send_frame(command_payload(LinkCommand::gps_stream) + char(0));
}

// Data of the wrong size is dropped. The remembered number makes handle_answer ignore an answer
// for any other chunk. The payload is the command byte, the 16-bit number and the data.
void ZQ374_COM_Protocol::write_chunk(quint16 number, const QByteArray& data)
{
    if (!port_open_ || data.size() != chunk_size)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        write_answered_ = false;
        write_pending_ = true;
        write_result_ = no_write_result;
        chunk_number_ = number;
    }
    QByteArray payload = command_payload(LinkCommand::write_chunk);
    ByteWriter w(payload);
    w.u16(number);
    w.bytes(data);
    send_frame(payload);
}

// read_data_ is emptied so that data from an earlier chunk cannot be taken for this answer.
void ZQ374_COM_Protocol::read_chunk(quint16 number)
{
    if (!port_open_)
        return;
    {
        QMutexLocker lock(&answer_lock_);
        read_pending_ = true;
        chunk_number_ = number;
        read_data_.clear();
    }
    QByteArray payload = command_payload(LinkCommand::read_chunk);
    ByteWriter(payload).u16(number);
    send_frame(payload);
}

void ZQ374_COM_Protocol::send_write_finished()
{
    if (!port_open_)
        return;
    send_frame(command_payload(LinkCommand::write_finished) + char(write_finished_confirmation));
}

void ZQ374_COM_Protocol::set_psch(quint8 value)
{
    psch_command.set(link_command_byte(LinkCommand::psch), value);
}

// Stopping the repeating timer before the send makes each set() go out once.
void ZQ374_COM_Protocol::send_delayed(DelayedCommand& delayed)
{
    // While the port is closed the timer keeps running: the value goes out once it opens.
    if (!port_open_)
        return;
    delayed.timer.stop();
    send_frame(delayed.packet);
}

void ZQ374_COM_Protocol::SendGUN()
{
    send_delayed(gun_command);
}

void ZQ374_COM_Protocol::SendPSCH()
{
    send_delayed(psch_command);
}

void ZQ374_COM_Protocol::SendPower()
{
    send_delayed(power_command);
}

// ---- receiving ----

void ZQ374_COM_Protocol::Data_Read()
{
    // An empty read does not wake the receive thread.
    if (!port_open_)
        return;
    const QByteArray bytes = port->readAll();
    if (!bytes.isEmpty())
        receiver.push_data(bytes);
}

// One raw frame may yield several contents, and each is checked by itself. For a 9-byte content,
// mid(2, 9 - 2 - 2) gives a 5-byte answer of command byte and arguments. handle_answer is called
// with the lock held, as it requires.
void ZQ374_COM_Protocol::parse_frame(const QByteArray& raw)
{
    for (const QByteArray& content : frame_contents(raw)) {
        if (!frame_crc_ok(crc_table, content) || content.size() < min_data_content)
            continue;
        if (content.startsWith(identity_answer_letters())) {
            parse_identity(content);
        } else if (content.startsWith(product_letters())) {
            const QByteArray answer =
                content.mid(letters_size, content.size() - letters_size - link_frame::crc_size);
            QMutexLocker lock(&answer_lock_);
            handle_answer(answer);
        }
    }
}

// Identity answers that no request is waiting for are ignored, so only the first answer to a
// request counts. Any device bytes other than the product letters mark the device as foreign.
void ZQ374_COM_Protocol::parse_identity(const QByteArray& content)
{
    if (content.size() < min_identity_content)
        return;
    QMutexLocker lock(&answer_lock_);
    if (!identity_pending_)
        return;
    identity_pending_ = false;
    identity_foreign_ = content.mid(2, 2) != product_letters();
}

// Each case needs its minimum length and its awaiting flag, so unrequested answers are dropped.
// The chunk cases read the number only when both hold, and the number must match too. For example,
// a version answer needs 7 bytes.
void ZQ374_COM_Protocol::handle_answer(const QByteArray& answer)
{
    ByteReader r(answer);
    const int length = answer.size();
    if (length < 1)
        return;
    switch (static_cast<LinkCommand>(r.u8())) {
    case LinkCommand::version:
        if (length >= version_answer_length && version_pending_) {
            version_bytes_ = r.bytes(version_byte_count);
            version_pending_ = false;
        }
        break;
    case LinkCommand::status:
        // The two status values mean nothing to the configurator; only the arrival counts.
        if (length >= status_answer_length && status_pending_)
            status_pending_ = false;
        break;
    case LinkCommand::rssi:
        if (length >= level_answer_length && rssi_pending_) {
            rssi_level_ = r.u8();
            rssi_pending_ = false;
        }
        break;
    case LinkCommand::squelch:
        if (length >= level_answer_length && squelch_pending_) {
            squelch_level_ = r.u8();
            squelch_pending_ = false;
        }
        break;
    case LinkCommand::nmea:
        if (length >= nmea_answer_length && gps_on_)
            gps_state_->parse_nmea(answer);
        break;
    case LinkCommand::read_chunk:
        if (length >= read_answer_length && read_pending_ && r.u16() == chunk_number_) {
            read_data_ = r.bytes(chunk_size);
            read_pending_ = false;
        }
        break;
    case LinkCommand::write_chunk:
        if (length >= write_answer_length && write_pending_ && r.u16() == chunk_number_) {
            write_result_ = r.u8();
            write_answered_ = true;
            write_pending_ = false;
        }
        break;
    case LinkCommand::date_time:
        // Only as the answer to a clock read; after setting the clock nothing waits.
        if (length >= clock_answer_length && clock_pending_) {
            clock_bytes_ = r.bytes(clock_byte_count);
            clock_pending_ = false;
        }
        break;
    default:
        // 4, 14, 16, 17, 20, 33 and unknown commands carry nothing the configurator waits for.
        break;
    }
}

// ---- answers ----

#define ZQ_LOCKED_GETTER(type, name)                 \
    type ZQ374_COM_Protocol::name() const            \
    {                                                \
        QMutexLocker lock(&answer_lock_);            \
        return name##_;                              \
    }

// Each getter returns a copy, taken under answer_lock_.
ZQ_LOCKED_GETTER(bool, status_pending)
ZQ_LOCKED_GETTER(quint8, squelch_level)
ZQ_LOCKED_GETTER(bool, squelch_pending)
ZQ_LOCKED_GETTER(quint8, rssi_level)
ZQ_LOCKED_GETTER(bool, rssi_pending)
ZQ_LOCKED_GETTER(QByteArray, clock_bytes)
ZQ_LOCKED_GETTER(bool, clock_pending)
ZQ_LOCKED_GETTER(QByteArray, version_bytes)
ZQ_LOCKED_GETTER(bool, version_pending)
ZQ_LOCKED_GETTER(bool, gps_on)
ZQ_LOCKED_GETTER(bool, write_answered)
ZQ_LOCKED_GETTER(bool, write_pending)
ZQ_LOCKED_GETTER(bool, read_pending)
ZQ_LOCKED_GETTER(quint16, chunk_number)
ZQ_LOCKED_GETTER(quint8, write_result)
ZQ_LOCKED_GETTER(QByteArray, read_data)
ZQ_LOCKED_GETTER(bool, identity_pending)
ZQ_LOCKED_GETTER(bool, identity_foreign)

#undef ZQ_LOCKED_GETTER

GpsState ZQ374_COM_Protocol::gps_snapshot() const
{
    // The copy lets the caller read the state without the lock, whereas gps_state() shares the
    // object and needs answer_lock held.
    QMutexLocker lock(&answer_lock_);
    return *gps_state_;
}
