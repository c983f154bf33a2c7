// The extended contact editor in real widgets: the address shown in the masked line edit or in the
// IPCtrl by the type, type changes in the form and in the table, Apply, emptying, a reset and a
// model that goes first.

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

#include "editor_driving.h"
#include "editor_form.h"
#include "editors/current_extendet_contact.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

namespace {

// Type indexes in the same order as the type combo items checked in
// binding_prepares_an_empty_disabled_form, from PABX to IP6.
enum { pabx, pstn, line, dispat, ip4, ip6 };
// The line edit's mask for IP6: eight groups of four hex positions separated by colons.
const QString ip6_mask = "hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh:hhhh";
// The 44-digit mask the line edit uses for every type that is neither IP4 nor IP6.
const QString digit_mask = QString(44, '0');

// Four contacts covering a digit type, IP4, IP6 and PSTN. The tests pick them by row index 0 to 3.
ExtendetContactsSection sample_section()
{
    ExtendetContactsSection s;
    s.count = 4;
    s.records[0] = {QStringLiteral("АТС"), pabx, QStringLiteral("1234567")};
    s.records[1] = {QStringLiteral("Шлюз"), ip4, QStringLiteral("10.0.0.1")};
    s.records[2] = {QStringLiteral("Сервер"), ip6, QStringLiteral("fe80:0:0:0:0:0:0:1")};
    s.records[3] = {QStringLiteral("Город"), pstn, QStringLiteral("12345")};
    return s;
}

// Keeps only the part of the input mask before ';', so comparisons ignore the blank character.
QString mask_of(const QLineEdit* edit)
{
    return edit->inputMask().section(';', 0, 0);
}

} // namespace

class CurrentExtendetContactTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QGroupBox* box = nullptr;
    _ExtendetContactsModel* model = nullptr;
    QSharedPointer<_CurrentExtendetContact> editor;

    QLineEdit* address() const { return editor->lineEditExtendetContactAddress; }
    IPCtrl* ip() const { return editor->ipExtendetContactAddress; }

    // Which of the two address widgets the form shows.
    bool shows_ip() const
    {
        // isVisibleTo(box) judges visibility relative to the group box. Exactly one of the two
        // address widgets must be visible for a check to pass.
        const bool ip_shown = ip()->isVisibleTo(box);
        return ip_shown && !address()->isVisibleTo(box);
    }
    bool shows_line() const { return address()->isVisibleTo(box) && !ip()->isVisibleTo(box); }

