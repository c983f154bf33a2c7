// Qt's own texts in Russian: with the translation that the program installs at start-up, the save
// dialog and a question box show Russian texts on their buttons. Skipped where the translation is
// not installed.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ui/main_window.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace {

// Checks that, after the program's Qt translation is installed in initTestCase, Qt's own save
// dialog and a question box from the program's show_message helper carry Russian button and label
// texts. If qtbase_ru.qm is missing from Qt's translations path, the whole test case is skipped
// before any slot runs. without_mnemonic removes every '&' from a text, so "&Да" compares equal to
// "Да" wherever the translation puts its shortcut marker. The file dialog is forced to Qt's own
// widget so that its button box and labels can be found and read.
QString without_mnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

}  // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString file = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
        if (!QFile::exists(file))
            QSKIP("qtbase_ru.qm is not installed (Debian package qttranslations5-l10n)");
        QVERIFY(install_qt_translation(*qApp));
    }

    void save_dialog_speaks_russian()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Сохранить конфигурацию"), QDir::tempPath(),
                           QStringLiteral("Конфигурация (*.ZQ3xx)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A native dialog would have no Qt child widgets, and findChild below would then find no
        // button box.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(without_mnemonic(buttons->button(QDialogButtonBox::Save)->text()), QStringLiteral("Сохранить"));
        QCOMPARE(without_mnemonic(buttons->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Отмена"));
        QCOMPARE(without_mnemonic(dialog.labelText(QFileDialog::LookIn)), QStringLiteral("Перейти к:"));
        QCOMPARE(without_mnemonic(dialog.labelText(QFileDialog::FileName)), QStringLiteral("Имя файла:"));
    }

    // A question as the program asks one, through its message helper.
    void question_speaks_russian()
    {
        QString yes;
        QString no;
        // The callback reads both button texts and then answers No, which ends the modal box, so
        // show_message returns QMessageBox::No.
        on_next_modal_dialog([&yes, &no](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            yes = without_mnemonic(box->button(QMessageBox::Yes)->text());
            no = without_mnemonic(box->button(QMessageBox::No)->text());
            box->button(QMessageBox::No)->click();
        });
        const QMessageBox::StandardButton answer =
            show_message(MessageKind::Question, nullptr, QStringLiteral("Сохранение"),
                         QStringLiteral("Файл уже есть. Заменить его?"), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answer, QMessageBox::No);
        QCOMPARE(yes, QStringLiteral("Да"));
        QCOMPARE(no, QStringLiteral("Нет"));
    }
};

QTEST_MAIN(QtTranslationTest)
#include "tst_qt_translation.moc"
