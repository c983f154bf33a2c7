#pragma once
// What the configuration-file, recent-file and settings tests share: the whole window in a working
// directory of its own with every box captured and the file dialogs answered by the test, ".ZQ3xx"
// files made byte by byte, and pictures of the window's state to compare before and after.

#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <memory>

#include "config/block_lists.h"
#include "config/block_versions.h"
#include "editors/current_hardware_info.h"
#include "models/configuration_fixture.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace file_fixture {

inline QByteArray le16(quint32 v)
{
    return QByteArray().append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

inline QByteArray le32(quint32 v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// One block record: the version word the block itself starts with (0 for none), length, bytes.
inline QByteArray block_record(const QByteArray& block)
{
    const quint32 version = block.size() >= 2 ? quint8(block[0]) | quint32(quint8(block[1])) << 8 : 0;
    return le16(version) + le32(quint32(block.size())) + block;
}

// A ".ZQ3xx" file of these blocks and, unless `text` is null, the text with its length.
inline QByteArray config_file(const BlockDataList& blocks, const QByteArray& text = QByteArray(""))
{
    QByteArray out = le32(quint32(blocks.size()));
    for (const QByteArray& block : blocks)
        out += block_record(block);
    if (!text.isNull())
        out += le32(quint32(text.size())) + text;
    return out;
}

// The blocks of the full configuration (every list at capacity, Cyrillic names, UHF).
inline BlockDataList full_blocks()
{
    return configuration_fixture::radio_blocks(configuration_fixture::full_configuration());
}

inline QString versions_text(const ListVersionBlocks& versions)
{
    QStringList out;
    for (int n = 0; n <= ListVersionBlocks::block_count; ++n) {
        const BlockVersionEntry& e = versions.entry(n);
        out << QStringLiteral("%1:%2/%3/%4 m%5 w%6 p%7 d%8")
                   .arg(n)
                   .arg(e.device_version)
                   .arg(e.program_version)
                   .arg(e.used_version)
                   .arg(int(e.mode))
                   .arg(e.writable)
                   .arg(e.present)
                   .arg(e.present_default);
    }
    return out.join(QLatin1Char(' '));
}

// The dialogs as the tests answer them, with what they were asked.
struct DialogAnswers {
    QString open_path;
    QString save_path;
    QStringList asked;  // "open|caption|dir|filter" per call
};

}  // namespace file_fixture

class FileWindow {
public:
    FileWindow()
        : dialogs(ConfigFileDialogs{
              [this](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
                  answers.asked << ask("open", parent, caption, dir, filter);
                  return answers.open_path;
              },
              [this](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
                  answers.asked << ask("save", parent, caption, dir, filter);
                  return answers.save_path;
              }})
    {
        start();
    }

    void start() { window = std::make_unique<MainWindow>(); }
    // Exit: the settings file is written as at the end of a run.
    void stop() { window.reset(); }

    MyUi_MainWindow& ui() { return *window->ui; }
    QLineEdit* firmware() { return ui().hardware_info_editor->firmware_version_edit; }

    QStringList recent_paths()
    {
        QStringList out;
        for (const RecentFileEntry& entry : ui().recent_files)
            out << entry.path;
        return out;
    }

    // Every cell of the sixteen models.
    QStringList models_picture()
    {
        QStringList out;
        for (size_t n = 0; n < window->models.size(); ++n) {
            out << QStringLiteral("== block %1").arg(n);
            out << configuration_fixture::picture_of(window->models[n]);
        }
        return out;
    }

    // What a file load or a failed command must leave alone.
    QStringList state_picture()
    {
        QStringList out = models_picture();
        out << file_fixture::versions_text(window->block_versions) << QString::number(ui().band)
            << firmware()->text() << recent_paths();
        return out;
    }

    QString write_file(const QString& name, const QByteArray& bytes)
    {
        return work.write(name, bytes) ? work.file(name) : QString();
    }

    TempWorkDir work;
    TestPorts ports;
    MessageCapture capture;
    file_fixture::DialogAnswers answers;
    std::unique_ptr<MainWindow> window;

private:
    QString ask(const char* kind, QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
    {
        return QStringList{QLatin1String(kind), parent == window.get() ? QStringLiteral("window") : QStringLiteral("?"),
                           caption, dir, filter}
            .join(QLatin1Char('|'));
    }

    ScopedConfigFileDialogs dialogs;
};
