/*
 * Runs configuration exchanges with the radio through a Protocol object. Each operation builds a
 * request stream, sends it chunk by chunk as write-chunk commands, reads answer chunks until the
 * end marker, then checks the answer's result records. wait_for_answer is the shared retry loop
 * behind every command: it sends, spins for a short time, then pumps Qt events under the
 * single-shot `timer` until the answer comes, the user cancels, or the time runs out. read_all
 * must run read_structure first, because that step fills the ListVersionBlocks modes and present
 * flags and the member `band` that later block requests depend on. write_all writes blocks and
 * ends with a save to flash. Failures appear as message boxes, but only while the port works and
 * nothing was cancelled.
 */
#include "link/configurator_transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>

#include "config/byte_io.h"
#include "config/config_image.h"
#include "link/configurator_stream.h"
#include "widgets/messages/message_box.h"
#include "link/zq374_com_protocol.h"

namespace {

using namespace configurator_stream;
using Protocol = ConfiguratorTransfer::Protocol;
using Type = ConfiguratorRecordType;
using Answer = ConfiguratorAnswerType;

// Structure answer: format 2 lists block numbers and knows UHF by 221; formats 0 and 1 give
// blocks 0, 1, 2... in order and know UHF by 1.
//   format 2:    0 format, 1 band code, then per item: block (8), device version (16), status (8)
//   formats 0/1: 0 format, 1 band code, then per item: device version (16), status (8)
constexpr quint8 listed_format = 2;
// Band codes as the structure answer gives them; which code means UHF depends on the format.
constexpr quint8 band_code_vhf = 0;
constexpr quint8 band_code_uhf_listed = 221;
constexpr quint8 band_code_uhf_positional = 1;
// A listed item is one block byte, a 16-bit version and a status byte, 4 bytes in all; a
// positional item has no block byte, so 3.
constexpr int listed_item_size = 4;
constexpr int positional_item_size = 3;
// The format byte and the band code byte that come before the items.
constexpr int structure_head_size = 2;

// Item statuses.
constexpr quint8 status_common = 0;
constexpr quint8 status_band = 1;
constexpr quint8 status_individual_listed = 16;
// Status 255 is only known in format 2; such a block keeps its version but stays not present.
constexpr quint8 status_absent_listed = 255;
// In formats 0 and 1, status 2 marks an individual block.
constexpr quint8 status_individual_positional = 2;

// Values stored in `band` and cast to FrequencyBand.
constexpr quint8 band_vhf = 0;
constexpr quint8 band_uhf = 1;

// Reading spreads block progress over 0..100; writing uses 0..90 and keeps the rest for the save
// to flash.
constexpr int read_progress_span = 100;
constexpr int write_progress_span = 90;

const char* const title_error = "Ошибка";
const char* const title_reading = "Чтение данных";

// Record types of one block mode: read request, data answer, write request.
struct BlockRecordTypes {
    // Each field holds a type value, so it can be compared directly with ConfiguratorRecord::type.
    quint16 read = 0;
    quint16 data = 0;
    quint16 write = 0;
};

// Gives the three record types for a block's mode. It returns false only for a mode value outside
// the four cases, and read_block and write_block then give up on that block without sending
// anything.
bool record_types_for(BlockMode mode, BlockRecordTypes& out)
{
    switch (mode) {
    case BlockMode::Common:
        out = {record_type_value(Type::read_common), answer_type_value(Answer::common_data),
               record_type_value(Type::write_common)};
        return true;
    case BlockMode::Vhf:
        out = {record_type_value(Type::read_vhf), answer_type_value(Answer::vhf_data),
               record_type_value(Type::write_vhf)};
        return true;
    case BlockMode::Uhf:
        out = {record_type_value(Type::read_uhf), answer_type_value(Answer::uhf_data),
               record_type_value(Type::write_uhf)};
        return true;
    case BlockMode::Individual:
        out = {record_type_value(Type::read_individual), answer_type_value(Answer::individual_data),
               record_type_value(Type::write_individual)};
        return true;
    }
    return false;
}

// A null dialog means the operation can never be cancelled.
bool cancelled(const QProgressDialog* progress)
{
    return progress && progress->wasCanceled();
}

// False for a null protocol, a closed port or a port in error.
bool link_usable(const Protocol& protocol)
{
    return protocol && protocol->port_open() && !protocol->port_error();
}

// Read and write failures are told only when the user did not cancel and the port still works;
// the main window reports those two states itself.
bool failure_to_report(const Protocol& protocol, const QProgressDialog* progress)
{
    return !cancelled(progress) && link_usable(protocol);
}

// Does nothing when there is no dialog.
void set_progress(QProgressDialog* progress, int value)
{
    if (progress)
        progress->setValue(value);
}

// ignored: the record changes nothing. taken: `versions` and `band` were updated. refused:
// read_structure fails at once.
enum class StructureOutcome { ignored, taken, refused };

// Fills `versions` from one structure record. A format or band code this program does not know
// leaves everything as it was; a status it does not know refuses the whole structure.
StructureOutcome take_structure(const QByteArray& body, ListVersionBlocks& versions, quint8& band,
                                bool& understood)
{
    // A body too short for the format and band code bytes is ignored.
    if (body.size() < structure_head_size)
        return StructureOutcome::ignored;
    ByteReader r(body);
    const quint8 format = r.u8();
    const quint8 band_code = r.u8();
    // Formats above 2 are unknown and change nothing.
    if (format > listed_format)
        return StructureOutcome::ignored;
    const bool listed = format == listed_format;
    quint8 new_band = band_vhf;
    // The UHF code must match the format: for example, band code 221 with format 1 is ignored, as
    // is any code other than 0 or the matching UHF code.
    if (band_code == band_code_vhf)
        new_band = band_vhf;
    else if (band_code == (listed ? band_code_uhf_listed : band_code_uhf_positional))
        new_band = band_uhf;
    else
        return StructureOutcome::ignored;

    // From here on the old state is gone: `band` and the cleared present flags stay changed even
    // when a later status refuses the structure.
    band = new_band;
    // Every present flag is cleared first, so only blocks this structure names with a usable
    // status are read or written.
    for (BlockVersionEntry& e : versions.entries)
        e.present = 0;
    // Partial items at the end are dropped; for example, a listed body of 11 bytes gives (11 - 2)
    // / 4 = 2 items.
    const int body_items = (body.size() - structure_head_size) / (listed ? listed_item_size : positional_item_size);
    // Positional items are capped at block_count, because the item index is the block number.
    // Listed items are not capped, since their block numbers are checked one by one below.
    const int count = listed ? body_items : std::min(ListVersionBlocks::block_count, body_items);
    // The mode given to status-1 blocks, which follow the band just read.
    const BlockMode band_mode = band_block_mode(FrequencyBand(new_band));
    for (int k = 0; k < count; ++k) {
        const int block = listed ? r.u8() : k;
        const quint16 version = r.u16();
        const quint8 status = r.u8();
        // The item's bytes were already read, so skipping an out-of-range block keeps the reader
        // on the next item.
        if (block >= ListVersionBlocks::block_count)
            continue;
        // The device version is recorded before the status is checked, so it is kept even for
        // absent blocks and for a structure that is refused later.
        versions.record_device_version(block, version);
        BlockVersionEntry& e = versions.entries[size_t(block)];
        if (status == status_common) {
            e.mode = BlockMode::Common;
            e.present = e.present_default;
        } else if (status == status_band) {
            e.mode = band_mode;
            e.present = e.present_default;
        } else if (listed && status == status_individual_listed) {
            e.mode = BlockMode::Individual;
            e.present = e.present_default;
        } else if (listed && status == status_absent_listed) {
            // listed, but left out of reading and writing
        } else if (!listed && status == status_individual_positional) {
            // The mode is set but `present` stays cleared, so read_all and write_all pass this
            // block by.
            e.mode = BlockMode::Individual;
        } else {
            // Any other status, including status 16 or 255 in a positional format, makes the whole
            // structure fail.
            return StructureOutcome::refused;
        }
    }
    // Only a structure with at least one item counts; read_structure does not succeed without it.
    if (count > 0)
        understood = true;
    return StructureOutcome::taken;
}

// Puts the block number between the caller's prefix text and the shared suffix.
QString block_failure_text(const char* what, int block)
{
    return QString::fromUtf8(what) + QString::number(block) +
           QStringLiteral(" конфигуратора. Операция прервана");
}

}  // namespace

