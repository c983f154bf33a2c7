// The contact list: its roles and labels, the name check with its warnings, the clamping of loaded
// values, copies, the signals the followers rely on, the table set-up and widths, and the way
// through the real image and block codec.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/contacts_fixture.h"
#include "models/contacts_model.h"
#include "models/model_sections.h"
#include "models/name_check.h"
#include "widgets/model_battery.h"
#include "widgets/width_record.h"

namespace {

// Block number passed to through_codec by both codec tests, so the saved contacts section goes
// through the same block each time.
constexpr int contacts_block = 6;

using ct_fixture::sample_section;

// Returns an empty string when the sections match, otherwise a description of the first mismatch.
// Counts are checked first, so the loop over a.used() only runs when both sides hold the same
// number of records. Flags are not compared. For example, counts 3 and 2 give "count 3 / 2" before
// any record is looked at.
QString differences(const ContactsSection& a, const ContactsSection& b)
{
    if (a.count != b.count)
        return QString("count %1 / %2").arg(a.count).arg(b.count);
    for (int i = 0; i < a.used(); ++i) {
        const ContactRecord& x = a.records[size_t(i)];
        const ContactRecord& y = b.records[size_t(i)];
        if (x.name != y.name || x.type != y.type || x.dmr_id != y.dmr_id)
            return QString("record %1: %2/%3/%4 against %5/%6/%7")
                .arg(i)
                .arg(x.name)
                .arg(x.type)
                .arg(x.dmr_id)
                .arg(y.name)
                .arg(y.type)
                .arg(y.dmr_id);
    }
    return QString();
}

// An unchecked downcast. It is correct only for models created by the battery's make function
// below, which builds a _ContactsModel.
_ContactsModel* contacts(MyBaseAbstractModel* m)
{
    return static_cast<_ContactsModel*>(m);
}

// Describes the contacts model to the shared battery: the header texts, how to create the model,
// sample and out-of-range loads, a save check, copy and erase hooks, and the editor expected for
// each column.
BatteryFixture contacts_battery()
{
    BatteryFixture f;
    f.headers = QStringList{"Название", "Тип", "Идентификатор\nDMR"};
    f.make = [](QWidget* owner) { return new _ContactsModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*contacts(m), sample_section()); };
    // Two records beyond every limit that normalize_clamps_loaded_values checks. The first has a
    // 40-character name, type 200 and an all-ones DMR ID. The second has an empty name, type 3 and
    // a DMR ID one above 24 bits.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        ContactsSection s;
        s.count = 2;
        s.records[0] = {QString(40, QChar(0x416)), 200, 0xFFFFFFFFu, 0};
        s.records[1] = {QString(), 3, 16777216, 0};
        load_configuration(*contacts(m), s);
    };
    // Saves into a fresh section and compares it with the sample, so an empty result means loading
    // and then saving reproduced the sample exactly.
    f.save_differences = [](MyBaseAbstractModel* m) {
        ContactsSection saved;
        contacts(m)->save_to_image(saved);
        return differences(saved, sample_section());
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { contacts(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return contacts(m)->erase_rows(row, count); };
    ColumnExpectation name;
    name.column = 0;
    name.editor = CellEditor::name;
    // The spin bounds 0..16777215 match the 24-bit ceiling that loading clamps DMR IDs to.
    f.columns = {name, expect_combo(1, 3), expect_spin(2, 0, 16777215)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return contacts(m)->column_delegate(column);
    };
    return f;
}

using Ranges = QList<QPair<int, int>>;

// For rowsInserted and rowsRemoved the arguments are (parent, first, last), and this collects
// (first, last). One row appended to three rows gives (3, 3).
Ranges ranges_of(const QSignalSpy& spy)
{
    Ranges out;
    for (const QList<QVariant>& args : spy)
        out.append({args.at(1).toInt(), args.at(2).toInt()});
    return out;
}

// The cells of every dataChanged, as (row, column) of the top-left corner; the announcements here
// are single cells.
Ranges cells_of(const QSignalSpy& spy)
{
    Ranges out;
    for (const QList<QVariant>& args : spy) {
        const QModelIndex a = args.at(0).value<QModelIndex>();
        const QModelIndex b = args.at(1).value<QModelIndex>();
        // A multi-cell range becomes (-1, -1), so any comparison against single-cell lists fails
        // on it instead of passing unnoticed.
        out.append(a == b ? qMakePair(a.row(), a.column()) : qMakePair(-1, -1));
    }
    return out;
}

} // namespace

