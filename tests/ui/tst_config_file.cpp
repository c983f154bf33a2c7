// The ".ZQ3xx" configuration file through the window: open and save commands with their dialogs,
// the file layout both ways, the reader's rules on short, damaged and foreign files, the overwrite
// question, a save that fails leaving the old file as it was, and the real dialog, which never
// takes a pattern for a name and checks a name without its extension as the file with it.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "ui/config_file_dialog.h"
#include "ui/config_file_fixture.h"

using namespace file_fixture;

namespace {

enum class Outcome { Loaded, LengthError, OpenError, DecodeError };

const QString load_title = QStringLiteral("Загрузка конфигурации");
const QString save_title = QStringLiteral("Сохранение конфигурации");

// Offset of record n's first block byte in a file of `blocks`.
int block_offset(const BlockDataList& blocks, int n)
{
    int at = 4;
    for (int i = 0; i < n; ++i)
        at += 6 + blocks[i].size();
    return at + 6;
}

QByteArray with_block(BlockDataList blocks, int n, const QByteArray& block)
{
    blocks[n] = block;
    return config_file(blocks);
}

ListVersionBlocks all_writable(FrequencyBand band)
{
    ListVersionBlocks versions;
    versions.set_defaults();
    versions.set_all_writable(band);
    return versions;
}

QStringList file_names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList file_names(const TempWorkDir& work)
{
    return file_names(work.file(QString()));
}

// Types a whole name into the dialog's name field over what is there. The completion list is
// closed after it, as a click elsewhere would.
void type_name(QLineEdit& name, const QString& text)
{
    name.selectAll();
    QTest::keyClicks(&name, text);
    if (name.completer() && name.completer()->popup()->isVisible())
        name.completer()->popup()->hide();
}

// The home folder ("~") is `folder` while this lives.
class ScopedHome {
public:
    explicit ScopedHome(const QString& folder) : had(qEnvironmentVariableIsSet("HOME")), previous(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~ScopedHome()
    {
        if (had)
            qputenv("HOME", previous);
        else
            qunsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    bool had;
    QByteArray previous;
};

// The question Qt's own dialog asks before it replaces a file, as its box shows it.
QString qt_replace_question(const QString& file)
{
    return QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file).simplified();
}

// Qt's own box when Open finds no file of the name, as its box shows it.
QString qt_not_found(const QString& file)
{
    return QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(file).simplified();
}

// Runs the open or save command with Qt's real dialog. From inside its exec() the dialog is taken
// to the folder "elsewhere" as a user would (its name typed, Return), then each step runs:
//   NAME            typed into the name field over what is there
//   "choose NAME"   its first letter typed, then NAME chosen in the completion list by keys
//   "make NAME"     a configuration file NAME written into "elsewhere", as by another program
//   "back", "forward" the dialog's buttons of these names
//   "Return", "click" (on the Open or Save button) to take the name
//   "look"          the Open or Save button's state as it is, without waiting
// What the dialog showed and did is written down; it is closed with Escape after, if it is up.
QStringList run_in_elsewhere(FileWindow& w, bool save, const QStringList& steps, const QStringList& replies)
{
    QStringList seen;
    ForeignBoxWatcher boxes(replies);
    boxes.on_box = [&seen](const QString& text, const QString& reply) {
        seen << QStringLiteral("box '%1': %2").arg(text, reply);
    };
    const QDir work(QDir(w.work.file(QString())).canonicalPath());
    const auto folder = [&work](const QFileDialog* dialog) {
        const QString path = work.relativeFilePath(QDir(dialog->directory()).canonicalPath());
        return path.isEmpty() ? QStringLiteral(".") : path;
    };
    // What the name stands for to Qt: the file selected in the view, else the name typed.
    const auto selected = [](const QFileDialog* dialog) {
        QStringList names;
        for (const QString& file : dialog->selectedFiles())
            names << QFileInfo(file).fileName();
        return names.join(',');
    };
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        QPushButton* ok = buttons ? buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open) : nullptr;
        if (!name || !ok) {
            seen << "no dialog";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        boxes.drive(dialog);
        // Qt reads a folder in a thread of its own and judges a name by what it has read of it:
        // the steps start once "elsewhere" has been read.
        QStringList read_folders;
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                             [&read_folders](const QString& path) { read_folders << QDir(path).canonicalPath(); });
        // Keys go where the user types: the name field of the active dialog.
        if (!QTest::qWaitForWindowActive(dialog) || !name->hasFocus())
            seen << "name field without focus";
        type_name(*name, QStringLiteral("elsewhere"));
        QTest::keyClick(name, Qt::Key_Return);
        seen << QStringLiteral("in ") + folder(dialog);
        const QString elsewhere = work.filePath(QStringLiteral("elsewhere"));
        if (!QTest::qWaitFor([&] { return read_folders.contains(elsewhere); }, 5000))
            seen << "folder not read";
        for (const QString& step : steps) {
            if (step == QLatin1String("back") || step == QLatin1String("forward")) {
                QTest::mouseClick(dialog->findChild<QToolButton*>(step + QLatin1String("Button")), Qt::LeftButton);
                // What the folder change posted (the dialog checks the name there) has been done.
                QCoreApplication::processEvents();
                seen << QStringLiteral("in %1, selected %2").arg(folder(dialog), selected(dialog));
                continue;
            }
            if (step.startsWith(QLatin1String("make "))) {
                const QString made = step.mid(5);
                if (!w.work.write(QStringLiteral("elsewhere/") + made, config_file(full_blocks(), made.toLatin1())))
                    seen << QStringLiteral("%1 not made").arg(made);
                continue;
            }
            if (step.startsWith(QLatin1String("choose "))) {
                // The list holds the name once Qt has read the folder under the filter in use
                // (a filter changed re-sorts the view later): the letter typed again, as a user would.
                const QString wanted = step.mid(7);
                QCompleter* completer = name->completer();
                type_name(*name, wanted.left(1));
                const auto offered = [completer, &wanted] {
                    const QAbstractItemModel* names = completer->completionModel();
                    for (int row = 0; row < names->rowCount(); ++row)
                        if (names->index(row, 0).data().toString() == wanted)
                            return true;
                    return false;
                };
                if (!QTest::qWaitFor(offered, 5000))
                    seen << "not offered";
                QTest::keyClick(name, Qt::Key_Backspace);
                QTest::keyClicks(name, wanted.left(1));
                QAbstractItemView* list = completer->popup();
                for (int i = 0; i < 10 && list->isVisible() && name->text() != wanted; ++i)
                    QTest::keyClick(list, Qt::Key_Down);
                seen << QStringLiteral("chose '%1', selected %2").arg(name->text(), selected(dialog));
                list->hide();
                continue;
            }
            if (step == QLatin1String("look")) {
                seen << (ok->isEnabled() ? "button enabled" : "button greyed");
                continue;
            }
            if (step == QLatin1String("click")) {
                const bool enabled = QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
                seen << (enabled ? "button enabled" : "button greyed");
                QTest::mouseClick(ok, Qt::LeftButton);
            } else if (step == QLatin1String("Return")) {
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                type_name(*name, step);
                continue;
            }
            if (!dialog->isVisible()) {
                seen << "taken";
                return;
            }
            seen << QStringLiteral("waits in %1, name '%2', filter '%3'")
                        .arg(folder(dialog), name->text(), dialog->selectedNameFilter());
        }
        QTest::keyClick(name, Qt::Key_Escape);
        if (dialog->isVisible())
            dialog->reject();
    });
    (save ? w.ui().action_save : w.ui().action_load)->trigger();
    return seen;
}

}  // namespace

