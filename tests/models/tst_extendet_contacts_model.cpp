// The extended contacts: the address forms of the six types and how a type change re-formats the
// address, the announcements the editors and followers see, the name check, the clamping of loaded
// values, ClearSelect, and the way through the real image and block codec.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/extendet_contacts_model.h"
#include "models/model_sections.h"
#include "models/name_check.h"
#include "widgets/ip_ctrl.h"
#include "widgets/model_battery.h"

namespace {

// Block number handed to through_codec for the extended contacts section; the codec alone gives it
// meaning.
constexpr int extendet_contacts_block = 11;
// Type codes in the order the model stores them, so pabx is 0 and ip6 is 5, which is why
// data_by_role expects raw value 5 for the IPv6 row. A stored value of 6 or more lies outside this
// list.
enum { pabx, pstn, line, dispat, ip4, ip6 };
// Input mask expected on an IPv6 address editor. The address editor test also presets it on a
// fresh editor to see whether setup_line_editor replaces it or leaves it.
const QString ip6_mask = "hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh";
// Mask of 44 digit placeholders expected for the four digit types, matching the 44-digit limit a
// load applies to their addresses.
const QString digit_mask = QString(44, '0');

// Three rows: one digit type, one IPv4 and one IPv6. They are loaded before each test and serve
// the battery as its sample. count is 3, so only the first three records are read.
ExtendetContactsSection sample_section()
{
    ExtendetContactsSection s;
    s.count = 3;
    s.records[0] = {QStringLiteral("АТС"), pabx, QStringLiteral("1234567")};
    s.records[1] = {QStringLiteral("Шлюз"), ip4, QStringLiteral("192.168.0.10")};
    s.records[2] = {QStringLiteral("Сервер"), ip6, QStringLiteral("fe80:0:0:0:0:0:0:1")};
    return s;
}

// Unchecked static_cast; it relies on the battery passing only models made by f.make.
_ExtendetContactsModel* extendet(MyBaseAbstractModel* m)
{
    return static_cast<_ExtendetContactsModel*>(m);
}

// Returns an empty string when count and every used record agree, otherwise text naming the first
// difference. Only records below used() are compared, so leftovers past count never cause a
// mismatch.
QString differences(const ExtendetContactsSection& a, const ExtendetContactsSection& b)
{
    if (a.count != b.count)
        return QString("count %1 / %2").arg(a.count).arg(b.count);
    for (int i = 0; i < a.used(); ++i) {
        const ExtendetContactRecord& x = a.records[size_t(i)];
        const ExtendetContactRecord& y = b.records[size_t(i)];
        if (x.name != y.name || x.type != y.type || x.address != y.address)
            return QString("record %1: %2/%3/%4 against %5/%6/%7")
                .arg(i)
                .arg(x.name)
                .arg(x.type)
                .arg(x.address, y.name)
                .arg(y.type)
                .arg(y.address);
    }
    return QString();
}

// Describes the model to the shared battery: headers, factory, sample and hostile loads, the save
// round trip, the copy and erase hooks, and which editor each column should offer.
BatteryFixture extendet_battery()
{
    BatteryFixture f;
    f.headers = QStringList{"Название", "Тип", "Адрес"};
    f.make = [](QWidget* owner) { return new _ExtendetContactsModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*extendet(m), sample_section()); };
    // Hostile input: a 30-character name with type 6 past the list, an IPv4 with an octet over 255
    // and a letter, an IPv6 with a five-digit group and letters past f, and 60 digits followed by
    // letters. a_load_brings_every_row_into_its_form checks how each kind is clamped.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        ExtendetContactsSection s;
        s.count = 4;
        s.records[0] = {QString(30, 'N'), 6, QStringLiteral("10.1.2.3")};
        s.records[1] = {QString(), ip4, QStringLiteral("300.x.-1")};
        s.records[2] = {QStringLiteral("B"), ip6, QStringLiteral("zzzz:12345:1")};
        s.records[3] = {QStringLiteral("C"), dispat, QString(60, '7') + "ab"};
        load_configuration(*extendet(m), s);
    };
    // Saving the freshly loaded sample must give the sample back; any difference text fails the
    // battery.
    f.save_differences = [](MyBaseAbstractModel* m) {
        ExtendetContactsSection saved;
        extendet(m)->save_to_image(saved);
        return differences(saved, sample_section());
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { extendet(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return extendet(m)->erase_rows(row, count); };
    ColumnExpectation name;
    name.column = 0;
    name.editor = CellEditor::name;
    ColumnExpectation address;
    address.column = 2;
    address.editor = CellEditor::ip;
    // The type column is expected as a combo with six choices, one per type code, while name and
    // address expect their own editor kinds.
    f.columns = {name, expect_combo(1, 6), address};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return extendet(m)->column_delegate(column);
    };
    return f;
}

