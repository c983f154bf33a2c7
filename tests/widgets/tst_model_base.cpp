/*
 * Tests the base model through SampleModel. It covers flat-table indexing, flags, data by role,
 * bounded headerData, setData notifications, and erasing, inserting, copying and overwriting rows,
 * with the ranges each operation announces. It also covers refusal messages and setup_table_view.
 * init creates a fresh three-row model (A, B, C) with model complaints attached, and cleanup
 * checks that none were raised before deleting the model. ZQ_MODEL_TEST_MAIN is given both this
 * class and the BatteryFixture from sample_battery, which describes the same model as a list: its
 * headers, loaders, callbacks and per-column editor expectations.
 */
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "widgets/messages/message_box.h"
#include "model_battery.h"
#include "model_tester.h"
#include "sample_model.h"

namespace {

QStringList names_of(const SampleModel& model)
{
    // Reads each row through the DisplayRole of the name column, so tests can compare both row
    // contents and row order.
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r, col_name), Qt::DisplayRole).toString();
    return out;
}

// {first, last} of every rowsRemoved / rowsInserted announcement.
QList<QPair<int, int>> ranges_of(const QSignalSpy& spy)
{
    // Uses the rowsRemoved/rowsInserted signature: argument 0 is the parent, 1 is the first row
    // and 2 is the last row.
    QList<QPair<int, int>> out;
    for (const QList<QVariant>& args : spy) {
        if (args.at(0).value<QModelIndex>().isValid())
            out.append({-1, -1}); // never expected: a flat table announces under the root
        else
            out.append({args.at(1).toInt(), args.at(2).toInt()});
    }
    return out;
}

using Ranges = QList<QPair<int, int>>;

} // namespace

// Registered so that addColumn and QFETCH can carry Qt::Orientation.
Q_DECLARE_METATYPE(Qt::Orientation)

class ModelBaseTest : public QObject {
    Q_OBJECT

    QWidget owner;
    SampleModel* model = nullptr;

private slots:
    void initTestCase()
    {
        // QSignalSpy needs QVector<int> registered to record the roles argument of dataChanged.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        // The owner widget is the first argument, the same parent that the refusal test expects on
        // message boxes.
        model = new SampleModel(&owner, this);
        ModelComplaints::attach(model);
        // Every test starts from these three names, in this order.
        model->reload({"A", "B", "C"});
    }
    void cleanup()
    {
        VERIFY_NO_MODEL_COMPLAINTS();
        delete model;
        model = nullptr;
    }

