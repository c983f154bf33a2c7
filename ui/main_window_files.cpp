// The configuration file ".ZQ3xx": the sixteen encoded blocks that would go to the radio and the
// firmware version text of the radio they came from. All integers little-endian; no header, no
// magic number, no checksum:
//
//   +0      u32   block count N (the writer always writes 16)
//   N records, record i holding block i:
//           u16   the block's used version when written (0: not encoded); not read back, the
//                 block's own first two bytes carry its version
//           u32   length L (0: the block is absent)
//           L     the encoded block
//   then    u32   text length M (0: no text)
//           M     the firmware version, Latin-1, no terminator
//
// A file is outside input: every length is checked against what is left of the file before
// anything is read or allocated for it.

#include "ui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

#include <memory>
#include <utility>

#include "config/byte_io.h"
#include "config/config_image.h"
#include "editors/current_hardware_info.h"
#include "ui/config_file_dialog.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"

namespace {

const char config_suffix[] = ".ZQ3xx";

const QString& load_title()
{
    static const QString title = QStringLiteral("Загрузка конфигурации");
    return title;
}

const QString& save_title()
{
    static const QString title = QStringLiteral("Сохранение конфигурации");
    return title;
}

const QString& open_error_text()
{
    static const QString text = QStringLiteral("Ошибка открытия конфигурации");
    return text;
}

ConfigFileDialogs& current_dialogs()
{
    static ConfigFileDialogs dialogs = standard_config_file_dialogs();
    return dialogs;
}

// Caption, start location and filter of both dialogs.
QString dialog_caption()
{
    return QStringLiteral("Выбрать файл конфигурации");
}

QString dialog_filter()
{
    return QStringLiteral("*") + QLatin1String(config_suffix);
}

QLineEdit* firmware_field(const MyUi_MainWindow& ui)
{
    return ui.hardware_info_editor ? ui.hardware_info_editor->firmware_version_edit : nullptr;
}

// One question mark per character that Latin-1 cannot hold (a character outside the BMP is one
// character, not two).
QByteArray to_latin1_text(const QString& text)
{
    QByteArray out;
    for (const uint code : text.toUcs4())
        out.append(code <= 0xFF ? char(code) : '?');
    return out;
}

// Reads exactly n bytes of a little-endian number; false when the file ends first.
bool read_number(QFile& file, int n, quint32& value)
{
    char bytes[4];
    if (file.read(bytes, n) != n)
        return false;
    value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[i]);
    return true;
}

qint64 bytes_left(const QFile& file)
{
    return file.size() - file.pos();
}

// The blocks and the text of a file, or why they could not be read.
enum class ReadResult { Ok, OpenFailed, TooShort };

struct FileContents {
    BlockDataList blocks;
    QString text;
};

// Fills `contents` and `versions` (entry i present when record i has bytes and the entry may be
// written). The file stays open in `file`, so the caller reports a short file before it closes.
ReadResult read_config_file(QFile& file, FileContents& contents, ListVersionBlocks& versions)
{
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::OpenFailed;
    quint32 count = 0;
    if (!read_number(file, 4, count))
        return ReadResult::TooShort;
    // Nothing is reserved from the count: a record is only kept once it has been read. Records
    // past the sixteenth have no block to go to; they are read and dropped.
    for (quint32 i = 0; i < count; ++i) {
        quint32 version = 0;
        quint32 length = 0;
        if (!read_number(file, 2, version) || !read_number(file, 4, length))
            return ReadResult::TooShort;
        const bool kept = i < quint32(ListVersionBlocks::block_count);
        if (length == 0) {
            if (kept)
                contents.blocks.append(QByteArray());
            continue;
        }
        BlockVersionEntry& entry = versions.entry(kept ? int(i) : ListVersionBlocks::block_count);
        entry.present = entry.writable;
        if (qint64(length) > bytes_left(file))
            return ReadResult::TooShort;
        if (!kept) {
            if (!file.seek(file.pos() + qint64(length)))
                return ReadResult::TooShort;
            continue;
        }
        const QByteArray block = file.read(qint64(length));
        if (block.size() != int(length))
            return ReadResult::TooShort;
        contents.blocks.append(block);
    }

    // A missing or short text is no error: the text is then empty.
    quint32 text_length = 0;
    if (read_number(file, 4, text_length) && text_length != 0 && qint64(text_length) <= bytes_left(file)) {
        QByteArray text = file.read(qint64(text_length));
        if (text.size() == int(text_length)) {
            const int end = text.indexOf('\0');
            if (end >= 0)
                text.truncate(end);
            contents.text = QString::fromLatin1(text);
        }
    }
    return ReadResult::Ok;
}

void append_u16(QByteArray& out, quint32 value)
{
    ByteWriter(out).u16(value);
}

void append_u32(QByteArray& out, quint32 value)
{
    ByteWriter(out).u32(value);
}