private slots:
    // QVector<int> is registered so QSignalSpy can hold the roles argument of dataChanged. The
    // complaint handler stays installed for the whole run and is checked after each test.
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init() { QVERIFY(open_editor_form(window, box, model, editor, sample_section())); }
    // Complaints are verified before the form is closed, so any complaint is charged to the test
    // that just ran.
    void cleanup()
    {
        VERIFY_NO_MODEL_COMPLAINTS();
        close_editor_form(window, model, editor);
    }

    // The address binding is the third one: its alternative widget is the IPCtrl and its selector
    // is the type combo. Without a row, the form shows the digit mask with "0", every widget is
    // disabled, and every direct child of the box has an object name.
    void binding_prepares_an_empty_disabled_form()
    {
        QCOMPARE(editor->bindings.size(), 3);
        const ColumnBinding& entry = editor->bindings[2];
        QCOMPARE(entry.widget, address());
        QCOMPARE(entry.alternative, ip());
        QCOMPARE(entry.selector, editor->comboExtendetContactType);
        QCOMPARE(int(entry.refill_items), 1);
        QVERIFY(!editor->bindings[0].alternative && !editor->bindings[1].selector);
        QCOMPARE(editor->bindings[0].widget, editor->lineEditExtendetContactName);
        QCOMPARE(editor->lineEditExtendetContactName->maxLength(), 16);
        QCOMPARE(items_of(editor->comboExtendetContactType), QStringList({"PABX", "PSTN", "LINE", "DISPAT", "IP4", "IP6"}));
        QCOMPARE(mask_of(address()), digit_mask);
        QCOMPARE(address()->text(), QString("0"));
        QVERIFY(shows_line());
        for (QWidget* w : {static_cast<QWidget*>(editor->lineEditExtendetContactName),
                           static_cast<QWidget*>(editor->comboExtendetContactType),
                           static_cast<QWidget*>(address()), static_cast<QWidget*>(ip()),
                           static_cast<QWidget*>(editor->btnSetValuesExtendetContact)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(box->title(), QString());
        for (QWidget* w : box->findChildren<QWidget*>())
            if (w->parentWidget() == box)
                QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QVERIFY(box->findChild<QWidget*>("btnSetValuesExtendetContact"));
        QVERIFY(box->findChild<QWidget*>("comboExtendetContactType"));
    }

    void a_row_shows_its_address_in_the_widget_of_its_type_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ip_form");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("shown");
        QTest::newRow("PABX") << 0 << false << digit_mask << "1234567";
        QTest::newRow("IP4") << 1 << true << QString() << "10.0.0.1";
        QTest::newRow("IP6") << 2 << false << ip6_mask << "fe80:0:0:0:0:0:0:1";
        QTest::newRow("PSTN") << 3 << false << digit_mask << "12345";
    }
    // Showing the IPv6 row first leaves the IPv6 mask on the line edit, so every digit row must
    // put its own mask back.
    void a_row_shows_its_address_in_the_widget_of_its_type()
    {
        QFETCH(int, row);
        QFETCH(bool, ip_form);
        QFETCH(QString, mask);
        QFETCH(QString, shown);
        // Coming from an IPv6 row, so the masks must be set again.
        editor->selection_table_row(2);
        editor->selection_table_row(row);
        QCOMPARE(editor->lineEditExtendetContactName->text(), model->row_at(row)->name);
        QCOMPARE(editor->comboExtendetContactType->currentIndex(), int(model->row_at(row)->type));
        // The title numbers contacts from 1, so row 1 shows "Контакт № 2".
        QCOMPARE(box->title(), QString("Контакт № %1").arg(row + 1));
        QCOMPARE(ip_form ? shows_ip() : shows_line(), true);
        if (ip_form) {
            QCOMPARE(ip()->text(), shown);
            QVERIFY(ip()->isEnabled());
        } else {
            QCOMPARE(mask_of(address()), mask);
            QCOMPARE(address()->text(), shown);
            QVERIFY(address()->isEnabled());
        }
        QVERIFY(editor->btnSetValuesExtendetContact->isEnabled());
    }

    // The stored address before, the type chosen in the form, what the form shows and what Apply
    // stores.
    void a_type_chosen_in_the_form_data()
    {
        // The stored column is the model's re-formatted address for the new type, taken from the
        // old address, and is compared literally.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ip_form");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stored");
        QTest::newRow("PSTN to IP4") << 3 << int(ip4) << true << QString() << "57.0.0.0";
        QTest::newRow("IP4 to IP6") << 1 << int(ip6) << false << ip6_mask << "1000:1::::::";
        QTest::newRow("IP4 to PABX") << 1 << int(pabx) << false << digit_mask << "10001";
        QTest::newRow("IP6 to PSTN") << 2 << int(pstn) << false << digit_mask << "800000001";
        QTest::newRow("PABX to DISPAT") << 0 << int(dispat) << false << digit_mask << "1234567";
        QTest::newRow("PABX to IP6") << 0 << int(ip6) << false << ip6_mask << "1234:567::::::";
    }
    // Choosing a type changes the editor's current row at once and switches the address widget,
    // but emits no dataChanged. Apply then emits three dataChanged signals, the same number as the
    // editor's bindings.
    void a_type_chosen_in_the_form()
    {
        QFETCH(int, row);
        QFETCH(int, type);
        QFETCH(bool, ip_form);
        QFETCH(QString, mask);
        QFETCH(QString, stored);
        editor->selection_table_row(row);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(choose_item(editor->comboExtendetContactType, type));
        // Nothing reaches the model before Apply.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(int(editor->current_row()->type), type);
        QCOMPARE(ip_form ? shows_ip() : shows_line(), true);
        if (!ip_form)
            QCOMPARE(mask_of(address()), mask);
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(int(model->row_at(row)->type), type);
        QCOMPARE(model->row_at(row)->address, stored);
        QCOMPARE(changed.size(), 3);
    }

    // Choosing the type already set leaves typed but unapplied address text alone and does not
    // write to the row.
    void choosing_the_stored_type_changes_nothing()
    {
        editor->selection_table_row(0);
        type_into(address(), "555");
        QVERIFY(choose_item(editor->comboExtendetContactType, pabx));
        QCOMPARE(address()->text(), QString("555"));
        QCOMPARE(editor->current_row()->address, QString("1234567"));
    }

    // Kept on purpose: a type change does not throw away a name typed but not yet applied.
    void a_type_change_keeps_the_typed_name()
    {
        editor->selection_table_row(3);
        type_into(editor->lineEditExtendetContactName, "Город-2");
        QVERIFY(choose_item(editor->comboExtendetContactType, ip4));
        QCOMPARE(editor->lineEditExtendetContactName->text(), QString("Город-2"));
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(model->row_at(3)->name, QString("Город-2"));
    }

    // The window must be active for focus to work. Ctrl+A starts the input, and each character,
    // dots included, is sent to whichever inner octet edit holds focus, since the IPCtrl moves
    // focus between them. Events are processed after every key so the queued octet check runs
    // before the next one.
    void an_address_typed_into_the_ipctrl_is_stored_dotted()
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        editor->selection_table_row(0);
        QVERIFY(choose_item(editor->comboExtendetContactType, ip4));
        QVERIFY(shows_ip());
        ip()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const char ch : QByteArray("192.168.1.7")) {
            QWidget* octet = QApplication::focusWidget();
            QVERIFY(octet && ip()->isAncestorOf(octet));
            QTest::keyClick(octet, ch);
            QApplication::processEvents(); // the queued octet check moves on
        }
        QCOMPARE(ip()->text(), QString("192.168.1.7"));
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(model->row_at(0)->address, QString("192.168.1.7"));
        QCOMPARE(int(model->row_at(0)->type), int(ip4));
    }

    // A name that differs from row 1's "Шлюз" only by trailing spaces is reported as existing. An
    // empty name gets its own message. In both cases nothing is stored: neither the type chosen
    // nor the name.
    void the_name_is_checked_before_anything_is_stored()
    {
        editor->selection_table_row(0);
        type_into(editor->lineEditExtendetContactName, "Шлюз  ");
        QVERIFY(choose_item(editor->comboExtendetContactType, ip6));
        // Collects the texts of message boxes shown while it exists, so the test does not block on
        // them.
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Название контакта уже существует"}));
        QCOMPARE(int(model->row_at(0)->type), int(pabx));
        type_into(editor->lineEditExtendetContactName, "");
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(capture.texts().last(), QString("Название контакта не может быть пустым"));
        QCOMPARE(model->row_at(0)->name, QString("АТС"));
    }

    // The table re-formats the address when it changes the type; the form must show that address,
    // and Apply must not write the old one back.
    void a_type_changed_in_the_table_while_shown()
    {
        // The name typed into the form is not applied yet, and the table changes the type of the
        // same row meanwhile. The form must take the table's type and re-formatted address but
        // keep that typed name, and Apply must store both.
        editor->selection_table_row(0);
        type_into(editor->lineEditExtendetContactName, "АТС-1");
        const QModelIndex type = model->index(0, 1);
        QVERIFY(model->validate_value(type, int(ip4), Qt::EditRole));
        QVERIFY(model->setData(type, int(ip4), Qt::EditRole));
        QCOMPARE(model->row_at(0)->address, QString("135.0.0.0"));
        QVERIFY(shows_ip());
        QCOMPARE(ip()->text(), QString("135.0.0.0"));
        QCOMPARE(editor->comboExtendetContactType->currentIndex(), int(ip4));
        QCOMPARE(editor->lineEditExtendetContactName->text(), QString("АТС-1"));
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(model->row_at(0)->address, QString("135.0.0.0"));
        QCOMPARE(model->row_at(0)->name, QString("АТС-1"));

        // And back to digits: the line edit returns with its mask and the new address.
        QVERIFY(model->validate_value(type, int(line), Qt::EditRole));
        QVERIFY(model->setData(type, int(line), Qt::EditRole));
        QVERIFY(shows_line());
        QCOMPARE(mask_of(address()), digit_mask);
        QCOMPARE(address()->text(), QString("135000"));
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        QCOMPARE(model->row_at(0)->address, QString("135000"));
    }

    // Both a select-all and a three-character selection end up as the first character alone, even
    // after the edit was set up for an IPv6 row and a PSTN row.
    void an_address_edit_keeps_one_selected_character()
    {
        editor->selection_table_row(0);
        address()->selectAll();
        QCOMPARE(address()->selectedText(), QString("1"));
        // Still so after the edit was set up again for other rows.
        editor->selection_table_row(2);
        editor->selection_table_row(3);
        address()->setSelection(2, 3);
        QCOMPARE(address()->selectedText(), QString("1"));
    }

    // Starting from the IP4 row, clearing the selection must go back to the line edit with the
    // digit mask and "0" and disable everything. The last check passes whether the disabled combo
    // refuses the choice or the choice is made without a row to apply to.
    void selecting_none_shows_the_line_edit_disabled()
    {
        editor->selection_table_row(2);
        editor->selection_table_row(1);
        QVERIFY(shows_ip());
        editor->selection_table_row(-1);
        QVERIFY(shows_line());
        QVERIFY(!address()->isEnabled());
        QVERIFY(!ip()->isEnabled());
        QCOMPARE(mask_of(address()), digit_mask);
        QCOMPARE(address()->text(), QString("0"));
        QCOMPARE(editor->lineEditExtendetContactName->text(), QString());
        QCOMPARE(editor->comboExtendetContactType->currentIndex(), 0);
        QVERIFY(!editor->btnSetValuesExtendetContact->isEnabled());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->current_row());
        // The type combo does nothing without a row.
        QVERIFY(!choose_item(editor->comboExtendetContactType, ip4) || !editor->current_row());
    }

    // load_configuration resets the model, which empties and disables the form just as selecting
    // no row does.
    void a_model_reset_empties_the_form()
    {
        editor->selection_table_row(1);
        load_configuration(*model, sample_section());
        QVERIFY(!editor->current_row());
        QVERIFY(shows_line());
        QVERIFY(!address()->isEnabled());
        QCOMPARE(box->title(), QString());
    }

    // After the model is deleted, editor->model() is null. Type changes, Apply and row selections
    // then leave the form as it was, with the IP widget still shown and the title still naming
    // contact 2.
    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(1);
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        editor->on_comboExtendetContactType_activated(pabx);
        QVERIFY(shows_ip());
        QTest::mouseClick(editor->btnSetValuesExtendetContact, Qt::LeftButton);
        editor->selection_table_row(0);
        editor->selection_table_row(-1);
        QVERIFY(shows_ip());
        QCOMPARE(box->title(), QString("Контакт № 2"));
        // Emptied without a model: the widgets stay as they are, disabled, the line edit shown.
        editor->clear_current_row();
        QVERIFY(shows_line());
        QVERIFY(!ip()->isEnabled());
        QCOMPARE(ip()->text(), QString("10.0.0.1"));
    }

    // Uses a small font in a 260-pixel box. clipped_widgets must report no clipped child for
    // either the IP form or the digit form, and a screenshot of each is saved.
    void both_address_forms_show_everything()
    {
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        box->setFixedWidth(260);
        window->resize(280, 300);
        editor->selection_table_row(1);
        QApplication::processEvents();
        QVERIFY(shows_ip());
        QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        save_shot(window, "i11-extendet-contact-ip4.png");
        editor->selection_table_row(0);
        QApplication::processEvents();
        QVERIFY(shows_line());
        clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        save_shot(window, "i11-extendet-contact-digits.png");
    }
};

QTEST_MAIN(CurrentExtendetContactTest)
#include "tst_current_extendet_contact.moc"
