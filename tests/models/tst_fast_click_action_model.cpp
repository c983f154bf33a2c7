// The one-touch actions: the three combo columns and their positions, the enabling by type, the
// message a voice call loses, the clamping after a load, and the references that follow real
// contacts, extended contacts and text messages models (none stays none), with the exact signals;
// the table set-up and the way through the image and block codec.

#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/contacts_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/model_sections.h"
#include "models/text_messages_model.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"

namespace {

// Block number for the one-touch actions given to the codec; the codec test also walks blocks 6,
// 11 and 12 beside it.
constexpr int fast_click_block = 13;

// One record per name, type 0, address "12" followed by the index, so the names alone tell the
// rows apart.
ExtendetContactsSection named_extendet_contacts(const QStringList& names)
{
    ExtendetContactsSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)] = {names[i], 0, QStringLiteral("12%1").arg(i)};
    return s;
}

// n texts numbered from 1, so the message at index i reads as i + 1.
TextMessagesSection messages_section(int n)
{
    TextMessagesSection s;
    s.count = n;
    for (int i = 0; i < n; ++i)
        s.texts[size_t(i)] = QStringLiteral("Сообщение %1").arg(i + 1);
    return s;
}

// One action as the tests write it. The subscriber word keeps the kind in its low byte (0 is a
// contact and 1 an extended contact in the data below) and the row in its high byte, with 0xFF as
// the row for nobody. A message of 255 means none.
struct Action {
    int type;
    quint16 subscriber;
    int message;
};

FastClickActionSection actions_section(const QList<Action>& actions)
{
    FastClickActionSection s;
    s.count = actions.size();
    for (int i = 0; i < actions.size(); ++i) {
        FastClickActionRecord& r = s.records[size_t(i)];
        r.type = quint8(actions[i].type);
        // Splits the word into the record's two bytes: 0x0100 gives kind 0 and row 1, contact B;
        // 0xFF01 gives kind 1 and row 0xFF.
        r.subscriber_kind = quint8(actions[i].subscriber & 0xFF);
        r.subscriber = quint8(actions[i].subscriber >> 8);
        r.message = quint8(actions[i].message);
    }
    return s;
}

// A voice call to contact B without a message, a text message to extended contact X with message
// index 2, and an emergency call to nobody.
const QList<Action> sample_actions = {{0, 0x0100, 255}, {2, 0x0001, 2}, {1, 0xFF00, 255}};

// Four upper-case hex digits after a lower-case 0x: 65280 becomes "0XFF00" after toUpper and
// "0xFF00" after the replace, matching how the tests write words.
QString hex(quint16 word)
{
    return QStringLiteral("0x%1").arg(word, 4, 16, QChar('0')).toUpper().replace("0X", "0x");
}

// Subscriber words of every row joined by spaces, compared as one string.
QString subscribers_of(const _FastClickActionModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << hex(m.row_at(r)->subscriber);
    return out.join(' ');
}

// Message bytes of every row joined by spaces; 255 marks no message.
QString messages_of(const _FastClickActionModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << QString::number(m.row_at(r)->message);
    return out.join(' ');
}

// The three followed models, linked, with contacts A and B, the extended contact X, three messages.
struct Followed {
    // The three models are owned by the parent given to make_followed; deleting that parent
    // removes all three at once.
    _ContactsModel* contacts;
    _ExtendetContactsModel* extendet;
    _TextMessagesModel* messages;
};

// Creates the three models under parent, loads contacts A and B, extended contact X and three
// messages, then links each one to model.
Followed make_followed(QWidget* owner, QObject* parent, _FastClickActionModel* model)
{
    Followed f{new _ContactsModel(owner, parent), new _ExtendetContactsModel(owner, parent),
               new _TextMessagesModel(owner, parent)};
    load_configuration(*f.contacts, group_contacts_named({"A", "B"}));
    load_configuration(*f.extendet, named_extendet_contacts({"X"}));
    load_configuration(*f.messages, messages_section(3));
    model->set_contact_model(f.contacts);
    model->set_extendet_contact_model(f.extendet);
    model->set_text_messages_model(f.messages);
    return f;
}

_FastClickActionModel* actions(MyBaseAbstractModel* m)
{
    return static_cast<_FastClickActionModel*>(m);
}

