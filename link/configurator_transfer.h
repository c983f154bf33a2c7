#pragma once
// Every exchange with the radio that waits for its answer: identity, firmware version, clock,
// configuration structure, block reads and writes, and the save to flash.
//
// Runs in the GUI thread. Each request is followed by a busy wait and then by an event loop under
// the single-shot `timer` until the answer is there, a few times at most (TransferTimings). The
// progress dialog of the main window can cancel a read or write between two polls.

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <functional>
#include <vector>

#include "config/block_versions.h"
#include "config/block_lists.h"

class QProgressDialog;
class QWidget;
class ZQ374_COM_Protocol;

// Spins for `ms` milliseconds without processing events.
void busy_wait_ms(int ms);

// Name of a request record type for the result messages: a known type in ASCII double quotes,
// any other as a plain number.
QString command_name(quint16 request_type);

// How long one exchange waits for the radio. The defaults are what the radio needs; tests that
// make the radio fall silent shorten them.
struct TransferTimings {
    int attempt_count = 3;
    int busy_wait_ms_per_request = 50;  // before the first poll: the radio answers meanwhile
    int chunk_answer_ms = 1000;         // a read or write chunk
    int command_answer_ms = 100;        // identity, version, clock
};

class ConfiguratorTransfer {
public:
    using Protocol = QSharedPointer<ZQ374_COM_Protocol>;

    ConfiguratorTransfer();
    ~ConfiguratorTransfer();
    ConfiguratorTransfer(const ConfiguratorTransfer&) = delete;
    ConfiguratorTransfer& operator=(const ConfiguratorTransfer&) = delete;

    QTimer timer;      // single-shot answer time-out
    quint8 band = 0;   // FrequencyBand of the last understood structure answer

    const TransferTimings& timings() const { return timings_; }
    void set_timings(const TransferTimings& timings) { timings_ = timings; }

    // Request streams in 256-byte chunks. No message is shown at this level.
    bool send_stream(const Protocol& protocol, QProgressDialog* progress, const QByteArray& stream);
    bool receive_stream(const Protocol& protocol, QProgressDialog* progress, QByteArray& stream);

    bool check_identity(const Protocol& protocol, QProgressDialog* progress);
    bool read_version(const Protocol& protocol, QProgressDialog* progress, QString& version);
    // `progress` may be null (the clock page's own poll); the six clock bytes in the radio's order.
    bool read_date_time(const Protocol& protocol, QProgressDialog* progress, std::vector<quint8>& clock);
    bool read_structure(const Protocol& protocol, QProgressDialog* progress, ListVersionBlocks& versions);
    bool read_block(const Protocol& protocol, QProgressDialog* progress, const ListVersionBlocks& versions,
                    quint16 block, BlockDataList& blocks);
    bool write_block(const Protocol& protocol, QProgressDialog* progress, const ListVersionBlocks& versions,
                     quint16 block, const EncodedBlockList& encoded);
    bool send_and_check_result(const Protocol& protocol, QProgressDialog* progress, QByteArray stream,
                               quint16 request_type, quint16 block);
    // `result_shown` (when given) tells whether a failure was already reported by a result message.
    bool save_to_flash(const Protocol& protocol, QProgressDialog* progress, bool* result_shown = nullptr);
    bool read_all(const Protocol& protocol, QProgressDialog* progress, BlockDataList& blocks,
                  ListVersionBlocks& versions);
    bool write_all(const Protocol& protocol, QProgressDialog* progress, const EncodedBlockList& encoded,
                   const ListVersionBlocks& versions, const QString& title);

    static void show_result_error(quint16 request_type, quint16 block, quint32 result, QWidget* parent);

private:
    // One exchange: send, then poll `answered` until the time-out, up to attempt_count times.
    // An answer that `acceptable` refuses counts as a failed attempt.
    bool wait_for_answer(const Protocol& protocol, QProgressDialog* progress, int timeout_ms,
                         const std::function<void()>& send, const std::function<bool()>& answered,
                         const std::function<bool()>& acceptable = {});
    // Reads the result records of an answer: true at a result 0 for the request type (and block, when
    // `block` is not negative); every other non-zero result shows its message (and sets `shown`).
    static bool accept_results(const QByteArray& answer, quint16 request_type, int block, QProgressDialog* progress,
                               bool* shown = nullptr);
    // Sends a request stream and receives its answer.
    bool exchange_stream(const Protocol& protocol, QProgressDialog* progress, const QByteArray& request,
                         QByteArray& answer);

    TransferTimings timings_;
};
