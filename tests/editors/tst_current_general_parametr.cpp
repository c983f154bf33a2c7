// The general parameter editor: its three forms and their binding, the GPS gate, the commit (the
// analog F1 key, which has no widget, kept), the relayed squelch threshold and DMR ID, button
// choices not yet committed that survive a rebuild of their lists, and the model's changes, reset
// and destruction.

#include <QApplication>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <tuple>

#include "editor_driving.h"
#include "editors/current_general_parametr.h"
#include "editors/current_sound_event.h"
#include "models/general_parametr_fixture.h"
#include "models/sound_event_model.h"
#include "widgets/model_tester.h"
#include "widgets/q_analog_clock.h"

using namespace gp_fixture;

namespace {

// Three call signals, the contacts Иван and Анна.
GeneralParametrSection sample_section()
{
    // The section every test starts from: three call signals, the two contacts, GPS on and most
    // buttons at 0. Button code index i is shown by the combo of column i + 2, so code 1 is column
    // 3 (F2 short), code 9 is column 11 and code 18 is column 20.
    GeneralParametrSection s;
    s.dmr_id = 0x123456;
    s.gps_poll_time = 4;
    // Codes left at 0 show as "Откл.", as column 21 does in shows_the_record.
    s.button_codes.fill(0);
    // Codes 0 and 4 belong to columns 2 and 6, the analog F1 key, which has no combo;
    // commit_stores_the_form checks that they survive every commit.
    s.button_codes[0] = 4;      // analog F1 short
    // The pairs show how a code relates to its signal: 0x0200 shows "А" - № 1, 0x0301 shows "Б" -
    // № 2 and 0x0302 shows "Б" - № 3. The low byte counts the signal from zero.
    s.button_codes[4] = 0x0302; // analog F1 long
    s.button_codes[1] = 0x0200; // F2 short: "А" - № 1
    s.button_codes[9] = 0x0101; // headset 2 short: № 2
    // 0x0400 is the first contact, Иван; 0x0401 is Анна.
    s.button_codes[18] = 0x0400; // digital F3 short: Иван
    // Held in hundredths of a second: 170 shows as 1.7 in dspnLongPressTime, and one Key_Up
    // commits 180.
    s.long_press_time = 170;
    s.mic_gain_1 = 7;
    s.mic_gain_2 = 13;
    // One step up makes this 100, which the commit, rebuild and model-change tests all expect.
    s.squelch_threshold = 99;
    // Index 1 of comboRecorderState shows "Включен"; Key_Up in commit_stores_the_form moves it to
    // index 0.
    s.recorder_state = 1;
    s.dmr_attenuator = 1;
    return s;
}

// In the model Иван is contact 0 and Анна contact 1. The combos list Анна first, though: index 1
// of a contact combo commits 0x0401 and index 2 commits 0x0400.
const QStringList sample_contacts = {QStringLiteral("Иван"), QStringLiteral("Анна")};

} // namespace

// Drives _CurrentGeneralParametr against LinkedModels, whose general, signal_list and contacts
// models feed the record and the button lists. Each test gets fresh models, a fresh editor and
// three fresh top-level forms from init(), and cleanup() tears them down in a fixed order.
class CurrentGeneralParametrTest : public QObject {
    Q_OBJECT

    QWidget window;
    // Top-level containers with no parent. cleanup_widgets deletes them, and with them every
    // widget the editor placed inside.
    QWidget* general_box = nullptr;
    QWidget* buttons_page = nullptr;
    QWidget* gps_box = nullptr;
    QTabWidget* tabs = nullptr;
    // Rebuilt in every init(); load() replaces its record, signals and contacts in one call.
    std::unique_ptr<LinkedModels> models;
    // Connected before the editor binds, so it sees the model's emissions in the order they leave it.
    std::unique_ptr<ButtonSignalLog> log;
    // Shared, because bind_editor_form takes a QSharedPointer. Reset before the models in
    // cleanup().
    QSharedPointer<_CurrentGeneralParametr> editor;

    _GeneralParametrModel& general() { return models->general; }
    // Maps a model column to its combo by subtracting gp_col::first_button, so combo(3) is F2
    // short and combo(33) is digital headset 4 long.
    QComboBox* combo(int column) { return editor->button_combos[size_t(column - gp_col::first_button)]; }
    // Brings the analog or digital tab to the front, so a combo is on the visible page before
    // choose_item_in_window clicks it.
    void show_tab_of(int column) { tabs->setCurrentIndex(column < gp_col::first_digital_button ? 0 : 1); }

