// main's start-up around its window, run on this test's own application as main runs it on its
// own: afterwards Qt's own texts are Russian and the UI scale comes from the primary screen; the
// window is then shown maximised exactly when the screen is narrower than it. The Russian texts
// are skipped where Qt's translation is not installed.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include "ui/main_window.h"
#include "ui/start_up.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"
#include "widgets/ui_scale.h"

namespace {

// No screen gives this scale: a start-up that leaves the scale alone leaves this.
constexpr double untouched_scale = 3.25;

struct QtText {
    const char* row;
    const char* context;
    const char* source;
    const char* russian;
};

// Qt's own texts that the program's boxes and dialogs show.
const QtText qt_texts[] = {
    {"standard button Cancel", "QPlatformTheme", "Cancel", "Отмена"},
    {"standard button Save", "QPlatformTheme", "Save", "Сохранить"},
    {"standard button Yes", "QPlatformTheme", "&Yes", "Да"},
    {"file dialog: Look in", "QFileDialog", "Look in:", "Перейти к:"},
};

QString without_mnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

bool qt_translation_installed()
{
    return QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"));
}

int screen_width()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        for (const QtText& t : qt_texts)
            texts_before.insert(QLatin1String(t.row), QCoreApplication::translate(t.context, t.source));
        ui_scale = untouched_scale;
        prepared = prepare_application(*qApp);
    }

    void tells_whether_qt_is_translated() { QCOMPARE(prepared, qt_translation_installed()); }

    void qt_texts_are_russian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("russian");
        for (const QtText& t : qt_texts)
            QTest::newRow(t.row) << QString::fromLatin1(t.context) << QString::fromLatin1(t.source)
                                 << QString::fromUtf8(t.russian);
    }

    // English before the start-up, Russian after it.
    void qt_texts_are_russian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, russian);
        if (!qt_translation_installed())
            QSKIP("qtbase_ru.qm is not installed (Debian package qttranslations5-l10n)");
        QCOMPARE(texts_before.value(QString::fromLatin1(QTest::currentDataTag())), source);
        QCOMPARE(without_mnemonic(QCoreApplication::translate(qPrintable(context), qPrintable(source))), russian);
    }

    // A question as the program asks one, through its message helper, on a real box.
    void question_box_speaks_russian()
    {
        if (!qt_translation_installed())
            QSKIP("qtbase_ru.qm is not installed (Debian package qttranslations5-l10n)");
        QStringList buttons;
        on_next_modal_dialog([&buttons](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box)
                return;
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                buttons << without_mnemonic(box->button(b)->text());
            box->button(QMessageBox::Cancel)->click();
        });
        const QMessageBox::StandardButton answer =
            show_message(MessageKind::Question, nullptr, QStringLiteral("Сохранение конфигурации"),
                         QStringLiteral("Файл уже существует. Заменить его?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(answer, QMessageBox::Cancel);
        QCOMPARE(buttons, (QStringList{"Да", "Нет", "Отмена"}));
    }

    void ui_scale_comes_from_the_primary_screen()
    {
        QCOMPARE(ui_scale, QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0);
    }

    void window_is_shown_for_the_screen_data()
    {
        QTest::addColumn<int>("wider_than_screen");  // pixels; negative: narrower
        QTest::addColumn<bool>("maximised");
        QTest::newRow("narrower than the screen") << -200 << false;
        QTest::newRow("as wide as the screen") << 0 << false;
        QTest::newRow("one pixel wider") << 1 << true;
        QTest::newRow("much wider") << 600 << true;
    }

    void window_is_shown_for_the_screen()
    {
        QFETCH(int, wider_than_screen);
        QFETCH(bool, maximised);
        QWidget window;
        window.resize(screen_width() + wider_than_screen, 300);
        show_main_window(window);
        QVERIFY(window.isVisible());
        QCOMPARE(window.isMaximized(), maximised);
    }

    // The program's own window, built after the start-up as main builds it.
    void main_window_is_shown_for_the_screen()
    {
        TempWorkDir work;
        TestPorts ports;
        MessageCapture capture;
        MainWindow window;
        const bool wider = window.width() > screen_width();
        show_main_window(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.isMaximized(), wider);
        QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
    }

private:
    QHash<QString, QString> texts_before;
    bool prepared = false;
};

QTEST_MAIN(StartUpTest)
#include "tst_start_up.moc"
