#pragma once
// The name check of the list models whose first column is a unique name (channels, contacts).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "widgets/messages/message_box.h"

// What validate_value answers for `name` typed into column 0 of `row`: an acceptance shows
// nothing; a refusal shows exactly the one warning `warning`, titled "Ошибка", over `parent`.
template <class Model>
void check_name(Model& model, int row, const QString& name, bool accepted, const QString& warning,
                QWidget* parent)
{
    MessageCapture capture;
    QCOMPARE(model.validate_value(model.index(row, 0), name, Qt::EditRole), accepted);
    if (accepted) {
        QVERIFY(capture.messages.isEmpty());
        return;
    }
    QCOMPARE(capture.texts(), QStringList({warning}));
    QCOMPARE(capture.titles(), QStringList({"Ошибка"}));
    QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
    QCOMPARE(capture.messages[0].parent, parent);
}