    // The three pages' containers, each a window of its own, in the small font of the page stack.
    void build(QWidget* sound_box = nullptr, QWidget* clock = nullptr)
    {
        // The page containers get the 8-point font; plain goes to the editor for the fonts it sets
        // on its own widgets.
        QFont small;
        small.setPointSize(8);
        small.setWeight(QFont::Normal);
        QFont plain;
        plain.setWeight(QFont::Normal);
        general_box = new QGroupBox(QStringLiteral("Общие настройки:"));
        general_box->setObjectName("general_box");
        buttons_page = new QWidget();
        buttons_page->setObjectName("buttons_page");
        gps_box = new QGroupBox(QStringLiteral("Режим работы GPS:"));
        gps_box->setObjectName("gps_box");
        for (QWidget* form : {general_box, buttons_page, gps_box})
            form->setFont(small);
        // The sound box and clock are reparented into general_box before setup_parametr_form
        // receives them. Only screenshots passes them; other tests pass null.
        if (sound_box)
            sound_box->setParent(general_box);
        if (clock)
            clock->setParent(general_box);
        // The order matters: build() runs before bind_editor_form, so every widget exists when the
        // binding fills and checks it.
        editor->setup_parametr_form(general_box, plain, sound_box, clock);
        // The buttons page holds nothing but the tab widget that setup_buttons_form returns, laid
        // out with no margins.
        auto* page_grid = new QGridLayout(buttons_page);
        page_grid->setSpacing(6);
        page_grid->setContentsMargins(0, 0, 0, 0);
        // the_forms_carry_their_texts finds these tabs at 10 points even though the page uses the
        // 8-point font.
        tabs = editor->setup_buttons_form(buttons_page, small, plain);
        page_grid->addWidget(tabs, 0, 0);
        editor->setup_gps_form(gps_box, plain);
    }