using Cells = QList<QPair<int, int>>;

// Turns each dataChanged emission into the single cell it covers. An emission spanning more than
// one cell becomes (-1, -1), so it never matches an expected cell.
Cells cells_of(const QSignalSpy& spy)
{
    Cells out;
    for (const QList<QVariant>& args : spy) {
        const QModelIndex a = args.at(0).value<QModelIndex>();
        const QModelIndex b = args.at(1).value<QModelIndex>();
        out.append(a == b ? qMakePair(a.row(), a.column()) : qMakePair(-1, -1));
    }
    return out;
}

// How the models that list extended contacts follow them: they take the labels of column 0 again
// when a change covers it, and ignore every other change.
class LabelFollower : public QObject {
    Q_OBJECT
public:
    // The string-based connect drops the roles argument, which the slot does not take. Labels are
    // read once here, so relabelled counts only later changes.
    explicit LabelFollower(QAbstractItemModel* model) : model_(model)
    {
        connect(model, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
                SLOT(follow(QModelIndex, QModelIndex)));
        relabel();
    }
    QStringList labels;
    int relabelled = 0;

private slots:
    void follow(const QModelIndex& topLeft, const QModelIndex& bottomRight)
    {
        // A change covers column 0 when its range starts at or before it and ends at or after it.
        // A change from column 0 to 2 counts; a change to column 1 or 2 alone does not.
        if (topLeft.column() <= 0 && bottomRight.column() >= 0) {
            ++relabelled;
            relabel();
        }
    }

private:
    // Rereads the whole column rather than only the changed rows, so labels mirror every row after
    // each relabel.
    void relabel()
    {
        labels.clear();
        for (int r = 0; r < model_->rowCount(); ++r)
            labels << model_->index(r, 0).data(list_label_role).toString();
    }
    QAbstractItemModel* model_;
};

} // namespace

class ExtendetContactsModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    // Created anew in init and deleted in cleanup, so each test starts from the sample section.
    _ExtendetContactsModel* model = nullptr;

    // A type chosen in the table: the combo delegate asks validate_value, then stores the type.
    void choose_type(int row, int type)
    {
        // validate_value comes first because it performs the address re-format; setData alone only
        // stores the type, as set_data_alone_does_not_re_format shows.
        const QModelIndex cell = model->index(row, 1);
        QVERIFY(model->validate_value(cell, type, Qt::EditRole));
        QVERIFY(model->setData(cell, type, Qt::EditRole));
    }

    // Writes straight into the row, bypassing validate_value and setData, so nothing is
    // re-formatted or announced and the test starts from exactly this pair.
    void put(int row, int type, const QString& address)
    {
        model->row_at(row)->type = quint8(type);
        model->row_at(row)->address = address;
    }

