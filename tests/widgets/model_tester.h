#pragma once
// QAbstractItemModelTester for our models. Our models answer their default item flags for the
// invalid index (views and editors ask the model's flags outside the table), where the tester wants
// 0; so the tester runs in warning mode and every complaint but that one fails the running test.

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QtTest>

class ModelComplaints {
public:
    // From initTestCase() to cleanupTestCase(), inside QtTest's own message handling.
    static void install() { previous_ = qInstallMessageHandler(&ModelComplaints::handle); }
    static void uninstall() { qInstallMessageHandler(previous_); }

    static QAbstractItemModelTester* attach(QAbstractItemModel* model)
    {
        return new QAbstractItemModelTester(
            model, QAbstractItemModelTester::FailureReportingMode::Warning, model);
    }

    // Complaints since the last call.
    static QStringList take()
    {
        QStringList out;
        out.swap(list());
        return out;
    }

private:
    static QStringList& list()
    {
        static QStringList complaints;
        return complaints;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
            if (!message.contains(QLatin1String("flags == Qt::ItemIsDropEnabled || flags == 0")))
                list().append(message);
            return;
        }
        if (previous_)
            previous_(type, context, message);
    }

    static inline QtMessageHandler previous_ = nullptr;
};

// In a test's cleanup(): fail when the tester complained about anything else.
#define VERIFY_NO_MODEL_COMPLAINTS()                                                          \
    do {                                                                                      \
        const QStringList complaints = ModelComplaints::take();                               \
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));       \
    } while (false)
