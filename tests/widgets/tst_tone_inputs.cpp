/*
 * Tests the coupling between two tone editors and the combo boxes that list their codes: a spin
 * box for tones in hertz and a three-digit masked line edit for octal codes. Before each test
 * function, init builds a fresh window with both editors set up, given starting values and then
 * coupled, and cleanup deletes it, so no state carries from one test to the next. Tests drive an
 * editor by keys or setters and check that its combo follows without emitting, that a choice in
 * the combo writes the editor without emitting, and that recoupling leaves exactly one connection
 * each way. The probe subclasses make the protected receivers() count readable.
 */
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "widgets/q_double_spin_box_tpl.h"
#include "widgets/q_line_edit_dcs.h"
#include "widgets/q_text_validator.h"

namespace {

// Exposes how many connections hang on the signals the coupling uses.
class ProbeCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // receivers() is protected in QObject, so a subclass has to expose it; the count covers every
    // connection to currentIndexChanged(int), including those made by the coupling.
    int index_receivers() const { return receivers(SIGNAL(currentIndexChanged(int))); }
};

class ProbeSpin : public QDoubleSpinBoxTPL {
public:
    using QDoubleSpinBoxTPL::QDoubleSpinBoxTPL;
    // Same count for the spin box's valueChanged(double), the signal the coupling listens to on
    // the editor side.
    int value_receivers() const { return receivers(SIGNAL(valueChanged(double))); }
};