BatteryFixture actions_battery()
{
    BatteryFixture f;
    f.headers = QStringList{"Тип Действия", "Контакт", "Сообщение"};
    // In the battery the followed models are children of the action model itself, so they are
    // deleted with it.
    f.make = [](QWidget* owner) {
        auto* m = new _FastClickActionModel(owner);
        make_followed(owner, m, m);
        return m;
    };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*actions(m), actions_section(sample_actions)); };
    // Type 7, contact row 9 past the list, an unknown kind 5 with message 9, a voice call carrying
    // message 1, extended row 3 past the list, and a removed extended contact.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        load_configuration(*actions(m), actions_section({{7, 0x0900, 200}, {2, 0x0005, 9}, {0, 0x0001, 1},
                                                         {2, 0x0301, 0}, {1, 0xFF01, 255}}));
    };
    // Compares every byte of the saved records with the sample section; an empty result means the
    // round trip kept them all.
    f.save_differences = [](MyBaseAbstractModel* m) {
        FastClickActionSection saved;
        actions(m)->save_to_image(saved);
        const FastClickActionSection sample = actions_section(sample_actions);
        if (saved.count != sample.count)
            return QString("count %1").arg(saved.count);
        for (int i = 0; i < sample.count; ++i) {
            const FastClickActionRecord& x = saved.records[size_t(i)];
            const FastClickActionRecord& y = sample.records[size_t(i)];
            if (x.type != y.type || x.subscriber_kind != y.subscriber_kind || x.subscriber != y.subscriber ||
                x.message != y.message)
                return QString("record %1: %2 %3 %4 %5")
                    .arg(i)
                    .arg(x.type)
                    .arg(x.subscriber_kind)
                    .arg(x.subscriber)
                    .arg(x.message);
        }
        return QString();
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { actions(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return actions(m)->erase_rows(row, count); };
    // "Откл.", АК:A, АК:B, ТК:X; "Откл.", 1, 2, 3.
    f.columns = {expect_combo(0, 3), expect_combo(1, 4), expect_combo(2, 4)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return actions(m)->column_delegate(column);
    };
    return f;
}

// dataChanged of column `column` for the listed rows, as UpkeepLog writes them.
QStringList announced(int column, const QList<int>& rows)
{
    QStringList out;
    for (const int r : rows)
        out << QString("changed %1,%2-%1,%2").arg(r).arg(column);
    return out;
}

} // namespace

class FastClickActionModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    QObject* holder = nullptr; // parent of the followed models
    Followed followed{};
    _FastClickActionModel* model = nullptr;

    // Replaces the actions with the given list while the followed models are linked, so references
    // are cleaned against their current lists.
    void load_actions(const QList<Action>& list) { load_configuration(*model, actions_section(list)); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        // The followed models get their own parent, so a test can delete them apart from the
        // action model.
        holder = new QObject;
        model = new _FastClickActionModel(&owner);
        ModelComplaints::attach(model);
        followed = make_followed(&owner, holder, model);
        load_actions(sample_actions);
    }
    void cleanup()
    {
        // holder may already be null after each_model_is_followed_once_and_forgotten_when_gone;
        // deleting a null pointer does nothing.
        delete model;
        delete holder;
        model = nullptr;
        holder = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("type name") << 1 << 0 << int(Qt::DisplayRole) << QVariant("Передача текстового сообщения");
        QTest::newRow("type raw") << 2 << 0 << int(raw_value_role) << QVariant(1);
        // Positions count "Откл." as 0, then contacts, then extended contacts: 0x0100 is contact B
        // at position 2, and 0x0001 is X at position 3 behind A and B. Messages show index + 1, so
        // index 2 reads "3".
        QTest::newRow("contact label") << 0 << 1 << int(Qt::DisplayRole) << QVariant("АК:B");
        QTest::newRow("contact position") << 0 << 1 << int(raw_value_role) << QVariant(2);
        QTest::newRow("extended contact label") << 1 << 1 << int(Qt::EditRole) << QVariant("ТК:X");
        QTest::newRow("extended contact position") << 1 << 1 << int(raw_value_role) << QVariant(3);
        QTest::newRow("no subscriber") << 2 << 1 << int(Qt::DisplayRole) << QVariant("Откл.");
        QTest::newRow("no subscriber position") << 2 << 1 << int(raw_value_role) << QVariant(0);
        QTest::newRow("message number") << 1 << 2 << int(Qt::DisplayRole) << QVariant("3");
        QTest::newRow("message position") << 1 << 2 << int(raw_value_role) << QVariant(3);
        QTest::newRow("no message") << 0 << 2 << int(Qt::DisplayRole) << QVariant("Откл.");
        QTest::newRow("no message position") << 0 << 2 << int(raw_value_role) << QVariant(0);
        // 0x81 is Qt::AlignLeft | Qt::AlignVCenter, used for type and contact; 0x82 is
        // Qt::AlignRight | Qt::AlignVCenter, used for the message.
        QTest::newRow("type alignment") << 0 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("contact alignment") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("message alignment") << 0 << 2 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        // list_label_role yields nothing here, unlike the extended contacts model.
        QTest::newRow("no label role") << 0 << 1 << int(list_label_role) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(row, column), role), expected);
    }

    // A type beyond the list (stored through setData) shows and enables as type 0.
    void the_message_cell_is_enabled_for_text_messages_only_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("message_enabled");
        QTest::newRow("voice call") << 0 << "Голосовой вызов" << false;
        QTest::newRow("emergency voice call") << 1 << "Экстренный голосовой вызов" << false;
        QTest::newRow("text message") << 2 << "Передача текстового сообщения" << true;
        QTest::newRow("type 3") << 3 << "Голосовой вызов" << false;
        QTest::newRow("type 255") << 255 << "Голосовой вызов" << false;
    }
    void the_message_cell_is_enabled_for_text_messages_only()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, message_enabled);
        // setData stores any type byte, and 3 and 255 read as voice call. 0xA3 is
        // Qt::ItemIsSelectable | ItemIsEditable | ItemIsEnabled | ItemNeverHasChildren for type
        // and contact cells. The message cell stays editable but is enabled only for type 2.
        QVERIFY(model->setData(model->index(1, 0), type));
        QCOMPARE(int(model->row_at(1)->type), type);
        QCOMPARE(model->data(model->index(1, 0)).toString(), name);
        QCOMPARE(int(model->flags(model->index(1, 0))), 0xA3);
        QCOMPARE(int(model->flags(model->index(1, 1))), 0xA3);
        QCOMPARE(bool(model->flags(model->index(1, 2)) & Qt::ItemIsEnabled), message_enabled);
        QCOMPARE(bool(model->flags(model->index(1, 2)) & Qt::ItemIsEditable), true);
    }

    void a_new_action_is_a_voice_call_to_nobody()
    {
        // The new row 3 points at nobody (0xFF00) with message 255, and its message cell is
        // disabled until the type becomes 2.
        QVERIFY(model->add_row());
        QCOMPARE(model->data(model->index(3, 0)).toString(), QString("Голосовой вызов"));
        QCOMPARE(model->data(model->index(3, 1)).toString(), QString("Откл."));
        QCOMPARE(model->data(model->index(3, 2)).toString(), QString("Откл."));
        QVERIFY(!(model->flags(model->index(3, 2)) & Qt::ItemIsEnabled));
        QCOMPARE(model->row_at(3)->subscriber, quint16(0xFF00));
        QCOMPARE(int(model->row_at(3)->message), 255);
        QVERIFY(model->setData(model->index(3, 0), 2));
        QVERIFY(model->flags(model->index(3, 2)) & Qt::ItemIsEnabled);
        // The invalid index gets the same 0xA3 flags as a type cell.
        QCOMPARE(int(model->flags(QModelIndex())), 0xA3);
    }

    void positions_are_stored_as_references_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("raw_after");
        // Position 0 stores 0xFF00. Positions 1 and 2 store contacts A and B with kind 0, and 3
        // stores X with kind 1. Position 4 is one past the list, is stored unchecked as extended
        // row 1 (0x0101) and reads back as 0. 300 stores nobody with the extended kind, 0xFF01,
        // and text stores 0xFF00.
        QTest::newRow("no subscriber") << 1 << QVariant(0) << 0xFF00 << 0;
        QTest::newRow("contact A") << 1 << QVariant(1) << 0x0000 << 1;
        QTest::newRow("contact B") << 1 << QVariant(2) << 0x0100 << 2;
        QTest::newRow("extended contact X") << 1 << QVariant(3) << 0x0001 << 3;
        QTest::newRow("past the list: unchecked") << 1 << QVariant(4) << 0x0101 << 0;
        QTest::newRow("beyond a row byte: nobody") << 1 << QVariant(300) << 0xFF01 << 0;
        QTest::newRow("not a number") << 1 << QVariant("x") << 0xFF00 << 0;
        // Message positions store position - 1, and 0 or text store 255. 9 stores 8 unchecked and
        // reads back 0. A type is stored as given, and text stores 0.
        QTest::newRow("no message") << 2 << QVariant(0) << 255 << 0;
        QTest::newRow("message 1") << 2 << QVariant(1) << 0 << 1;
        QTest::newRow("message 3") << 2 << QVariant(3) << 2 << 3;
        QTest::newRow("message past the list") << 2 << QVariant(9) << 8 << 0;
        QTest::newRow("message not a number") << 2 << QVariant("x") << 255 << 0;
        QTest::newRow("a type") << 0 << QVariant(1) << 1 << 1;
        QTest::newRow("a type not a number") << 0 << QVariant("x") << 0 << 0;
    }
    void positions_are_stored_as_references()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, stored);
        QFETCH(int, raw_after);
        QVERIFY(model->setData(model->index(1, column), value));
        const auto row = model->row_at(1);
        const int field = column == 0 ? row->type : column == 1 ? row->subscriber : row->message;
        QCOMPARE(field, stored);
        QCOMPARE(model->data(model->index(1, column), raw_value_role), QVariant(raw_after));
        // Writes in raw_value_role are refused in every column.
        QVERIFY(!model->setData(model->index(1, column), value, raw_value_role));
    }

    void a_voice_call_loses_its_message_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("new_type");
        QTest::addColumn<int>("message_after");
        QTest::addColumn<QStringList>("events");
        // validate_value on the type cell does not store the type. It clears the message,
        // announcing the message cell, when a text message turns into another type. 257 counts by
        // its low byte, 1. Other cases change nothing; a voice call turned text message keeps 255.
        QTest::newRow("text message to voice call") << 2 << 1 << 0 << 255 << QStringList{"changed 1,2-1,2"};
        QTest::newRow("text message to emergency call by the low byte")
            << 2 << 1 << 256 + 1 << 255 << QStringList{"changed 1,2-1,2"};
        QTest::newRow("voice call to emergency call") << 0 << 255 << 1 << 255 << QStringList{};
        QTest::newRow("text message kept") << 2 << 1 << 2 << 1 << QStringList{};
        QTest::newRow("voice call to text message") << 0 << 255 << 2 << 255 << QStringList{};
    }
    void a_voice_call_loses_its_message()
    {
        QFETCH(int, type);
        QFETCH(int, message);
        QFETCH(int, new_type);
        QFETCH(int, message_after);
        QFETCH(QStringList, events);
        load_actions({{0, 0xFF00, 255}, {type, 0x0000, message}});
        UpkeepLog log(model);
        QVERIFY(model->validate_value(model->index(1, 0), new_type, Qt::EditRole));
        QCOMPARE(int(model->row_at(1)->message), message_after);
        QCOMPARE(int(model->row_at(1)->type), type);
        QCOMPARE(log.take(), events);
        // validate_value accepts any value in the contact and message cells. Row 2 is past the two
        // loaded rows and is refused.
        QVERIFY(model->validate_value(model->index(1, 1), 99, Qt::EditRole));
        QVERIFY(model->validate_value(model->index(1, 2), 99, Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(2, 0), 0, Qt::EditRole));
    }

    // The table's combo delegate checks, then stores: the message cell is announced first.
    void a_type_picked_in_the_table_announces_the_cleared_message()
    {
        // The type delegate's editor holds the three types, with row 1's type 2 current. Choosing
        // 0 logs the message cell before the type cell, because the check clears the message
        // before the type is stored.
        QTableView view;
        model->setup_table_view(&view);
        auto* delegate = view.itemDelegateForColumn(0);
        const QModelIndex cell = model->index(1, 0);
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        auto* combo = qobject_cast<QComboBox*>(editor.data());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        delegate->setEditorData(combo, cell);
        QCOMPARE(combo->currentIndex(), 2);
        combo->setCurrentIndex(0);
        UpkeepLog log(model);
        delegate->setModelData(combo, model, cell);
        QCOMPARE(log.take(), QStringList({"changed 1,2-1,2", "changed 1,0-1,0"}));
        QCOMPARE(int(model->row_at(1)->type), 0);
        QCOMPARE(int(model->row_at(1)->message), 255);
    }

    void a_type_pick_in_the_editor_copy_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("new_type");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("message_after");
        QTest::newRow("the same type") << 2 << 2 << false << 1;
        QTest::newRow("to a voice call") << 2 << 0 << true << 255;
        QTest::newRow("to an emergency call") << 2 << 1 << true << 255;
        QTest::newRow("to a text message") << 0 << 2 << true << 1;
    }
    void a_type_pick_in_the_editor_copy()
    {
        QFETCH(int, type);
        QFETCH(int, new_type);
        QFETCH(bool, changed);
        QFETCH(int, message_after);
        // A row built apart from the model. apply_type_change returns true whenever the type
        // differs and clears the message for any type but 2, yet leaves the type itself unchanged.
        // From voice call to text message, message 1 is kept.
        FastClickActionRow row(model, model->default_flags());
        row.type = quint8(type);
        row.message = 1;
        QCOMPARE(row.apply_type_change(quint8(new_type)), changed);
        QCOMPARE(int(row.type), type);
        QCOMPARE(int(row.message), message_after);
    }

    // Rows: 0 text message to contact A with message 1; 1 text message to B with message 2;
    // 2 voice call to X; 3 text message to nobody with message 3; 4 emergency call to a removed
    // extended contact (none, kind kept); 5 text message to the extended contact Y.
    void references_follow_the_linked_models_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("subscribers");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QStringList>("events");
        const QList<int> every = {0, 1, 2, 3, 4, 5};
        const QList<int> texts = {0, 1, 3, 5};
        const QString start_subscribers = "0x0000 0x0100 0x0001 0xFF00 0xFF01 0x0101";
        const QString start_messages = "0 1 255 2 255 255";
        // Removing contact A turns 0x0000 into nobody and moves B from row 1 to 0. Removing X
        // turns 0x0001 into 0xFF01 with the kind kept, and Y moves to 0x0001. Rows already
        // pointing at nobody stay so. Every contact-side change announces column 1 of all six
        // rows.
        QTest::newRow("contact A removed")
            << "remove contact 0 1" << "0xFF00 0x0000 0x0001 0xFF00 0xFF01 0x0101" << start_messages
            << "Откл. АК:B АК:C ТК:X ТК:Y" << announced(1, every);
        QTest::newRow("contacts B and C removed")
            << "remove contact 1 2" << "0x0000 0xFF00 0x0001 0xFF00 0xFF01 0x0101" << start_messages
            << "Откл. АК:A ТК:X ТК:Y" << announced(1, every);
        QTest::newRow("every contact removed")
            << "remove contact 0 3" << "0xFF00 0xFF00 0x0001 0xFF00 0xFF01 0x0101" << start_messages
            << "Откл. ТК:X ТК:Y" << announced(1, every);
        QTest::newRow("extended contact X removed, a removed one stays none")
            << "remove extendet 0 1" << "0x0000 0x0100 0xFF01 0xFF00 0xFF01 0x0001" << start_messages
            << "Откл. АК:A АК:B АК:C ТК:Y" << announced(1, every);
        QTest::newRow("every extended contact removed")
            << "remove extendet 0 2" << "0x0000 0x0100 0xFF01 0xFF00 0xFF01 0xFF01" << start_messages
            << "Откл. АК:A АК:B АК:C" << announced(1, every);
        // Removing message index 1 empties row 1 and moves row 3 from index 2 to 1. Only the
        // text-message rows 0, 1, 3 and 5 are announced, in column 2.
        QTest::newRow("message 2 removed, no message stays none")
            << "remove message 1 1" << start_subscribers << "0 255 255 1 255 255" << "Откл. 1 2"
            << announced(2, texts);
        QTest::newRow("messages 1 and 2 removed")
            << "remove message 0 2" << start_subscribers << "255 255 255 0 255 255" << "Откл. 1"
            << announced(2, texts);
        QTest::newRow("a contact added at the end")
            << "add contact" << start_subscribers << start_messages << "Откл. АК:A АК:B АК:C АК: ТК:X ТК:Y"
            << announced(1, every);
        // Two contacts inserted at row 1 move B from row 1 to 3, 0x0300. The new rows show as
        // "АК:" with an empty name.
        QTest::newRow("contacts inserted before B, none stays none")
            << "insert contact 1 2" << "0x0000 0x0300 0x0001 0xFF00 0xFF01 0x0101" << start_messages
            << "Откл. АК:A АК: АК: АК:B АК:C ТК:X ТК:Y" << announced(1, every);
        QTest::newRow("an extended contact inserted first")
            << "insert extendet 0 1" << "0x0000 0x0100 0x0101 0xFF00 0xFF01 0x0201" << start_messages
            << "Откл. АК:A АК:B АК:C ТК: ТК:X ТК:Y" << announced(1, every);
        QTest::newRow("an extended contact added at the end")
            << "add extendet" << start_subscribers << start_messages << "Откл. АК:A АК:B АК:C ТК:X ТК:Y ТК:"
            << announced(1, every);
        QTest::newRow("a message added at the end")
            << "add message" << start_subscribers << start_messages << "Откл. 1 2 3 4" << announced(2, texts);
        QTest::newRow("a message inserted first")
            << "insert message 0 1" << start_subscribers << "1 2 255 3 255 255" << "Откл. 1 2 3 4"
            << announced(2, texts);
        // A rename announces every row although no word changes. A contact's type change and a
        // message text change announce nothing and leave the lists alone.
        QTest::newRow("a contact renamed")
            << "rename contact 1" << start_subscribers << start_messages << "Откл. АК:A АК:Бета АК:C ТК:X ТК:Y"
            << announced(1, every);
        QTest::newRow("a contact's type changed")
            << "type contact 1" << start_subscribers << start_messages << "Откл. АК:A АК:B АК:C ТК:X ТК:Y"
            << QStringList{};
        QTest::newRow("an extended contact renamed")
            << "rename extendet 1" << start_subscribers << start_messages << "Откл. АК:A АК:B АК:C ТК:X ТК:Бета"
            << announced(1, every);
        QTest::newRow("a message text changed") << "rename message 0" << start_subscribers << start_messages
                                                << "Откл. 1 2 3" << QStringList{};
    }
    void references_follow_the_linked_models()
    {
        QFETCH(QString, operation);
        QFETCH(QString, subscribers);
        QFETCH(QString, messages);
        QFETCH(QString, choices);
        QFETCH(QStringList, events);
        // Contacts A, B, C and extended contacts X, Y replace those from make_followed, so the
        // rows match the comment above.
        load_configuration(*followed.contacts, group_contacts_named({"A", "B", "C"}));
        load_configuration(*followed.extendet, named_extendet_contacts({"X", "Y"}));
        load_actions({{2, 0x0000, 0}, {2, 0x0100, 1}, {0, 0x0001, 255}, {2, 0xFF00, 2}, {1, 0xFF01, 255},
                      {2, 0x0101, 255}});
        QCOMPARE(subscribers_of(*model), QString("0x0000 0x0100 0x0001 0xFF00 0xFF01 0x0101"));
        UpkeepLog log(model);
        // The operation reads as verb, model, then optional row and count; "add" ignores both and
        // appends one row.
        const QStringList op = operation.split(' ');
        QAbstractItemModel* target = op[1] == "contact"    ? static_cast<QAbstractItemModel*>(followed.contacts)
                                     : op[1] == "extendet" ? static_cast<QAbstractItemModel*>(followed.extendet)
                                                           : static_cast<QAbstractItemModel*>(followed.messages);
        const int row = op.size() > 2 ? op[2].toInt() : 0;
        const int count = op.size() > 3 ? op[3].toInt() : 0;
        if (op[0] == "remove")
            QVERIFY(target->removeRows(row, count));
        else if (op[0] == "insert")
            QVERIFY(target->insertRows(row, count));
        else if (op[0] == "add")
            QVERIFY(target->insertRows(target->rowCount(), 1));
        else if (op[0] == "rename")
            QVERIFY(target->setData(target->index(row, 0), "Бета"));
        else if (op[0] == "type")
            QVERIFY(target->setData(target->index(row, 1), 2));
        QCOMPARE(subscribers_of(*model), subscribers);
        QCOMPARE(messages_of(*model), messages);
        // Removals or inserts of messages are checked on the message list; every other operation
        // is checked on the subscriber list.
        const QStringList& list = op[1] == "message" ? model->message_numbers() : model->subscriber_labels();
        QCOMPARE(list.join(' '), choices);
        // The subscriber list is the contact labels followed by the extended contact labels.
        QCOMPARE(model->subscriber_labels(), model->contact_labels() + model->extendet_contact_labels());
        QCOMPARE(log.take(), events);
        // What the table shows agrees with the lists: none reads "Откл." at position 0.
        QCOMPARE(model->data(model->index(4, 1)).toString(), QString("Откл."));
        QCOMPARE(model->data(model->index(4, 1), raw_value_role), QVariant(0));
    }

    void a_load_cleans_what_the_lists_do_not_hold_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subscriber");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("type_after");
        QTest::addColumn<int>("subscriber_after");
        QTest::addColumn<int>("message_after");
        // Type 7 becomes 0. Contact row 2 past two contacts, extended row 1 past one, and unknown
        // kind 2 all become 0xFF00, while 0xFF01 stays. Message 3 past three messages becomes 255,
        // and a non-text type loses its message. Index 2, the last message, stays.
        QTest::newRow("type 7") << 7 << 0x0000 << 255 << 0 << 0x0000 << 255;
        QTest::newRow("contact past the list") << 2 << 0x0200 << 0 << 2 << 0xFF00 << 0;
        QTest::newRow("extended contact past the list") << 2 << 0x0101 << 0 << 2 << 0xFF00 << 0;
        QTest::newRow("an unknown kind") << 2 << 0x0002 << 0 << 2 << 0xFF00 << 0;
        QTest::newRow("a removed extended contact stays") << 2 << 0xFF01 << 0 << 2 << 0xFF01 << 0;
        QTest::newRow("message past the list") << 2 << 0x0001 << 3 << 2 << 0x0001 << 255;
        QTest::newRow("a voice call with a message") << 0 << 0x0100 << 1 << 0 << 0x0100 << 255;
        QTest::newRow("type 7 with a message") << 7 << 0x0100 << 1 << 0 << 0x0100 << 255;
        QTest::newRow("the last message stays") << 2 << 0x0100 << 2 << 2 << 0x0100 << 2;
    }
    void a_load_cleans_what_the_lists_do_not_hold()
    {
        QFETCH(int, type);
        QFETCH(int, subscriber);
        QFETCH(int, message);
        QFETCH(int, type_after);
        QFETCH(int, subscriber_after);
        QFETCH(int, message_after);
        load_actions({{type, quint16(subscriber), message}});
        const auto row = model->row_at(0);
        QCOMPARE(int(row->type), type_after);
        QCOMPARE(int(row->subscriber), subscriber_after);
        QCOMPARE(int(row->message), message_after);
    }

    void set_row_values_announces_the_three_columns_in_order()
    {
        // A detached copy of row 0 turned into a text message to X with message index 0.
        // create_copy then appends a row 3 with the same three values.
        auto edited = QSharedPointer<FastClickActionRow>::create(*model->row_at(0), model->default_flags());
        edited->type = 2;
        edited->subscriber = 0x0001;
        edited->message = 0;
        UpkeepLog log(model);
        model->set_row_values(0, edited);
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0", "changed 0,1-0,1", "changed 0,2-0,2"}));
        QCOMPARE(model->row_at(0)->subscriber, quint16(0x0001));
        QCOMPARE(int(model->row_at(0)->message), 0);
        model->create_copy(0);
        QCOMPARE(model->row_at(3)->subscriber, quint16(0x0001));
        QCOMPARE(int(model->row_at(3)->message), 0);
        QCOMPARE(int(model->row_at(3)->type), 2);
    }

    void each_model_is_followed_once_and_forgotten_when_gone()
    {
        _ContactsModel other(&owner);
        load_configuration(other, group_contacts_named({"Z"}));
        // Setting the same contacts model again after another one leaves one link. A rename
        // announces each of the three rows once, and the replaced model's changes reach nothing.
        model->set_contact_model(followed.contacts);
        model->set_contact_model(&other);
        model->set_contact_model(followed.contacts);
        model->set_text_messages_model(followed.messages);
        UpkeepLog log(model);
        QVERIFY(followed.contacts->setData(followed.contacts->index(0, 0), "Альфа"));
        QCOMPARE(log.take(), announced(1, {0, 1, 2}));
        QVERIFY(other.setData(other.index(0, 0), "Омега"));
        QCOMPARE(log.take(), QStringList());
        // Adding a message announces column 2 of row 1 only, the one text-message row in the
        // sample.
        QVERIFY(followed.messages->add_row());
        QCOMPARE(log.take(), announced(2, {1}));
        // A model that goes leaves its lists and the references as they are.
        delete holder;
        holder = nullptr;
        QCOMPARE(model->contact_labels(), QStringList({"Откл.", "АК:Альфа", "АК:B"}));
        QCOMPARE(model->message_numbers().size(), 5);
        QCOMPARE(subscribers_of(*model), QString("0x0100 0x0001 0xFF00"));
        model->rebuild_lists();
        QCOMPARE(model->subscriber_labels(), QStringList({"Откл."}));
    }

    void linking_alone_does_not_fill_the_lists()
    {
        // A fresh model starts with only "Откл." in both lists and no extended labels. Linking
        // does not fill them; rebuild_lists does.
        _FastClickActionModel fresh(&owner);
        QCOMPARE(fresh.subscriber_labels(), QStringList({"Откл."}));
        QCOMPARE(fresh.message_numbers(), QStringList({"Откл."}));
        QVERIFY(fresh.extendet_contact_labels().isEmpty());
        fresh.set_contact_model(followed.contacts);
        fresh.set_extendet_contact_model(followed.extendet);
        fresh.set_text_messages_model(followed.messages);
        QCOMPARE(fresh.subscriber_labels(), QStringList({"Откл."}));
        fresh.rebuild_lists();
        QCOMPARE(fresh.subscriber_labels(), QStringList({"Откл.", "АК:A", "АК:B", "ТК:X"}));
        QCOMPARE(fresh.message_numbers(), QStringList({"Откл.", "1", "2", "3"}));
    }

    void the_table_gets_combo_delegates_and_widths()
    {
        QTableView view;
        model->setup_table_view(&view);
        // Rows get fixed heights, the widths are 150, 150 and 300, and each column's combo
        // delegate is bound to this model.
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(view.columnWidth(0), 150);
        QCOMPARE(view.columnWidth(1), 150);
        QCOMPARE(view.columnWidth(2), 300);
        for (int c = 0; c < 3; ++c) {
            auto* combo = qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(c));
            QVERIFY(combo);
            QCOMPARE(combo->model(), model);
        }
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_Type", "Column_Contact", "Column_Message"}));
    }

    void load_edit_save_load_through_the_codec()
    {
        // Row 0 points at position 3, X. Row 1 takes message position 1, index 0. Row 3 becomes a
        // text message to B with position 3, index 2.
        QVERIFY(model->setData(model->index(0, 1), 3));
        QVERIFY(model->setData(model->index(1, 2), 1));
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(3, 0), 2));
        QVERIFY(model->setData(model->index(3, 1), 2));
        QVERIFY(model->setData(model->index(3, 2), 3));
        ConfigImage image;
        // The followed models are saved into the same image, so the action block travels with the
        // contacts and messages it refers to.
        followed.contacts->save_to_image(image.contacts);
        followed.extendet->save_to_image(image.extendet_contacts);
        followed.messages->save_to_image(image.text_messages);
        model->save_to_image(image.fast_click_actions);
        // The actions are checked against the contacts and messages on both sides.
        ConfigImage sent = image;
        ListVersionBlocks versions;
        versions.set_defaults();
        // The blocks are prepared with default versions, and each block is encoded with its
        // program version and decoded into back. fix_decoded_blocks runs only after all four are
        // decoded.
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        for (const int block : {6, 11, 12, fast_click_block}) {
            QByteArray bytes;
            const quint16 version = ListVersionBlocks::program_version(block);
            QCOMPARE(sent.encode_section(block, version, bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        back.fix_decoded_blocks();
        _FastClickActionModel loaded(&owner);
        // loaded follows fresh copies of A, B, X and the three messages, matching those saved.
        make_followed(&owner, &loaded, &loaded);
        load_configuration(loaded, back.fast_click_actions);
        // The emergency call to nobody is not sent to the radio.
        QCOMPARE(loaded.rowCount(), 3);
        // Row 2, the emergency call to nobody, is gone. The rows left are a voice call to X, a
        // text message to X with index 0, and the new text message to B with index 2.
        QCOMPARE(subscribers_of(loaded), QString("0x0001 0x0001 0x0100"));
        QCOMPARE(messages_of(loaded), QString("255 0 2"));
        QCOMPARE(int(loaded.row_at(0)->type), 0);
        QCOMPARE(int(loaded.row_at(2)->type), 2);
    }

    // Values out of range set through setData reach the radio as the table shows them.
    void save_writes_rows_as_the_table_shows_them()
    {
        // Type 9 is saved as 0 while the row keeps 9. Message 7 is stored as index 6, past the
        // list, and saved as 255. Contact position 4 is stored as 0x0101 and saved as kind 0, row
        // 255. Row 1 keeps X as kind 1, row 0.
        QVERIFY(model->setData(model->index(0, 0), 9));
        QVERIFY(model->setData(model->index(1, 2), 7));
        QVERIFY(model->setData(model->index(2, 1), 4));
        FastClickActionSection s;
        model->save_to_image(s);
        QCOMPARE(int(s.records[0].type), 0);
        QCOMPARE(int(s.records[1].message), 255);
        QCOMPARE(int(s.records[2].subscriber), 255);
        QCOMPARE(int(s.records[2].subscriber_kind), 0);
        QCOMPARE(int(s.records[1].subscriber_kind), 1);
        QCOMPARE(int(s.records[1].subscriber), 0);
        QCOMPARE(int(model->row_at(0)->type), 9);
    }

    void save_never_writes_more_than_the_section_holds()
    {
        // The table grows to FastClickActionSection::capacity + 2 rows. The save writes a count of
        // 16, and record 0 still holds contact B's row, 1.
        for (int i = model->rowCount(); i < FastClickActionSection::capacity + 2; ++i)
            QVERIFY(model->add_row());
        FastClickActionSection s;
        model->save_to_image(s);
        QCOMPARE(s.count, 16);
        QCOMPARE(int(s.records[0].subscriber), 1);
    }
};

ZQ_MODEL_TEST_MAIN(FastClickActionModelTest, actions_battery())
#include "tst_fast_click_action_model.moc"