Q_DECLARE_METATYPE(Outcome)

class ConfigFileTest : public QObject {
    Q_OBJECT

private slots:
    // Opened, saved, opened again in a fresh window: every model cell, the band and the text agree,
    // and the saved file holds what the encoder made, record by record.
    void save_and_open_give_the_same_configuration()
    {
        const BlockDataList blocks = full_blocks();
        FileWindow first;
        first.window->load_config_file(first.write_file("radio.ZQ3xx", config_file(blocks, "FW 1.07")));
        QCOMPARE(first.capture.texts(), QStringList{"Данные успешно загружены"});
        QCOMPARE(first.firmware()->text(), QStringLiteral("FW 1.07"));
        QCOMPARE(int(first.ui().band), 1);
        const QStringList loaded = first.models_picture();
        QVERIFY(loaded.join('\n').contains(QStringLiteral("Цифровой 100")));

        const QString saved = first.work.file("saved.ZQ3xx");
        first.capture.clear();
        first.window->save_config_file(saved);
        QVERIFY2(first.capture.messages.isEmpty(), qPrintable(first.capture.texts().join(" | ")));
        QCOMPARE(first.recent_paths(), (QStringList{saved, first.work.file("radio.ZQ3xx")}));
        QCOMPARE(versions_text(first.window->block_versions), versions_text(all_writable(FrequencyBand::UHF)));

        // Sixteen records: every block as the radio holds it, block 14 its version only; the text.
        const QByteArray bytes = first.work.read("saved.ZQ3xx");
        QByteArray expected = le32(16);
        for (int n = 0; n < 16; ++n)
            expected += n == 14 ? QByteArray::fromHex("010000000000") : block_record(blocks[n]);
        expected += le32(7) + "FW 1.07";
        // Record by record up to block 14, so a difference names its block.
        for (int n = 0; n < 14; ++n) {
            const int at = block_offset(blocks, n) - 6;
            QVERIFY2(bytes.mid(at, 6 + blocks[n].size()) == expected.mid(at, 6 + blocks[n].size()),
                     qPrintable(QStringLiteral("block %1").arg(n)));
        }
        QCOMPARE(bytes.toHex(), expected.toHex());

        // The file keeps no user power coefficients: the hardware ones (1, 2, 3) stand in.
        FileWindow second;
        second.window->load_config_file(saved);
        QCOMPARE(second.capture.texts(), QStringList{"Данные успешно загружены"});
        QCOMPARE(configuration_fixture::picture_of(second.window->models[14]), QStringList{"1|1;2|2;3|3"});
        QStringList expected_picture = loaded;
        const int coefficients = loaded.indexOf(QStringLiteral("== block 14")) + 1;
        expected_picture[coefficients] = QStringLiteral("1|1;2|2;3|3");
        QCOMPARE(second.models_picture(), expected_picture);
        QCOMPARE(second.firmware()->text(), QStringLiteral("FW 1.07"));
        QCOMPARE(int(second.ui().band), 1);
    }

    // A configuration that no read or file gave: the defaults, and an empty text ends the file.
    void saves_defaults_with_empty_text()
    {
        FileWindow w;
        w.window->save_config_file(w.work.file("empty.ZQ3xx"));
        const QByteArray bytes = w.work.read("empty.ZQ3xx");
        QCOMPARE(bytes.left(4), le32(16));
        QCOMPARE(bytes.right(4), le32(0));
        QCOMPARE(versions_text(w.window->block_versions), versions_text(all_writable(FrequencyBand::VHF)));

        // Loaded and saved again: the same bytes.
        FileWindow reader;
        reader.firmware()->setText(QStringLiteral("old"));
        reader.window->load_config_file(w.work.file("empty.ZQ3xx"));
        QCOMPARE(reader.capture.texts(), QStringList{"Данные успешно загружены"});
        QCOMPARE(reader.firmware()->text(), QString());
        reader.window->save_config_file(reader.work.file("again.ZQ3xx"));
        QCOMPARE(reader.work.read("again.ZQ3xx").toHex(), bytes.toHex());
    }

    void reads_files_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("text");      // "Версия ПО:" after a load
        QTest::addColumn<int>("contacts");      // contact rows after a load
        QTest::addColumn<QString>("present");   // present flags of entries 0..15 and the spare

        const BlockDataList full = full_blocks();
        const QByteArray good = config_file(full, "FW");
        const int contacts = 100;  // the contacts section's capacity, all in the full configuration
        const QString all = QStringLiteral("1111111111111111 1");

