#include <QtTest>

#include "widgets/messages/message_box.h"

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void capture_records_boxes_instead_of_showing_them()
    {
        MessageCapture capture;
        capture.answer = QMessageBox::No;
        show_warning(nullptr, "Ошибка", "Текст");
        show_information(nullptr, "Сведения", "Готово");
        QCOMPARE(show_message(MessageKind::Question, nullptr, "Вопрос", "Да?",
                              QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(capture.titles(), QStringList({"Ошибка", "Сведения", "Вопрос"}));
        QCOMPARE(capture.texts(), QStringList({"Текст", "Готово", "Да?"}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