// Each test gets a new model in init, loaded with the sample. From the checks below, the sample
// has three rows: "Диспетчер" with ID 1001, "Иванов" as an individual contact with ID 2002, and
// the broadcast contact "Все" with ID 16777215. cleanup deletes the model and fails the test if
// any complaint was recorded.
class ContactsModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    // Recreated by init and deleted by cleanup, so no state carries over from one test to the
    // next.
    _ContactsModel* model = nullptr;

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store the roles vector of dataChanged, which
        // set_row_values_announces_the_three_columns_in_order reads as argument 2.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        model = new _ContactsModel(&owner);
        // Attached before the sample is loaded, so the load itself falls under the complaint check
        // in cleanup.
        ModelComplaints::attach(model);
        load_configuration(*model, sample_section());
    }
    void cleanup()
    {
        delete model;
        model = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    // The alignments are Qt flag values: 0x81 is AlignLeft|AlignVCenter for the name column and
    // 0x82 is AlignRight|AlignVCenter for the other columns. The list label joins a prefix to the
    // name without a blank, and the quoted label adds a blank and quotes. Columns other than the
    // name return their display value for both label roles. Tool tip and UserRole give an invalid
    // QVariant.
    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("name") << 1 << 0 << int(Qt::DisplayRole) << QVariant("Иванов");
        QTest::newRow("type text") << 1 << 1 << int(Qt::EditRole) << QVariant("Индивидуальный");
        QTest::newRow("type raw") << 1 << 1 << int(raw_value_role) << QVariant(1);
        QTest::newRow("broadcast text") << 2 << 1 << int(Qt::DisplayRole) << QVariant("Широковещательный");
        QTest::newRow("DMR ID is unsigned") << 2 << 2 << int(Qt::DisplayRole) << QVariant(16777215u);
        QTest::newRow("DMR ID raw") << 1 << 2 << int(raw_value_role) << QVariant(2002u);
        QTest::newRow("name alignment") << 0 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("type alignment") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("id alignment") << 0 << 2 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("label without a blank") << 1 << 0 << int(list_label_role) << QVariant("АК:Иванов");
        QTest::newRow("quoted label") << 1 << 0 << int(quoted_label_role) << QVariant("АК: \"Иванов\"");
        QTest::newRow("label of the type column") << 1 << 1 << int(list_label_role)
                                                  << QVariant("Индивидуальный");
        QTest::newRow("quoted label of the id column") << 1 << 2 << int(quoted_label_role) << QVariant(2002u);
        QTest::newRow("tool tip") << 1 << 0 << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("user role") << 1 << 0 << int(Qt::UserRole) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(row, column), role), expected);
    }

    // Type 5 is outside the three entries. Display falls back to the first entry and the raw role
    // reports 0, yet the stored byte stays 5 until normalize_rows resets it to 0.
    void a_type_beyond_the_list_shows_the_first_and_is_cleared_by_normalize()
    {
        QVERIFY(model->setData(model->index(1, 1), 5));
        QCOMPARE(model->data(model->index(1, 1)).toString(), QString("Групповой"));
        QCOMPARE(model->data(model->index(1, 1), raw_value_role), QVariant(0));
        QCOMPARE(model->row_at(1)->type, quint8(5));
        model->normalize_rows();
        QCOMPARE(model->row_at(1)->type, quint8(0));
    }

    // Alignment and raw-value roles are refused without any signal. A non-numeric text is still
    // accepted and stored as ID 0. Each of the two accepted edits emits exactly one single-cell
    // dataChanged for (0, 2).
    void set_data_converts_and_refuses_other_roles()
    {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model->setData(model->index(0, 0), "X", Qt::TextAlignmentRole));
        QVERIFY(!model->setData(model->index(0, 2), 5, raw_value_role));
        QCOMPARE(changed.size(), 0);
        QVERIFY(model->setData(model->index(0, 2), "не число"));
        QCOMPARE(model->row_at(0)->dmr_id, 0u);
        QVERIFY(model->setData(model->index(0, 2), 123456, Qt::DisplayRole));
        QCOMPARE(model->row_at(0)->dmr_id, 123456u);
        QCOMPARE(cells_of(changed), Ranges({{0, 2}, {0, 2}}));
    }

    // Only the exact "Откл." is reserved: other case or a missing stop passes. Duplicates are
    // found case-sensitively, and a row may keep its own name. The warning column is empty when
    // the name is accepted.
    void names_refused_and_accepted_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << 0 << "" << false << "Название контакта не может быть пустым";
        QTest::newRow("reserved word") << 0 << "Откл." << false << "Название \"Откл.\" недопустимо.";
        QTest::newRow("reserved word in lower case") << 0 << "откл." << true << "";
        QTest::newRow("reserved word without its stop") << 0 << "Откл" << true << "";
        QTest::newRow("another contact's name") << 0 << "Иванов" << false << "Название контакта уже существует";
        QTest::newRow("names compare case-sensitively") << 0 << "иванов" << true << "";
        QTest::newRow("its own name") << 1 << "Иванов" << true << "";
        QTest::newRow("a new name") << 2 << "Петров" << true << "";
    }
    void names_refused_and_accepted()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        check_name(*model, row, name, accepted, warning, &owner);
    }

    // The type and ID columns accept any value, even an empty ID text. Row 3, one past the last
    // sample row, and an invalid index are refused, and no message box is raised in either case.
    void other_columns_are_taken_and_cells_outside_refused_quietly()
    {
        MessageCapture capture;
        QVERIFY(model->validate_value(model->index(0, 1), 7, Qt::EditRole));
        QVERIFY(model->validate_value(model->index(0, 2), QString(), Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(3, 0), "Новый", Qt::EditRole));
        QVERIFY(!model->validate_value(QModelIndex(), "Новый", Qt::EditRole));
        QVERIFY(capture.messages.isEmpty());
    }

    // A single new row in an empty model still refuses an empty name with a warning. The check
    // does not depend on other rows being present.
    void the_first_contact_cannot_stay_nameless()
    {
        _ContactsModel empty(&owner);
        QVERIFY(empty.add_row());
        MessageCapture capture;
        QVERIFY(!empty.validate_value(empty.index(0, 0), QString(), Qt::EditRole));
        QCOMPARE(capture.texts(), QStringList({"Название контакта не может быть пустым"}));
    }

    // Loading clamps each field. A DMR ID above 16777215 becomes 16777215, a name is cut to its
    // first 16 characters (20 become 16), and any type above 2 becomes 0.
    void normalize_clamps_loaded_values_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("dmr_id");
        QTest::addColumn<QString>("name_after");
        QTest::addColumn<int>("type_after");
        QTest::addColumn<quint32>("dmr_id_after");
        QTest::newRow("DMR ID one above 24 bits") << "A" << 0 << 16777216u << "A" << 0 << 16777215u;
        QTest::newRow("DMR ID at its top stays") << "A" << 2 << 16777215u << "A" << 2 << 16777215u;
        QTest::newRow("largest stored DMR ID") << "A" << 1 << 0xFFFFFFFFu << "A" << 1 << 16777215u;
        QTest::newRow("20-character name") << "Абвгдеёжзийклмнопрст" << 1 << 5u << "Абвгдеёжзийклмно" << 1 << 5u;
        QTest::newRow("16-character name stays") << "Абвгдеёжзийклмно" << 1 << 5u << "Абвгдеёжзийклмно" << 1 << 5u;
        QTest::newRow("type 3") << "A" << 3 << 1u << "A" << 0 << 1u;
        QTest::newRow("type 255") << "A" << 255 << 1u << "A" << 0 << 1u;
    }
    void normalize_clamps_loaded_values()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(quint32, dmr_id);
        QFETCH(QString, name_after);
        QFETCH(int, type_after);
        QFETCH(quint32, dmr_id_after);
        // A one-record section replaces the three-row sample, so row 0 holds exactly the values
        // under test.
        ContactsSection s;
        s.count = 1;
        s.records[0] = {name, quint8(type), dmr_id, 0};
        load_configuration(*model, s);
        const auto row = model->row_at(0);
        QCOMPARE(row->name, name_after);
        QCOMPARE(int(row->type), type_after);
        QCOMPARE(row->dmr_id, dmr_id_after);
    }

    // The copy is appended after the last row, at 3, not next to its source. It takes type and ID,
    // gets an empty name and flags 0xA3, and leaves the source's name unchanged.
    void a_copy_keeps_type_and_id_and_has_no_name()
    {
        model->row_at(0)->name = "Base";
        model->row_at(0)->type = 1;
        model->row_at(0)->dmr_id = 100;
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        model->create_copy(0);
        QCOMPARE(ranges_of(inserted), Ranges({{3, 3}}));
        const auto copy = model->row_at(3);
        QCOMPARE(copy->name, QString());
        QCOMPARE(copy->type, quint8(1));
        QCOMPARE(copy->dmr_id, 100u);
        QCOMPARE(int(copy->flags), 0xA3);
        QCOMPARE(model->row_at(0)->name, QString("Base"));
    }

    // add_row appends a type 0 row with an empty name and ID 0, the same values prototype_row
    // reports.
    void new_rows_are_group_contacts_without_name_or_id()
    {
        QVERIFY(model->add_row());
        const auto row = model->row_at(3);
        QCOMPARE(row->name, QString());
        QCOMPARE(row->type, quint8(0));
        QCOMPARE(row->dmr_id, 0u);
        QCOMPARE(model->prototype_row()->name, QString());
        QCOMPARE(model->prototype_row()->type, quint8(0));
    }

    void set_row_values_announces_the_three_columns_in_order()
    {
        // The edited row starts as a copy of row 1 with the model's default flags, then its three
        // fields are overwritten before it is applied.
        auto edited = QSharedPointer<ContactRow>::create(*model->row_at(1), model->default_flags());
        edited->copy_column(*model->row_at(1), 0);
        edited->name = "Сидоров";
        edited->type = 2;
        edited->dmr_id = 77;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        model->set_row_values(1, edited);
        // One single-cell dataChanged per column, left to right, each with an empty roles vector,
        // which by Qt convention means every role may have changed.
        QCOMPARE(cells_of(changed), Ranges({{1, 0}, {1, 1}, {1, 2}}));
        for (const QList<QVariant>& args : changed)
            QVERIFY(args.at(2).value<QVector<int>>().isEmpty());
        QCOMPARE(model->row_at(1)->name, QString("Сидоров"));
        QCOMPARE(model->row_at(1)->type, quint8(2));
        QCOMPARE(model->row_at(1)->dmr_id, 77u);
        // Outside the table or without a copy nothing happens.
        changed.clear();
        // Row 3 is past the last row and a null row pointer is given, so neither call may emit
        // anything.
        model->set_row_values(3, edited);
        model->set_row_values(0, nullptr);
        QCOMPARE(changed.size(), 0);
    }

    // Rows are added at the end only, and every change reaches the followers as one signal.
    void followers_see_each_change_once()
    {
        // Trace: add_row inserts (3, 3). The two setData calls change cells (3, 0) and (3, 1).
        // create_copy(3) inserts (4, 4). remove_row(1) removes (1, 1), leaving 4 rows, with the
        // new contact at row 2 and its copy at row 3 keeping type 2.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(3, 0), "Новый"));
        QVERIFY(model->setData(model->index(3, 1), 2));
        model->create_copy(3);
        QVERIFY(model->remove_row(1));
        QCOMPARE(ranges_of(inserted), Ranges({{3, 3}, {4, 4}}));
        QCOMPARE(ranges_of(removed), Ranges({{1, 1}}));
        QCOMPARE(cells_of(changed), Ranges({{3, 0}, {3, 1}}));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->data(model->index(2, 0), list_label_role), QVariant("АК:Новый"));
        QCOMPARE(model->row_at(3)->type, quint8(2));
        // A load is one reset and nothing else.
        inserted.clear();
        removed.clear();
        load_configuration(*model, sample_section());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(inserted.size() + removed.size(), 0);
    }

    // Deviation kept on purpose: the pages rely on "true when the model changed".
    void a_removal_of_nothing_changes_nothing_and_says_so()
    {
        // Watching rowsAboutToBeRemoved as well shows that a refused removal never begins a
        // removal. remove_row(3) on three rows, remove_row(-1) and clearing an empty model all
        // return false.
        QSignalSpy about(model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QVERIFY(!model->remove_row(3));
        QVERIFY(!model->remove_row(-1));
        _ContactsModel empty(&owner);
        QSignalSpy empty_removed(&empty, &QAbstractItemModel::rowsRemoved);
        QVERIFY(!empty.remove_all_rows());
        QCOMPARE(empty_removed.size(), 0);
        QCOMPARE(about.size(), 0);
        QVERIFY(model->remove_all_rows());
        QCOMPARE(model->rowCount(), 0);
    }

    // Default widths are 300, 170 and 150. The name delegate caps input at 16 characters, the same
    // limit loading applies to names.
    void table_view_gets_delegates_widths_and_fixed_rows()
    {
        QTableView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(view.columnWidth(0), 300);
        QCOMPARE(view.columnWidth(1), 170);
        QCOMPARE(view.columnWidth(2), 150);
        auto* name = qobject_cast<EditNameItemDelegate*>(view.itemDelegateForColumn(0));
        QVERIFY(name);
        QCOMPARE(name->max_length(), 16);
        QCOMPARE(name->model(), model);
        QVERIFY(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(1)));
        QVERIFY(qobject_cast<QSpinboxItem*>(view.itemDelegateForColumn(2)));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Идентификатор\nDMR"));
    }

    // Trailing blanks are dropped before the check. "Все  " becomes the existing name of row 2, so
    // it is refused with the duplicate warning and row 0 keeps its name. "Дежурный  " is stored as
    // "Дежурный".
    void a_name_typed_into_the_table_is_checked_there()
    {
        QTableView view;
        model->setup_table_view(&view);
        auto* delegate = view.itemDelegateForColumn(0);
        const QModelIndex cell = model->index(0, 0);
        QStyleOptionViewItem option;
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), option, cell));
        auto* edit = qobject_cast<QLineEdit*>(editor.data());
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), 16);
        MessageCapture capture;
        edit->setText("Все  ");
        delegate->setModelData(edit, model, cell);
        QCOMPARE(capture.texts(), QStringList({"Название контакта уже существует"}));
        QCOMPARE(model->row_at(0)->name, QString("Диспетчер"));
        edit->setText("Дежурный  ");
        delegate->setModelData(edit, model, cell);
        QCOMPARE(model->row_at(0)->name, QString("Дежурный"));
    }

    // Only columns 0 and 2 are resized, so column 1 of the second view keeps its 170 default after
    // widths are carried across under the "ContactsTable" group.
    void column_widths_are_remembered_under_their_keys()
    {
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_Name", "Column_Type", "Column_DMR_ID"}));
        QTableView view;
        model->setup_table_view(&view);
        view.setColumnWidth(0, 210);
        view.setColumnWidth(2, 95);
        _ContactsModel other(&owner);
        QTableView other_view;
        other.setup_table_view(&other_view);
        QVERIFY(widths_round_trip(*model, view, "ContactsTable", other, other_view));
        QCOMPARE(other_view.columnWidth(0), 210);
        QCOMPARE(other_view.columnWidth(1), 170);
        QCOMPARE(other_view.columnWidth(2), 95);
        QCOMPARE(other.column_widths(), QVector<quint16>({210, 170, 95}));
    }

    // Expected values after the codec: row 0 renamed with its sample ID 1001, row 1 made type 2,
    // row 2 given ID 42, and the added row "Резерв" with type 0 and ID 0.
    void load_edit_save_load_through_the_codec()
    {
        QVERIFY(model->setData(model->index(0, 0), "Дежурная часть"));
        QVERIFY(model->setData(model->index(1, 1), 2));
        QVERIFY(model->setData(model->index(2, 2), 42));
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(3, 0), "Резерв"));
        ConfigImage image;
        model->save_to_image(image.contacts);
        ConfigImage back;
        const QString failure = through_codec(image, contacts_block, back);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _ContactsModel loaded(&owner);
        load_configuration(loaded, back.contacts);
        QCOMPARE(loaded.rowCount(), 4);
        const QStringList names = {"Дежурная часть", "Иванов", "Все", "Резерв"};
        const QList<int> types = {0, 2, 2, 0};
        const QList<quint32> ids = {1001, 2002, 42, 0};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(loaded.row_at(r)->name, names[r]);
            QCOMPARE(int(loaded.row_at(r)->type), types[r]);
            QCOMPARE(loaded.row_at(r)->dmr_id, ids[r]);
        }
    }

    // Values put out of range through setData reach the radio as the table shows them: a type 5
    // would otherwise be dropped from the block, a DMR ID above 24 bits cut to its low bits.
    void save_writes_rows_as_the_table_shows_them()
    {
        // 16777216 + 9 is 16777225, above 24 bits, and the save writes it as 16777215. Type 5 is
        // written as 0 and the 20-character name as its first 16 characters, while the count stays
        // 3 after the codec.
        QVERIFY(model->setData(model->index(1, 1), 5));
        QVERIFY(model->setData(model->index(2, 2), 16777216 + 9));
        model->row_at(0)->name = QString(20, QChar(0x42B));
        ConfigImage image;
        model->save_to_image(image.contacts);
        QCOMPARE(image.contacts.records[1].type, quint8(0));
        QCOMPARE(image.contacts.records[2].dmr_id, 16777215u);
        QCOMPARE(image.contacts.records[0].name, QString(16, QChar(0x42B)));
        ConfigImage back;
        QCOMPARE(through_codec(image, contacts_block, back), QString());
        QCOMPARE(back.contacts.count, 3);
        // The model's own rows are left as they are until the next load.
        QCOMPARE(model->row_at(1)->type, quint8(5));
    }

    void save_never_writes_more_than_the_section_holds()
    {
        // Adds rows from the sample's 3 up to capacity + 2. With 102 rows reached, capacity is
        // 100, and the save stops at the first 100 rows, starting with the sample's first record.
        for (int i = model->rowCount(); i < ContactsSection::capacity + 2; ++i)
            QVERIFY(model->add_row());
        QCOMPARE(model->rowCount(), 102);
        ContactsSection s;
        model->save_to_image(s);
        QCOMPARE(s.count, 100);
        QCOMPARE(s.records[0].name, QString("Диспетчер"));
    }
};

ZQ_MODEL_TEST_MAIN(ContactsModelTest, contacts_battery())
#include "tst_contacts_model.moc"
