/*
 * Tests that a live MessageCapture records warnings, information and questions in call order
 * instead of showing them, with each question answered by the capture's set answer. They also test
 * that a RealMessageBoxes scope inside a capture lets a box show as a real modal dialog.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include "widgets/messages/message_box.h"

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void capture_records_boxes_instead_of_showing_them()
    {
        MessageCapture capture;
        // The question below returns this answer without any user.
        capture.answer = QMessageBox::No;
        show_warning(nullptr, "Ошибка", "Текст");
        show_information(nullptr, "Сведения", "Готово");
        QCOMPARE(show_message(MessageKind::Question, nullptr, "Вопрос", "Да?",
                              QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(capture.titles(), QStringList({"Ошибка", "Сведения", "Вопрос"}));
        QCOMPARE(capture.texts(), QStringList({"Текст", "Готово", "Да?"}));
        // Index 0 is the first call, show_warning, so its kind is Warning.
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
    }

    // Inside a capture, a box shows for real while RealMessageBoxes lives, and is recorded again
    // afterwards.
    void real_boxes_show_inside_a_capture()
    {
        MessageCapture capture;
        QString shown;
        // Polls every 10 ms for the active modal message box, reads its text and clicks No to
        // close it.
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        answer.start();
        {
            RealMessageBoxes real;
            QCOMPARE(show_message(MessageKind::Question, nullptr, "Вопрос", "Наяву?",
                                  QMessageBox::Yes | QMessageBox::No),
                     QMessageBox::No);
        }
        QCOMPARE(shown, QStringLiteral("Наяву?"));
        QVERIFY(capture.messages.isEmpty());
        show_information(nullptr, "Сведения", "Записано");
        QCOMPARE(capture.texts(), QStringList({"Записано"}));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
