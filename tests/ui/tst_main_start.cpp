// The program as main starts it: run_configurator makes the application, builds the window, shows
// it and runs the loop; this test runs from inside that loop, once the window is shown. By then
// Qt's own texts are Russian (skipped where Qt's translation is not installed), the UI scale is
// the primary screen's and the window was built with it, and the window is shown, maximised exactly
// when the screen is narrower than it.

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "editors/current_tier3.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/start_up.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"
#include "widgets/ui_scale.h"

namespace {

// No screen gives this scale: a start that leaves the scale alone leaves this.
constexpr double untouched_scale = 3.25;

bool qt_translation_installed()
{
    return QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"));
}

}  // namespace

class MainStartTest : public QObject {
    Q_OBJECT

public:
    MainStartTest(MainWindow& window, const MessageCapture& capture) : window(window), capture(capture) {}

private slots:
    void qt_texts_are_russian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("russian");
        QTest::newRow("standard button Cancel") << "QPlatformTheme" << "Cancel" << "Отмена";
        QTest::newRow("standard button Yes") << "QPlatformTheme" << "&Yes" << "Да";
        QTest::newRow("file dialog: Look in") << "QFileDialog" << "Look in:" << "Перейти к:";
    }
    void qt_texts_are_russian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, russian);
        if (!qt_translation_installed())
            QSKIP("qtbase_ru.qm is not installed (Debian package qttranslations5-l10n)");
        // Without the mnemonic, which the translation may place elsewhere.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)).remove(QLatin1Char('&')), russian);
    }

    void ui_scale_is_the_primary_screens()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(ui_scale, QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0);
    }

    // The scale was in force while the window was built: the Tier III system code field, which
    // only the scale sizes, is as high as in a form built now.
    void window_is_built_with_the_scale()
    {
        const auto* built = window.findChild<QTextEdit*>(QStringLiteral("textTier3SystemCode"));
        QVERIFY(built);
        QWidget page;
        const auto now = QSharedPointer<_CurrentTier3>::create(&window, &page, QFont(), QFont());
        QCOMPARE(built->maximumHeight(), now->textTier3SystemCode->maximumHeight());
    }

    void window_is_shown_for_the_screen()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(window.isMaximized(), MyUi_MainWindow::window_width > screen_width);
        QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
    }

private:
    MainWindow& window;
    const MessageCapture& capture;
};

// Not QTEST_MAIN, which makes an application of its own: the program's start makes this one.
int main(int argc, char* argv[])
{
    // The window reads its settings and ports from the start: a folder and ports of its own.
    TempWorkDir work;
    TestPorts ports;
    MessageCapture capture;
    ui_scale = untouched_scale;
    int failures = -1;
    const int exit_code = run_configurator(argc, argv, [&](MainWindow& window) {
        // From inside the loop, as the user meets the window.
        MainWindow* shown = &window;
        QTimer::singleShot(0, shown, [&, shown] {
            MainStartTest test(*shown, capture);
            failures = QTest::qExec(&test, argc, argv);
            QCoreApplication::quit();
        });
    });
    return exit_code != 0 || failures < 0 ? 1 : failures;
}

#include "tst_main_start.moc"
