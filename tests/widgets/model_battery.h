#pragma once
// The checks every table model runs, parameterised by the model's declared shape and the values its
// own rules give: index and header bounds, insert / remove / copy bounds, the section round trip,
// normalize run twice, and each column's editor set-up against its declared range. A model's test
// executable runs this battery beside its own tests:
//
//   ZQ_MODEL_TEST_MAIN(ContactsModelTest, contacts_battery())

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

#include "widgets/item_delegates.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/my_base_abstract_model.h"

enum class ModelShape {
    list,        // rows of its own, added and removed by the list operations
    one_record,  // a single record: one row, no insertion or removal, no headers
    tree,        // top-level rows with child rows (the call signals)
    derived_list // entries derived from other models, read-only
};

// What one column's editor set-up must give, as the model's rules state it. Fields left at their
// "not checked" values are not looked at.
struct ColumnExpectation {
    int column = 0;
    CellEditor editor = CellEditor::none; // the delegate a table installs (list models)
    int combo_items = -1;
    bool spin = false;
    int spin_min = 0, spin_max = 0;
    bool double_spin = false;
    double double_min = 0, double_max = 0;
    int decimals = -1;
    int max_length = -1; // line edits
};

inline ColumnExpectation expect_combo(int column, int items, CellEditor editor = CellEditor::combo)
{
    ColumnExpectation e;
    e.column = column;
    e.editor = editor;
    e.combo_items = items;
    return e;
}

inline ColumnExpectation expect_spin(int column, int min, int max, CellEditor editor = CellEditor::spin)
{
    ColumnExpectation e;
    e.column = column;
    e.editor = editor;
    e.spin = true;
    e.spin_min = min;
    e.spin_max = max;
    return e;
}

inline ColumnExpectation expect_double_spin(int column, double min, double max, int decimals,
                                            CellEditor editor = CellEditor::double_spin)
{
    ColumnExpectation e;
    e.column = column;
    e.editor = editor;
    e.double_spin = true;
    e.double_min = min;
    e.double_max = max;
    e.decimals = decimals;
    return e;
}

inline ColumnExpectation expect_line(int column, int max_length, CellEditor editor = CellEditor::line)
{
    ColumnExpectation e;
    e.column = column;
    e.editor = editor;
    e.max_length = max_length;
    return e;
}

struct BatteryFixture {
    ModelShape shape = ModelShape::list;
    Qt::ItemFlags default_flags = editable_item_flags;
    QStringList headers; // horizontal headers in column order (list and tree shapes)
    // A new model, with the owner widget given.
    std::function<MyBaseAbstractModel*(QWidget* owner)> make;
    // Loads a representative configuration (at least two rows for lists) the way the codec driver
    // does, inside one reset; then rebuild_lists and normalize_rows run.
    std::function<void(MyBaseAbstractModel*)> load_sample;
    // Loads values outside every range, as a damaged file may hold; normalize_rows follows.
    std::function<void(MyBaseAbstractModel*)> load_hostile;
    // Saves the model and says what differs from the sample it was loaded with (empty: nothing).
    std::function<QString(MyBaseAbstractModel*)> save_differences;
    // The list operations that are not virtual (list shape).
    std::function<void(MyBaseAbstractModel*, int)> create_copy;
    std::function<bool(MyBaseAbstractModel*, int, int)> erase_rows;
    // A cell that the editor set-ups are asked about (row 0 unless said).
    int setup_row = 0;
    QVector<ColumnExpectation> columns;
    // The delegate a list model installs on a column (list shape), for the editor kinds.
    std::function<QAbstractItemDelegate*(MyBaseAbstractModel*, int)> column_delegate;
};

class ModelBattery : public QObject {
    Q_OBJECT
public:
    explicit ModelBattery(BatteryFixture fixture) : f_(std::move(fixture)) {}

private:
    BatteryFixture f_;
    QWidget owner_;
    std::unique_ptr<MyBaseAbstractModel> model_;