private slots:
    void initTestCase()
    {
        // QVector<int> is the roles argument of dataChanged; QSignalSpy needs the type registered
        // to record those emissions.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        model = new _ExtendetContactsModel(&owner);
        // Complaints raised against this model during a test are collected, and cleanup fails the
        // test if any were raised.
        ModelComplaints::attach(model);
        load_configuration(*model, sample_section());
    }
    void cleanup()
    {
        // The model is deleted before the check, so complaints raised while it is destroyed are
        // counted too.
        delete model;
        model = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("name") << 1 << 0 << int(Qt::DisplayRole) << QVariant("Шлюз");
        QTest::newRow("type text") << 1 << 1 << int(Qt::DisplayRole) << QVariant("IP4");
        QTest::newRow("type raw") << 2 << 1 << int(raw_value_role) << QVariant(5);
        QTest::newRow("address") << 1 << 2 << int(Qt::EditRole) << QVariant("192.168.0.10");
        QTest::newRow("address raw") << 0 << 2 << int(raw_value_role) << QVariant("1234567");
        // 0x82 is Qt::AlignRight | Qt::AlignVCenter and 0x81 is Qt::AlignLeft | Qt::AlignVCenter:
        // the name is left-aligned, type and address are right-aligned.
        QTest::newRow("address alignment") << 0 << 2 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("type alignment") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("name alignment") << 0 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        // The list label puts "ТК:" before the name, and it is what followers read. On the address
        // column the same role gives the address itself.
        QTest::newRow("label") << 1 << 0 << int(list_label_role) << QVariant("ТК:Шлюз");
        QTest::newRow("quoted label") << 1 << 0 << int(quoted_label_role) << QVariant("ТК: \"Шлюз\"");
        QTest::newRow("label of the address") << 1 << 2 << int(list_label_role) << QVariant("192.168.0.10");
        // No tool tip is given, so an invalid QVariant comes back.
        QTest::newRow("tool tip") << 1 << 0 << int(Qt::ToolTipRole) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(row, column), role), expected);
    }

    void a_type_beyond_the_list_shows_pabx()
    {
        // setData accepts 6 without refusing it. Both the display text and the raw value then fall
        // back to the first type.
        QVERIFY(model->setData(model->index(0, 1), 6));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("PABX"));
        QCOMPARE(model->data(model->index(0, 1), raw_value_role), QVariant(0));
    }

    void new_rows_are_pabx_with_address_zero()
    {
        // The row is appended after the three sample rows, so it is index 3, and its address comes
        // from prototype_row.
        QVERIFY(model->add_row());
        QCOMPARE(model->data(model->index(3, 0)).toString(), QString());
        QCOMPARE(model->data(model->index(3, 1)).toString(), QString("PABX"));
        QCOMPARE(model->data(model->index(3, 2)).toString(), QString("0"));
        QCOMPARE(model->prototype_row()->address, QString("0"));
    }

    void address_editor_follows_the_type_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("line_edit");
        QTest::addColumn<QString>("mask");
        QTest::newRow("PABX") << int(pabx) << true << digit_mask;
        QTest::newRow("PSTN") << int(pstn) << true << digit_mask;
        QTest::newRow("LINE") << int(line) << true << digit_mask;
        QTest::newRow("DISPAT") << int(dispat) << true << digit_mask;
        // IP4 is not a line-edit column, so setup_line_editor leaves the preset IPv6 mask in place
        // instead of setting one.
        QTest::newRow("IP4 keeps the mask it has") << int(ip4) << false << ip6_mask;
        QTest::newRow("IP6") << int(ip6) << true << ip6_mask;
    }
    void address_editor_follows_the_type()
    {
        QFETCH(int, type);
        QFETCH(bool, line_edit);
        QFETCH(QString, mask);
        // The address "1" only fills the row; the expected mask depends on the type alone.
        put(0, type, "1");
        const QModelIndex address = model->index(0, 2);
        QCOMPARE(model->is_line_edit_column(address), line_edit);
        QVERIFY(model->is_line_edit_column(model->index(0, 0)));
        QVERIFY(model->is_line_edit_column(model->index(0, 1)));
        QLineEdit edit;
        edit.setInputMask(ip6_mask);
        model->setup_line_editor(address, &edit);
        // inputMask returns the mask followed by ';' and the blank character, so only the part
        // before ';' is compared.
        QCOMPARE(edit.inputMask().section(';', 0, 0), mask);
        // The name and type cells get nothing from it.
        QLineEdit other;
        // On the type cell setup_line_editor sets no mask, even though that cell reports itself as
        // a line-edit column.
        model->setup_line_editor(model->index(0, 1), &other);
        QCOMPARE(other.inputMask(), QString());
    }

    // The address before and after a type chosen in the table.
    void a_type_change_re_formats_the_address_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("IP4 to PABX keeps the digits") << int(ip4) << "10.0.0.1" << int(pabx) << "10001";
        QTest::newRow("PABX back to IP4 takes the low 8 bits")
            << int(pabx) << "10001" << int(ip4) << "17.0.0.0";
        // 123 fits an octet and becomes the first octet with zeros after it. Forty-four nines give
        // 0.0.0.0. Between two digit types the text, leading zero included, is kept.
        QTest::newRow("PABX to IP4") << int(pabx) << "123" << int(ip4) << "123.0.0.0";
        QTest::newRow("too many digits for an octet") << int(pstn) << QString(44, '9') << int(ip4) << "0.0.0.0";
        QTest::newRow("PABX to PSTN") << int(pabx) << "0123" << int(pstn) << "0123";
        QTest::newRow("PABX to IP6") << int(pabx) << "123" << int(ip6) << "123:::::::";
        // Only decimal digits survive the move to a digit type: from fe80 come 8 and 0, then one
        // zero for each of the six zero groups, then 1.
        QTest::newRow("IP6 to LINE keeps the decimal digits")
            << int(ip6) << "fe80:0:0:0:0:0:0:1" << int(line) << "800000001";
        QTest::newRow("IP6 to IP4") << int(ip6) << "1:0:0:0:0:0:0:1" << int(ip4) << "0.0.0.0";
        QTest::newRow("IP4 to IP6") << int(ip4) << "1.2.3.4" << int(ip6) << "1234:::::::";
        // Type 9 lies outside the list and re-formats like a digit type, dropping the letter: 12x3
        // becomes 123. Keeping the same type, even IP4, leaves a malformed address untouched.
        QTest::newRow("DISPAT to a type beyond the list") << int(dispat) << "12x3" << 9 << "123";
        QTest::newRow("the same type changes nothing") << int(pabx) << "12x3" << int(pabx) << "12x3";
        QTest::newRow("IP4 kept as IP4 stays unformatted") << int(ip4) << "1.2" << int(ip4) << "1.2";
    }
    void a_type_change_re_formats_the_address()
    {
        QFETCH(int, from);
        QFETCH(QString, address);
        QFETCH(int, to);
        QFETCH(QString, after);
        // Row 1 starts as the IPv4 sample. put overwrites its type and address without signals, so
        // the spy sees only what choose_type emits.
        put(1, from, address);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        choose_type(1, to);
        QCOMPARE(model->row_at(1)->address, after);
        QCOMPARE(int(model->row_at(1)->type), to);
        // The address cell is announced when it changed, before the type.
        const Cells expected = after == address ? Cells{{1, 1}} : Cells{{1, 2}, {1, 1}};
        QCOMPARE(cells_of(changed), expected);
    }

    void set_data_alone_does_not_re_format()
    {
        // setData stores IP4 without touching the digit address and takes any text as an address.
        // A write in raw_value_role is refused.
        QVERIFY(model->setData(model->index(0, 1), int(ip4)));
        QCOMPARE(model->row_at(0)->address, QString("1234567"));
        QVERIFY(model->setData(model->index(0, 2), "anything"));
        QCOMPARE(model->row_at(0)->address, QString("anything"));
        QVERIFY(!model->setData(model->index(0, 2), "x", raw_value_role));
    }

    void followers_react_only_to_column_0()
    {
        // The follower reads all labels at once. Type choices and the address write touch columns
        // 1 and 2 only, so relabelled stays 0 until the name in column 0 changes.
        LabelFollower follower(model);
        QCOMPARE(follower.labels, QStringList({"ТК:АТС", "ТК:Шлюз", "ТК:Сервер"}));
        choose_type(0, ip4);
        choose_type(1, ip6);
        QVERIFY(model->setData(model->index(2, 2), "1:2:3:4:5:6:7:8"));
        QCOMPARE(follower.relabelled, 0);
        QVERIFY(model->setData(model->index(1, 0), "Шлюз-2"));
        QCOMPARE(follower.relabelled, 1);
        QCOMPARE(follower.labels[1], QString("ТК:Шлюз-2"));
    }

    void names_refused_and_accepted_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        // Names are checked against the row being edited. Empty text and the reserved "Откл." are
        // refused with a warning. The check is case sensitive, so "откл." passes. A name already
        // in use is refused unless it is that row's own, as row 2 keeping "Сервер" shows.
        QTest::newRow("empty") << 0 << "" << false << "Название контакта не может быть пустым";
        QTest::newRow("reserved word") << 0 << "Откл." << false << "Название \"Откл.\" недопустимо.";
        QTest::newRow("lower case") << 0 << "откл." << true << "";
        QTest::newRow("duplicate") << 0 << "Сервер" << false << "Название контакта уже существует";
        QTest::newRow("own name") << 2 << "Сервер" << true << "";
        QTest::newRow("new name") << 2 << "Сервер 2" << true << "";
    }
    void names_refused_and_accepted()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        check_name(*model, row, name, accepted, warning, &owner);
    }

    void addresses_are_taken_and_cells_outside_refused_quietly()
    {
        MessageCapture capture;
        // validate_value accepts any text in the address column. Row 3 is past the three rows and
        // the invalid index has no row; both are refused without a message, which the capture
        // confirms.
        QVERIFY(model->validate_value(model->index(0, 2), "x", Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(3, 1), 2, Qt::EditRole));
        QVERIFY(!model->validate_value(QModelIndex(), "A", Qt::EditRole));
        QVERIFY(capture.messages.isEmpty());
    }

    void a_load_brings_every_row_into_its_form_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name_after");
        QTest::addColumn<int>("type_after");
        QTest::addColumn<QString>("address_after");
        QTest::newRow("long name") << QString(20, 'N') << int(pabx) << "1" << QString(16, 'N') << int(pabx) << "1";
        QTest::newRow("type beyond the list") << "A" << 6 << "10.1.2.3" << "A" << int(pabx) << "10123";
        QTest::newRow("IPv4 parts out of range") << "A" << int(ip4) << "300.x.1" << "A" << int(ip4) << "44.0.1.0";
        // Spaces around IPv4 parts are dropped. In IPv6, letters past f are dropped and missing
        // groups are padded empty up to eight. Digit addresses keep their first 44 digits, and an
        // empty one stays empty.
        QTest::newRow("IPv4 with spaces") << "A" << int(ip4) << " 10 . 0.0.1" << "A" << int(ip4) << "10.0.0.1";
        QTest::newRow("IPv6 letters beyond f") << "A" << int(ip6) << "zz12:ab" << "A" << int(ip6) << "12:ab::::::";
        QTest::newRow("digits beyond 44") << "A" << int(dispat) << QString(50, '5') << "A" << int(dispat)
                                          << QString(44, '5');
        QTest::newRow("empty digits stay empty") << "A" << int(line) << "" << "A" << int(line) << "";
    }
    void a_load_brings_every_row_into_its_form()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, address);
        QFETCH(QString, name_after);
        QFETCH(int, type_after);
        QFETCH(QString, address_after);
        ExtendetContactsSection s;
        s.count = 1;
        // A one-record section replaces the sample, so the row under test is row 0.
        s.records[0] = {name, quint8(type), address};
        load_configuration(*model, s);
        const auto row = model->row_at(0);
        QCOMPARE(row->name, name_after);
        QCOMPARE(int(row->type), type_after);
        QCOMPARE(row->address, address_after);
    }

    void a_copy_keeps_type_and_address_and_has_no_name()
    {
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // create_copy(2) inserts the copy after row 2, so rowsInserted reports first row 3. The
        // copy takes type and address but gets an empty name.
        model->create_copy(2);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), 3);
        const auto copy = model->row_at(3);
        QCOMPARE(copy->name, QString());
        QCOMPARE(int(copy->type), int(ip6));
        QCOMPARE(copy->address, QString("fe80:0:0:0:0:0:0:1"));
    }

    void set_row_values_announces_the_three_columns_in_order()
    {
        // A detached copy of row 0 is edited; set_row_values then writes all three fields back
        // into the model.
        auto edited = QSharedPointer<ExtendetContactRow>::create(*model->row_at(0), model->default_flags());
        edited->name = "Новый";
        edited->type = ip4;
        edited->address = "1.2.3.4";
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        model->set_row_values(0, edited);
        // Each column gets one single-cell announcement, left to right, and the new address is
        // stored exactly as given.
        QCOMPARE(cells_of(changed), Cells({{0, 0}, {0, 1}, {0, 2}}));
        QCOMPARE(model->row_at(0)->address, QString("1.2.3.4"));
        QCOMPARE(model->row_at(0)->name, QString("Новый"));
    }

    void a_removal_of_nothing_changes_nothing_and_says_so()
    {
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        // remove_row(3) finds no row and returns false. The first remove_all_rows empties the
        // table with one rowsRemoved; the second finds nothing, returns false and emits nothing.
        QVERIFY(!model->remove_row(3));
        QVERIFY(model->remove_all_rows());
        QVERIFY(!model->remove_all_rows());
        QCOMPARE(removed.size(), 1);
    }

    void an_address_edit_holds_one_selected_character_at_most()
    {
        QLineEdit edit;
        // After the edit is set up twice, it must still carry one working selection handler; the
        // checks below run after the second call.
        model->setup_line_editor(model->index(0, 2), &edit);
        // Set up twice, as the editor does for every row it shows.
        model->setup_line_editor(model->index(0, 2), &edit);
        edit.setText("98765");
        // With the handler in place, selecting from 1 over 3 characters of 98765 leaves "9" at
        // position 0, a one-character selection at 2 keeps "7", and select all leaves "9".
        edit.setSelection(1, 3);
        QCOMPARE(edit.selectedText(), QString("9"));
        QCOMPARE(edit.selectionStart(), 0);
        edit.setSelection(2, 1);
        QCOMPARE(edit.selectedText(), QString("7"));
        edit.selectAll();
        QCOMPARE(edit.selectedText(), QString("9"));
        // A line edit that is not the model's address edit is left alone.
        QLineEdit plain;
        plain.setText("98765");
        connect(&plain, SIGNAL(selectionChanged()), model, SLOT(ClearSelect()));
        plain.selectAll();
        QCOMPARE(plain.selectedText(), QString("9"));
        // Called directly, ClearSelect has no sender and therefore no line edit to act on.
        model->ClearSelect(); // no sender: nothing
    }

    void table_view_gets_delegates_and_widths()
    {
        QTableView view;
        model->setup_table_view(&view);
        // Widths are 300, 70 and 100 for name, type and address. The name delegate allows 16
        // characters, the same length a load cuts names to.
        QCOMPARE(view.columnWidth(0), 300);
        QCOMPARE(view.columnWidth(1), 70);
        QCOMPARE(view.columnWidth(2), 100);
        QCOMPARE(qobject_cast<EditNameItemDelegate*>(view.itemDelegateForColumn(0))->max_length(), 16);
        QVERIFY(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(1)));
        QVERIFY(qobject_cast<QIPEditItem*>(view.itemDelegateForColumn(2)));
        // The keys for the three columns, in column order.
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_Name", "Column_Type", "Column_Address"}));
        // The address cell of an IPv4 contact is edited with an IPCtrl, the others with a masked line.
        QStyleOptionViewItem option;
        // The address delegate picks its editor from the row's type: row 1, the IPv4 sample, gets
        // an IPCtrl, and row 0, PABX, gets a line edit with the 44-digit mask.
        QScopedPointer<QWidget> ip(view.itemDelegateForColumn(2)->createEditor(view.viewport(), option,
                                                                            model->index(1, 2)));
        QVERIFY(qobject_cast<IPCtrl*>(ip.data()));
        QScopedPointer<QWidget> digits(view.itemDelegateForColumn(2)->createEditor(view.viewport(), option,
                                                                                model->index(0, 2)));
        QCOMPARE(qobject_cast<QLineEdit*>(digits.data())->inputMask().section(';', 0, 0), digit_mask);
    }

    void load_edit_save_load_through_the_codec()
    {
        choose_type(0, ip4); // 1234567 & 0xFF = 135
        // Row 3 becomes a LINE contact whose leading zeros must come back unchanged. Row 4 stays
        // PABX with an empty address.
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(3, 0), "Линия"));
        choose_type(3, line);
        QVERIFY(model->setData(model->index(3, 2), "0042"));
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(4, 0), "Пусто"));
        QVERIFY(model->setData(model->index(4, 2), ""));
        ConfigImage image;
        model->save_to_image(image.extendet_contacts);
        ConfigImage back;
        // through_codec encodes the image as this block and decodes it into back. An empty result
        // means both steps succeeded; otherwise it holds the failure text.
        const QString failure = through_codec(image, extendet_contacts_block, back);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // A second model, loaded from the decoded section, shows exactly what the codec returned.
        _ExtendetContactsModel loaded(&owner);
        load_configuration(loaded, back.extendet_contacts);
        const QStringList names = {"АТС", "Шлюз", "Сервер", "Линия", "Пусто"};
        const QList<int> types = {ip4, ip4, ip6, line, pabx};
        // An empty digit address goes to the radio as 0.
        const QStringList addresses = {"135.0.0.0", "192.168.0.10", "fe80:0:0:0:0:0:0:1", "0042", "0"};
        QCOMPARE(loaded.rowCount(), names.size());
        for (int r = 0; r < names.size(); ++r) {
            QCOMPARE(loaded.row_at(r)->name, names[r]);
            QCOMPARE(int(loaded.row_at(r)->type), types[r]);
            QCOMPARE(loaded.row_at(r)->address, addresses[r]);
        }
    }

    // A type outside the list would make a block that no reader takes back.
    void save_writes_rows_as_the_table_shows_them()
    {
        // setData stores type 9 and switches row 1 to PABX without re-formatting, so row 1 still
        // holds 192.168.0.10. The save writes PABX for row 0 and only the digits 192168010 for row
        // 1.
        QVERIFY(model->setData(model->index(0, 1), 9));
        QVERIFY(model->setData(model->index(1, 1), int(pabx)));
        ConfigImage image;
        model->save_to_image(image.extendet_contacts);
        QCOMPARE(image.extendet_contacts.records[0].type, quint8(pabx));
        QCOMPARE(image.extendet_contacts.records[1].address, QString("192168010"));
        ConfigImage back;
        // All three rows survive the codec, and row 0 keeps its digit address.
        QCOMPARE(through_codec(image, extendet_contacts_block, back), QString());
        QCOMPARE(back.extendet_contacts.count, 3);
        QCOMPARE(back.extendet_contacts.records[0].address, QString("1234567"));
    }

    void save_never_writes_more_than_the_section_holds()
    {
        // The table grows to one row more than ExtendetContactsSection::capacity. The save writes
        // a count of 100 and keeps the sample rows first.
        while (model->rowCount() < ExtendetContactsSection::capacity + 1)
            QVERIFY(model->add_row());
        ExtendetContactsSection s;
        model->save_to_image(s);
        QCOMPARE(s.count, 100);
        QCOMPARE(s.records[2].name, QString("Сервер"));
    }
};

ZQ_MODEL_TEST_MAIN(ExtendetContactsModelTest, extendet_battery())
#include "tst_extendet_contacts_model.moc"
