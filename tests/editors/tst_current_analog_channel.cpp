// The analog channel editor in real widgets: the form and its binding, the sub-tone widgets that
// the receive criterion and the transmit sub-tone kind enable, the code combos beside the TPL and
// DCS inputs, "Копировать", Apply with the name check, following the model (table edits, call
// signals, resets, a destroyed model), and the page's look on a UHF configuration.

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <algorithm>

#include "editor_driving.h"
#include "editors/current_analog_channel.h"
#include "models/analog_signal_model.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

namespace {

// Builds a record from positional values in the record's own field order; step_12_5 and
// voice_correction are not taken here and are set by the callers where a row needs them.
// Frequencies are stored one above the combo index (1 is the list's first item), TPL tones as
// tenths of a hertz above 67.0 (49 is 71.9 Hz) and DCS codes as numbers shown in three octal
// digits (19 is "023", 511 is "777"), as the assertions below show.
AnalogChannelRecord record(const QString& name, quint16 rx, quint16 tx, quint8 a, quint8 b, quint8 criterion,
                           quint16 rx_tpl, quint16 rx_dcs, quint8 rx_inv, quint8 subtone, quint16 tx_tpl,
                           quint16 tx_dcs, quint8 tx_inv)
{
    AnalogChannelRecord r;
    r.name = name;
    r.rx_frequency = rx;
    r.tx_frequency = tx;
    r.signal_a = a;
    r.signal_b = b;
    r.rx_criterion = criterion;
    r.rx_tpl = rx_tpl;
    r.rx_dcs = rx_dcs;
    r.rx_dcs_inverted = rx_inv;
    r.tx_subtone = subtone;
    r.tx_tpl = tx_tpl;
    r.tx_dcs = tx_dcs;
    r.tx_dcs_inverted = tx_inv;
    return r;
}

// UHF, beside three call signals. Rows 0 and 3 share the receive tone 71.9 Hz (PL code "XA").
AnalogChannelSection sample_section()
{
    // Four rows: 0 is TPL receive with a nonstandard DCS transmit code; 1 is DCS receive with a
    // 100.0 Hz transmit tone; 2 is carrier with no sub-tone; 3 repeats row 0's tone 49. Row 0's
    // transmit value 6801 is the last UHF item, 486.0000 МГц, and row 2's 101 and 201 become
    // indices 100 and 200.
    AnalogChannelSection s;
    s.count = 4;
    s.records[0] = record("Дежурный", 1, 6801, 1, 3, 1, 49, 19, 0, 2, 0, 511, 1);
    s.records[0].step_12_5 = 1;
    s.records[1] = record("Ретранслятор", 3041, 2, 0, 2, 2, 1880, 83, 1, 1, 330, 0, 0);
    s.records[1].voice_correction = 1;
    s.records[2] = record("Резерв", 101, 201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    s.records[3] = record("Второй", 11, 11, 2, 0, 1, 49, 0, 0, 0, 0, 0, 0);
    return s;
}

// 200 channels spread over the band, for the page's picture.
AnalogChannelSection full_section()
{
    // Each generated value is taken modulo the range its column allows: tones % 1881 (0 to 1880,
    // that is 67.0 to 255.0 Hz), codes % 512 (000 to 777), kinds % 3, call signals % 4 and the
    // inversion flags % 2.
    AnalogChannelSection s;
    s.count = AnalogChannelSection::capacity;
    for (int i = 0; i < s.count; ++i) {
        AnalogChannelRecord& c = s.records[size_t(i)];
        c = record(QStringLiteral("Канал %1").arg(i + 1), quint16(1 + i * 34), quint16(1 + i * 34 + 400),
                   quint8(i % 4), quint8((i + 1) % 4), quint8(i % 3), quint16((i * 37) % 1881),
                   quint16((i * 13) % 512), quint8(i % 2), quint8((i + 1) % 3), quint16((i * 53) % 1881),
                   quint16((i * 29) % 512), quint8((i + 1) % 2));
        c.step_12_5 = quint8(i % 2);
    }
    // Row 0 gets a longer name than the generated "Канал N" ones.
    s.records[0].name = "Дежурная часть";
    return s;
}

} // namespace

// Each test gets a fresh window from init(), holding the table and the group box side by side, the
// channel model, a call signal model with three rows and the bound editor, loaded with
// sample_section() on UHF; cleanup() tears it down.
class CurrentAnalogChannelTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // The model's own table view, set up by setup_table_view(); the tests mostly drive the editor
    // directly through selection_table_row().
    QTableView* table = nullptr;
    QGroupBox* box = nullptr;
    _AnalogChannelModel* model = nullptr;
    _AnalogSignalModel* signal_model = nullptr;
    // Shared, because bind_editor_form() takes the editor as a QSharedPointer; cleanup() resets it
    // before the window and its children are deleted.
    QSharedPointer<_CurrentAnalogChannel> editor;