    // Each form is sized to its hint and shown, then the wait for exposure lets key clicks, popups
    // and screenshots reach a mapped window.
    void show_forms()
    {
        for (QWidget* form : {general_box, buttons_page, gps_box}) {
            form->resize(form->sizeHint());
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
    }

private slots:
    // QVector<int> is registered so spies on signals carrying it can store their arguments.
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        // Installed once for the run. init() attaches each new general model, and cleanup() checks
        // that nothing was reported.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // The order matters. The models are loaded before the log exists, so load()'s own signals are
    // not logged. The log connects before the editor binds. The forms are built before binding
    // fills them, and shown last.
    void init()
    {
        models = std::make_unique<LinkedModels>(&window);
        ModelComplaints::attach(&general());
        // Three call signals; this gives the radio combos 2 + 2 * 3 = 8 items and the headset
        // combos 2 + 3 * 3 = 11.
        models->load(3, sample_contacts, sample_section());
        log = std::make_unique<ButtonSignalLog>(&general());
        editor = QSharedPointer<_CurrentGeneralParametr>::create(&window);
        build();
        general().bind_editor_form(editor);
        show_forms();
    }
    void cleanup()
    {
        // Complaints are checked while the model still exists. Then the editor goes, then the log
        // and models, and the forms last, since the editor's widgets live in them.
        VERIFY_NO_MODEL_COMPLAINTS();
        editor.reset();
        log.reset();
        models.reset();
        cleanup_widgets();
    }

    // Checks the bindings. Only columns 2 and 6 have no widget, only button columns refill their
    // items, only column 1 is gated by chkGPS, and each column has both a setter and a getter.
    void binding_prepares_every_widget()
    {
        QVERIFY(editor->model() == &general());
        QCOMPARE(editor->row_index, 0);
        QCOMPARE(editor->spnDMR_ID->objectName(), QString("spnDMR_ID"));
        QCOMPARE(editor->spnPSh->objectName(), QString("spnPSh"));
        QCOMPARE(editor->chkGPS->objectName(), QString("chkGPS"));
        // 16777215 is 0xFFFFFF, the largest 24-bit DMR ID; 0 is excluded by the minimum of 1.
        const QList<std::tuple<QSpinBox*, int, int, QString, QString>> spins = {
            {editor->spnDMR_ID, 1, 16777215, "", ""},
            {editor->spnGPSPollTime, 1, 10, "", " сек."},
            {editor->spnInternalMicGain, 0, 20, "+ ", " дБ"},
            {editor->spnExternalMicGain, 0, 20, "+ ", " дБ"},
            {editor->spnPSh, 0, 255, "", ""},
        };
        for (const auto& [spin, min, max, prefix, suffix] : spins) {
            QCOMPARE(spin->minimum(), min);
            QCOMPARE(spin->maximum(), max);
            QCOMPARE(spin->prefix(), prefix);
            QCOMPARE(spin->suffix(), suffix);
        }
        // Matches the hundredths stored in the record: 100 to 250 in steps of 10.
        QCOMPARE(editor->dspnLongPressTime->minimum(), 1.0);
        QCOMPARE(editor->dspnLongPressTime->maximum(), 2.5);
        QCOMPARE(editor->dspnLongPressTime->singleStep(), 0.1);
        QCOMPARE(editor->dspnLongPressTime->decimals(), 1);
        QCOMPARE(editor->dspnLongPressTime->suffix(), QString(" сек."));
        QCOMPARE(editor->comboRecorderState->count(), 2);
        QCOMPARE(editor->comboDmrAttenuator->itemText(1), QString("20 дБ"));
        for (int c = 0; c < gp_col::count; ++c) {
            const ColumnBinding& b = editor->bindings[c];
            QCOMPARE(b.widget == nullptr, c == 2 || c == 6);
            QCOMPARE(bool(b.refill_items), gp_col::is_button(c));
            QCOMPARE(b.gate, c == 1 ? editor->chkGPS : nullptr);
            QVERIFY(b.set_value && b.get_value);
            if (gp_col::is_button(c) && b.widget)
                QCOMPARE(combo(c)->count(), general().action_names(c)->size());
        }
        // The counts follow the signals and contacts: 8 items on radio keys with three signals, 11
        // on headset keys, and 6 on contact keys with two contacts.
        QCOMPARE(combo(3)->count(), 8);
        QCOMPARE(combo(10)->count(), 11);
        QCOMPARE(combo(33)->count(), 6);
        // Every widget in the three forms carries an object name.
        for (QWidget* form : {general_box, buttons_page, gps_box})
            QCOMPARE(unnamed_widgets(form), QStringList());
    }

    void the_forms_carry_their_texts()
    {
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QString("Настройка функций кнопок в аналоговом режиме"));
        QCOMPARE(tabs->tabText(1), QString("Настройка функций кнопок в цифровом режиме"));
        // 220 high at most, where the groups fit.
        QCOMPARE(tabs->maximumHeight(), std::max(220, tabs->minimumSizeHint().height()));
        QCOMPARE(tabs->font().pointSize(), 10);
        // Row labels per group, in order; the F3 label has no colon.
        const auto labels = [this](const char* group) {
            QStringList out;
            auto* box = buttons_page->findChild<QGroupBox*>(QLatin1String(group));
            for (int i = 1; i <= 4; ++i)
                if (auto* l = box->findChild<QLabel*>(QLatin1String(group) + QStringLiteral("Label%1").arg(i)))
                    out << l->text();
            return out;
        };
        QCOMPARE(labels("tabAnalogButtonsRadio"), (QStringList{"F2:", "F3", "F4:"}));
        QCOMPARE(labels("tabDigitalButtonsRadio"), (QStringList{"F1:", "F2:", "F3", "F4:"}));
        const QStringList headset = {"Кнопка 1:", "Кнопка 2:", "Кнопка 3:", "Кнопка 4:"};
        QCOMPARE(labels("tabAnalogButtonsHeadset"), headset);
        QCOMPARE(labels("tabDigitalButtonsHeadset"), headset);
        auto* radio = buttons_page->findChild<QGroupBox*>("tabAnalogButtonsRadio");
        QCOMPARE(radio->title(), QString("Настройка функций кнопок радиостанции:"));
        QCOMPARE(buttons_page->findChild<QGroupBox*>("tabDigitalButtonsHeadset")->title(),
                 QString("Настройка функций кнопок гарнитуры:"));
        QCOMPARE(radio->findChild<QLabel*>("tabAnalogButtonsRadioShortHeader")->text(), QString("Короткое нажатие"));
        QCOMPARE(radio->findChild<QLabel*>("tabAnalogButtonsRadioLongHeader")->text(), QString("Длинное нажатие"));
        // F2 short and long press are columns 3 and 7, digital headset button 4 columns 29 and 33.
        auto* grid = static_cast<QGridLayout*>(radio->layout());
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), static_cast<QWidget*>(combo(3)));
        QCOMPARE(grid->itemAtPosition(1, 2)->widget(), static_cast<QWidget*>(combo(7)));
        auto* digital_headset =
            static_cast<QGridLayout*>(buttons_page->findChild<QGroupBox*>("tabDigitalButtonsHeadset")->layout());
        QCOMPARE(digital_headset->itemAtPosition(4, 1)->widget(), static_cast<QWidget*>(combo(29)));
        QCOMPARE(digital_headset->itemAtPosition(4, 2)->widget(), static_cast<QWidget*>(combo(33)));
        QCOMPARE(editor->chkGPS->text(), QString("Состояние GPS"));
        QCOMPARE(editor->groupMicGain->title(), QString("Усиление микрофонов:"));
        QCOMPARE(general_box->findChild<QLabel*>("lblPSh")->text(), QString("Порог ПШ:"));
    }

    // Checks that binding alone fills every widget from the record of sample_section.
    void shows_the_record()
    {
        QCOMPARE(editor->spnDMR_ID->value(), 0x123456);
        QVERIFY(editor->chkGPS->isChecked());
        QVERIFY(editor->spnGPSPollTime->isEnabled());
        QCOMPARE(editor->spnGPSPollTime->value(), 4);
        QCOMPARE(combo(3)->currentText(), QString("Сигнал вызова \"А\" - № 1"));
        QCOMPARE(combo(11)->currentText(), QString("Сигнал вызова № 2"));
        QCOMPARE(combo(20)->currentText(), QString("Выбор на 15 с. абонента АК:Иван"));
        QCOMPARE(combo(21)->currentText(), QString("Откл."));
        QCOMPARE(editor->dspnLongPressTime->value(), 1.7);
        QCOMPARE(editor->spnInternalMicGain->value(), 7);
        QCOMPARE(editor->spnExternalMicGain->value(), 13);
        QCOMPARE(editor->spnPSh->value(), 99);
        QCOMPARE(editor->comboRecorderState->currentText(), QString("Включен"));
        QCOMPARE(editor->comboDmrAttenuator->currentText(), QString("20 дБ"));
        // Column 1 is exempt because its enabled state follows the GPS gate rather than the
        // record's presence.
        for (int c = 0; c < gp_col::count; ++c)
            if (QWidget* w = editor->bindings[c].widget)
                QVERIFY2(w->isEnabled() || c == 1, qPrintable(QString::number(c)));
    }

    // A stored poll time of 0 means GPS is off: the box is unchecked, the disabled spin box shows
    // its minimum of 1, and the commit writes 0. Checking the box commits the spin's value, so 0
    // toggled on commits 1. Unchecking commits 0 but leaves 7 in the spin box.
    void gps_gate_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<int>("committed");
        QTest::newRow("off stays off") << 0 << false << 1 << false << 0;
        QTest::newRow("switched on") << 0 << false << 1 << true << 1;
        QTest::newRow("on stays on") << 7 << true << 7 << false << 7;
        QTest::newRow("switched off keeps the value shown") << 7 << true << 7 << true << 0;
    }
    void gps_gate()
    {
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QFETCH(int, shown);
        QFETCH(bool, toggle);
        QFETCH(int, committed);
        GeneralParametrSection s = sample_section();
        s.gps_poll_time = quint8(stored);
        // Reloading through the model makes the editor redisplay, so the gate is set from the
        // stored value and not from a click.
        models->load(3, sample_contacts, s);
        QCOMPARE(editor->chkGPS->isChecked(), checked);
        QCOMPARE(editor->chkGPS->isEnabled(), true);
        QCOMPARE(editor->spnGPSPollTime->isEnabled(), checked);
        QCOMPARE(editor->spnGPSPollTime->value(), shown);
        if (toggle) {
            click_check(editor->chkGPS);
            QCOMPARE(editor->chkGPS->isChecked(), !checked);
            QCOMPARE(editor->spnGPSPollTime->isEnabled(), !checked);
            QCOMPARE(editor->spnGPSPollTime->value(), shown);
        }
        // After the commit the model's value comes back to the form, so the gate state must match
        // the committed value.
        editor->commit_to_model();
        QCOMPARE(int(general().edited_row()->gps_poll_time), committed);
        QCOMPARE(editor->chkGPS->isChecked(), committed != 0);
        QCOMPARE(editor->spnGPSPollTime->isEnabled(), committed != 0);
    }

    void commit_stores_the_form()
    {
        // Moves the attenuator from 1 to 0; each edit below changes a different column.
        QVERIFY(choose_item_in_window(editor->comboDmrAttenuator, 0));
        // The keys choose as the popup does (activated()).
        QSignalSpy activated(editor->comboRecorderState, QOverload<int>::of(&QComboBox::activated));
        // From index 1, Key_Up moves to index 0 and emits activated() once, as a popup choice
        // does.
        QTest::keyClick(editor->comboRecorderState, Qt::Key_Up);
        QCOMPARE(activated.size(), 1);
        type_into(editor->spnDMR_ID, "4242");
        // Squelch goes 99 to 100, long press 1.7 to 1.8 (180), and the external gain 13 to 12.
        QTest::keyClick(editor->spnPSh, Qt::Key_Up);
        QTest::keyClick(editor->dspnLongPressTime, Qt::Key_Up);
        type_into(editor->spnInternalMicGain, "19");
        QTest::keyClick(editor->spnExternalMicGain, Qt::Key_Down);
        QVERIFY(choose_item_in_window(combo(5), 7));  // F4 short: "Б" - № 3
        QVERIFY(choose_item_in_window(combo(17), 9)); // headset 4 long: № 2
        show_tab_of(33);
        QVERIFY(choose_item_in_window(combo(33), 1)); // digital headset 4 long: Анна
        QVERIFY(choose_item_in_window(combo(20), 0)); // digital F3 short: off
        // Nothing reaches the model before the commit.
        QCOMPARE(general().edited_row()->dmr_id, 0x123456u);
        log->events.clear();
        editor->commit_to_model();
        // The commit writes each column from 0 to 39 in order, the widgetless ones included, and
        // nothing else.
        QCOMPARE(log->events, column_run("data", 0, 39));
        const GeneralParametrRow& r = *general().edited_row();
        QCOMPARE(r.dmr_id, 4242u);
        QCOMPARE(int(r.gps_poll_time), 4);
        QCOMPARE(int(r.squelch_threshold), 100);
        QCOMPARE(int(r.long_press_time), 180);
        QCOMPARE(int(r.internal_mic_gain), 19);
        QCOMPARE(int(r.external_mic_gain), 12);
        QCOMPARE(int(r.recorder_state), 0);
        QCOMPARE(int(r.dmr_attenuator), 0);
        // Column 5 holds code 3; item 7 of a radio combo is the last signal under "Б", stored as
        // 0x0302.
        QCOMPARE(int(r.button_codes[3]), 0x0302);
        QCOMPARE(int(r.button_codes[15]), 0x0101);
        // Code 31 is column 33; item 1 of a contact combo is Анна, contact 1, hence 0x0401.
        QCOMPARE(int(r.button_codes[31]), 0x0401);
        QCOMPARE(int(r.button_codes[18]), 0);
        QCOMPARE(int(r.button_codes[1]), 0x0200); // untouched combos commit what they show
        // The analog F1 key has no widget: every commit keeps it.
        for (int i = 0; i < 3; ++i)
            editor->commit_to_model();
        // Codes 0 and 4 have no widget, so their stored 4 and 0x0302 stay the same through three
        // further commits.
        QCOMPARE(int(r.button_codes[0]), 4);
        QCOMPARE(int(r.button_codes[4]), 0x0302);
        // The form shows what was stored.
        QCOMPARE(editor->spnDMR_ID->value(), 4242);
        QCOMPARE(combo(33)->currentText(), QString("Выбор на 15 с. абонента АК:Анна"));
    }

    // Choices that have not been committed must survive when a signal or contact list changes.
    // Before a button column's list is rebuilt, the editor writes its shown choice into the model,
    // where the old list's codes are still valid. The model then renumbers or clears the codes,
    // and the rebuilt combos show them again.
    void an_uncommitted_choice_survives_a_rebuild_of_its_list()
    {
        QVERIFY(choose_item_in_window(combo(11), 8)); // headset 2 short: № 1 instead of № 2
        QVERIFY(choose_item_in_window(combo(8), 4));  // F3 long: "А" - № 3
        QTest::keyClick(editor->spnPSh, Qt::Key_Up); // not a button: left alone
        log->events.clear();
        // Removing signal 0 logs, for each button column 2 to 33, a "pre" and a "data" event, and
        // then a second run of "data" events over the same columns.
        QVERIFY(models->signal_list.remove_row(models->signal_list.index(0, 0)));
        // Each column's choice goes into the model while the old list converts it, then the lists
        // are rebuilt and every column shown again.
        QStringList expected;
        for (int c = 2; c <= 33; ++c)
            expected << QString("pre %1").arg(c) << QString("data %1").arg(c);
        QCOMPARE(log->events, expected + column_run("data", 2, 33));
        // Column 11 was set to № 1 (0x0100), which no longer exists, so it becomes 0. Column 8's
        // "А" - № 3 (0x0202) moves down to 0x0201.
        QCOMPARE(int(models->code(11)), 0);      // signal 1 is gone
        QCOMPARE(int(models->code(8)), 0x0201);  // "А" - № 3 is now № 2
        QCOMPARE(int(models->code(3)), 0);       // "А" - № 1 was signal 1
        // Column 6 keeps no widget choice, but its stored 0x0302 is renumbered to 0x0301 like the
        // rest.
        QCOMPARE(int(models->code(6)), 0x0301);  // F1 long, no widget, moved too
        QCOMPARE(combo(11)->currentText(), QString("Откл."));
        QCOMPARE(combo(8)->currentText(), QString("Сигнал вызова \"А\" - № 2"));
        QCOMPARE(combo(8)->count(), 2 + 2 * 2);
        // Only button columns are written before a rebuild, so the squelch spin box keeps its
        // uncommitted 100 while the model still holds 99.
        QCOMPARE(editor->spnPSh->value(), 100);
        QCOMPARE(int(general().edited_row()->squelch_threshold), 99);

        // The same for an added signal.
        QVERIFY(choose_item_in_window(combo(12), 7)); // headset 3 short: № 2 of two
        // A new signal changes no existing numbers, so 0x0101 stays and the headset list grows to
        // 2 + 3 * 3 items.
        QVERIFY(models->signal_list.add_row());
        QCOMPARE(int(models->code(12)), 0x0101);
        QCOMPARE(combo(12)->currentText(), QString("Сигнал вызова № 2"));
        QCOMPARE(combo(12)->count(), 2 + 3 * 3);

        // And for the contacts: a choice, then a contact added and the chosen one renamed.
        show_tab_of(24);
        // Item 2 is Иван because the list places Анна first; the contact code is still 0x0400.
        QVERIFY(choose_item_in_window(combo(24), 2)); // digital F3 long: Иван (after Анна)
        QVERIFY(models->contacts.add_row());
        QCOMPARE(int(models->code(24)), 0x0400);
        QCOMPARE(combo(24)->currentText(), QString("Выбор на 15 с. абонента АК:Иван"));
        QVERIFY(choose_item_in_window(combo(25), 1)); // digital F4 long: the new contact, "АК:"
        // Renaming Иван to Яков keeps code 0x0400 but moves the entry after Анна, to index 3. The
        // new, unnamed contact takes 0x0402.
        QVERIFY(models->contacts.setData(models->contacts.index(0, 0), QStringLiteral("Яков")));
        QCOMPARE(int(models->code(24)), 0x0400);
        QCOMPARE(int(models->code(25)), 0x0402);
        QCOMPARE(combo(24)->currentText(), QString("Выбор на 15 с. абонента АК:Яков"));
        QCOMPARE(combo(24)->currentIndex(), 3); // АК:, АК:Анна, АК:Яков
        QCOMPARE(combo(25)->currentText(), QString("Выбор на 15 с. абонента АК:"));
        // A contact removed under a choice clears it.
        QVERIFY(models->contacts.remove_row(0));
        QCOMPARE(int(models->code(24)), 0);
        QCOMPARE(int(models->code(25)), 0x0401);
        QCOMPARE(combo(24)->currentText(), QString("Откл."));
    }

    // The editor re-emits squelch and DMR ID changes, whether they come from typing or from the
    // model. Setting the same value again emits nothing.
    void relays_the_squelch_threshold_and_the_dmr_id()
    {
        QSignalSpy squelch(editor.data(), &_CurrentGeneralParametr::spnPSh_valueChanged);
        QSignalSpy dmr(editor.data(), &_CurrentGeneralParametr::spnDMR_ID_valueChanged);
        QTest::keyClick(editor->spnPSh, Qt::Key_Up);
        QTest::keyClick(editor->spnPSh, Qt::Key_Up);
        QCOMPARE(squelch.size(), 2);
        QCOMPARE(squelch.last().at(0).toInt(), 101);
        QTest::keyClick(editor->spnDMR_ID, Qt::Key_Down);
        QCOMPARE(dmr.size(), 1);
        QCOMPARE(dmr.last().at(0).toInt(), 0x123455);
        // A shown record changes them too; an unchanged value does not.
        QVERIFY(general().setData(general().index(0, gp_col::squelch_threshold), 7));
        QCOMPARE(squelch.size(), 3);
        QCOMPARE(squelch.last().at(0).toInt(), 7);
        // A reload brings squelch back from 7 to 99 and the DMR ID from 0x123455 to 0x123456, so
        // each is emitted once more.
        models->load(3, sample_contacts, sample_section());
        QCOMPARE(squelch.size(), 4);
        QCOMPARE(squelch.last().at(0).toInt(), 99);
        QCOMPARE(dmr.size(), 2);
        QCOMPARE(dmr.last().at(0).toInt(), 0x123456);
        QVERIFY(general().setData(general().index(0, gp_col::squelch_threshold), 99));
        QCOMPARE(squelch.size(), 4);
    }

    // A change to a single column rewrites only that column's widget. The uncommitted squelch 100
    // and combo(4) choice stay as they were.
    void a_model_change_replaces_that_column_only()
    {
        QTest::keyClick(editor->spnPSh, Qt::Key_Up);
        QVERIFY(choose_item_in_window(combo(4), 1));
        QVERIFY(general().setData(general().index(0, gp_col::external_mic_gain), 2));
        QVERIFY(general().setData(general().index(0, 7), 6)); // F2 long: "Б" - № 2
        QCOMPARE(editor->spnExternalMicGain->value(), 2);
        QCOMPARE(combo(7)->currentText(), QString("Сигнал вызова \"Б\" - № 2"));
        QCOMPARE(editor->spnPSh->value(), 100);
        QCOMPARE(combo(4)->currentIndex(), 1);
        // A poll time set to 0 from outside unchecks the gate.
        QVERIFY(general().setData(general().index(0, gp_col::gps_poll_time), 0));
        QVERIFY(!editor->chkGPS->isChecked());
        QVERIFY(!editor->spnGPSPollTime->isEnabled());
        // Changes outside the record are ignored.
        editor->data_change(QModelIndex(), QModelIndex());
        editor->data_change(general().index(0, 40), general().index(0, 40));
        QCOMPARE(editor->spnPSh->value(), 100);
    }

    // With row −1 there is no current record. The widgets are disabled and show the default
    // record, and commits or pre-changes reach nothing.
    void no_record_disables_the_forms()
    {
        editor->selection_table_row(-1);
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        for (int c = 0; c < gp_col::count; ++c)
            if (QWidget* w = editor->bindings[c].widget)
                QVERIFY2(!w->isEnabled(), qPrintable(QString::number(c)));
        QVERIFY(!editor->chkGPS->isEnabled());
        // The default record's values, not blanks.
        QCOMPARE(editor->spnDMR_ID->value(), 1);
        QCOMPARE(editor->spnPSh->value(), 160);
        QCOMPARE(editor->spnExternalMicGain->value(), 20);
        QCOMPARE(editor->dspnLongPressTime->value(), 1.0);
        QCOMPARE(combo(3)->currentText(), QString("Откл."));
        QVERIFY(!editor->chkGPS->isChecked());
        // Nothing is committed or stored without a record.
        log->events.clear();
        editor->commit_to_model();
        // Without a record, neither a commit nor a pre-change writes to the model, so the log
        // stays empty.
        editor->pre_changed_column_in_function_buttons(3);
        QVERIFY(log->events.isEmpty());
        // Another number shows the default record; 0 the record again.
        editor->selection_table_row(1);
        QCOMPARE(editor->spnDMR_ID->value(), 1);
        QVERIFY(editor->spnDMR_ID->isEnabled());
        editor->selection_table_row(0);
        QCOMPARE(editor->spnDMR_ID->value(), 0x123456);
        QVERIFY(editor->chkGPS->isEnabled());
    }

    // A reset discards the uncommitted combo(3) choice. The new load has two signals and no
    // contacts, so the radio lists hold 6 items and the contact lists 3, and the code for Иван
    // shows "Откл.".
    void a_model_reset_shows_the_new_record()
    {
        QVERIFY(choose_item_in_window(combo(3), 1));
        GeneralParametrSection s = sample_section();
        s.dmr_id = 31;
        s.button_codes[1] = 0x0301;
        models->load(2, {}, s);
        QCOMPARE(editor->row_index, 0);
        QCOMPARE(editor->spnDMR_ID->value(), 31);
        QCOMPARE(combo(3)->currentText(), QString("Сигнал вызова \"Б\" - № 2"));
        QCOMPARE(combo(3)->count(), 6);
        QCOMPARE(combo(20)->currentText(), QString("Откл.")); // Иван is gone
        QCOMPARE(combo(20)->count(), 3);
    }

    void the_model_destroyed_first()
    {
        // Once the models are destroyed, model() is null. Each of the following calls then has no
        // model to reach, and the widgets keep the record they showed along with the uncommitted
        // 100.
        models.reset();
        QVERIFY(!editor->model());
        QCOMPARE(editor->spnDMR_ID->value(), 0x123456);
        QTest::keyClick(editor->spnPSh, Qt::Key_Up);
        editor->commit_to_model();
        editor->pre_changed_column_in_function_buttons(3);
        editor->selection_table_row(0);
        editor->reset_state();
        QCOMPARE(editor->spnDMR_ID->value(), 0x123456);
        QCOMPARE(editor->spnPSh->value(), 100);
        // Recreated so cleanup() finds a model to check and to release.
        models = std::make_unique<LinkedModels>(&window); // for cleanup()
        ModelComplaints::attach(&general());
    }

    void unbound_editor_does_nothing()
    {
        // An editor that was never bound keeps row_index −1, and its calls do nothing visible.
        // Binding a null pointer must also return without effect.
        _CurrentGeneralParametr bare(&window);
        bare.selection_table_row(0);
        bare.commit_to_model();
        bare.pre_changed_column_in_function_buttons(5);
        bare.on_chkGPS_clicked(true);
        QVERIFY(!bare.model());
        QCOMPARE(bare.row_index, -1);
        QSharedPointer<_CurrentGeneralParametr> none;
        general().bind_editor_form(none);
    }

    // The three forms as the pages show them, in the pages' fonts.
    void screenshots()
    {
        // The forms from init() are dropped so they can be rebuilt with a sound box and a clock,
        // as the pages show them.
        editor.reset();
        cleanup_widgets();
        _SoundEventModel sound_model(&window, nullptr);
        auto* sound_box = new QGroupBox(QStringLiteral("Настройка звуковых оповещений:"));
        sound_box->setObjectName("sound_box");
        QFont small;
        small.setPointSize(8);
        small.setWeight(QFont::Normal);
        QFont plain;
        plain.setWeight(QFont::Normal);
        sound_box->setFont(small);
        auto* sound_grid = new QGridLayout(sound_box);
        sound_grid->setSpacing(6);
        sound_grid->setContentsMargins(11, 11, 11, 11);
        // The sound editor fills sound_box itself, so build() only reparents that box into
        // general_box.
        auto sound_editor = QSharedPointer<_CurrentSoundEvent>::create(&window, sound_box, sound_grid, &small, &plain);
        sound_model.bind_editor_form(sound_editor);
        auto* clock_box = new QGroupBox(QStringLiteral("Регулировка времени"));
        clock_box->setObjectName("clock_box");
        // A minimum height of 150 keeps the analog clock from being squeezed.
        clock_box->setMinimumSize(0, 150);
        auto* clock_layout = new QHBoxLayout(clock_box);
        clock_layout->addWidget(new QAnalogClock(clock_box));

        editor = QSharedPointer<_CurrentGeneralParametr>::create(&window);
        build(sound_box, clock_box);
        general().bind_editor_form(editor);
        show_forms();
        // Checked once the layouts have settled: the combos follow their texts a few events later.
        for (QWidget* form : {general_box, buttons_page, gps_box}) {
            // QTRY waits, because the combos only resize to their texts a few events after the
            // forms are shown.
            QTRY_VERIFY2(clipped_texts(form).isEmpty(), qPrintable(clipped_texts(form).join('\n')));
            // The sound event box is that editor's own form.
            const auto cut = [form] { return clipped_widgets(form).filter(QRegularExpression("^(?!comboSound)")); };
            QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join('\n')));
        }
        QVERIFY(save_shot(general_box, "i17-parameters.png"));
        QVERIFY(save_shot(buttons_page, "i17-buttons-analog.png"));
        // The digital tab is brought to the front and checked again before its screenshot.
        tabs->setCurrentIndex(1);
        QTRY_VERIFY2(clipped_widgets(buttons_page).isEmpty(), qPrintable(clipped_widgets(buttons_page).join('\n')));
        QVERIFY(save_shot(buttons_page, "i17-buttons-digital.png"));
        QVERIFY(save_shot(gps_box, "i17-gps.png"));
        // The editor is released while the local sound model and sound editor still exist;
        // cleanup() then finds it already null.
        editor.reset();
    }

private:
    // The pointers are set to null after deletion, so screenshots and the cleanup() that follows
    // it never delete a form twice.
    void cleanup_widgets()
    {
        for (QWidget** form : {&general_box, &buttons_page, &gps_box}) {
            delete *form;
            *form = nullptr;
        }
    }
};

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(CurrentGeneralParametrTest)
#include "tst_current_general_parametr.moc"
