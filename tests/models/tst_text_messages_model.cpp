// The text messages: one text column without checks, cut to 500 characters on load, copies that
// keep their text, the table set-up, and the way through the real image and block codec.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/model_sections.h"
#include "models/text_messages_model.h"
#include "widgets/model_battery.h"

namespace {

// Checks the text messages model, a one-column list of free texts loaded from and saved to a
// TextMessagesSection. Loading cuts texts to 500 characters, setData accepts any text in the text
// roles, create_copy appends a duplicate after the last row, and the save cuts both the count and
// each text back to what the section holds. init gives each test a fresh model with the three
// sample rows, and cleanup deletes it and verifies that no model complaints were raised. The last
// two tests pass the saved image through the block codec, using text_messages_block as the block
// number, and reload it.
constexpr int text_messages_block = 12;

TextMessagesSection sample_section()
{
    TextMessagesSection s;
    s.count = 3;
    s.texts[0] = QStringLiteral("Прибыл на место");
    s.texts[1] = QStringLiteral("Нужна помощь, код 7");
    s.texts[2] = QString();
    return s;
}

// The cast is unchecked, so it must only receive models made by the fixture's make.
_TextMessagesModel* messages(MyBaseAbstractModel* m)
{
    return static_cast<_TextMessagesModel*>(m);
}

BatteryFixture messages_battery()
{
    BatteryFixture f;
    f.headers = QStringList{"Текстовые сообщения"};
    f.make = [](QWidget* owner) { return new _TextMessagesModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*messages(m), sample_section()); };
    // The hostile load holds a 1000-character text and a text of three NUL characters.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        TextMessagesSection s;
        s.count = 2;
        s.texts[0] = QString(1000, QChar(0x44F));
        s.texts[1] = QString(3, QChar(0));
        load_configuration(*messages(m), s);
    };
    // Compares the saved count, then each sample text in order, and names the first difference; an
    // empty string means everything matched.
    f.save_differences = [](MyBaseAbstractModel* m) {
        TextMessagesSection saved;
        messages(m)->save_to_image(saved);
        const TextMessagesSection sample = sample_section();
        if (saved.count != sample.count)
            return QString("count %1").arg(saved.count);
        for (int i = 0; i < sample.count; ++i)
            if (saved.texts[size_t(i)] != sample.texts[size_t(i)])
                return QString("text %1: %2").arg(i).arg(saved.texts[size_t(i)]);
        return QString();
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { messages(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return messages(m)->erase_rows(row, count); };
    // Column 0 is expected as a line column with the same 500-character limit that the table
    // editor enforces.
    f.columns = {expect_line(0, 500)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return messages(m)->column_delegate(column);
    };
    return f;
}

} // namespace

class TextMessagesModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _TextMessagesModel* model = nullptr;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // Every test starts from the three sample rows, and the third row's text is empty.
    void init()
    {
        model = new _TextMessagesModel(&owner);
        ModelComplaints::attach(model);
        load_configuration(*model, sample_section());
    }
    void cleanup()
    {
        delete model;
        model = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    // Row 1 is the second sample text. The display, edit and raw roles return it unchanged, while
    // the two label roles give an invalid QVariant.
    void data_by_role_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("display") << int(Qt::DisplayRole) << QVariant("Нужна помощь, код 7");
        QTest::newRow("edit") << int(Qt::EditRole) << QVariant("Нужна помощь, код 7");
        QTest::newRow("raw") << int(raw_value_role) << QVariant("Нужна помощь, код 7");
        QTest::newRow("alignment") << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("no label") << int(list_label_role) << QVariant();
        QTest::newRow("no quoted label") << int(quoted_label_role) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(1, 0), role), expected);
    }

    // A 600-character text is stored whole by setData, since only load and save cut texts to 500.
    // The refused alignment role emits nothing. The accepted edit emits one dataChanged whose
    // top-left and bottom-right are both the edited cell.
    void set_data_stores_texts_in_the_text_roles_only()
    {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model->setData(model->index(0, 0), "x", Qt::TextAlignmentRole));
        QCOMPARE(changed.size(), 0);
        const QString long_text(600, 'a');
        QVERIFY(model->setData(model->index(0, 0), long_text, Qt::DisplayRole));
        QCOMPARE(model->row_at(0)->text, long_text);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].at(0).value<QModelIndex>(), model->index(0, 0));
        QCOMPARE(changed[0].at(1).value<QModelIndex>(), model->index(0, 0));
    }

    // validate_value accepts any text, whether empty or copied from another row, and refuses only
    // an index past the three rows. MessageCapture confirms that no message is produced either
    // way.
    void every_text_is_taken_without_a_message()
    {
        MessageCapture capture;
        QVERIFY(model->validate_value(model->index(0, 0), QString(), Qt::EditRole));
        QVERIFY(model->validate_value(model->index(0, 0), "Откл.", Qt::EditRole));
        QVERIFY(model->validate_value(model->index(1, 0), model->row_at(0)->text, Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(3, 0), "x", Qt::EditRole));
        QVERIFY(capture.messages.isEmpty());
    }

    // The lengths sit around the 500 limit: 501 loses one character, while 500 and 0 are
    // untouched.
    void normalize_cuts_long_texts_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("after");
        QTest::newRow("600 characters") << 600 << 500;
        QTest::newRow("501 characters") << 501 << 500;
        QTest::newRow("exactly 500") << 500 << 500;
        QTest::newRow("empty") << 0 << 0;
    }
    void normalize_cuts_long_texts()
    {
        QFETCH(int, length);
        QFETCH(int, after);
        QString text;
        // Letters cycle from A to Z, so a cut at the wrong position would show as a different text
        // from left(after).
        for (int i = 0; i < length; ++i)
            text += QChar('A' + i % 26);
        TextMessagesSection s;
        s.count = 1;
        s.texts[0] = text;
        load_configuration(*model, s);
        QCOMPARE(model->row_at(0)->text, text.left(after));
    }

    // With three rows, create_copy(1) inserts its copy at row 3, the end, carrying row 1's text.
    // add_row then appends an empty text at row 4.
    void a_copy_keeps_its_text()
    {
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        model->create_copy(1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), 3);
        QCOMPARE(model->row_at(3)->text, QString("Нужна помощь, код 7"));
        QVERIFY(model->add_row());
        QCOMPARE(model->row_at(4)->text, QString());
    }

    // Only the call on an existing row emits dataChanged. Row 3, row -1 and a null source all
    // leave the count at one.
    void set_row_values_takes_the_edited_text()
    {
        auto edited = QSharedPointer<TextMessageRow>::create(*model->row_at(2), model->default_flags());
        edited->text = "Новый текст";
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        model->set_row_values(2, edited);
        QCOMPARE(model->row_at(2)->text, QString("Новый текст"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].at(0).value<QModelIndex>(), model->index(2, 0));
        model->set_row_values(3, edited);
        model->set_row_values(-1, edited);
        model->set_row_values(0, nullptr);
        QCOMPARE(changed.size(), 1);
    }

    // remove_row(5) fails because it is past the end. Removing all rows succeeds once and then
    // fails on the empty model, so rowsRemoved fires only for the first call.
    void a_removal_of_nothing_changes_nothing_and_says_so()
    {
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(!model->remove_row(5));
        QVERIFY(model->remove_all_rows());
        QVERIFY(!model->remove_all_rows());
        QCOMPARE(removed.size(), 1);
    }

    // setup_table_view sets column 0 to a width of 500 and installs a QLineEditItem delegate whose
    // editor limits input to 500 characters.
    void table_view_gets_the_line_delegate_and_width()
    {
        QTableView view;
        model->setup_table_view(&view);
        QCOMPARE(view.columnWidth(0), 500);
        auto* delegate = qobject_cast<QLineEditItem*>(view.itemDelegateForColumn(0));
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), option, model->index(0, 0)));
        QCOMPARE(qobject_cast<QLineEdit*>(editor.data())->maxLength(), 500);
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_Message"}));
    }

    // Row 2 gets exactly 500 characters, the limit, and create_copy(0) adds a fourth row. After
    // the codec round trip, the reload must therefore have 4 rows, with row 3 equal to row 0.
    // through_codec returns an empty string on success.
    void load_edit_save_load_through_the_codec()
    {
        QVERIFY(model->setData(model->index(2, 0), QString(500, QChar(0x451))));
        model->create_copy(0);
        ConfigImage image;
        model->save_to_image(image.text_messages);
        ConfigImage back;
        const QString failure = through_codec(image, text_messages_block, back);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _TextMessagesModel loaded(&owner);
        load_configuration(loaded, back.text_messages);
        QCOMPARE(loaded.rowCount(), 4);
        QCOMPARE(loaded.row_at(0)->text, QString("Прибыл на место"));
        QCOMPARE(loaded.row_at(1)->text, QString("Нужна помощь, код 7"));
        QCOMPARE(loaded.row_at(2)->text, QString(500, QChar(0x451)));
        QCOMPARE(loaded.row_at(3)->text, QString("Прибыл на место"));
    }

    // Rows are added until there are three more than the section's capacity, and row 0 is set to
    // 700 characters. The save keeps a count of 16 and cuts the text to 500, and the codec must
    // accept the result and give back the same count.
    void save_never_writes_more_than_the_section_holds()
    {
        while (model->rowCount() < TextMessagesSection::capacity + 3)
            QVERIFY(model->add_row());
        // A text made too long through setData still fits the block.
        QVERIFY(model->setData(model->index(0, 0), QString(700, 'z')));
        TextMessagesSection s;
        model->save_to_image(s);
        QCOMPARE(s.count, 16);
        QCOMPARE(s.texts[0].size(), 500);
        ConfigImage image;
        image.text_messages = s;
        ConfigImage back;
        QCOMPARE(through_codec(image, text_messages_block, back), QString());
        QCOMPARE(back.text_messages.count, 16);
    }
};

ZQ_MODEL_TEST_MAIN(TextMessagesModelTest, messages_battery())
#include "tst_text_messages_model.moc"
