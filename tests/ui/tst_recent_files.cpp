// The recent-files list and its menu "Последние конфигурации": order and duplicates, the entries
// read from the settings file, opening a file from the menu, a file that is gone, clearing.

#include <QAction>
#include <QMenu>
#include <QTest>

#include "ui/config_file_fixture.h"

using namespace file_fixture;

namespace {

const QString clear_text = QStringLiteral("Очистить список");

// Builds one settings record for the given paths: a 13-byte name (the 12 letters of "RECENT_FILES"
// plus the literal's terminating zero) with its length in front, then the payload size, then each
// path as its byte count followed by its UTF-16 units. Stored paths keep the list's order, so the
// first path is the first entry read back.
QByteArray recent_record(const QStringList& paths)
{
    QByteArray payload;
    for (const QString& path : paths) {
        // QString::size() counts UTF-16 code units, so doubling it gives the path's byte count;
        // "/a" gives 4, followed by two 16-bit units.
        payload += le32(quint32(path.size() * 2));
        for (const QChar c : path)
            payload += le16(c.unicode());
    }
    return le32(13) + QByteArray("RECENT_FILES", 13) + le32(quint32(payload.size())) + payload;
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

private:
    // The menu's texts; every recent action belongs to the window and is its entry's.
    static QStringList menu_texts(FileWindow& w)
    {
        QStringList out;
        const QList<QAction*> actions = w.ui().menu_recent->actions();
        for (int i = 0; i < actions.size(); ++i) {
            out << actions[i]->text();
            if (i == 0)
                continue;
            if (actions[i]->parent() != w.window.get())
                out << QStringLiteral("(parent)");
            // The size test runs first so that an action with no matching entry never indexes past
            // the end of recent_files.
            if (i - 1 >= w.ui().recent_files.size() || w.ui().recent_files[i - 1].action != actions[i])
                out << QStringLiteral("(not its entry)");
        }
        return out;
    }

private slots:
    void menu_lists_most_recent_first_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("one") << QStringList{"/a.ZQ3xx"} << QStringList{"/a.ZQ3xx"};
        QTest::newRow("three") << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
        // Adding "/a" again moves it to the front without a second copy, so four additions leave
        // three entries.
        QTest::newRow("again moves to the top") << QStringList{"/a", "/b", "/c", "/a"} << QStringList{"/a", "/c", "/b"};
        QTest::newRow("the top again") << QStringList{"/a", "/b", "/b"} << QStringList{"/b", "/a"};
        // Paths are compared with case, so "/A" and "/a" are two entries.
        QTest::newRow("case counts") << QStringList{"/A", "/a"} << QStringList{"/a", "/A"};
        // All 40 paths added during a run stay listed, newest first, so the list is the input
        // reversed.
        QTest::newRow("no bound while running") << [] {
            QStringList many;
            for (int i = 0; i < 40; ++i)
                many << QStringLiteral("/f%1").arg(i);
            return many;
        }() << [] {
            QStringList many;
            for (int i = 39; i >= 0; --i)
                many << QStringLiteral("/f%1").arg(i);
            return many;
        }();
    }