    // Flat shape: every cell's internalId is 0 and it has no parent or children. Out-of-range rows
    // or columns give invalid indexes, and so does any index asked under a valid parent.
    void answers_as_a_flat_table()
    {
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), int(sample_columns));
        const QModelIndex cell = model->index(1, col_type);
        QVERIFY(cell.isValid());
        QCOMPARE(cell.internalId(), quintptr(0));
        QVERIFY(!model->parent(cell).isValid());
        QCOMPARE(model->rowCount(cell), 0);
        QCOMPARE(model->columnCount(cell), int(sample_columns));
        QVERIFY(!model->index(3, 0).isValid());
        QVERIFY(!model->index(-1, 0).isValid());
        QVERIFY(!model->index(0, sample_columns).isValid());
        QVERIFY(!model->index(0, 0, cell).isValid());
        QVERIFY(!model->data(QModelIndex(), Qt::DisplayRole).isValid());
        // The flags for the root match those for any cell.
        QCOMPARE(int(model->flags(QModelIndex())), 0xA3);
        QCOMPARE(int(model->flags(cell)), 0xA3);
    }

    void read_only_model_defaults_to_0xA1()
    {
        // Passing read_only_item_flags changes the flags everywhere: for the root, for loaded
        // rows, and for the prototype row.
        SampleModel read_only(&owner, nullptr, read_only_item_flags);
        read_only.load_row("X");
        QCOMPARE(int(read_only.flags(QModelIndex())), 0xA1);
        QCOMPARE(int(read_only.flags(read_only.index(0, 0))), 0xA1);
        QCOMPARE(int(read_only.prototype_row()->flags), 0xA1);
    }

    void ignores_indexes_of_other_models()
    {
        SampleModel other;
        other.load_row("Z");
        other.load_row("Y");
        other.load_row("X");
        other.load_row("W");
        // Row 3 exists only in the other model; this model has three rows. Its data and setData
        // must reject the foreign index rather than read or write by row number.
        const QModelIndex foreign = other.index(3, 0);
        QVERIFY(!model->data(foreign, Qt::DisplayRole).isValid());
        QVERIFY(!model->setData(foreign, "Q", Qt::EditRole));
        QCOMPARE(names_of(*model), QStringList({"A", "B", "C"}));
    }

    void data_answers_by_role_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // Row 1 gets type 1 and number 42 in the test. Display shows the combo text or the number
        // as a string, while raw_value_role gives the stored value. Tool tip and user roles are
        // empty.
        QTest::newRow("display name") << int(col_name) << int(Qt::DisplayRole) << QVariant("B");
        QTest::newRow("edit name") << int(col_name) << int(Qt::EditRole) << QVariant("B");
        QTest::newRow("display type") << int(col_type) << int(Qt::DisplayRole) << QVariant("IP4");
        QTest::newRow("raw type") << int(col_type) << int(raw_value_role) << QVariant(1);
        QTest::newRow("raw number") << int(col_number) << int(raw_value_role) << QVariant(42);
        QTest::newRow("display number") << int(col_number) << int(Qt::DisplayRole) << QVariant("42");
        QTest::newRow("name alignment")
            << int(col_name) << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("number alignment")
            << int(col_number) << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("tool tip") << int(col_name) << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("user role") << int(col_name) << int(Qt::UserRole) << QVariant();
    }
    void data_answers_by_role()
    {
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QVERIFY(model->setData(model->index(1, col_type), 1, Qt::EditRole));
        QVERIFY(model->setData(model->index(1, col_number), 42, Qt::EditRole));
        QCOMPARE(model->data(model->index(1, column), role), expected);
    }

    void raw_combo_index_beyond_list_is_zero()
    {
        // setData accepts 7 even though the combo has three items. raw_value_role reads it back as
        // 0, and normalize_rows then rewrites the stored value to 0.
        QVERIFY(model->setData(model->index(0, col_type), 7, Qt::EditRole));
        QCOMPARE(model->data(model->index(0, col_type), raw_value_role), QVariant(0));
        model->normalize_rows();
        QCOMPARE(model->row_at(0)->type, 0);
    }

    void header_data_is_bounded_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // Horizontal sections 0 to 5 name the six columns. Vertical sections count from 1, so
        // section 2 reads "3". Only DisplayRole answers.
        QTest::newRow("first column") << Qt::Horizontal << 0 << int(Qt::DisplayRole)
                                      << QVariant("Название");
        QTest::newRow("last column") << Qt::Horizontal << 5 << int(Qt::DisplayRole)
                                     << QVariant("Адрес");
        QTest::newRow("column past end") << Qt::Horizontal << 6 << int(Qt::DisplayRole) << QVariant();
        QTest::newRow("negative column") << Qt::Horizontal << -1 << int(Qt::DisplayRole)
                                         << QVariant();
        QTest::newRow("first row reads 1") << Qt::Vertical << 0 << int(Qt::DisplayRole)
                                           << QVariant("1");
        QTest::newRow("last row") << Qt::Vertical << 2 << int(Qt::DisplayRole) << QVariant("3");
        QTest::newRow("row past end") << Qt::Vertical << 3 << int(Qt::DisplayRole) << QVariant();
        QTest::newRow("negative row") << Qt::Vertical << -1 << int(Qt::DisplayRole) << QVariant();
        QTest::newRow("edit role") << Qt::Horizontal << 0 << int(Qt::EditRole) << QVariant();
        QTest::newRow("alignment role") << Qt::Vertical << 0 << int(Qt::TextAlignmentRole)
                                        << QVariant();
    }
    void header_data_is_bounded()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, section);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->headerData(section, orientation, role), expected);
    }

    void set_data_announces_one_cell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("accepted");
        // Only the display and edit roles are accepted. A row past the end is refused, and
        // refusals emit nothing.
        QTest::newRow("display role") << 1 << int(Qt::DisplayRole) << true;
        QTest::newRow("edit role") << 1 << int(Qt::EditRole) << true;
        QTest::newRow("alignment role") << 1 << int(Qt::TextAlignmentRole) << false;
        QTest::newRow("raw value role") << 1 << int(raw_value_role) << false;
        QTest::newRow("row past end") << 3 << int(Qt::EditRole) << false;
    }
    void set_data_announces_one_cell()
    {
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(bool, accepted);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        const QModelIndex cell = model->index(row, col_number);
        QCOMPARE(model->setData(cell, 7, role), accepted);
        if (!accepted) {
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        // One notification per accepted write, with the same cell as top-left and bottom-right and
        // an empty roles vector.
        QCOMPARE(changed[0][0].value<QModelIndex>(), cell);
        QCOMPARE(changed[0][1].value<QModelIndex>(), cell);
        QVERIFY(changed[0][2].value<QVector<int>>().isEmpty());
        QCOMPARE(model->row_at(row)->number, 7);
    }

    void erase_rows_removes_only_rows_inside_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<Ranges>("announced");
        // The count is cut to the rows left: row 2 with count 5 removes only row 2, and INT_MAX
        // from row 1 announces {1, 2} without row + count overflowing. A count of zero or less
        // returns true and does nothing, and a start row outside the model returns false.
        QTest::newRow("middle row") << 1 << 1 << true << QStringList{"A", "C"} << Ranges{{1, 1}};
        QTest::newRow("five from the last row removes the last")
            << 2 << 5 << true << QStringList{"A", "B"} << Ranges{{2, 2}};
        QTest::newRow("huge count does not overflow")
            << 1 << std::numeric_limits<int>::max() << true << QStringList{"A"} << Ranges{{1, 2}};
        QTest::newRow("all rows") << 0 << 3 << true << QStringList{} << Ranges{{0, 2}};
        QTest::newRow("row at the row count") << 3 << 1 << false << QStringList{"A", "B", "C"}
                                               << Ranges{};
        QTest::newRow("row far past the end") << 1000 << 1 << false << QStringList{"A", "B", "C"}
                                               << Ranges{};
        QTest::newRow("negative row") << -1 << 2 << false << QStringList{"A", "B", "C"} << Ranges{};
        QTest::newRow("count zero") << 0 << 0 << true << QStringList{"A", "B", "C"} << Ranges{};
        QTest::newRow("negative count") << 0 << -4 << true << QStringList{"A", "B", "C"}
                                        << Ranges{};
    }
    void erase_rows_removes_only_rows_inside()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, result);
        QFETCH(QStringList, left);
        QFETCH(Ranges, announced);
        // Both signals are spied so that the about-to and done notifications can be shown to carry
        // the same range.
        QSignalSpy about(model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QCOMPARE(model->erase_rows(row, count), result);
        QCOMPARE(names_of(*model), left);
        QCOMPARE(ranges_of(removed), announced);
        QCOMPARE(ranges_of(about), announced);
    }

    void remove_operations_report_whether_rows_went()
    {
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        // A valid parent is refused, as is row 3 of three rows. Once the model is empty,
        // remove_all_rows returns false and announces nothing, leaving exactly two ranges.
        QVERIFY(!model->removeRows(0, 1, model->index(0, 0)));
        QVERIFY(!model->remove_row(3));
        QVERIFY(model->remove_row(0));
        QCOMPARE(names_of(*model), QStringList({"B", "C"}));
        QVERIFY(model->remove_all_rows());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(!model->remove_all_rows());
        QCOMPARE(ranges_of(removed), Ranges({{0, 0}, {0, 1}}));
    }

    void insert_rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<Ranges>("announced");
        // Inserted rows have empty names. Row 3 equals the row count and appends. Row 4, row -1,
        // and a count that would push the row total past the int range are refused.
        QTest::newRow("two in the middle")
            << 1 << 2 << true << QStringList{"A", "", "", "B", "C"} << Ranges{{1, 2}};
        QTest::newRow("one at the end") << 3 << 1 << true << QStringList{"A", "B", "C", ""}
                                        << Ranges{{3, 3}};
        QTest::newRow("count zero") << 0 << 0 << true << QStringList{"A", "B", "C"} << Ranges{};
        QTest::newRow("past the end") << 4 << 1 << false << QStringList{"A", "B", "C"} << Ranges{};
        QTest::newRow("negative row") << -1 << 1 << false << QStringList{"A", "B", "C"} << Ranges{};
        QTest::newRow("count past int range") << 3 << std::numeric_limits<int>::max() << false
                                              << QStringList{"A", "B", "C"} << Ranges{};
    }
    void insert_rows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, result);
        QFETCH(QStringList, after);
        QFETCH(Ranges, announced);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QCOMPARE(model->insertRows(row, count), result);
        QCOMPARE(names_of(*model), after);
        QCOMPARE(ranges_of(inserted), announced);
        // Every row, old and new, must carry the default editable flags.
        for (int r = 0; r < model->rowCount(); ++r)
            QCOMPARE(int(model->flags(model->index(r, 0))), 0xA3);
    }

    void insert_rows_refuses_a_valid_parent()
    {
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QVERIFY(!model->insertRows(0, 1, model->index(0, 0)));
        QCOMPARE(inserted.count(), 0);
    }

    void add_row_appends_a_default_row()
    {
        // Row 2's number is set to 5 so that a default row can be told apart from a copy of its
        // neighbour: the added row has 0.
        model->row_at(2)->number = 5;
        QVERIFY(model->add_row());
        QCOMPARE(model->rowCount(), 4);
        const SampleModel::RowPtr added = model->row_at(3);
        QVERIFY(added->name.isEmpty());
        QCOMPARE(added->number, 0);
        QCOMPARE(added->model, model);
    }

    void create_copy_appends_after_the_last_row()
    {
        model->row_at(1)->number = 17;
        model->row_at(1)->address = "10.0.0.1";
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // The copy is appended after the last row, not next to row 1. It keeps the number and
        // address but not the name, and it is a separate object.
        model->create_copy(1);
        QCOMPARE(ranges_of(inserted), Ranges({{3, 3}}));
        QCOMPARE(names_of(*model), QStringList({"A", "B", "C", ""}));
        QCOMPARE(model->row_at(3)->number, 17);
        QCOMPARE(model->row_at(3)->address, QString("10.0.0.1"));
        QVERIFY(model->row_at(3) != model->row_at(1));

        // Row 4 and row -1 are outside the model, so these calls add nothing and the inserted
        // count stays at one.
        model->create_copy(4);
        model->create_copy(-1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model->rowCount(), 4);
    }

    void set_row_values_announces_each_column_in_order()
    {
        // A separate row copied from row 0 with the model's default flags, then changed in two
        // fields.
        auto copy = SampleModel::RowPtr::create(*model->row_at(0), model->default_flags());
        copy->name = "Z";
        copy->number = 9;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        model->set_row_values(0, copy);
        QCOMPARE(model->row_at(0)->name, QString("Z"));
        QCOMPARE(model->row_at(0)->number, 9);
        // One dataChanged per column, in column order, each covering only that cell.
        QCOMPARE(changed.count(), int(sample_columns));
        for (int c = 0; c < sample_columns; ++c) {
            QCOMPARE(changed[c][0].value<QModelIndex>(), model->index(0, c));
            QCOMPARE(changed[c][1].value<QModelIndex>(), model->index(0, c));
            QVERIFY(changed[c][2].value<QVector<int>>().isEmpty());
        }

        changed.clear();
        // An out-of-range row, a negative row, or a null RowPtr are all ignored without any
        // signal.
        model->set_row_values(3, copy);
        model->set_row_values(-1, copy);
        model->set_row_values(1, SampleModel::RowPtr());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(names_of(*model), QStringList({"Z", "B", "C"}));
    }

    void prototype_row_holds_defaults()
    {
        const SampleModel::RowPtr proto = model->prototype_row();
        QVERIFY(proto);
        // Repeated calls return the same pointer.
        QCOMPARE(proto, model->prototype_row());
        QVERIFY(proto->name.isEmpty());
        QCOMPARE(proto->type, 0);
        QCOMPARE(int(proto->flags), 0xA3);
        QCOMPARE(proto->column_data(col_type, raw_value_role), QVariant(0));
    }

    void refusal_box_goes_to_the_owner()
    {
        MessageCapture capture;
        // "B" is refused for row 0 because row 1 already holds it, but accepted for row 1, its own
        // row. Only the refusal shows a message.
        QVERIFY(!model->validate_value(model->index(0, col_name), "B", Qt::EditRole));
        QVERIFY(model->validate_value(model->index(1, col_name), "B", Qt::EditRole));
        QCOMPARE(capture.messages.size(), 1);
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].title, QString("Ошибка"));
        QCOMPARE(capture.messages[0].text, QString("Такое название уже есть"));
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    void setup_table_view_installs_delegates_and_widths()
    {
        QTableView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(view.itemDelegateForColumn(col_name), &model->name_delegate);
        QCOMPARE(view.itemDelegateForColumn(col_address), &model->address_delegate);
        QCOMPARE(model->name_delegate.model(), model);
        QCOMPARE(model->address_delegate.model(), model);
        // setup_table_view also gives the name delegate the model pointer and a 16-character
        // limit, and sets fixed column widths.
        QCOMPARE(model->name_delegate.max_length(), 16);
        QCOMPARE(view.columnWidth(col_name), 300);
        QCOMPARE(view.columnWidth(col_address), 140);
    }
};