class ProbeEdit : public QLineEditDCS {
public:
    using QLineEditDCS::QLineEditDCS;
    // Same count for the line edit's textChanged(QString).
    int text_receivers() const { return receivers(SIGNAL(textChanged(QString))); }
};

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that QFETCH reads in the
// slot of the same name without that suffix.
class ToneInputsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // These four are children of window, so cleanup deletes them and init points them at new
    // widgets before every test function.
    ProbeSpin* tpl = nullptr;
    ProbeCombo* tpl_codes = nullptr;
    ProbeEdit* dcs = nullptr;
    ProbeCombo* dcs_codes = nullptr;

    // As the analog channel model sets the editors up.
    void set_up_tpl()
    {
        // The range goes up to 255, above the highest listed tone of 254.1, so typing 255 is
        // accepted but matches no code.
        tpl->setRange(67.0, 255.0);
        tpl->setSingleStep(0.1);
        tpl->setDecimals(1);
    }
    void set_up_dcs()
    {
        // The length and the mask let in only three decimal digits; the validator below narrows
        // them to octal, so 8 and 9 are refused.
        dcs->setMaxLength(3);
        dcs->setInputMask("999");
        // Parented to the edit, so it is deleted along with it; the pattern is a public field, set
        // after construction.
        auto* validator = new QTextValidator(dcs);
        validator->pattern = "[0-7]{3}";
        dcs->setValidator(validator);
    }
    void type_tone(const QString& text)
    {
        // Select all so that keyClicks replace the whole shown value instead of inserting into it.
        tpl->setFocus();
        tpl->selectAll();
        QTest::keyClicks(tpl, text);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); } // '.' as the decimal point

    void init()
    {
        window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(window.get());
        tpl = new ProbeSpin(window.get());
        tpl_codes = new ProbeCombo(window.get());
        dcs = new ProbeEdit(window.get());
        dcs_codes = new ProbeCombo(window.get());
        row->addWidget(tpl);
        row->addWidget(tpl_codes);
        row->addWidget(dcs);
        row->addWidget(dcs_codes);
        set_up_tpl();
        set_up_dcs();
        // The values are set before coupling, which is why both combos start at the empty entry
        // even though 100.0 is 1Z and 023 is a code.
        tpl->setValue(100.0);
        dcs->setText("023");
        tpl->set_combo_box(tpl_codes);
        dcs->set_combo_box(dcs_codes);
        window->show();
        // Focus and key events only reach a window once it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void tpl_combo_holds_empty_entry_and_42_sorted_codes()
    {
        // 43 is the empty entry plus 42 codes.
        QCOMPARE(tpl_codes->count(), 43);
        QCOMPARE(tpl_codes->itemText(0), QString());
        QCOMPARE(tpl_codes->itemData(0).toDouble(), 999.9);
        // Coupling does not synchronise: the combo waits for the next change of value.
        QCOMPARE(tpl_codes->currentIndex(), 0);
        QSet<double> tones;
        for (int i = 1; i < tpl_codes->count(); ++i) {
            // Every code is two characters long, and each one must sort strictly after the one
            // before it, so no code is listed twice.
            QCOMPARE(tpl_codes->itemText(i).size(), 2);
            if (i > 1)
                QVERIFY(tpl_codes->itemText(i - 1) < tpl_codes->itemText(i));
            // Qt::UserRole is the default role of itemData, so this reads the same data as the
            // unroled calls above and below.
            const double hz = tpl_codes->itemData(i, Qt::UserRole).toDouble();
            QVERIFY(hz >= 67.0 && hz <= 254.1);
            tones.insert(hz);
        }
        // 42 distinct frequencies among 42 codes means no two codes share a tone.
        QCOMPARE(tones.size(), 42);
        const QList<QPair<QString, double>> samples = {
            {"0Z", 254.1}, {"1Z", 100.0}, {"3Z", 123.0}, {"5B", 162.2}, {"M1", 203.5},
            {"M7", 250.3}, {"WZ", 69.3},  {"XZ", 67.0},  {"YA", 85.4},  {"ZZ", 91.5}};
        for (const auto& s : samples)
            QCOMPARE(tpl_codes->itemData(tpl_codes->findText(s.first)).toDouble(), s.second);
    }

    void typed_tone_selects_its_code_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("100.0 is 1Z") << "100.0" << "1Z";
        QTest::newRow("100.1 has no code") << "100.1" << "";
        QTest::newRow("67 is XZ") << "67" << "XZ";
        QTest::newRow("254.1 is 0Z") << "254.1" << "0Z";
        // 255 lies inside the editor's range but has no code.
        QTest::newRow("255 has no code") << "255" << "";
        QTest::newRow("71.9 is XA") << "71.9" << "XA";
    }
    void typed_tone_selects_its_code()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        // 150.0 has no code, so the combo starts every row at the empty entry.
        tpl->setValue(150.0); // no code
        QCOMPARE(tpl_codes->currentIndex(), 0);
        // Made after setValue(150.0), so it counts only what the typing causes.
        QSignalSpy combo_spy(tpl_codes, SIGNAL(currentIndexChanged(int)));
        type_tone(typed);
        // QCOMPARE on doubles compares fuzzily, so 71.9 typed and 71.9 parsed agree.
        QCOMPARE(tpl->value(), typed.toDouble());
        QCOMPARE(tpl_codes->currentText(), code);
        QCOMPARE(combo_spy.count(), 0); // selected with the combo's signals blocked
    }

    void chosen_code_sets_tone_without_bouncing_back_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("hz");
        QTest::newRow("XZ") << "XZ" << 67.0;
        QTest::newRow("0Z") << "0Z" << 254.1;
        QTest::newRow("4B") << "4B" << 146.2;
    }
    void chosen_code_sets_tone_without_bouncing_back()
    {
        QFETCH(QString, code);
        QFETCH(double, hz);
        QSignalSpy value_spy(tpl, SIGNAL(valueChanged(double)));
        QSignalSpy combo_spy(tpl_codes, SIGNAL(currentIndexChanged(int)));
        tpl_codes->setCurrentIndex(tpl_codes->findText(code));
        QCOMPARE(tpl->value(), hz);
        // The tone is written without valueChanged, so the coupling's editor-side slot never runs
        // and cannot move the combo a second time.
        QCOMPARE(value_spy.count(), 0);
        QCOMPARE(combo_spy.count(), 1); // only the choice itself
        QCOMPARE(tpl_codes->currentText(), code);
    }

    void keyboard_in_code_combo_moves_the_tone()
    {
        // init already set 100.0 before coupling, and setting an equal value emits nothing, so
        // passing through 150.0 forces a change that selects 1Z.
        tpl->setValue(150.0);
        tpl->setValue(100.0);
        QCOMPARE(tpl_codes->currentText(), QString("1Z"));
        tpl_codes->setFocus();
        // Entries are sorted by code, so Down moves from 1Z to the next code, 2A, and the tone
        // follows to 114.8.
        QTest::keyClick(tpl_codes, Qt::Key_Down);
        QCOMPARE(tpl_codes->currentText(), QString("2A"));
        QCOMPARE(tpl->value(), 114.8);
        // Home selects index 0, the empty entry.
        QTest::keyClick(tpl_codes, Qt::Key_Home);
        QCOMPARE(tpl_codes->currentIndex(), 0);
        QCOMPARE(tpl->value(), 114.8); // the empty entry is no tone
    }

    void empty_entry_leaves_both_values_unchanged()
    {
        tpl->setValue(123.0);
        // setText emits textChanged, so the combo follows to 754, the last code.
        dcs->setText("754");
        QCOMPARE(tpl_codes->currentText(), QString("3Z"));
        QCOMPARE(dcs_codes->currentText(), QString("754"));
        tpl_codes->setCurrentIndex(0);
        dcs_codes->setCurrentIndex(0);
        QCOMPARE(tpl->value(), 123.0);
        QCOMPARE(dcs->text(), QString("754"));
    }

    void dcs_combo_holds_empty_entry_and_83_codes()
    {
        // 84 is the empty entry plus 83 codes.
        QCOMPARE(dcs_codes->count(), 84);
        QCOMPARE(dcs_codes->itemText(0), QString());
        QCOMPARE(dcs_codes->currentIndex(), 0);
        QCOMPARE(dcs_codes->itemText(1), QString("023"));
        QCOMPARE(dcs_codes->itemText(83), QString("754"));
        for (int i = 1; i < dcs_codes->count(); ++i) {
            const QString code = dcs_codes->itemText(i);
            QVERIFY2(QRegularExpression("^[0-7]{3}$").match(code).hasMatch(), qPrintable(code));
            // DCS entries carry no item data: the text is the code itself.
            QVERIFY(!dcs_codes->itemData(i).isValid());
            if (i > 1)
                QVERIFY(dcs_codes->itemText(i - 1) < code);
        }
    }

    // Typed over the three digits shown, as the masked edit of the channel form takes them.
    void dcs_edit_takes_octal_codes_and_selects_them_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("023 is a code") << "000" << "023" << "023" << "023";
        QTest::newRow("024 is not a code") << "000" << "024" << "024" << "";
        QTest::newRow("754, the last code") << "000" << "754" << "754" << "754";
        // Starting from 023 with the cursor at Home, the 8 is refused, so both text and combo keep
        // 023.
        QTest::newRow("8 refused") << "023" << "8" << "023" << "023";
        // The 0 overwrites the first digit and leaves 023; 093 would follow from the 9, which is
        // refused.
        QTest::newRow("9 refused mid-code") << "023" << "09" << "023" << "023";
        QTest::newRow("letters refused") << "023" << "a" << "023" << "023";
        // The first three keys overwrite 023 with 754; there is no room for the fourth.
        QTest::newRow("fourth digit refused") << "023" << "7544" << "754" << "754";
    }
    void dcs_edit_takes_octal_codes_and_selects_them()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, code);
        dcs->setText(QString()); // clear() would be refused by the validator
        dcs->setText(start);
        // Of the start values, only 023 is a code; 000 leaves the empty entry selected.
        QCOMPARE(dcs_codes->currentText(), start == "023" ? start : QString());
        dcs->setFocus();
        // Home puts the cursor at the first mask position, so the keys overwrite from the left.
        QTest::keyClick(dcs, Qt::Key_Home);
        QSignalSpy combo_spy(dcs_codes, SIGNAL(currentIndexChanged(int)));
        QTest::keyClicks(dcs, keys);
        QCOMPARE(dcs->text(), text);
        QCOMPARE(dcs_codes->currentText(), code);
        QCOMPARE(combo_spy.count(), 0);
    }

    void chosen_dcs_code_is_written_without_bouncing_back()
    {
        QSignalSpy text_spy(dcs, SIGNAL(textChanged(QString)));
        QSignalSpy combo_spy(dcs_codes, SIGNAL(currentIndexChanged(int)));
        dcs_codes->setCurrentIndex(dcs_codes->findText("431"));
        QCOMPARE(dcs->text(), QString("431"));
        // The code is written without textChanged, so nothing comes back to the combo.
        QCOMPARE(text_spy.count(), 0);
        QCOMPARE(combo_spy.count(), 1);
        dcs_codes->setFocus();
        // Down moves from 431 to the next listed code, 432, and the edit follows, again silently.
        QTest::keyClick(dcs_codes, Qt::Key_Down);
        QCOMPARE(dcs->text(), QString("432"));
        QCOMPARE(text_spy.count(), 0);
    }

    void validator_accepts_only_three_octal_digits_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        // Stored as int to fit the int column; the test casts the validator's result to int to
        // compare.
        const int ok = QValidator::Acceptable;
        const int bad = QValidator::Invalid;
        QTest::newRow("023") << "023" << ok;
        QTest::newRow("777") << "777" << ok;
        QTest::newRow("000") << "000" << ok;
        QTest::newRow("empty") << "" << bad;
        QTest::newRow("one digit") << "0" << bad;
        QTest::newRow("two digits") << "02" << bad;
        QTest::newRow("with 8") << "028" << bad;
        QTest::newRow("with 9") << "903" << bad;
        QTest::newRow("four digits") << "0234" << bad;
        // A space is what the mask leaves in an unfilled position.
        QTest::newRow("mask blank") << "02 " << bad;
        QTest::newRow("trailing newline") << "023\n" << bad;
    }
    void validator_accepts_only_three_octal_digits()
    {
        QFETCH(QString, input);
        QFETCH(int, state);
        QTextValidator validator;
        validator.pattern = "[0-7]{3}";
        // validate takes both arguments by reference; the test expects that neither the cursor
        // position nor the text is changed.
        int pos = 1;
        QString copy = input;
        QCOMPARE(int(validator.validate(copy, pos)), state);
        QCOMPARE(pos, 1);
        QCOMPARE(copy, input);
    }

    void validator_is_case_sensitive_and_refuses_on_a_broken_pattern()
    {
        QTextValidator validator;
        QString text = "abc";
        int pos = 0;
        validator.pattern = "[a-c]+";
        QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
        text = "ABC";
        QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
        // "[a-" is not a valid regular expression; the validator is expected to refuse the input
        // rather than accept it.
        validator.pattern = "[a-";
        text = "a";
        QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    }

    void coupling_twice_leaves_one_connection_each_way()
    {
        // These baselines already include the connections that init's coupling made.
        const int combo_before = tpl_codes->index_receivers();
        const int spin_before = tpl->value_receivers();
        const int dcs_combo_before = dcs_codes->index_receivers();
        const int edit_before = dcs->text_receivers();
        tpl->set_combo_box(tpl_codes);
        tpl->set_combo_box(tpl_codes);
        dcs->set_combo_box(dcs_codes);
        dcs->set_combo_box(dcs_codes);
        QCOMPARE(tpl_codes->index_receivers(), combo_before);
        QCOMPARE(tpl->value_receivers(), spin_before);
        QCOMPARE(dcs_codes->index_receivers(), dcs_combo_before);
        QCOMPARE(dcs->text_receivers(), edit_before);
        // Coupling the same combo again must not add its entries a second time.
        QCOMPARE(tpl_codes->count(), 43);
        QCOMPARE(dcs_codes->count(), 84);

        tpl->set_combo_box(nullptr);
        dcs->set_combo_box(nullptr);
        // Decoupling removes exactly one connection on each side, so the baselines held exactly
        // one each way from init's coupling.
        QCOMPARE(tpl_codes->index_receivers(), combo_before - 1);
        QCOMPARE(tpl->value_receivers(), spin_before - 1);
        QCOMPARE(dcs_codes->index_receivers(), dcs_combo_before - 1);
        QCOMPARE(dcs->text_receivers(), edit_before - 1);
    }

    void coupling_another_combo_releases_the_old_one()
    {
        // Parented to window, so they are deleted with it in cleanup.
        auto* other_tpl = new ProbeCombo(window.get());
        auto* other_dcs = new ProbeCombo(window.get());
        tpl->set_combo_box(other_tpl);
        dcs->set_combo_box(other_dcs);
        tpl->setValue(67.0);
        dcs->setText("712");
        QCOMPARE(other_tpl->currentText(), QString("XZ"));
        QCOMPARE(other_dcs->currentText(), QString("712"));
        // The old combos no longer follow the editors.
        QCOMPARE(tpl_codes->currentIndex(), 0);
        QCOMPARE(dcs_codes->currentIndex(), 0);
        tpl_codes->setCurrentIndex(tpl_codes->findText("ZZ"));
        dcs_codes->setCurrentIndex(dcs_codes->findText("754"));
        // Choices in the old combos no longer reach the editors.
        QCOMPARE(tpl->value(), 67.0);
        QCOMPARE(dcs->text(), QString("712"));
    }

    // The form owns the combos and may delete them before the editors.
    void deleted_combo_is_forgotten()
    {
        delete tpl_codes;
        delete dcs_codes;
        // Nulled so that no field keeps pointing at a deleted widget.
        tpl_codes = dcs_codes = nullptr;
        QCOMPARE(tpl->combo_box(), nullptr);
        QCOMPARE(dcs->combo_box(), nullptr);
        // Setting values now must work with no combo coupled.
        tpl->setValue(100.0);
        dcs->setText("023");
        auto* fresh = new ProbeCombo(window.get());
        tpl->set_combo_box(fresh);
        // Counted after coupling the fresh combo, so the drop below shows that this coupling made
        // one connection.
        const int spin_receivers = tpl->value_receivers();
        tpl->setValue(67.0);
        QCOMPARE(fresh->currentText(), QString("XZ"));
        tpl->set_combo_box(nullptr);
        QCOMPARE(tpl->value_receivers(), spin_receivers - 1);
    }
};

// Builds the application object that the widgets need and runs every private slot; the moc include
// follows because ToneInputsTest is declared with Q_OBJECT in this source file.
QTEST_MAIN(ToneInputsTest)
#include "tst_tone_inputs.moc"