    void menu_lists_most_recent_first()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        FileWindow w;
        for (const QString& path : added)
            w.ui().add_recent_file(path);
        QCOMPARE(w.recent_paths(), listed);
        QCOMPARE(menu_texts(w), QStringList{clear_text} + listed);
    }

    // A '&' of a path is shown, not taken as a shortcut mark; the entry keeps the path itself.
    void path_with_ampersand()
    {
        FileWindow w;
        w.ui().add_recent_file(QStringLiteral("/R&D/a.ZQ3xx"));
        // A single '&' in QAction text marks a shortcut, so the menu text doubles it to show one
        // '&'. The stored path keeps the single '&'.
        QCOMPARE(menu_texts(w), (QStringList{clear_text, "/R&&D/a.ZQ3xx"}));
        QCOMPARE(w.recent_paths(), QStringList{"/R&D/a.ZQ3xx"});
    }

    void menu_from_the_settings_file_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("listed");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("thirty") << 30 << 30;
        // With 35 stored records, only the first 30 are read, which is paths.mid(0, 30).
        QTest::newRow("thirty-five: the first thirty") << 35 << 30;
    }

    void menu_from_the_settings_file()
    {
        QFETCH(int, stored);
        QFETCH(int, listed);
        QStringList paths;
        for (int i = 0; i < stored; ++i)
            paths << QStringLiteral("/конфигурации/%1.ZQ3xx").arg(i);
        FileWindow w;
        // The settings file is replaced while the window is stopped, so the start() that follows
        // reads the prepared record.
        w.stop();
        // The record follows the header string directly, with nothing between them.
        QVERIFY(w.work.write("settings.zqst", QByteArray("settings_zq374_v0") + recent_record(paths)));
        w.start();
        QCOMPARE(w.recent_paths(), paths.mid(0, listed));
        QCOMPARE(menu_texts(w), QStringList{clear_text} + paths.mid(0, listed));
    }

    // The action of an entry opens its file; the file goes to the top.
    void menu_entry_opens_its_file()
    {
        FileWindow w;
        const QString a = w.write_file("a.ZQ3xx", config_file(full_blocks(), "A"));
        const QString b = w.write_file("b.ZQ3xx", config_file(full_blocks().mid(0, 2), "B"));
        w.window->load_config_file(a);
        w.window->load_config_file(b);
        QCOMPARE(w.recent_paths(), (QStringList{b, a}));
        // b holds only the first two blocks, which leaves models[6] empty; a fills it with 100
        // rows. This row count tells the two loaded files apart.
        QCOMPARE(w.window->models[6]->rowCount(), 0);
        w.capture.clear();

        // The menu is clear, b, a, so index 2 is a, the older entry.
        w.ui().menu_recent->actions().at(2)->trigger();
        QCOMPARE(w.capture.texts(), QStringList{"Данные успешно загружены"});
        QCOMPARE(w.firmware()->text(), QStringLiteral("A"));
        QCOMPARE(w.window->models[6]->rowCount(), 100);
        QCOMPARE(w.recent_paths(), (QStringList{a, b}));
        QCOMPARE(menu_texts(w), (QStringList{clear_text, a, b}));

        // The new actions work too, and each opens its own file.
        w.capture.clear();
        // Reopening a reordered the menu to clear, a, b, so the same index now reaches b through a
        // rebuilt action.
        w.ui().menu_recent->actions().at(2)->trigger();
        QCOMPARE(w.firmware()->text(), QStringLiteral("B"));
        QCOMPARE(w.recent_paths(), (QStringList{b, a}));
    }

    // A file that is gone: the open error, the entry stays where it was.
    void menu_entry_of_a_missing_file()
    {
        FileWindow w;
        const QString a = w.write_file("a.ZQ3xx", config_file(full_blocks(), "A"));
        // gone.ZQ3xx is never written, so its path does not exist. Added before a, it sits at
        // index 2 of the menu.
        w.ui().add_recent_file(w.work.file("gone.ZQ3xx"));
        w.ui().add_recent_file(a);
        w.ui().menu_recent->actions().at(2)->trigger();
        QCOMPARE(w.capture.titles(), QStringList{"Загрузка конфигурации"});
        QCOMPARE(w.capture.texts(), QStringList{"Ошибка открытия конфигурации"});
        QCOMPARE(w.capture.messages.first().parent, w.window.get());
        // A failed open leaves the order unchanged instead of moving the missing file to the top.
        QCOMPARE(w.recent_paths(), (QStringList{a, w.work.file("gone.ZQ3xx")}));
        QCOMPARE(menu_texts(w), (QStringList{clear_text, a, w.work.file("gone.ZQ3xx")}));
    }

    // Only an action of the list opens anything.
    void other_senders_open_nothing()
    {
        FileWindow w;
        const QString a = w.write_file("a.ZQ3xx", config_file(full_blocks(), "A"));
        w.ui().add_recent_file(a);
        // Both a null action and an action outside the list map to an empty path.
        QCOMPARE(w.ui().recent_file_for_action(nullptr), QString());
        QCOMPARE(w.ui().recent_file_for_action(w.ui().action_load), QString());
        QCOMPARE(w.ui().recent_file_for_action(w.ui().recent_files.first().action), a);

        // Called directly, the slot has no sender. The next two calls come from an action that is
        // not in the list and from a plain QObject.
        w.window->Load_Resent_Config();  // no sender
        QAction stranger(w.window.get());
        QObject::connect(&stranger, SIGNAL(triggered()), w.window.get(), SLOT(Load_Resent_Config()));
        stranger.trigger();
        QObject not_an_action;
        QObject::connect(&not_an_action, &QObject::objectNameChanged, w.window.get(), &MainWindow::Load_Resent_Config);
        not_an_action.setObjectName(QStringLiteral("x"));
        // None of the three attempts shows a message or loads a file.
        QVERIFY(w.capture.messages.isEmpty());
        QCOMPARE(w.firmware()->text(), QString());
    }

    // "Очистить список" empties list and menu; the next settings file has no recent files.
    void clear_history()
    {
        FileWindow w;
        w.stop();
        QVERIFY(w.work.write("settings.zqst", QByteArray("settings_zq374_v0") + recent_record({"/b", "/a"})));
        w.start();
        QCOMPARE(menu_texts(w), (QStringList{clear_text, "/b", "/a"}));
        // Action 0 is the clear action.
        w.ui().menu_recent->actions().at(0)->trigger();
        QVERIFY(w.recent_paths().isEmpty());
        QCOMPARE(menu_texts(w), QStringList{clear_text});
        // Stopping the window writes the settings file. It keeps its header but no longer holds a
        // RECENT_FILES record.
        w.stop();
        const QByteArray written = w.work.read("settings.zqst");
        QVERIFY(written.startsWith("settings_zq374_v0"));
        QVERIFY(!written.contains("RECENT_FILES"));

        // Added again after clearing: listed as usual.
        w.start();
        // After a restart with an empty list, a new entry is listed as usual.
        w.ui().add_recent_file(QStringLiteral("/c"));
        QCOMPARE(menu_texts(w), (QStringList{clear_text, "/c"}));
    }
};

QTEST_MAIN(RecentFilesTest)
#include "tst_recent_files.moc"