        QTest::newRow("whole file") << good << Outcome::Loaded << "FW" << contacts << all;
        QTest::newRow("no text at all") << config_file(full, QByteArray()) << Outcome::Loaded << "" << contacts << all;
        QTest::newRow("cut inside the text") << good.left(good.size() - 1) << Outcome::Loaded << "" << contacts << all;
        QTest::newRow("cut inside the text length") << good.left(good.size() - 4) << Outcome::Loaded << "" << contacts
                                                    << all;
        QTest::newRow("text up to its zero") << config_file(full, QByteArray("V2\0junk", 7)) << Outcome::Loaded << "V2"
                                             << contacts << all;
        QTest::newRow("bytes after the text") << config_file(full, "V3") + "tail" << Outcome::Loaded << "V3" << contacts
                                              << all;
        QTest::newRow("Latin-1 text") << config_file(full, "caf\xE9") << Outcome::Loaded << QStringLiteral("café")
                                      << contacts << all;
        QTest::newRow("huge text length") << config_file(full, QByteArray()) + le32(0xFFFFFFFF) + "abc"
                                          << Outcome::Loaded << "" << contacts << all;
        QTest::newRow("count 0") << le32(0) << Outcome::Loaded << "" << 0 << "0000000000000000 1";
        QTest::newRow("count 0 and text") << le32(0) + le32(2) + "V4" << Outcome::Loaded << "V4" << 0
                                          << "0000000000000000 1";
        QTest::newRow("six records") << config_file(full.mid(0, 6), "V5") << Outcome::Loaded << "V5" << 0
                                     << "1111110000000000 1";
        QTest::newRow("absent block 6") << with_block(full, 6, QByteArray()) << Outcome::Loaded << "" << 0
                                        << "1111110111111111 1";
        BlockDataList longer = full;
        longer << QByteArray("\x01\x00xyz", 5) << QByteArray();
        QTest::newRow("records past the sixteenth") << config_file(longer, "V6") << Outcome::Loaded << "V6" << contacts
                                                    << "1111111111111111 0";