namespace {

// The sample model as the shared battery sees a list model.
BatteryFixture sample_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::list;
    // The expected header texts, one per column in column order.
    f.headers = QStringList{"Название", "Тип", "Номер", "Тон", "Текст", "Адрес"};
    f.make = [](QWidget* owner) { return new SampleModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleModel*>(m);
        // Rows are loaded between beginResetModel and endResetModel, and normalize_rows runs
        // before the reset ends.
        model->beginResetModel();
        model->load_row("Один", 1, 5, "10.0.0.1");
        model->load_row("Два", 2, 999);
        model->normalize_rows();
        model->endResetModel();
    };
    f.load_hostile = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleModel*>(m);
        model->beginResetModel();
        // Values outside the column ranges listed in f.columns: type 7 and -5 against three combo
        // items, numbers 5000 and -1 against 0..999, and a 20-character name.
        model->load_row(QString(20, QChar('x')), 7, 5000);
        model->load_row("Два", -5, -1);
        model->normalize_rows();
        model->endResetModel();
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleModel*>(m);
        // Each expected entry reads name/type/number/address. The second row has no address, so
        // its entry ends with a slash.
        const QStringList expected{"Один/1/5/10.0.0.1", "Два/2/999/"};
        QStringList saved;
        for (int r = 0; r < model->rowCount(); ++r) {
            const auto row = model->row_at(r);
            saved << QString("%1/%2/%3/%4").arg(row->name).arg(row->type).arg(row->number).arg(row->address);
        }
        // Empty when the saved rows match; otherwise the actual rows are joined into one string
        // for the failure message.
        return saved == expected ? QString() : saved.join(", ");
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { static_cast<SampleModel*>(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) {
        return static_cast<SampleModel*>(m)->erase_rows(row, count);
    };
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return static_cast<SampleModel*>(m)->column_delegate(column);
    };
    // One expectation per column, in column order: the editor kind and its limits. The text line
    // has length 10, while name and address pass -1 together with their own editor kind.
    f.columns = {expect_line(col_name, -1, CellEditor::name), expect_combo(col_type, 3),
                 expect_spin(col_number, 0, 999), expect_double_spin(col_tone, 67.0, 254.1, 1),
                 expect_line(col_text, 10), expect_line(col_address, -1, CellEditor::ip)};
    return f;
}

} // namespace

// Runs with the test class and the battery fixture built above.
ZQ_MODEL_TEST_MAIN(ModelBaseTest, sample_battery())
#include "tst_model_base.moc"