    // The sub-tone widgets and code combos that are enabled, by object name.
    QStringList enabled_tone_widgets() const
    {
        // The order is fixed by the list below, receive widgets before transmit ones, so the
        // expected lists in the tests must follow it.
        QStringList out;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 editor->spinAChReceiv_TPL, editor->comboAChReceiv_TPL, editor->lineEditAChReceiv_DCS,
                 editor->comboAChReceiv_DCS, editor->comboAChReceiv_InvDCS, editor->spinAChTransmit_TPL,
                 editor->comboAChTransmit_TPL, editor->lineEditAChTransmit_DCS, editor->comboAChTransmit_DCS,
                 editor->comboAChTransmit_InvDCS})
            if (w->isEnabled())
                out << w->objectName();
        return out;
    }

    // Every widget the form binds, with the companions and buttons.
    QList<QWidget*> form_widgets() const
    {
        // The companions are the code combos beside the TPL spin boxes and DCS edits; the two
        // buttons are not bindings, so they are added by hand.
        QList<QWidget*> out;
        for (const ColumnBinding& b : editor->bindings) {
            out << b.widget;
            if (b.companion)
                out << b.companion;
        }
        out << editor->btnCopyFrec_2 << editor->btnSetValuesACH;
        return out;
    }

    // With the input mask "999" the edit overwrites its masked positions, so three digits typed
    // from Home replace the whole code rather than adding to it.
    void type_code(QLineEdit* edit, const QString& digits)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, digits);
    }