        QTest::newRow("empty file") << QByteArray() << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("cut inside the count") << le32(16).left(3) << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("cut inside a version") << good.left(5) << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("cut inside a length") << good.left(8) << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("cut inside a record") << good.left(block_offset(full, 5) + 10) << Outcome::LengthError << ""
                                             << 0 << "";
        QTest::newRow("cut after the last record, count says more")
            << le32(17) + config_file(full).mid(4) << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("huge block length") << le32(1) + le16(1) + le32(0xFFFFFFFF) + "abcdef" << Outcome::LengthError
                                           << "" << 0 << "";
        QTest::newRow("huge count") << le32(0xFFFFFFFF) + config_file(full.mid(0, 2)).mid(4) << Outcome::LengthError
                                    << "" << 0 << "";
        QTest::newRow("a picture of another program")
            << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000100000001008060000001ff3ff61")
            << Outcome::LengthError << "" << 0 << "";
        QTest::newRow("a text of another program") << QByteArray("[General]\nname=value\n") << Outcome::LengthError
                                                   << "" << 0 << "";
        QByteArray bad_version = full[3];
        bad_version[0] = 1;
        bad_version[1] = 0;
        QTest::newRow("block 3 the program cannot decode")
            << with_block(full, 3, bad_version) << Outcome::DecodeError << "" << 0 << "";
        QTest::newRow("block of one byte") << with_block(full, 2, QByteArray("\x01", 1)) << Outcome::DecodeError << ""
                                           << 0 << "";
        QTest::newRow("missing file") << QByteArray("missing") << Outcome::OpenError << "" << 0 << "";
        QTest::newRow("a folder") << QByteArray("folder") << Outcome::OpenError << "" << 0 << "";
    }

    // Whatever the file, the reader never half-loads: on success every step, in its order; on any
    // failure the window as it was and the one box of the failure.
    void reads_files()
    {
        QFETCH(QByteArray, file);
        QFETCH(Outcome, outcome);
        QFETCH(QString, text);
        QFETCH(int, contacts);
        QFETCH(QString, present);

        FileWindow w;
        // Something to lose: a first file, its text and its recent entry.
        const QString first = w.write_file("first.ZQ3xx", config_file(full_blocks(), "FW 1"));
        w.window->load_config_file(first);
        QCOMPARE(w.capture.texts(), QStringList{"Данные успешно загружены"});
        w.capture.clear();
        const QStringList before = w.state_picture();

        QString path = w.work.file("case.ZQ3xx");
        if (file == "missing")
            path = w.work.file("no-such.ZQ3xx");
        else if (file == "folder")
            QVERIFY(QDir(w.work.file(QString())).mkdir("case.ZQ3xx"));
        else
            QVERIFY(w.work.write("case.ZQ3xx", file));

        // At the models' reset the text, the table and the recent list are already in place, and
        // the box comes after it.
        QStringList at_reset;
        QObject::connect(w.window->models[6], &QAbstractItemModel::modelAboutToBeReset, [&] {
            at_reset << w.firmware()->text() << w.recent_paths().value(0)
                     << QString::number(w.window->block_versions.entries[0].present)
                     << QString::number(w.capture.messages.size());
        });
        w.window->load_config_file(path);

        if (outcome != Outcome::Loaded) {
            QCOMPARE(w.capture.messages.size(), 1);
            const ShownMessage& m = w.capture.messages.first();
            QCOMPARE(int(m.kind), int(MessageKind::Warning));
            switch (outcome) {
            case Outcome::LengthError:
                QCOMPARE(m.title, QString());
                QCOMPARE(m.text, QStringLiteral("Ошибка длины"));
                QCOMPARE(m.parent, nullptr);
                break;
            case Outcome::OpenError:
                QCOMPARE(m.title, load_title);
                QCOMPARE(m.text, QStringLiteral("Ошибка открытия конфигурации"));
                QCOMPARE(m.parent, w.window.get());
                break;
            default:
                QCOMPARE(m.title, QStringLiteral("Ошибка декодирования"));
                QVERIFY2(m.text.startsWith(QStringLiteral("Ошибка декодирования блока №")), qPrintable(m.text));
                QCOMPARE(m.parent, w.window.get());
                break;
            }
            QVERIFY(at_reset.isEmpty());
            QCOMPARE(w.state_picture(), before);
            return;
        }

        QCOMPARE(w.capture.messages.size(), 1);
        const ShownMessage& m = w.capture.messages.first();
        QCOMPARE(int(m.kind), int(MessageKind::Information));
        QCOMPARE(m.title, load_title);
        QCOMPARE(m.text, QStringLiteral("Данные успешно загружены"));
        QCOMPARE(m.parent, w.window.get());
        QCOMPARE(at_reset, (QStringList{text, path, present.left(1), "0"}));

        QCOMPARE(w.firmware()->text(), text);
        QCOMPARE(w.recent_paths(), (QStringList{path, first}));
        QCOMPARE(w.window->models[6]->rowCount(), contacts);
        QString flags;
        for (int n = 0; n < 16; ++n) {
            QCOMPARE(int(w.window->block_versions.entries[size_t(n)].writable), 1);
            flags += QString::number(w.window->block_versions.entries[size_t(n)].present);
        }
        flags += QLatin1Char(' ') + QString::number(w.window->block_versions.spare.present);
        QCOMPARE(flags, present);
        // The band comes from block 0; without it the fresh image's VHF.
        QCOMPARE(int(w.ui().band), present.at(0) == '1' ? 1 : 0);
    }

    void save_command_names_the_file_data()
    {
        QTest::addColumn<QString>("answer");  // the dialog's answer, relative to the folder
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "config" << "config.ZQ3xx";
        QTest::newRow("with the suffix") << "config.ZQ3xx" << "config.ZQ3xx";
        QTest::newRow("suffix in other letters") << "config.zq3xx" << "config.zq3xx.ZQ3xx";
        QTest::newRow("another suffix") << "config.bin" << "config.bin.ZQ3xx";
        QTest::newRow("no file chosen") << "" << "";
        QTest::newRow("the filter's pattern") << "*.ZQ3xx" << "";
        QTest::newRow("a question mark") << "config?" << "";
    }

    void save_command_names_the_file()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        FileWindow w;
        w.answers.save_path = answer.isEmpty() ? QString() : w.work.file(answer);
        w.ui().action_save->trigger();

        QCOMPARE(w.answers.asked, QStringList{"save|window|Выбрать файл конфигурации|*.ZQ3xx|*.ZQ3xx"});
        if (written.isEmpty()) {
            QCOMPARE(w.capture.titles(), QStringList{save_title});
            QCOMPARE(w.capture.texts(), QStringList{"Не выбран ни один файл"});
            QCOMPARE(w.capture.messages.first().parent, w.window.get());
            QCOMPARE(file_names(w.work), QStringList());
            QVERIFY(w.recent_paths().isEmpty());
            return;
        }
        QVERIFY2(w.capture.messages.isEmpty(), qPrintable(w.capture.texts().join(" | ")));
        QCOMPARE(file_names(w.work), QStringList{written});
        QCOMPARE(w.recent_paths(), QStringList{w.work.file(written)});
    }

    void open_command_data()
    {
        QTest::addColumn<QString>("answer");  // the dialog's answer, a file that is there
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a file") << "in.ZQ3xx" << true;
        QTest::newRow("no file chosen") << "" << false;
        QTest::newRow("a file named like the pattern") << "*.ZQ3xx" << false;
        QTest::newRow("a file named with a question mark") << "in?.ZQ3xx" << false;
    }

    void open_command()
    {
        QFETCH(QString, answer);
        QFETCH(bool, chosen);
        FileWindow w;
        const QString path = answer.isEmpty() ? QString() : w.write_file(answer, config_file(full_blocks(), "X"));
        QVERIFY(answer.isEmpty() || !path.isEmpty());
        w.answers.open_path = path;
        w.ui().action_load->trigger();
        QCOMPARE(w.answers.asked, QStringList{"open|window|Выбрать файл конфигурации|*.ZQ3xx|*.ZQ3xx"});
        QCOMPARE(w.capture.titles(), QStringList{load_title});
        QCOMPARE(w.capture.texts(),
                 QStringList{chosen ? QStringLiteral("Данные успешно загружены") : QStringLiteral("Не выбран ни один файл")});
        QCOMPARE(w.firmware()->text(), chosen ? QStringLiteral("X") : QString());
    }

    void overwrite_question_data()
    {
        QTest::addColumn<QString>("answer");         // the dialog's answer
        QTest::addColumn<bool>("exists");            // config.ZQ3xx there before
        QTest::addColumn<int>("reply");              // the user's reply to the question
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::newRow("suffix added, file there, No") << "config" << true << int(QMessageBox::No) << true << false;
        QTest::newRow("suffix added, file there, box closed")
            << "config" << true << int(QMessageBox::Escape) << true << false;
        QTest::newRow("suffix added, file there, Yes") << "config" << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("suffix added, no file") << "config" << false << int(QMessageBox::No) << false << true;
        QTest::newRow("the dialog's own name, file there") << "config.ZQ3xx" << true << int(QMessageBox::No) << false
                                                           << true;
    }

    // The dialog asks about the name it returns; a name the window completes is asked about here,
    // before anything is encoded or written.
    void overwrite_question()
    {
        QFETCH(QString, answer);
        QFETCH(bool, exists);
        QFETCH(int, reply);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        FileWindow w;
        const QByteArray old_bytes("old contents");
        if (exists)
            QVERIFY(w.work.write("config.ZQ3xx", old_bytes));
        const QString versions_before = versions_text(w.window->block_versions);
        w.answers.save_path = w.work.file(answer);
        w.capture.answer = QMessageBox::StandardButton(reply);
        w.window->Save_Config();

        if (asked) {
            QVERIFY(!w.capture.messages.isEmpty());
            const ShownMessage& m = w.capture.messages.first();
            QCOMPARE(int(m.kind), int(MessageKind::Question));
            QCOMPARE(m.title, save_title);
            QCOMPARE(m.text, QStringLiteral("Файл %1 уже существует. Заменить его?")
                                 .arg(QDir::toNativeSeparators(w.work.file("config.ZQ3xx"))));
            QCOMPARE(m.parent, w.window.get());
        }
        QCOMPARE(w.capture.messages.size(), asked ? 1 : 0);
        if (!written) {
            QCOMPARE(w.work.read("config.ZQ3xx"), old_bytes);
            QVERIFY(w.recent_paths().isEmpty());
            QCOMPARE(versions_text(w.window->block_versions), versions_before);
        } else {
            QCOMPARE(w.work.read("config.ZQ3xx").left(4), le32(16));
            QCOMPARE(w.recent_paths(), QStringList{w.work.file("config.ZQ3xx")});
        }
        QCOMPARE(file_names(w.work), QStringList{"config.ZQ3xx"});
    }

    void real_dialog_waits_for_a_real_name_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("typed");  // each typed into the name field, then Return
        QTest::addColumn<QString>("taken");      // the file saved or opened; empty: none
        QTest::newRow("save: Return as it opens") << true << QStringList{""} << "";
        QTest::newRow("save: the pattern typed") << true << QStringList{"*.ZQ3xx"} << "";
        QTest::newRow("save: a question mark") << true << QStringList{"config?"} << "";
        QTest::newRow("save: the pattern, then a name") << true << QStringList{"*.ZQ3xx", "config"} << "config.ZQ3xx";
        QTest::newRow("open: Return as it opens") << false << QStringList{""} << "";
        QTest::newRow("open: a pattern typed") << false << QStringList{"*"} << "";
        QTest::newRow("open: the pattern, then a file") << false << QStringList{"*.ZQ3xx", "in.ZQ3xx"} << "in.ZQ3xx";
        // As the save dialog adds the extension, the open dialog takes the name without it.
        QTest::newRow("open: the name without its extension") << false << QStringList{"in"} << "in.ZQ3xx";
        QTest::newRow("open: a pattern, then the name without its extension") << false << QStringList{"*", "in"} << "in.ZQ3xx";
    }

    // Qt's file dialog as the user meets it: it opens in the working folder with an empty name
    // field, and no pattern in that field is ever taken as a name.
    void real_dialog_waits_for_a_real_name()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, typed);
        QFETCH(QString, taken);
        FileWindow w;
        const ScopedConfigFileDialogs real(standard_config_file_dialogs());
        QVERIFY(!w.write_file("in.ZQ3xx", config_file(full_blocks(), "X")).isEmpty());
        const QStringList files_before = file_names(w.work);

        QStringList seen;  // what the dialog showed and did, step by step
        ForeignBoxWatcher boxes;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name) {
                seen << "no dialog";
                return;
            }
            boxes.drive(dialog);
            seen << dialog->windowTitle() << dialog->nameFilters().join(',') << QDir(dialog->directory()).canonicalPath()
                 << QStringLiteral("name '%1'").arg(name->text());
            // Keys go where the user types: the name field of the active dialog.
            if (!QTest::qWaitForWindowActive(dialog) || !name->hasFocus())
                seen << "name field without focus";
            for (const QString& entry : typed) {
                if (!entry.isEmpty())
                    type_name(*name, entry);
                QTest::keyClick(name, Qt::Key_Return);
                if (!dialog->isVisible()) {
                    seen << "taken";
                    return;
                }
                seen << QStringLiteral("waits, name '%1'").arg(name->text());
            }
            QTest::keyClick(name, Qt::Key_Escape);
            if (dialog->isVisible())
                dialog->reject();
        });
        (save ? w.ui().action_save : w.ui().action_load)->trigger();
        QVERIFY2(boxes.quiet(), qPrintable(boxes.report()));

        QStringList expected{"Выбрать файл конфигурации", "*.ZQ3xx", QDir(w.work.file(QString())).canonicalPath(),
                             "name ''"};
        for (int i = 0; i < typed.size(); ++i)
            expected << (i == typed.size() - 1 && !taken.isEmpty() ? QStringLiteral("taken") : QStringLiteral("waits, name ''"));
        QCOMPARE(seen, expected);
        if (taken.isEmpty()) {
            QCOMPARE(w.capture.titles(), QStringList{save ? save_title : load_title});
            QCOMPARE(w.capture.texts(), QStringList{"Не выбран ни один файл"});
            QCOMPARE(file_names(w.work), files_before);
            QVERIFY(w.recent_paths().isEmpty());
            return;
        }
        QCOMPARE(w.recent_paths(), QStringList{w.work.file(taken)});
        QCOMPARE(w.capture.texts(), save ? QStringList() : QStringList{"Данные успешно загружены"});
        QStringList files_after = files_before;
        if (save)
            files_after << taken;
        files_after.sort();
        QCOMPARE(file_names(w.work), files_after);
    }

    void real_dialog_takes_a_name_without_its_extension_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("files");    // in "elsewhere"; "NAME/" a folder
        QTest::addColumn<QStringList>("steps");    // after the dialog went to "elsewhere"
        QTest::addColumn<QStringList>("replies");  // to Qt's own boxes, in turn
        QTest::addColumn<QStringList>("shown");    // what the dialog showed and did, step by step
        QTest::addColumn<QString>("taken");        // the file opened or written; empty: none
        QTest::addColumn<QString>("asked");        // the file the window's own question names
        QTest::addColumn<int>("reply");            // to the window's question

        const QString none;
        const int yes = int(QMessageBox::Yes);
        const int no = int(QMessageBox::No);
        const QString replace_kb5 = QStringLiteral("box '%1': ").arg(qt_replace_question("kb5.ZQ3xx"));
        const QString waits_kb5 = QStringLiteral("waits in elsewhere, name 'kb5', filter '*.ZQ3xx'");
        const QStringList kb5{"kb5.ZQ3xx"};
        const QStringList both{"in", "in.ZQ3xx"};

        QTest::newRow("open: kb5 by the Open button")
            << false << kb5 << QStringList{"kb5", "click"} << QStringList() << QStringList{"button enabled", "taken"}
            << "elsewhere/kb5.ZQ3xx" << none << no;
        QTest::newRow("open: kb5 by Return") << false << kb5 << QStringList{"kb5", "Return"} << QStringList()
                                             << QStringList{"taken"} << "elsewhere/kb5.ZQ3xx" << none << no;
        QTest::newRow("open: in beside in and in.ZQ3xx") << false << both << QStringList{"in", "Return"}
                                                         << QStringList() << QStringList{"taken"} << "elsewhere/in"
                                                         << none << no;
        QTest::newRow("open: ~/in beside in and in.ZQ3xx") << false << both << QStringList{"~/in", "Return"}
                                                           << QStringList() << QStringList{"taken"} << "elsewhere/in"
                                                           << none << no;
        // A name the completion list puts in the field is checked as a typed one.
        QTest::newRow("open: in chosen in the completion list")
            << false << both << QStringList{"*", "Return", "choose in", "Return"} << QStringList()
            << QStringList{"waits in elsewhere, name '', filter '*'", "chose 'in', selected in", "taken"}
            << "elsewhere/in" << none << no;
        // The name is checked again in the folder gone to, and again as it is taken.
        QTest::newRow("open: kb5 taken to another folder")
            << false << kb5 << QStringList{"back", "kb5", "forward", "click"} << QStringList()
            << QStringList{"in ., selected elsewhere", "in elsewhere, selected kb5.ZQ3xx", "button enabled", "taken"}
            << "elsewhere/kb5.ZQ3xx" << none << no;
        QTest::newRow("open: in, then a file in comes")
            << false << QStringList{"in.ZQ3xx"} << QStringList{"in", "make in", "click"} << QStringList()
            << QStringList{"button enabled", "taken"} << "elsewhere/in" << none << no;
        QTest::newRow("open: a folder's name enters it")
            << false << QStringList{"kb5/", "kb5.ZQ3xx"} << QStringList{"kb5", "Return"} << QStringList()
            << QStringList{"waits in elsewhere/kb5, name '', filter '*.ZQ3xx'"} << none << none << no;
        // The button is enabled for a folder that Return enters, and enters it too.
        QTest::newRow("open: a folder's name by the Open button")
            << false << QStringList{"kb7/"} << QStringList{"kb7", "look", "click"} << QStringList()
            << QStringList{"button enabled", "button enabled", "waits in elsewhere/kb7, name '', filter '*.ZQ3xx'"}
            << none << none << no;
        const QStringList kb5_folder{"kb5.ZQ3xx/"};
        QTest::newRow("open: kb5 beside a folder kb5.ZQ3xx by the Open button")
            << false << kb5_folder << QStringList{"kb5", "look", "click"} << QStringList()
            << QStringList{"button enabled", "button enabled",
                           "waits in elsewhere/kb5.ZQ3xx, name '', filter '*.ZQ3xx'"}
            << none << none << no;
        QTest::newRow("open: kb5 beside a folder kb5.ZQ3xx by Return")
            << false << kb5_folder << QStringList{"kb5", "look", "Return"} << QStringList()
            << QStringList{"button enabled", "waits in elsewhere/kb5.ZQ3xx, name '', filter '*.ZQ3xx'"} << none
            << none << no;
        // Qt adds no extension to a name with a dot, so it enters no such folder: the window is
        // never handed a folder to load.
        QTest::newRow("open: kb6.txt beside a folder kb6.txt.ZQ3xx")
            << false << QStringList{"kb6.txt.ZQ3xx/"} << QStringList{"kb6.txt", "look", "Return"} << QStringList()
            << QStringList{"button greyed", QStringLiteral("box '%1': closed").arg(qt_not_found("kb6.txt")),
                           "waits in elsewhere, name 'kb6.txt', filter '*.ZQ3xx'"}
            << none << none << no;
        // What the window saves as "kb6.txt.ZQ3xx" opens by the name it was saved under. The
        // button is enabled exactly where Return opens the name.
        const QStringList kb6{"kb6.txt.ZQ3xx"};
        QTest::newRow("open: kb6.txt by the Open button")
            << false << kb6 << QStringList{"kb6.txt", "look", "click"} << QStringList()
            << QStringList{"button enabled", "button enabled", "taken"} << "elsewhere/kb6.txt.ZQ3xx" << none << no;
        QTest::newRow("open: kb6.txt by Return") << false << kb6 << QStringList{"kb6.txt", "look", "Return"}
                                                 << QStringList() << QStringList{"button enabled", "taken"}
                                                 << "elsewhere/kb6.txt.ZQ3xx" << none << no;
        QTest::newRow("open: kb6.txt beside kb6.txt and kb6.txt.ZQ3xx")
            << false << QStringList{"kb6.txt", "kb6.txt.ZQ3xx"} << QStringList{"kb6.txt", "look", "click"}
            << QStringList() << QStringList{"button enabled", "button enabled", "taken"} << "elsewhere/kb6.txt" << none
            << no;
        QTest::newRow("open: kb6.txt where neither is")
            << false << kb5 << QStringList{"kb6.txt", "look", "Return"} << QStringList()
            << QStringList{"button greyed", QStringLiteral("box '%1': closed").arg(qt_not_found("kb6.txt")),
                           "waits in elsewhere, name 'kb6.txt', filter '*.ZQ3xx'"}
            << none << none << no;
        QTest::newRow("open: kb6.txt, then kb6.txt.ZQ3xx comes")
            << false << kb5 << QStringList{"kb6.txt", "look", "make kb6.txt.ZQ3xx", "click"} << QStringList()
            << QStringList{"button greyed", "button enabled", "taken"} << "elsewhere/kb6.txt.ZQ3xx" << none << no;
        QTest::newRow("open: in beside in and in.ZQ3xx by the Open button")
            << false << both << QStringList{"in", "look", "click"} << QStringList()
            << QStringList{"button enabled", "button enabled", "taken"} << "elsewhere/in" << none << no;
        QTest::newRow("open: in, the filter hiding it, by the Open button")
            << false << QStringList{"in"} << QStringList{"in", "look", "click"} << QStringList()
            << QStringList{"button enabled", "button enabled", "taken"} << "elsewhere/in" << none << no;
        QTest::newRow("open: kb5 where no file is")
            << false << QStringList{"in.ZQ3xx"} << QStringList{"kb5", "look", "Return"} << QStringList()
            << QStringList{"button greyed", QStringLiteral("box '%1': closed").arg(qt_not_found("kb5.ZQ3xx")),
                           "waits in elsewhere, name 'kb5', filter '*.ZQ3xx'"}
            << none << none << no;

        // Qt's own question while the dialog is up: "No" stays in it.
        QTest::newRow("save: kb5 over kb5.ZQ3xx, No")
            << true << kb5 << QStringList{"kb5", "Return"} << QStringList{"No"}
            << QStringList{replace_kb5 + "No", waits_kb5} << none << none << no;
        QTest::newRow("save: kb5 over kb5.ZQ3xx, No, then Yes")
            << true << kb5 << QStringList{"kb5", "Return", "Return"} << QStringList{"No", "Yes"}
            << QStringList{replace_kb5 + "No", waits_kb5, replace_kb5 + "Yes", "taken"} << "elsewhere/kb5.ZQ3xx"
            << none << no;
        QTest::newRow("save: kb5 over kb5.ZQ3xx by the Save button")
            << true << kb5 << QStringList{"kb5", "click", "click"} << QStringList{"No", "Yes"}
            << QStringList{"button enabled", replace_kb5 + "No", waits_kb5, "button enabled", replace_kb5 + "Yes",
                           "taken"}
            << "elsewhere/kb5.ZQ3xx" << none << no;
        // The window saves "kb5" as "kb5.ZQ3xx" all the same: a bare file "kb5" is no matter.
        QTest::newRow("save: kb5 beside kb5 and kb5.ZQ3xx")
            << true << QStringList{"kb5", "kb5.ZQ3xx"} << QStringList{"kb5", "Return"} << QStringList{"Yes"}
            << QStringList{replace_kb5 + "Yes", "taken"} << "elsewhere/kb5.ZQ3xx" << none << no;
        QTest::newRow("save: kb5 where no file is") << true << QStringList{"in"} << QStringList{"kb5", "Return"}
                                                    << QStringList() << QStringList{"taken"}
                                                    << "elsewhere/kb5.ZQ3xx" << none << no;
        QTest::newRow("save: a folder's name enters it")
            << true << QStringList{"kb5/", "kb5.ZQ3xx"} << QStringList{"kb5", "Return"} << QStringList()
            << QStringList{"waits in elsewhere/kb5, name 'kb5', filter '*.ZQ3xx'"} << none << none << no;
        // Qt adds no extension to a name with a dot: the window adds it and asks itself.
        QTest::newRow("save: kb6.txt where kb6.txt.ZQ3xx is, No")
            << true << QStringList{"kb6.txt.ZQ3xx"} << QStringList{"kb6.txt", "Return"} << QStringList()
            << QStringList{"taken"} << none << "elsewhere/kb6.txt.ZQ3xx" << no;
        QTest::newRow("save: kb6.txt where kb6.txt.ZQ3xx is, Yes")
            << true << QStringList{"kb6.txt.ZQ3xx"} << QStringList{"kb6.txt", "Return"} << QStringList()
            << QStringList{"taken"} << "elsewhere/kb6.txt.ZQ3xx" << "elsewhere/kb6.txt.ZQ3xx" << yes;

        // A pattern filters the view and is never opened or written, nor given the extension.
        for (const bool save : {false, true})
            for (const QString& pattern : {QStringLiteral("*"), QStringLiteral("*.ZQ3xx"), QStringLiteral("k?5")})
                QTest::addRow("%s: the pattern %s", save ? "save" : "open", qPrintable(pattern))
                    << save << QStringList{"kb5", "kb5.ZQ3xx"} << QStringList{pattern, "Return"} << QStringList()
                    << QStringList{QStringLiteral("waits in elsewhere, name '', filter '%1'").arg(pattern)} << none
                    << none << no;
    }

    // Qt's real dialog browsed to another folder than the working one: a name typed without its
    // extension is that file to Qt itself (the Open button, the question before a file is
    // replaced), except where the dialog's folder holds a file or folder of the bare name.
    void real_dialog_takes_a_name_without_its_extension()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, files);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, shown);
        QFETCH(QString, taken);
        QFETCH(QString, asked);
        QFETCH(int, reply);
        FileWindow w;
        const ScopedConfigFileDialogs real(standard_config_file_dialogs());
        // Each file names itself in its text, so a load tells which one it was. A bare "kb5" in
        // the working folder shows a name looked up there rather than in the dialog's folder.
        const BlockDataList blocks = full_blocks();
        QVERIFY(w.work.write("kb5", config_file(blocks, "kb5")));
        QVERIFY(QDir(w.work.file(QString())).mkdir("elsewhere"));
        for (const QString& file : files) {
            if (file.endsWith('/'))
                QVERIFY(QDir(w.work.file("elsewhere")).mkdir(file.chopped(1)));
            else
                QVERIFY(w.work.write("elsewhere/" + file, config_file(blocks, file.toLatin1())));
        }
        QStringList expected_files;  // in both folders, as "elsewhere/NAME" and "NAME"
        QMap<QString, QByteArray> kept;
        for (const QString& folder : {QStringLiteral("elsewhere/"), QString()})
            for (const QString& file : file_names(w.work.file(folder))) {
                expected_files << folder + file;
                if (!save || folder + file != taken)
                    kept[folder + file] = w.work.read(folder + file);
            }
        for (const QString& step : steps)
            if (step.startsWith("make "))
                expected_files << "elsewhere/" + step.mid(5);
        if (save && !taken.isEmpty() && !expected_files.contains(taken))
            expected_files << taken;
        expected_files.sort();
        w.capture.answer = QMessageBox::StandardButton(reply);
        // "~/NAME" is looked up as Qt takes it, in the home folder.
        const ScopedHome home(w.work.file("elsewhere"));

        QCOMPARE(run_in_elsewhere(w, save, steps, replies), QStringList{"in elsewhere"} + shown);

        QStringList texts;
        if (!asked.isEmpty())
            texts << QStringLiteral("Файл %1 уже существует. Заменить его?")
                         .arg(QDir::toNativeSeparators(w.work.file(asked)));
        if (!save && !taken.isEmpty())
            texts << QStringLiteral("Данные успешно загружены");
        if (taken.isEmpty() && asked.isEmpty())
            texts << QStringLiteral("Не выбран ни один файл");
        QCOMPARE(w.capture.texts(), texts);
        QCOMPARE(w.recent_paths(), taken.isEmpty() ? QStringList() : QStringList{w.work.file(taken)});
        if (!save && !taken.isEmpty())
            QCOMPARE(w.firmware()->text(), QFileInfo(taken).fileName());

        // Nothing written but the file saved, and that one as the window writes it (no text).
        QStringList files_after;
        for (const QString& folder : {QStringLiteral("elsewhere/"), QString()})
            for (const QString& file : file_names(w.work.file(folder)))
                files_after << folder + file;
        files_after.sort();
        QCOMPARE(files_after, expected_files);
        for (auto file = kept.cbegin(); file != kept.cend(); ++file)
            QVERIFY2(w.work.read(file.key()) == file.value(), qPrintable(file.key()));
        if (save && !taken.isEmpty()) {
            const QByteArray written = w.work.read(taken);
            QCOMPARE(written.left(4), le32(16));
            QCOMPARE(written.right(4), le32(0));
        }
    }

    void a_filter_with_a_dotted_extension_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    // Qt keeps a default suffix without its leading dot: a filter whose extension has one more
    // ("*..ZQ3xx") still gives a bare name that extension, once, and the dialog takes it.
    void a_filter_with_a_dotted_extension()
    {
        QFETCH(bool, save);
        TempWorkDir work;
        QVERIFY(work.write("kb5.ZQ3xx", "kb5"));
        QString suffix;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name) {
                if (dialog)
                    dialog->reject();
                return;
            }
            ForeignBoxWatcher boxes(QStringList{"Yes"});
            boxes.drive(dialog);
            // Into the field with the focus, as a user types (else Qt puts the name of the file it
            // selects there); set, not typed, as the completion list would make it "kb5.ZQ3xx".
            if (QTest::qWaitForWindowActive(dialog))
                name->setFocus();
            name->setText(QStringLiteral("kb5"));
            suffix = dialog->defaultSuffix();
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
        const QString chosen = choose_config_file(nullptr, QStringLiteral("Выбрать файл конфигурации"), work.file(QString()),
                                                  QStringLiteral("*..ZQ3xx"),
                                                  save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(suffix, QStringLiteral("ZQ3xx"));
        QCOMPARE(chosen, work.file("kb5.ZQ3xx"));
    }

    // One question mark per character that Latin-1 cannot hold; Latin-1 letters stay.
    void firmware_text_outside_latin1()
    {
        FileWindow w;
        w.firmware()->setText(QStringLiteral("ZQ-Ω é ") + QString::fromUcs4(U"\U0001F4FB") + QStringLiteral(" 1.2"));
        w.window->save_config_file(w.work.file("text.ZQ3xx"));
        const QByteArray tail("ZQ-? \xE9 ? 1.2");
        QCOMPARE(w.work.read("text.ZQ3xx").right(tail.size() + 4), le32(quint32(tail.size())) + tail);
        w.firmware()->clear();
        w.window->load_config_file(w.work.file("text.ZQ3xx"));
        QCOMPARE(w.firmware()->text(), QStringLiteral("ZQ-? é ? 1.2"));
    }

    void failed_save_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("limit");  // what the saving process may not do
        QTest::addColumn<QString>("text");
        QTest::newRow("no new file may be opened") << "files" << "Ошибка открытия конфигурации";
        QTest::newRow("files may not grow") << "size" << "Ошибка записи конфигурации";
        QTest::newRow("the folder is missing") << "folder" << "Ошибка открытия конфигурации";
    }

    // The old file stays as it was and no temporary file is left; one warning; no recent entry;
    // the version table is reset all the same. The limits are set in a child process.
    void failed_save_keeps_the_old_file()
    {
        QFETCH(QString, limit);
        QFETCH(QString, text);
        FileWindow w;
        const QString path = w.write_file("kept.ZQ3xx", config_file(full_blocks(), "FW old"));
        w.window->load_config_file(path);
        const QByteArray old_bytes = w.work.read("kept.ZQ3xx");
        w.ui().Clear_History();
        w.capture.clear();
        const QString expected_versions = versions_text(all_writable(FrequencyBand::UHF));
        QVERIFY(versions_text(w.window->block_versions) != expected_versions);

        auto save_and_check = [&](const QString& target) {
            w.window->save_config_file(target);
            int fault = 0;
            if (w.capture.messages.size() != 1)
                return 1;
            const ShownMessage& m = w.capture.messages.first();
            if (m.kind != MessageKind::Warning || m.title != save_title || m.text != text || m.parent != w.window.get())
                fault |= 2;
            if (!w.recent_paths().isEmpty())
                fault |= 4;
            if (versions_text(w.window->block_versions) != expected_versions)
                fault |= 8;
            return fault;
        };

        if (limit == "folder") {
            QCOMPARE(save_and_check(w.work.file("no-such-folder/kept.ZQ3xx")), 0);
        } else {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit none{0, 0};
                rlimit small{1000, 1000};
                setrlimit(limit == "files" ? RLIMIT_NOFILE : RLIMIT_FSIZE, limit == "files" ? &none : &small);
                _exit(save_and_check(path));
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        QCOMPARE(w.work.read("kept.ZQ3xx"), old_bytes);
        QCOMPARE(file_names(w.work), QStringList{"kept.ZQ3xx"});
    }
};

QTEST_MAIN(ConfigFileTest)
#include "tst_config_file.moc"