// Writes and flushes one record; false when the file refused either.
bool write_record(QSaveFile& file, const QByteArray& record)
{
    return file.write(record) == record.size() && file.flush();
}

}  // namespace

ConfigFileDialogs standard_config_file_dialogs()
{
    return {[](QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
                return choose_config_file(parent, caption, start, filter, QFileDialog::AcceptOpen);
            },
            [](QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
                return choose_config_file(parent, caption, start, filter, QFileDialog::AcceptSave);
            }};
}

const ConfigFileDialogs& config_file_dialogs()
{
    return current_dialogs();
}

ScopedConfigFileDialogs::ScopedConfigFileDialogs(ConfigFileDialogs dialogs) : previous(current_dialogs())
{
    current_dialogs() = std::move(dialogs);
}

ScopedConfigFileDialogs::~ScopedConfigFileDialogs()
{
    current_dialogs() = std::move(previous);
}

void MainWindow::Load_Config()
{
    const QString path = config_file_dialogs().open(this, dialog_caption(), dialog_filter(), dialog_filter());
    // A pattern names no file: it is never opened.
    if (path.isEmpty() || names_a_pattern(path)) {
        show_warning(this, load_title(), QStringLiteral("Не выбран ни один файл"));
        return;
    }
    load_config_file(path);
}

void MainWindow::Save_Config()
{
    QString path = config_file_dialogs().save(this, dialog_caption(), dialog_filter(), dialog_filter());
    // Nor is a file ever written under a pattern's name.
    if (path.isEmpty() || names_a_pattern(path)) {
        show_warning(this, save_title(), QStringLiteral("Не выбран ни один файл"));
        return;
    }
    // The dialog adds the extension to a name without a dot itself; any other name without it
    // ("kb6.txt") gets it here, and the dialog asked about the name it returned, not about this one.
    if (!path.endsWith(QLatin1String(config_suffix), Qt::CaseSensitive)) {
        path += QLatin1String(config_suffix);
        if (QFileInfo::exists(path) &&
            show_message(MessageKind::Question, this, save_title(),
                         QStringLiteral("Файл %1 уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    save_config_file(path);
}

void MainWindow::Load_Resent_Config()
{
    if (!qobject_cast<QAction*>(sender()))
        return;
    const QString path = ui->recent_file_for_action(sender());
    if (!path.isEmpty())
        load_config_file(path);
}

void MainWindow::load_config_file(const QString& path)
{
    // Blocks count as present only when the file holds them.
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    for (BlockVersionEntry& entry : versions.entries) {
        entry.writable = 1;
        entry.present = 0;
    }

    FileContents contents;
    {
        QFile file(path);
        switch (read_config_file(file, contents, versions)) {
        case ReadResult::OpenFailed:
            show_warning(this, load_title(), open_error_text());
            return;
        case ReadResult::TooShort:
            show_warning(nullptr, QString(), QStringLiteral("Ошибка длины"));
            return;
        case ReadResult::Ok:
            break;
        }
    }

    // A fresh image: a block that fails to decode leaves everything as it was.
    auto image = std::make_unique<ConfigImage>();
    if (!decode_configuration(image.get(), contents.blocks, versions))
        return;

    if (QLineEdit* field = firmware_field(*ui))
        field->setText(contents.text);
    block_versions = versions;
    ui->add_recent_file(path);
    apply_configuration(image.get());
    show_information(this, load_title(), QStringLiteral("Данные успешно загружены"));
}

void MainWindow::save_config_file(const QString& path)
{
    auto image = std::make_unique<ConfigImage>();
    // The file holds every block at this program's versions, for the band of the configuration.
    block_versions.set_all_writable(FrequencyBand(ui->band));
    EncodedBlockList blocks;
    const bool encoded = encode_configuration(image.get(), blocks, block_versions, false);
    image.reset();
    if (!encoded)
        return;

    // Through a temporary file: until commit() the old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        show_warning(this, save_title(), open_error_text());
        return;
    }
    const QLineEdit* field = firmware_field(*ui);
    const QByteArray text = to_latin1_text(field ? field->text() : QString());

    bool written = true;
    QByteArray count;
    append_u32(count, quint32(blocks.size()));
    written = write_record(file, count);
    for (int i = 0; written && i < blocks.size(); ++i) {
        QByteArray record;
        append_u16(record, blocks[i].version);
        append_u32(record, quint32(blocks[i].data.size()));
        record.append(blocks[i].data);
        written = write_record(file, record);
    }
    if (written) {
        QByteArray tail;
        append_u32(tail, quint32(text.size()));
        tail.append(text);
        written = write_record(file, tail);
    }
    if (!written || !file.commit()) {
        file.cancelWriting();
        show_warning(this, save_title(), QStringLiteral("Ошибка записи конфигурации"));
        return;
    }
    ui->add_recent_file(path);
}