    MyBaseAbstractModel* loaded()
    {
        model_.reset(f_.make(&owner_));
        ModelComplaints::attach(model_.get());
        f_.load_sample(model_.get());
        return model_.get();
    }

    // Every cell's text and raw value, for comparing two states of the model.
    static QStringList snapshot(QAbstractItemModel* m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                out << QString("%1,%2:%3|%4|%5")
                           .arg(r)
                           .arg(c)
                           .arg(i.data(Qt::DisplayRole).toString(), i.data(raw_value_role).toString())
                           .arg(int(m->flags(i)));
            }
        return out;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup()
    {
        model_.reset();
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void battery_answers_indexes_within_bounds_only()
    {
        MyBaseAbstractModel* m = loaded();
        const int rows = m->rowCount();
        const int columns = m->columnCount();
        QVERIFY(rows > 0);
        if (f_.shape == ModelShape::one_record)
            QCOMPARE(rows, 1);
        QVERIFY(m->index(0, 0).isValid());
        QVERIFY(!m->index(rows, 0).isValid());
        QVERIFY(!m->index(0, columns).isValid());
        QVERIFY(!m->index(-1, 0).isValid());
        QVERIFY(!m->index(0, -1).isValid());
        QVERIFY(!m->data(QModelIndex(), Qt::DisplayRole).isValid());
        QCOMPARE(m->flags(QModelIndex()), f_.default_flags);
        QVERIFY(!m->setData(QModelIndex(), 1, Qt::EditRole));
        if (f_.shape != ModelShape::tree)
            QCOMPARE(m->rowCount(m->index(0, 0)), 0);
    }

    void battery_headers_within_bounds_only()
    {
        MyBaseAbstractModel* m = loaded();
        if (f_.shape == ModelShape::one_record) {
            QVERIFY(!m->headerData(0, Qt::Horizontal).isValid());
            QVERIFY(!m->headerData(0, Qt::Vertical).isValid());
            return;
        }
        QCOMPARE(m->columnCount(), f_.headers.size());
        for (int c = 0; c < f_.headers.size(); ++c)
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), f_.headers[c]);
        QVERIFY(!m->headerData(f_.headers.size(), Qt::Horizontal).isValid());
        QVERIFY(!m->headerData(-1, Qt::Horizontal).isValid());
        QVERIFY(!m->headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QString("1"));
        QVERIFY(!m->headerData(m->rowCount(), Qt::Vertical).isValid());
    }

    void battery_insert_and_remove_bounds()
    {
        MyBaseAbstractModel* m = loaded();
        const int rows = m->rowCount();
        QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
        if (f_.shape == ModelShape::one_record || f_.shape == ModelShape::derived_list) {
            if (f_.shape == ModelShape::one_record) {
                QVERIFY(!m->insertRows(0, 1));
                QVERIFY(!m->removeRows(0, 1));
            }
            QCOMPARE(m->rowCount(), rows);
            QCOMPARE(inserted.size() + removed.size(), 0);
            return;
        }
        QVERIFY(!m->insertRows(0, 1, m->index(0, 0)));
        QVERIFY(!m->removeRows(0, 1, m->index(0, 0)));
        QVERIFY(m->insertRows(rows, 0));
        QCOMPARE(inserted.size(), 0);
        QVERIFY(m->insertRows(rows, 1));
        QCOMPARE(m->rowCount(), rows + 1);
        QCOMPARE(inserted.size(), 1);
        if (f_.erase_rows) {
            // A removal past the end removes nothing; one reaching past it stops at the last row.
            QVERIFY(!f_.erase_rows(m, rows + 1, 1));
            QCOMPARE(removed.size(), 0);
            QVERIFY(f_.erase_rows(m, rows, 5));
            QCOMPARE(removed.size(), 1);
            QCOMPARE(removed[0].at(1).toInt(), rows);
            QCOMPARE(removed[0].at(2).toInt(), rows);
            QCOMPARE(m->rowCount(), rows);
        }
    }

    void battery_copy_bounds()
    {
        if (!f_.create_copy)
            QSKIP("the model has no copy operation");
        MyBaseAbstractModel* m = loaded();
        const int rows = m->rowCount();
        QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
        f_.create_copy(m, rows);
        f_.create_copy(m, -1);
        QCOMPARE(m->rowCount(), rows);
        QCOMPARE(inserted.size(), 0);
        f_.create_copy(m, rows - 1);
        QCOMPARE(m->rowCount(), rows + 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), rows);
    }

    void battery_section_round_trip()
    {
        MyBaseAbstractModel* m = loaded();
        const QString differences = f_.save_differences(m);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    void battery_normalize_is_idempotent()
    {
        if (!f_.load_hostile)
            QSKIP("the model has nothing to clamp");
        model_.reset(f_.make(&owner_));
        ModelComplaints::attach(model_.get());
        MessageCapture quiet; // clamping shows nothing, but a fault would not block the run
        f_.load_hostile(model_.get());
        const QStringList once = snapshot(model_.get());
        model_->normalize_rows();
        QCOMPARE(snapshot(model_.get()), once);
        QVERIFY(quiet.messages.isEmpty());
    }

    void battery_editor_setups_match_the_declared_ranges()
    {
        MyBaseAbstractModel* m = loaded();
        for (const ColumnExpectation& e : f_.columns) {
            const QModelIndex cell = m->index(f_.setup_row, e.column);
            QVERIFY2(cell.isValid(), qPrintable(QString("column %1").arg(e.column)));
            const QString where = QString("column %1").arg(e.column);
            if (f_.column_delegate) {
                QAbstractItemDelegate* d = f_.column_delegate(m, e.column);
                const bool none = e.editor == CellEditor::none;
                QVERIFY2(none == (d == nullptr), qPrintable(where + ": delegate"));
                if (d) {
                    const std::unique_ptr<ModelItemDelegate> same_kind = make_item_delegate(e.editor);
                    QCOMPARE(d->metaObject()->className(), same_kind->metaObject()->className());
                }
            }
            if (e.combo_items >= 0) {
                QComboBox combo;
                m->setup_combo_editor(cell, &combo);
                QVERIFY2(combo.count() == e.combo_items,
                         qPrintable(where + QString(": %1 items").arg(combo.count())));
            }
            if (e.spin) {
                QSpinBox spin;
                m->setup_spin_editor(cell, &spin);
                QVERIFY2(spin.minimum() == e.spin_min && spin.maximum() == e.spin_max,
                         qPrintable(where + QString(": %1..%2").arg(spin.minimum()).arg(spin.maximum())));
            }
            if (e.double_spin) {
                QDoubleSpinBox spin;
                m->setup_double_spin_editor(cell, &spin);
                QVERIFY2(qFuzzyCompare(spin.minimum(), e.double_min) &&
                             qFuzzyCompare(spin.maximum(), e.double_max) && spin.decimals() == e.decimals,
                         qPrintable(where + QString(": %1..%2").arg(spin.minimum()).arg(spin.maximum())));
            }
            if (e.max_length >= 0) {
                QLineEdit edit;
                m->setup_line_editor(cell, &edit);
                QVERIFY2(edit.maxLength() == e.max_length,
                         qPrintable(where + QString(": length %1").arg(edit.maxLength())));
            }
        }
    }
};

// main() of a model's test executable: the battery first, then the model's own tests.
#define ZQ_MODEL_TEST_MAIN(TestClass, fixture)                                                     \
    int main(int argc, char** argv)                                                               \
    {                                                                                             \
        QApplication app(argc, argv);                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        int failed = 0;                                                                           \
        {                                                                                         \
            ModelBattery battery(fixture);                                                        \
            failed += QTest::qExec(&battery, argc, argv);                                         \
        }                                                                                         \
        {                                                                                         \
            TestClass own;                                                                        \
            failed += QTest::qExec(&own, argc, argv);                                             \
        }                                                                                         \
        return failed;                                                                            \
    }