// Spins without processing events, so Qt timers, repaints and the cancel button are held off for
// `ms` milliseconds.
void busy_wait_ms(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

// Known request types get their name in double quotes; any other value, such as 99, comes back as
// the bare number "99".
QString command_name(quint16 request_type)
{
    const char* name = nullptr;
    switch (static_cast<Type>(request_type)) {
    case Type::structure_request: name = "Запрос структуры конфигуратора"; break;
    case Type::write_common: name = "Запись общего блока"; break;
    case Type::read_common: name = "Чтение общего блока"; break;
    case Type::save_to_flash: name = "Сохранение конфигуртора"; break;
    case Type::result_request: name = "Запрос результата"; break;
    case Type::write_vhf: name = "Запись блока УКВ"; break;
    case Type::read_vhf: name = "Чтение блока УКВ"; break;
    case Type::write_uhf: name = "Запись блока ДМВ"; break;
    case Type::read_uhf: name = "Чтение блока ДМВ"; break;
    case Type::write_factory_vhf: name = "Запись заводских настроек блока УКВ"; break;
    case Type::write_factory_uhf: name = "Запись заводских настроек блока ДМВ"; break;
    case Type::write_individual: name = "Запись отдельных параметров блока"; break;
    case Type::read_individual: name = "Чтение отдельных параметров блока"; break;
    }
    if (!name)
        return QString::number(request_type);
    return QLatin1Char('"') + QString::fromUtf8(name) + QLatin1Char('"');
}

ConfiguratorTransfer::ConfiguratorTransfer()
{
    // wait_for_answer runs one time-out per attempt on this timer, so it must fire only once.
    timer.setSingleShot(true);
}

ConfiguratorTransfer::~ConfiguratorTransfer()
{
    timer.stop();
}

// A success result shows nothing. Codes tied to a block name the block and the command, and codes
// outside the enum show their raw number.
void ConfiguratorTransfer::show_result_error(quint16 request_type, quint16 block, quint32 result,
                                             QWidget* parent)
{
    const QString name = command_name(request_type);
    const QString b = QString::number(block);
    QString text;
    switch (static_cast<ConfiguratorResult>(result)) {
    case ConfiguratorResult::success:
        return;
    case ConfiguratorResult::unknown_block_version:
        text = QStringLiteral("Неизвестная версия блока %1(команда %2)").arg(b, name);
        break;
    case ConfiguratorResult::configurator_too_big:
        text = QStringLiteral("Большой размер конфигуратора");
        break;
    case ConfiguratorResult::flash_write_error:
        text = QStringLiteral("Ошибка записи во флэш");
        break;
    case ConfiguratorResult::unknown_operation:
        text = QStringLiteral("Неизвестная операция");
        break;
    case ConfiguratorResult::unknown_block_command:
        text = QStringLiteral("Неизвестная команда блока %1(команда %2)").arg(b, name);
        break;
    case ConfiguratorResult::malformed_command:
        text = QStringLiteral("Неправильно сформирована команда");
        break;
    case ConfiguratorResult::unknown_block_number:
        text = QStringLiteral("Неизвестный номер блока %1(команда %2)").arg(b, name);
        break;
    case ConfiguratorResult::wrong_block_length:
        text = QStringLiteral("Неправильная длина блока %1(команда %2)").arg(b, name);
        break;
    case ConfiguratorResult::buffer_overflow:
        text = QStringLiteral("Переполнен буффер");
        break;
    case ConfiguratorResult::model_mismatch:
        text = QStringLiteral("Несоответствие типа модели блоку %1(команда %2)").arg(b, name);
        break;
    case ConfiguratorResult::command_mismatch:
        text = QStringLiteral("Несоответствие команды блоку %1(команда %2)").arg(b, name);
        break;
    default:
        text = QStringLiteral("Неизвестный результат %1 для блока %2(команда %3)")
                   .arg(QString::number(result), b, name);
        break;
    }
    show_warning(parent, QString::fromUtf8(title_error), text);
}

// ---- the answer wait ----

bool ConfiguratorTransfer::wait_for_answer(const Protocol& protocol, QProgressDialog* progress, int timeout_ms,
                                           const std::function<void()>& send,
                                           const std::function<bool()>& answered,
                                           const std::function<bool()>& acceptable)
{
    // Closing the port clears every awaiting flag: that is no answer.
    auto answer_there = [&] { return link_usable(protocol) && answered(); };
    // The timer is reused from the previous call, so it is stopped and set up again before the
    // first attempt.
    timer.stop();
    timer.setSingleShot(true);
    // With no attempts allowed, the wait fails at once. Each attempt sends the request again.
    for (int attempt = 0; attempt < timings_.attempt_count; ++attempt) {
        // Checked before every send, so a cancel or a broken port stops the retries.
        if (cancelled(progress) || !link_usable(protocol))
            return false;
        send();
        // The receive thread keeps storing answers meanwhile.
        busy_wait_ms(timings_.busy_wait_ms_per_request);
        // An answer stored during the spin skips the event loop entirely.
        bool there = answer_there();
        if (!there) {
            timer.start(timeout_ms);
            // The loop ends when the single-shot timer fires and stops itself, which is what makes
            // the time-out work.
            while (timer.isActive()) {
                // Delivers the port's bytes, the cancel button, port errors and the time-out.
                QCoreApplication::processEvents();
                there = answer_there();
                if (there || cancelled(progress))
                    break;
            }
        }
        timer.stop();
        // An answer that `acceptable` rejects counts as a failed attempt, and the request is sent
        // again.
        if (there && (!acceptable || acceptable()))
            return true;
    }
    return false;
}

// ---- request streams ----

bool ConfiguratorTransfer::send_stream(const Protocol& protocol, QProgressDialog* progress,
                                       const QByteArray& stream)
{
    // A stream that is too long is refused before any chunk goes out.
    if (stream.size() > max_stream_size)
        return false;
    const int count = stream_chunk_count(stream.size());
    for (int n = 0; n < count; ++n) {
        const QByteArray chunk = stream_chunk(stream, n);
        // The largest stream, 0xFFFF00 bytes, fills exactly 65535 chunks and so takes 65536 in
        // all, numbered 0..65535, which still fits 16 bits.
        const quint16 number = quint16(n);
        const bool sent = wait_for_answer(
            protocol, progress, timings_.chunk_answer_ms, [&] { protocol->write_chunk(number, chunk); },
            [&] { return protocol->write_answered(); }, [&] { return protocol->write_result() == 0; });
        if (!sent)
            return false;
    }
    // A cancel that comes after the last chunk still fails the send.
    return !cancelled(progress);
}

bool ConfiguratorTransfer::receive_stream(const Protocol& protocol, QProgressDialog* progress, QByteArray& stream)
{
    // The stream is always rebuilt from nothing.
    stream.clear();
    for (int n = 0; n <= last_read_chunk; ++n) {
        const quint16 number = quint16(n);
        QByteArray chunk;
        const bool received = wait_for_answer(protocol, progress, timings_.chunk_answer_ms,
                                              [&] { protocol->read_chunk(number); },
                                              [&] {
                                                  // The predicate also captures the chunk; an empty
                                                  // read means no data has arrived yet.
                                                  chunk = protocol->read_data();
                                                  return !chunk.isEmpty();
                                              });
        if (!received)
            return false;
        if (append_stream_chunk(stream, chunk))
            return !cancelled(progress);
    }
    // Chunks 0..0xFFFE, 65535 in all, came without an end marker.
    return false;
}

bool ConfiguratorTransfer::exchange_stream(const Protocol& protocol, QProgressDialog* progress,
                                           const QByteArray& request, QByteArray& answer)
{
    // Reading starts only after every request chunk has been accepted.
    return send_stream(protocol, progress, request) && receive_stream(protocol, progress, answer);
}

// ---- single commands ----

bool ConfiguratorTransfer::check_identity(const Protocol& protocol, QProgressDialog* progress)
{
    const bool answered = wait_for_answer(protocol, progress, timings_.command_answer_ms,
                                          [&] { protocol->request_identity(); },
                                          [&] { return !protocol->identity_pending(); });
    if (!answered)
        return false;
    // The answer arrived but named another device, so a warning is shown and the check fails.
    if (protocol->identity_foreign()) {
        show_warning(progress, QStringLiteral("ОШИБКА"), QStringLiteral("Подключенное устройство не ZQ374"));
        return false;
    }
    return !cancelled(progress);
}

bool ConfiguratorTransfer::read_version(const Protocol& protocol, QProgressDialog* progress, QString& version)
{
    const bool answered = wait_for_answer(protocol, progress, timings_.command_answer_ms,
                                          [&] { protocol->request_version(); },
                                          [&] { return !protocol->version_pending(); });
    // A cancel fails the read even when the answer did come.
    if (cancelled(progress))
        return false;
    if (answered) {
        // The answer is read as a byte, a 16-bit value, a byte and a 16-bit value; for example, 1,
        // 2, 3 and 4 give "1.2:3:4".
        const QByteArray bytes = protocol->version_bytes();
        ByteReader r(bytes);
        const quint8 major = r.u8();
        const quint16 minor = r.u16();
        const quint8 release = r.u8();
        const quint16 build = r.u16();
        version = QStringLiteral("%1.%2:%3:%4")
                      .arg(uint(major))
                      .arg(uint(minor))
                      .arg(uint(release))
                      .arg(uint(build));
        return true;
    }
    // No warning when the port is gone; the cancel case has already returned.
    if (link_usable(protocol))
        show_warning(progress, QString::fromUtf8(title_reading), QStringLiteral("Ошибка чтения версии"));
    return false;
}

bool ConfiguratorTransfer::read_date_time(const Protocol& protocol, QProgressDialog* progress,
                                          std::vector<quint8>& clock)
{
    // Cleared first, so a failed read leaves the clock empty.
    clock.clear();
    const bool answered = wait_for_answer(protocol, progress, timings_.command_answer_ms,
                                          [&] { protocol->request_date_time(); },
                                          [&] { return !protocol->clock_pending(); });
    if (!answered)
        return false;
    const QByteArray bytes = protocol->clock_bytes();
    clock.assign(bytes.cbegin(), bytes.cend());
    return true;
}

// ---- configuration store ----

bool ConfiguratorTransfer::read_structure(const Protocol& protocol, QProgressDialog* progress,
                                          ListVersionBlocks& versions)
{
    // Reset before the request, so a failed read leaves `band` at VHF unless a structure record
    // changed it.
    band = band_vhf;
    QByteArray request;
    // The body is the single structure request value byte.
    append_record(request, record_type_value(Type::structure_request), QByteArray(1, char(structure_request_value)));
    append_result_request(request);
    QByteArray answer;
    if (!exchange_stream(protocol, progress, request, answer))
        return false;

    const quint16 request_type = record_type_value(Type::structure_request);
    bool understood = false;
    // Records are taken in order. A structure record must come before the result record, since the
    // result is only accepted once `understood` is set.
    for (const ConfiguratorRecord& record : read_answer_records(answer)) {
        ConfiguratorResultRecord result;
        if (record.type == answer_type_value(Answer::structure)) {
            if (take_structure(record.body, versions, band, understood) == StructureOutcome::refused)
                return false;
        } else if (parse_result_record(record, result)) {
            // A result for another request, or a failing one, goes to show_result_error and the
            // scan goes on.
            if (result.request_type == request_type && understood && result.result == 0)
                return true;
            show_result_error(result.request_type, result.block, result.result, progress);
        }
    }
    return false;
}

bool ConfiguratorTransfer::read_block(const Protocol& protocol, QProgressDialog* progress,
                                      const ListVersionBlocks& versions, quint16 block, BlockDataList& blocks)
{
    // The mode picks the record types, and used_version goes into the request body.
    const BlockVersionEntry& entry = versions.entry(block);
    BlockRecordTypes types;
    if (!record_types_for(entry.mode, types))
        return false;
    QByteArray body;
    ByteWriter w(body);
    w.u16(block);
    w.u16(entry.used_version);
    QByteArray request;
    append_record(request, types.read, body);
    append_result_request(request);
    QByteArray answer;
    if (!exchange_stream(protocol, progress, request, answer))
        return false;

    bool found = false;
    for (const ConfiguratorRecord& record : read_answer_records(answer)) {
        ConfiguratorResultRecord result;
        // A data record only counts when its first two bytes name this block; the rest of its body
        // is the block data.
        if (record.type == types.data) {
            ByteReader r(record.body);
            if (record.body.size() < 2 || r.u16() != block)
                continue;
            // The list grows on demand, so a block number past its end still gets a slot.
            if (blocks.size() <= block)
                blocks.resize(block + 1);
            blocks[block] = record.body.mid(2);
            found = true;
        } else if (parse_result_record(record, result)) {
            // Success needs the data first and then a success result for this read and this block.
            // An unmatched success result passes to show_result_error, which shows nothing for it.
            if (found && result.request_type == types.read && result.block == block && result.result == 0)
                return true;
            show_result_error(result.request_type, result.block, result.result, progress);
        }
    }
    return false;
}

bool ConfiguratorTransfer::write_block(const Protocol& protocol, QProgressDialog* progress,
                                       const ListVersionBlocks& versions, quint16 block,
                                       const EncodedBlockList& encoded)
{
    BlockRecordTypes types;
    if (!record_types_for(versions.entry(block).mode, types))
        return false;
    QByteArray body;
    ByteWriter w(body);
    w.u16(block);
    // A block outside `encoded` is sent as its number alone.
    if (block < encoded.size())
        w.bytes(encoded[block].data);
    QByteArray stream;
    append_record(stream, types.write, body);
    return send_and_check_result(protocol, progress, stream, types.write, block);
}

bool ConfiguratorTransfer::accept_results(const QByteArray& answer, quint16 request_type, int block,
                                          QProgressDialog* progress, bool* shown)
{
    for (const ConfiguratorRecord& record : read_answer_records(answer)) {
        ConfiguratorResultRecord result;
        if (!parse_result_record(record, result))
            continue;
        // A negative `block` matches a result for any block.
        if (result.request_type == request_type && (block < 0 || result.block == block) && result.result == 0)
            return true;
        show_result_error(result.request_type, result.block, result.result, progress);
        // Set for every record that went to show_result_error, including success results, for
        // which no message appears.
        if (shown)
            *shown = true;
    }
    return false;
}

bool ConfiguratorTransfer::send_and_check_result(const Protocol& protocol, QProgressDialog* progress,
                                                 QByteArray stream, quint16 request_type, quint16 block)
{
    // `stream` is taken by value, so appending the result request leaves the caller's copy
    // unchanged.
    append_result_request(stream);
    QByteArray answer;
    return exchange_stream(protocol, progress, stream, answer) &&
           accept_results(answer, request_type, block, progress);
}

bool ConfiguratorTransfer::save_to_flash(const Protocol& protocol, QProgressDialog* progress, bool* result_shown)
{
    // Starts out false, so the caller can tell whether a result was already reported.
    if (result_shown)
        *result_shown = false;
    const quint16 request_type = record_type_value(Type::save_to_flash);
    QByteArray request;
    append_record(request, request_type);
    append_result_request(request);
    QByteArray answer;
    // The save result names no block.
    return exchange_stream(protocol, progress, request, answer) &&
           accept_results(answer, request_type, -1, progress, result_shown);
}

// ---- whole configurations ----

bool ConfiguratorTransfer::read_all(const Protocol& protocol, QProgressDialog* progress, BlockDataList& blocks,
                                    ListVersionBlocks& versions)
{
    // read_structure shows only result messages; the general failure text is added here.
    if (!read_structure(protocol, progress, versions)) {
        if (failure_to_report(protocol, progress))
            show_warning(progress, QString::fromUtf8(title_reading),
                         QStringLiteral("Ошибка чтения структуры конфигуратора"));
        return false;
    }
    // Sized to block_count before reading, so blocks that are not present still have a slot.
    blocks.resize(ListVersionBlocks::block_count);
    for (int i = 0; i < ListVersionBlocks::block_count; ++i) {
        // Blocks not present are skipped; the first failing block stops the whole read.
        if (versions.entries[size_t(i)].present && !read_block(protocol, progress, versions, quint16(i), blocks)) {
            if (failure_to_report(protocol, progress))
                show_warning(progress, QString::fromUtf8(title_reading), block_failure_text("Ошибка чтения блока №", i));
            return false;
        }
        // Set after each block; i runs only to block_count - 1, so the value stays below 100.
        set_progress(progress, i * read_progress_span / ListVersionBlocks::block_count);
    }
    return true;
}

bool ConfiguratorTransfer::write_all(const Protocol& protocol, QProgressDialog* progress,
                                     const EncodedBlockList& encoded, const ListVersionBlocks& versions,
                                     const QString& title)
{
    for (int i = 0; i < ListVersionBlocks::block_count; ++i) {
        const BlockVersionEntry& e = versions.entries[size_t(i)];
        // A block with no encoded bytes is skipped rather than sent empty.
        const bool has_data = i < encoded.size() && !encoded[i].data.isEmpty();
        // Every present, writable block with data is written in order, and the first failure ends
        // the operation.
        if (e.present && e.writable && has_data && !write_block(protocol, progress, versions, quint16(i), encoded)) {
            if (failure_to_report(protocol, progress))
                show_warning(progress, title, block_failure_text("Ошибка записи блока №", i));
            return false;
        }
        set_progress(progress, write_progress_span * i / ListVersionBlocks::block_count);
    }
    // The write progress ends at 90; the remaining range is left for the save to flash.
    set_progress(progress, write_progress_span);
    if (progress)
        progress->setLabelText(QStringLiteral("Запись данных во флэш ZQ374"));
    bool result_shown = false;
    // The flash save runs only after every block has been written.
    if (save_to_flash(protocol, progress, &result_shown))
        return true;
    // A radio that stops answering while it saves must not leave the user without a word.
    if (!result_shown && failure_to_report(protocol, progress))
        show_warning(progress, title, QStringLiteral("Ошибка записи данных во флэш ZQ374. Операция прервана"));
    return false;
}
