// The position editor in real widgets: the two combo boxes the model binds, showing a position
// with its type's choice list, picking a type and a target with the mouse and storing them with
// Apply, the same type picked again, table edits and list changes while a position is shown,
// emptying, a reset and a model that goes first.

#include <QHBoxLayout>
#include <QTableView>
#include <QtTest>

#include "editor_driving.h"
#include "editors/current_position.h"
#include "models/analog_channel_model.h"
#include "models/digital_channel_model.h"
#include "models/model_sections.h"
#include "models/scan_channel_model.h"
#include "models/scan_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

// The fixture builds the window as the application does: a position table and a 260-pixel editor
// box side by side, three channel models and the position model. Positions are "type:number"
// pairs. "1:2" is the analog list's second name, "3:1" is the first scan entry and "0:0" is off.
class CurrentPositionTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QTableView* table = nullptr;
    QGroupBox* box = nullptr;
    _AnalogChannelModel* analog = nullptr;
    _DigitalChannelModel* digital = nullptr;
    _ScanChannelModel* scan = nullptr;
    _PositionModel* model = nullptr;
    QSharedPointer<_CurrentPosition> editor;

    // Short names for the two combos the editor binds, in binding order.
    QComboBox* type_combo() const { return editor->comboTypePosition; }
    QComboBox* channel_combo() const { return editor->comboChannelPosition; }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // As the window builds it: the page binds the editor while every list is empty, then the
    // models are linked, then a configuration is loaded.
    void init()
    {
        window = new QWidget;
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        auto* layout = new QHBoxLayout(window);
        table = new QTableView(window);
        table->setObjectName("tableViewPositions");
        layout->addWidget(table);
        box = new QGroupBox(window);
        box->setObjectName("groupBoxPosition");
        // A fixed width gives the clipping check in the_position_page_shows_everything a real
        // limit.
        box->setFixedWidth(260);
        layout->addWidget(box);
        analog = new _AnalogChannelModel(window, window);
        digital = new _DigitalChannelModel(window, window);
        scan = new _ScanChannelModel(window, window);
        model = new _PositionModel(window, window);
        // Complaints are attached before the view setup, the binding and every load, so all of
        // them are checked.
        ModelComplaints::attach(model);
        model->setup_table_view(table);
        editor = QSharedPointer<_CurrentPosition>::create(window, box);
        // Binding happens while every channel list is empty, so the channel combo starts with only
        // "Откл.".
        model->bind_editor_form(editor);
        model->set_digital_channel_model(digital);
        model->set_analog_channel_model(analog);
        model->set_scan_channel_model(scan);
        load_configuration(*analog, analog_channels_named({"Город", "Трасса", "Порт"}), FrequencyBand::VHF);
        load_configuration(*digital, digital_channels_named({"DMR 1", "DMR 2"}), FrequencyBand::VHF);
        load_configuration(*scan, scan_section({"a 0", "d 1"}));
        // Three positions: row 0 analog channel 2, row 1 scan entry 1, row 2 off.
        load_configuration(*model, position_section({"1:2", "3:1", "0:0"}));
        window->resize(780, 300);
        window->show();
        // Waiting for exposure makes sure the mouse clicks in the tests land on mapped widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // The editor is released before the window it was built on is deleted. Complaints are
        // checked afterwards.
        editor.reset();
        delete window;
        window = nullptr;
        model = nullptr;
        scan = nullptr;
        digital = nullptr;
        analog = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void binding_fills_the_combos_and_leaves_them_off()
    {
        // Two bindings. The type combo has no refill code (0) and no set_value; the channel combo
        // has refill code 1 and no get_value.
        QCOMPARE(editor->bindings.size(), 2);
        QCOMPARE(editor->bindings[0].widget, type_combo());
        QCOMPARE(editor->bindings[1].widget, channel_combo());
        QCOMPARE(int(editor->bindings[0].refill_items), 0);
        QCOMPARE(int(editor->bindings[1].refill_items), 1);
        QVERIFY(!editor->bindings[0].set_value);
        QVERIFY(!editor->bindings[1].get_value);
        QCOMPARE(items_of(type_combo()), QStringList({"Откл.", "Аналоговый канал", "Цифровой канал", "Сканирование"}));
        // At binding time no channel list has entries, so only "Откл." is offered.
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл."}));
        QVERIFY(!channel_combo()->isEditable());
        QVERIFY(!type_combo()->isEnabled());
        QVERIFY(!channel_combo()->isEnabled());
        QVERIFY(!editor->btnSetValuesPositions->isEnabled());
        QCOMPARE(editor->btnSetValuesPositions->text(), QString("Применить"));
        QCOMPARE(editor->labelTypePosition->text(), QString("Режим:"));
        QCOMPARE(editor->labelChannelPosition->text(), QString("Канал:"));
        QCOMPARE(box->title(), QString());
        QCOMPARE(editor->model(), model);
        for (QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QSharedPointer<_CurrentPosition> none;
        // Binding a null editor must be accepted without effect.
        model->bind_editor_form(none);
    }

    void a_position_is_shown_with_its_types_list()
    {
        editor->selection_table_row(0);
        // The box title is the row number plus one.
        QCOMPARE(box->title(), QString("Канал № 1"));
        QCOMPARE(type_combo()->currentIndex(), 1);
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "Город", "Трасса", "Порт"}));
        // Number 2 from "1:2" selects the second analog name, since item 0 is "Откл.".
        QCOMPARE(channel_combo()->currentText(), QString("Трасса"));
        QVERIFY(type_combo()->isEnabled());
        QVERIFY(channel_combo()->isEnabled());
        QVERIFY(editor->btnSetValuesPositions->isEnabled());
        editor->selection_table_row(1);
        QCOMPARE(box->title(), QString("Канал № 2"));
        QCOMPARE(type_combo()->currentIndex(), 3);
        // Scan entries are listed by their numbers, not by name.
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "1", "2"}));
        QCOMPARE(channel_combo()->currentIndex(), 1);
        // Selecting no row returns both combos to item 0, disables them and the button, and clears
        // the title.
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        QCOMPARE(type_combo()->currentIndex(), 0);
        QCOMPARE(channel_combo()->currentIndex(), 0);
        QVERIFY(!type_combo()->isEnabled());
        QVERIFY(!channel_combo()->isEnabled());
        QVERIFY(!editor->btnSetValuesPositions->isEnabled());
    }

    // From "Аналоговый канал" to "Сканирование": the channel combo lists the scan groups at
    // "Откл."; the model changes only with Apply, which stores type and number together.
    void a_type_and_a_target_picked_with_the_mouse_are_applied()
    {
        editor->selection_table_row(0);
        UpkeepLog log(model);
        // Choosing a type only refills the channel combo at "Откл."; the model keeps "1:2" and
        // logs nothing.
        QVERIFY(choose_item(type_combo(), 3));
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "1", "2"}));
        QCOMPARE(channel_combo()->currentIndex(), 0);
        QCOMPARE(positions_of(*model)[0], QString("1:2"));
        QCOMPARE(log.take(), QStringList());
        QVERIFY(choose_item(channel_combo(), 2));
        QTest::mouseClick(editor->btnSetValuesPositions, Qt::LeftButton);
        QCOMPARE(positions_of(*model)[0], QString("3:2"));
        // Apply writes the type cell and then the number cell, each as its own one-cell change.
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0", "changed 0,1-0,1"}));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("2"));
        QCOMPARE(channel_combo()->currentIndex(), 2);
        // Another type and Apply at once: the number 0 goes with it.
        QVERIFY(choose_item(type_combo(), 2));
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "DMR 1", "DMR 2"}));
        QTest::mouseClick(editor->btnSetValuesPositions, Qt::LeftButton);
        QCOMPARE(positions_of(*model)[0], QString("2:0"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("Откл."));
    }

    void the_type_already_chosen_changes_nothing()
    {
        editor->selection_table_row(0);
        QVERIFY(choose_item(channel_combo(), 3));
        // Re-choosing the current type keeps the channel pick at 3 and leaves the row's number at
        // 2 until Apply reads the combo.
        QVERIFY(choose_item(type_combo(), 1));
        QCOMPARE(channel_combo()->currentIndex(), 3);
        QCOMPARE(int(editor->current_row()->index), 2); // the channel combo is read on Apply
        QTest::mouseClick(editor->btnSetValuesPositions, Qt::LeftButton);
        QCOMPARE(positions_of(*model)[0], QString("1:3"));
    }

    void a_table_edit_reaches_the_shown_position()
    {
        editor->selection_table_row(0);
        // This pick is never applied, so the table edit below overrides it.
        QVERIFY(choose_item(channel_combo(), 1)); // not applied
        // A new type in the table: both columns come over, the number reset.
        QVERIFY(model->validate_value(model->index(0, 0), 2, Qt::EditRole));
        // A new type set in the table is shown in both combos, with the number reset to 0.
        QVERIFY(model->setData(model->index(0, 0), 2));
        QCOMPARE(type_combo()->currentIndex(), 2);
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "DMR 1", "DMR 2"}));
        QCOMPARE(channel_combo()->currentIndex(), 0);
        QVERIFY(model->setData(model->index(0, 1), 2));
        QCOMPARE(channel_combo()->currentIndex(), 2);
        QCOMPARE(int(editor->current_row()->type), 2);
        QCOMPARE(int(editor->current_row()->index), 2);
        // Another row's change leaves the form alone.
        QVERIFY(model->setData(model->index(1, 1), 2));
        QCOMPARE(type_combo()->currentIndex(), 2);
        QCOMPARE(channel_combo()->currentIndex(), 2);
    }

    void the_lists_follow_the_channels_while_shown()
    {
        editor->selection_table_row(0);
        // Renaming analog row 1 updates the shown list in place; the selection stays at item 2.
        QVERIFY(analog->setData(analog->index(1, 0), "Объезд"));
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "Город", "Объезд", "Порт"}));
        QCOMPARE(channel_combo()->currentIndex(), 2);
        // Removing analog row 0 shifts "Объезд" up to item 1 and the selection follows it by name.
        // Removing it as well sends the position to "Откл.", stored as "1:0": the number went 2,
        // 1, 0.
        QVERIFY(analog->remove_row(0));
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "Объезд", "Порт"}));
        QCOMPARE(channel_combo()->currentText(), QString("Объезд"));
        QVERIFY(analog->remove_row(0));
        QCOMPARE(channel_combo()->currentIndex(), 0);
        QCOMPARE(positions_of(*model)[0], QString("1:0"));
        // Selecting a row refills its list from the current channels.
        QVERIFY(scan->add_row());
        editor->selection_table_row(1);
        QCOMPARE(items_of(channel_combo()), QStringList({"Откл.", "1", "2", "3"}));
    }

    void a_reset_and_a_model_that_goes_first()
    {
        editor->selection_table_row(1);
        // Loading a configuration drops the shown row, disables the form and clears the title.
        load_configuration(*model, position_section({"2:1"}));
        QVERIFY(!editor->current_row());
        QVERIFY(!type_combo()->isEnabled());
        QCOMPARE(box->title(), QString());
        editor->selection_table_row(0);
        QCOMPARE(channel_combo()->currentText(), QString("DMR 1"));
        // Once the model is deleted, the button, the type slot, selection and reset must raise no
        // message and leave the combo as it was.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesPositions, Qt::LeftButton);
        editor->on_comboTypePosition_currentIndexChanged(1);
        editor->selection_table_row(0);
        editor->reset_state();
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(channel_combo()->currentText(), QString("DMR 1"));
    }

    void the_position_page_shows_everything()
    {
        editor->selection_table_row(0);
        // The table row is selected as well, so the shot shows the page as a user would see it.
        table->selectRow(0);
        QApplication::processEvents();
        const QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        save_shot(window, "i16-positions.png");
    }
};

QTEST_MAIN(CurrentPositionTest)
#include "tst_current_position.moc"