private slots:
    void initTestCase()
    {
        // The C locale gives '.' as the decimal point, so keyClicks such as "192.8" parse in the
        // spin boxes whatever the system locale is.
        QLocale::setDefault(QLocale::c()); // '.' as the decimal point of the spin boxes
        // QSignalSpy on dataChanged needs its QVector<int> roles argument registered as a
        // metatype.
        qRegisterMetaType<QVector<int>>();
        // Paired with uninstall() in cleanupTestCase(); cleanup() checks the complaints after each
        // test.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // The order matters: the editor is bound and the signal model set before the load, so the
    // load's reset fills the frequency combos with the UHF list and the three signal rows are
    // already there for the call signal combos.
    void init()
    {
        window = new QWidget;
        auto* layout = new QHBoxLayout(window);
        table = new QTableView(window);
        table->setObjectName("tableAnalogChannels");
        box = new QGroupBox(window);
        box->setObjectName("groupBoxAnalogChannel");
        layout->addWidget(table, 1);
        layout->addWidget(box);
        // The model is a child of the window, so deleting the window deletes it too.
        model = new _AnalogChannelModel(window, window);
        signal_model = new _AnalogSignalModel(window, window);
        ModelComplaints::attach(model);
        model->setup_table_view(table);
        editor = QSharedPointer<_CurrentAnalogChannel>::create(window, box);
        model->bind_editor_form(editor);
        model->set_signals_model(signal_model);
        // Three call signals make the signal combos read "-", "№ 1", "№ 2", "№ 3" once a row is
        // shown.
        for (int i = 0; i < 3; ++i)
            QVERIFY(signal_model->add_row());
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // Checked first, while the model is still alive.
        VERIFY_NO_MODEL_COMPLAINTS();
        // The editor goes before the window that owns the model and the widgets it works on.
        editor.reset();
        delete window;
        window = nullptr;
        // Cleared so that a test which deleted the model itself is not left with a dangling
        // pointer.
        model = nullptr;
        signal_model = nullptr;
    }

    void binding_prepares_an_empty_disabled_form()
    {
        // Fifteen bindings, one per model column; only the tone and code columns 8, 9, 12 and 13
        // have a companion combo, and only the call signal columns 3 and 4 refill their items.
        QCOMPARE(editor->bindings.size(), 15);
        for (int c = 0; c < 15; ++c) {
            const ColumnBinding& b = editor->bindings[c];
            const QString where = QString("column %1").arg(c);
            QVERIFY2(b.widget && b.set_value && b.get_value, qPrintable(where));
            QCOMPARE(bool(b.companion), c == 8 || c == 9 || c == 12 || c == 13);
            QCOMPARE(int(b.refill_items), c == 3 || c == 4 ? 1 : 0);
        }
        QCOMPARE(editor->bindings[7].widget, editor->comboAChReceiv);
        QCOMPARE(editor->bindings[11].widget, editor->comboAChTransmit_Subton);
        QCOMPARE(editor->bindings[8].companion, editor->comboAChReceiv_TPL);
        QCOMPARE(editor->bindings[13].companion, editor->comboAChTransmit_DCS);
        QCOMPARE(editor->lineEditAChName->maxLength(), 16);
        QCOMPARE(items_of(editor->comboAChFreqStep), QStringList({"25 кГц", "12.5 кГц"}));
        QCOMPARE(items_of(editor->comboAChCorrVoice), QStringList({"После/предкоррекция", "Нет"}));
        QCOMPARE(items_of(editor->comboAChReceiv), QStringList({"Несущая", "TPL", "DCS"}));
        QCOMPARE(items_of(editor->comboAChTransmit_Subton), QStringList({"Без субтона", "TPL", "DCS"}));
        QCOMPARE(items_of(editor->comboAChReceiv_InvDCS), QStringList({"Откл.", "Вкл."}));
        QCOMPARE(items_of(editor->comboAChTransmit_InvDCS), QStringList({"Откл.", "Вкл."}));
        QCOMPARE(editor->spinAChReceiv_TPL->minimum(), 67.0);
        QCOMPARE(editor->spinAChTransmit_TPL->maximum(), 255.0);
        QCOMPARE(editor->spinAChReceiv_TPL->suffix(), QString(" Гц"));
        QCOMPARE(editor->lineEditAChTransmit_DCS->maxLength(), 3);
        QCOMPARE(editor->lineEditAChReceiv_DCS->inputMask(), QString("999"));
        // The code combos are coupled: the empty entry, then the codes.
        QCOMPARE(editor->comboAChReceiv_TPL->count(), 43);
        QCOMPARE(editor->comboAChTransmit_DCS->count(), 84);
        QCOMPARE(editor->spinAChReceiv_TPL->combo_box(), editor->comboAChReceiv_TPL);
        QCOMPARE(editor->lineEditAChTransmit_DCS->combo_box(), editor->comboAChTransmit_DCS);
        QCOMPARE(editor->btnCopyFrec_2->text(), QString("Копировать"));
        // 95 wide at most, where its text fits.
        QCOMPARE(editor->btnCopyFrec_2->maximumWidth(), std::max(95, editor->btnCopyFrec_2->sizeHint().width()));
        QCOMPARE(editor->comboAChReceiv_DCS->maximumWidth(), 70);
        QCOMPARE(editor->btnSetValuesACH->text(), QString("Применить"));
        QCOMPARE(editor->labelAChFrecTransmit->text(), QString("Ча") + QChar('c') + QString("тота передачи:"));
        // The load's reset filled the frequency combos with the UHF list.
        QCOMPARE(editor->comboAChFrecReceiv->count(), 6801);
        QCOMPARE(editor->comboAChFrecTransmit->itemText(6800), QString("486.0000 МГц"));
        // Nothing is enabled before a row is shown, buttons included.
        for (QWidget* w : form_widgets())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(box->title(), QString());
        QCOMPARE(unnamed_widgets(box), QStringList());
        for (const char* name : {"comboAChReceiv", "comboAChTransmit_Subton", "btnCopyFrec_2", "btnSetValuesACH"})
            QVERIFY2(box->findChild<QWidget*>(name), name);
    }

    void a_bound_editor_before_any_load_offers_vhf()
    {
        QGroupBox other_box;
        // A model that was never loaded; its default band gives 3041 items, 136.0000 to 174.0000
        // МГц, and with no signal model the call signal combos hold only "-".
        _AnalogChannelModel fresh(window);
        // Locals are destroyed in reverse order, so this editor goes before the fresh model and
        // the box it was built in.
        auto other = QSharedPointer<_CurrentAnalogChannel>::create(window, &other_box);
        fresh.bind_editor_form(other);
        QCOMPARE(other->comboAChFrecReceiv->count(), 3041);
        QCOMPARE(other->comboAChFrecTransmit->itemText(0), QString("136.0000 МГц"));
        QCOMPARE(items_of(other->comboAChSignalCalling1), QStringList({"-"}));
        QSharedPointer<_CurrentAnalogChannel> none;
        // Binding a null editor must not crash; there is nothing else to check.
        fresh.bind_editor_form(none); // ignored
    }

    void a_row_is_shown_with_its_values()
    {
        // The title counts rows from 1.
        editor->selection_table_row(0);
        QCOMPARE(box->title(), QString("Аналоговый канал № 1"));
        QCOMPARE(editor->lineEditAChName->text(), QString("Дежурный"));
        // Stored frequency 1 is index 0; stored 6801 is index 6800, the last UHF item.
        QCOMPARE(editor->comboAChFrecReceiv->currentIndex(), 0);
        QCOMPARE(editor->comboAChFrecTransmit->currentText(), QString("486.0000 МГц"));
        QCOMPARE(items_of(editor->comboAChSignalCalling1), QStringList({"-", "№ 1", "№ 2", "№ 3"}));
        QCOMPARE(editor->comboAChSignalCalling1->currentText(), QString("№ 1"));
        QCOMPARE(editor->comboAChSignalCalling2->currentText(), QString("№ 3"));
        QCOMPARE(editor->comboAChFreqStep->currentText(), QString("12.5 кГц"));
        QCOMPARE(editor->comboAChReceiv->currentText(), QString("TPL"));
        // Stored 49 is 67.0 + 4.9 = 71.9 Hz, whose code is "XA".
        QCOMPARE(editor->spinAChReceiv_TPL->value(), 71.9);
        QCOMPARE(editor->comboAChReceiv_TPL->currentText(), QString("XA"));
        QCOMPARE(editor->lineEditAChReceiv_DCS->text(), QString("023"));
        QCOMPARE(editor->comboAChReceiv_DCS->currentText(), QString("023"));
        QCOMPARE(editor->comboAChTransmit_Subton->currentText(), QString("DCS"));
        QCOMPARE(editor->lineEditAChTransmit_DCS->text(), QString("777"));
        // 511 is octal 777, which the DCS combo does not list, so the combo shows its empty entry
        // while the edit keeps the code.
        QCOMPARE(editor->comboAChTransmit_DCS->currentText(), QString()); // not a standard code
        QCOMPARE(editor->comboAChTransmit_InvDCS->currentText(), QString("Вкл."));
        // TPL receive and DCS transmit enable exactly these five; the receive DCS and transmit TPL
        // widgets stay disabled.
        QCOMPARE(enabled_tone_widgets(),
                 QStringList({"spinAChReceiv_TPL", "comboAChReceiv_TPL", "lineEditAChTransmit_DCS",
                              "comboAChTransmit_DCS", "comboAChTransmit_InvDCS"}));
        QVERIFY(editor->btnCopyFrec_2->isEnabled() && editor->btnSetValuesACH->isEnabled());
        editor->selection_table_row(1);
        QCOMPARE(box->title(), QString("Аналоговый канал № 2"));
        // Stored 3041 is index 3040: 401.0000 + 3040 × 0.0125 = 439.0000 МГц.
        QCOMPARE(editor->comboAChFrecReceiv->currentText(), QString("439.0000 МГц"));
        QCOMPARE(editor->comboAChCorrVoice->currentText(), QString("Нет"));
        // Stored 330 is 67.0 + 33.0 = 100.0 Hz.
        QCOMPARE(editor->spinAChTransmit_TPL->value(), 100.0);
        QCOMPARE(editor->comboAChTransmit_TPL->currentText(), QString("1Z"));
        QCOMPARE(editor->lineEditAChReceiv_DCS->text(), QString("123"));
        QCOMPARE(enabled_tone_widgets(),
                 QStringList({"lineEditAChReceiv_DCS", "comboAChReceiv_DCS", "comboAChReceiv_InvDCS",
                              "spinAChTransmit_TPL", "comboAChTransmit_TPL"}));
    }

    // The choice made in the criterion (column 7) or sub-tone (column 11) combo, and the sub-tone
    // widgets enabled afterwards. Row 2 starts with carrier and no sub-tone.
    void choosing_a_kind_enables_exactly_its_widgets_data()
    {
        // Each row names the combo (criterion or sub-tone), the index chosen and the widgets
        // expected enabled afterwards, in enabled_tone_widgets() order.
        QTest::addColumn<bool>("receive");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("receive TPL") << true << 1 << QStringList({"spinAChReceiv_TPL", "comboAChReceiv_TPL"});
        QTest::newRow("receive DCS") << true << 2
                                     << QStringList({"lineEditAChReceiv_DCS", "comboAChReceiv_DCS",
                                                     "comboAChReceiv_InvDCS"});
        QTest::newRow("carrier again") << true << 0 << QStringList();
        QTest::newRow("transmit TPL") << false << 1
                                      << QStringList({"spinAChTransmit_TPL", "comboAChTransmit_TPL"});
        QTest::newRow("transmit DCS") << false << 2
                                      << QStringList({"lineEditAChTransmit_DCS", "comboAChTransmit_DCS",
                                                      "comboAChTransmit_InvDCS"});
    }
    void choosing_a_kind_enables_exactly_its_widgets()
    {
        QFETCH(bool, receive);
        QFETCH(int, index);
        QFETCH(QStringList, enabled);
        editor->selection_table_row(2);
        QCOMPARE(enabled_tone_widgets(), QStringList());
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Through the other kind first, so that the choice under test changes the state.
        QComboBox* combo = receive ? editor->comboAChReceiv : editor->comboAChTransmit_Subton;
        // For index 1 the combo goes through 2 first, otherwise through 1, so the last choice
        // always differs from the one before it.
        QVERIFY(choose_item(combo, index == 1 ? 2 : 1));
        QVERIFY(choose_item(combo, index));
        QCOMPARE(enabled_tone_widgets(), enabled);
        const int column = receive ? 7 : 11;
        // The editor's row copy takes the new kind at once, while the model keeps row 2's stored 0
        // until Apply.
        QCOMPARE(editor->current_row()->column_data(column, raw_value_role).toInt(), index);
        // Nothing reaches the model before Apply; the other widgets stay as they are.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->data(model->index(2, column), raw_value_role).toInt(), 0);
        // A kind choice touches only the sub-tone widgets; the name and frequency widgets stay
        // enabled.
        QVERIFY(editor->lineEditAChName->isEnabled());
        QVERIFY(editor->comboAChFrecTransmit->isEnabled());
    }

    void choosing_the_stored_kind_changes_nothing()
    {
        editor->selection_table_row(0);
        // An enabled state that the stored criterion would not give: only a new choice mends it.
        editor->spinAChReceiv_TPL->setEnabled(false);
        QVERIFY(choose_item(editor->comboAChReceiv, 1));
        QVERIFY(!editor->spinAChReceiv_TPL->isEnabled());
        // Only a choice that differs, carrier here, updates the widgets, and carrier disables the
        // TPL code combo.
        QVERIFY(choose_item(editor->comboAChReceiv, 0));
        QVERIFY(!editor->comboAChReceiv_TPL->isEnabled());
    }

    void the_code_combos_follow_the_spin_box_and_the_edit()
    {
        editor->selection_table_row(1); // DCS receive, TPL transmit
        QDoubleSpinBoxTPL* tone = editor->spinAChTransmit_TPL;
        tone->setFocus();
        tone->selectAll();
        // 192.8 Hz is a standard tone, so its code "7A" is selected; 100.1 Hz is not, so the combo
        // falls back to its empty entry.
        QTest::keyClicks(tone, "192.8");
        QCOMPARE(tone->value(), 192.8);
        QCOMPARE(editor->comboAChTransmit_TPL->currentText(), QString("7A"));
        tone->selectAll();
        QTest::keyClicks(tone, "100.1");
        QCOMPARE(editor->comboAChTransmit_TPL->currentText(), QString());
        // The same rule for DCS: "754" is a listed code and "024" is not.
        type_code(editor->lineEditAChReceiv_DCS, "754");
        QCOMPARE(editor->comboAChReceiv_DCS->currentText(), QString("754"));
        type_code(editor->lineEditAChReceiv_DCS, "024");
        QCOMPARE(editor->comboAChReceiv_DCS->currentText(), QString());
        // And the other way: a code picked in the combo writes the input.
        QVERIFY(choose_item(editor->comboAChReceiv_DCS, editor->comboAChReceiv_DCS->findText("431")));
        QCOMPARE(editor->lineEditAChReceiv_DCS->text(), QString("431"));
        QVERIFY(choose_item(editor->comboAChTransmit_TPL, editor->comboAChTransmit_TPL->findText("ZZ")));
        QCOMPARE(tone->value(), 91.5);
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        // 0431 is an octal literal, the number whose three octal digits are shown as "431".
        QCOMPARE(model->row_at(1)->receiv_dcs, quint16(0431));
        // 91.5 Hz, code "ZZ", is stored as (91.5 − 67.0) × 10 = 245.
        QCOMPARE(model->row_at(1)->transmit_tpl, quint16(245));
    }

    void a_row_with_the_shown_tone_still_selects_its_code()
    {
        editor->selection_table_row(0);
        QCOMPARE(editor->comboAChReceiv_TPL->currentText(), QString("XA"));
        // The user empties the code combo; the tone stays.
        QVERIFY(choose_item(editor->comboAChReceiv_TPL, 0));
        QCOMPARE(editor->spinAChReceiv_TPL->value(), 71.9);
        QCOMPARE(editor->comboAChReceiv_TPL->currentIndex(), 0);
        // Row 3 has the same tone, so the spin box emits no value change; the code combo is still
        // set to "XA", so showing a row selects the code itself and does not rely on the spin
        // box's signal.
        editor->selection_table_row(3); // the same 71.9 Hz: the spin box value does not change
        QCOMPARE(editor->comboAChReceiv_TPL->currentText(), QString("XA"));
        // The same case for DCS, set directly: the edit already reads row 0's "023" and the combo
        // is emptied, yet showing row 0 selects "023" again.
        editor->lineEditAChReceiv_DCS->setText("023");
        editor->comboAChReceiv_DCS->setCurrentIndex(0);
        editor->selection_table_row(0);
        QCOMPARE(editor->comboAChReceiv_DCS->currentText(), QString("023"));
    }

    void copy_takes_the_receive_choice_into_both_frequencies()
    {
        editor->selection_table_row(2);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(choose_item(editor->comboAChFrecReceiv, 250));
        // Row 2 stores 201 for transmit, which is index 200.
        QCOMPARE(editor->comboAChFrecTransmit->currentIndex(), 200);
        QTest::mouseClick(editor->btnCopyFrec_2, Qt::LeftButton);
        QCOMPARE(editor->comboAChFrecTransmit->currentIndex(), 250);
        // 401.0000 + 250 × 0.0125 = 404.1250 МГц.
        QCOMPARE(editor->comboAChFrecTransmit->currentText(), QString("404.1250 МГц"));
        QCOMPARE(editor->current_row()->channel_receiv, quint16(250));
        QCOMPARE(editor->current_row()->channel_transmit, quint16(250));
        // Copy changes only the editor's row copy; the model keeps 200 until Apply.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->row_at(2)->channel_transmit, quint16(200));
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        QCOMPARE(model->row_at(2)->channel_receiv, quint16(250));
        QCOMPARE(model->row_at(2)->channel_transmit, quint16(250));
    }

    void apply_stores_every_widget()
    {
        editor->selection_table_row(2);
        // The trailing spaces are kept on purpose: the name check trims them but the stored name
        // does not.
        type_into(editor->lineEditAChName, "Запасной  ");
        QVERIFY(choose_item(editor->comboAChFrecTransmit, 5));
        QVERIFY(choose_item(editor->comboAChSignalCalling1, 3));
        QVERIFY(choose_item(editor->comboAChFreqStep, 1));
        QVERIFY(choose_item(editor->comboAChCorrVoice, 1));
        QVERIFY(choose_item(editor->comboAChReceiv, 2));
        type_code(editor->lineEditAChReceiv_DCS, "023");
        QVERIFY(choose_item(editor->comboAChReceiv_InvDCS, 1));
        QVERIFY(choose_item(editor->comboAChTransmit_Subton, 1));
        editor->spinAChTransmit_TPL->setFocus();
        editor->spinAChTransmit_TPL->selectAll();
        QTest::keyClicks(editor->spinAChTransmit_TPL, "254.1");
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        // Fifteen dataChanged signals, one per bound column, even for the columns left unchanged
        // such as the receive frequency.
        QCOMPARE(changed.size(), 15);
        const AnalogChannelRow& r = *model->row_at(2);
        QCOMPARE(r.name, QString("Запасной  ")); // as typed; the check saw it trimmed
        // Stored 101 is index 100, untouched by the form.
        QCOMPARE(r.channel_receiv, quint16(100));
        QCOMPARE(r.channel_transmit, quint16(5));
        QCOMPARE(r.signal_calling1, quint8(3));
        QCOMPARE(r.freq_step, true);
        QCOMPARE(r.corr_voice, true);
        QCOMPARE(r.receiv_canon, quint8(2));
        // The typed "023" is octal for 19.
        QCOMPARE(r.receiv_dcs, quint16(19));
        QCOMPARE(r.receiv_inv_dcs, true);
        QCOMPARE(r.transmit_subton, quint8(1));
        // 254.1 Hz is stored as (254.1 − 67.0) × 10 = 1871.
        QCOMPARE(r.transmit_tpl, quint16(1871));
        QCOMPARE(model->data(model->index(2, 12)).toString(), QString("254.1 Гц"));
        // The model's signals came back into the form: the row stays shown as stored.
        QCOMPARE(editor->comboAChTransmit_TPL->currentText(), QString("0Z"));
        QCOMPARE(box->title(), QString("Аналоговый канал № 3"));
    }

    void a_refused_name_keeps_the_typed_text()
    {
        editor->selection_table_row(0);
        // A criterion choice made beside the refused name, to show that it is not stored either.
        QVERIFY(choose_item(editor->comboAChReceiv, 2));
        // Trimmed, "Резерв " equals row 2's name, so the check reports a duplicate.
        type_into(editor->lineEditAChName, "Резерв ");
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Название канала уже существует"}));
        QCOMPARE(capture.titles(), QStringList({"Ошибка"}));
        QCOMPARE(editor->lineEditAChName->text(), QString("Резерв "));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->row_at(0)->name, QString("Дежурный"));
        QCOMPARE(model->row_at(0)->receiv_canon, quint8(1));
        // The editor's row copy keeps the stored name too, while the edit keeps what was typed.
        QCOMPARE(editor->current_row()->name, QString("Дежурный"));
        type_into(editor->lineEditAChName, "Откл.");
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        type_into(editor->lineEditAChName, "   ");
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        // The first captured message is the duplicate from above; the next two are the refused
        // "Откл." and the name that is empty once trimmed.
        QCOMPARE(capture.texts().mid(1),
                 QStringList({"Название \"Откл.\" недопустимо.", "Название канала не может быть пустым"}));
        QCOMPARE(editor->lineEditAChName->text(), QString("   "));
        QCOMPARE(changed.size(), 0);
    }

    void a_table_edit_while_shown_updates_that_column_only()
    {
        editor->selection_table_row(0);
        type_into(editor->lineEditAChName, "Ещё не применено");
        // Column 7 is the receive criterion; 2 is DCS.
        QVERIFY(model->setData(model->index(0, 7), 2));
        QCOMPARE(editor->comboAChReceiv->currentText(), QString("DCS"));
        // Row 0's transmit sub-tone is still DCS, so its three transmit widgets stay enabled
        // beside the new receive ones.
        QCOMPARE(enabled_tone_widgets(),
                 QStringList({"lineEditAChReceiv_DCS", "comboAChReceiv_DCS", "comboAChReceiv_InvDCS",
                              "lineEditAChTransmit_DCS", "comboAChTransmit_DCS", "comboAChTransmit_InvDCS"}));
        QVERIFY(model->setData(model->index(0, 11), 0));
        QCOMPARE(enabled_tone_widgets(),
                 QStringList({"lineEditAChReceiv_DCS", "comboAChReceiv_DCS", "comboAChReceiv_InvDCS"}));
        // Column 13 is the transmit DCS code, set by its text; both the edit and its code combo
        // follow it.
        QVERIFY(model->setData(model->index(0, 13), "026"));
        QCOMPARE(editor->lineEditAChTransmit_DCS->text(), QString("026"));
        QCOMPARE(editor->comboAChTransmit_DCS->currentText(), QString("026"));
        // Only the changed column is refreshed, so the name typed but not applied survives.
        QCOMPARE(editor->lineEditAChName->text(), QString("Ещё не применено"));
        // Another row's change is not shown.
        QVERIFY(model->setData(model->index(1, 7), 0));
        QCOMPARE(editor->comboAChReceiv->currentText(), QString("DCS"));
    }

    void call_signal_changes_reach_the_signal_combos()
    {
        editor->selection_table_row(0);
        // A fourth call signal is listed in the combos at once, and the current choice stays on "№
        // 3".
        QVERIFY(signal_model->add_row());
        QCOMPARE(items_of(editor->comboAChSignalCalling2), QStringList({"-", "№ 1", "№ 2", "№ 3", "№ 4"}));
        QCOMPARE(editor->comboAChSignalCalling2->currentText(), QString("№ 3"));
        // Removing the first signal renumbers the rest: calling 1 pointed at it and falls back to
        // "-", and calling 2 moves from "№ 3" to "№ 2".
        QVERIFY(signal_model->remove_row(signal_model->index(0, 0)));
        QCOMPARE(items_of(editor->comboAChSignalCalling1), QStringList({"-", "№ 1", "№ 2", "№ 3"}));
        QCOMPARE(editor->comboAChSignalCalling1->currentIndex(), 0); // its signal is gone
        QCOMPARE(editor->comboAChSignalCalling2->currentText(), QString("№ 2"));
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        // Apply stores the renumbered choice, 2.
        QCOMPARE(model->row_at(0)->signal_calling2, quint8(2));
    }

    void a_changed_choice_list_refills_its_combo()
    {
        editor->comboAChSignalCalling1->addItem("лишний");
        // With no row shown the signal is ignored, so the added item stays beside the one already
        // there.
        emit model->changed_column_in_channel(3); // no row shown: nothing
        QCOMPARE(editor->comboAChSignalCalling1->count(), 2);
        editor->selection_table_row(0);
        editor->comboAChFreqStep->addItem("лишний");
        // Column 5 is the frequency step combo; the refill drops the extra item and puts back its
        // two steps.
        emit model->changed_column_in_channel(5);
        QCOMPARE(items_of(editor->comboAChFreqStep), QStringList({"25 кГц", "12.5 кГц"}));
        // Column 15 lies past the fifteen columns 0 to 14 and -1 lies before them: neither may
        // change anything.
        emit model->changed_column_in_channel(15);
        emit model->changed_column_in_channel(-1);
        emit model->changed_column_in_channel(8); // not a combo
        // Column 8 is the receive tone spin box, which has no items to refill, so its value stays
        // 71.9.
        QCOMPARE(editor->spinAChReceiv_TPL->value(), 71.9);
    }

    void selecting_none_shows_the_prototype_disabled()
    {
        editor->selection_table_row(1);
        // -1 deselects: the editor has no row and shows the prototype's values, all disabled.
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        for (QWidget* w : form_widgets())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(editor->lineEditAChName->text(), QString());
        QCOMPARE(editor->comboAChFrecReceiv->currentText(), QString("401.0000 МГц"));
        QCOMPARE(editor->comboAChReceiv->currentIndex(), 0);
        // The prototype's tone is the spin box minimum, 67.0 Hz, whose code is "XZ".
        QCOMPARE(editor->spinAChReceiv_TPL->value(), 67.0);
        QCOMPARE(editor->comboAChReceiv_TPL->currentText(), QString("XZ"));
        QCOMPARE(editor->lineEditAChTransmit_DCS->text(), QString("000"));
        QCOMPARE(editor->comboAChReceiv_InvDCS->currentIndex(), 0);
        // The form's own slots do nothing without a row.
        editor->on_comboAChReceiv_activated(2);
        editor->on_comboAChTransmit_Subton_activated(1);
        editor->on_btnCopyFrec_2_clicked();
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        editor->on_btnSetValuesACH_clicked();
        QCOMPARE(changed.size(), 0);
        QVERIFY(!editor->spinAChReceiv_TPL->isEnabled());
        // A row past the end shows the prototype.
        editor->selection_table_row(9);
        QCOMPARE(box->title(), QString("Аналоговый канал № 10"));
        QCOMPARE(editor->lineEditAChName->text(), QString());
    }

    void a_reset_empties_the_form_and_offers_the_new_band()
    {
        editor->selection_table_row(1);
        // Loading resets the model, which clears the shown row and refills the frequency combos
        // with the 3041 VHF items.
        load_configuration(*model, sample_section(), FrequencyBand::VHF);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->comboAChFrecReceiv->isEnabled());
        QCOMPARE(editor->comboAChFrecReceiv->count(), 3041);
        QCOMPARE(editor->comboAChFrecTransmit->count(), 3041);
        QCOMPARE(editor->comboAChFrecReceiv->currentIndex(), 0);
        editor->selection_table_row(1);
        // Stored 3041 is the last VHF index, 3040, that is 174.0000 МГц; stored 2 is index 1,
        // 136.0125 МГц.
        QCOMPARE(editor->comboAChFrecReceiv->currentText(), QString("174.0000 МГц"));
        QCOMPARE(editor->comboAChFrecTransmit->currentText(), QString("136.0125 МГц"));
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
        QCOMPARE(editor->comboAChFrecTransmit->count(), 6801);
        // On UHF the same index 3040 is 439.0000 МГц.
        QCOMPARE(editor->comboAChFrecTransmit->itemText(3040), QString("439.0000 МГц"));
    }

    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(0);
        // The window no longer owns the deleted model, so cleanup() deletes the window without it.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        // Without a model the slots, a column change and Apply do nothing and must not crash.
        editor->on_comboAChReceiv_activated(2);
        editor->on_btnCopyFrec_2_clicked();
        editor->change_column_in_channel(3);
        QTest::mouseClick(editor->btnSetValuesACH, Qt::LeftButton);
        // Without a model, selecting another row and resetting keep row 0 shown, with its title,
        // name and enabled widgets.
        editor->selection_table_row(1);
        editor->reset_state();
        QCOMPARE(box->title(), QString("Аналоговый канал № 1"));
        QCOMPARE(editor->lineEditAChName->text(), QString("Дежурный"));
        QVERIFY(editor->spinAChReceiv_TPL->isEnabled());
        // Clearing the current row disables the sub-tone widgets but leaves the texts in the
        // widgets as they were.
        editor->clear_current_row();
        QVERIFY(!editor->spinAChReceiv_TPL->isEnabled());
        QVERIFY(!editor->comboAChReceiv_TPL->isEnabled());
        QCOMPARE(editor->lineEditAChName->text(), QString("Дежурный"));
    }

    // The analog channel page's look: the table of 200 UHF channels beside the editor showing one,
    // in the pages' 8-point font.
    void the_page_shows_everything_on_a_uhf_configuration()
    {
        QFont small;
        small.setPointSize(8);
        // The font is set on the window, so every child widget takes the 8-point size unless it
        // sets its own.
        window->setFont(small);
        window->resize(1280, 720);
        load_configuration(*model, full_section(), FrequencyBand::UHF);
        // The table's selection is set beside the editor's row, so the picture shows the same row
        // selected in both.
        table->selectRow(1);
        editor->selection_table_row(1);
        // Lets the layout take the new font and size before the widgets' geometry is measured.
        QApplication::processEvents();
        QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        clipped = clipped_texts(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        // The result is not checked: the picture is saved only when ZQ_SHOTS_DIR is set, and the
        // layout checks above are the test.
        save_shot(window, "i14-analog-channels.png");
        editor->selection_table_row(2);
        table->selectRow(2);
        QApplication::processEvents();
        // Only the group box is grabbed this time, showing row 2.
        save_shot(box, "i14-analog-channel-editor.png");
    }
};

// Creates the application object the widgets need and runs each private slot with init() and
// cleanup() around it.
QTEST_MAIN(CurrentAnalogChannelTest)
#include "tst_current_analog_channel.moc"
