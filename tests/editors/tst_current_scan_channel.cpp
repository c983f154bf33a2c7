// The scan-group member editor in real widgets: the box shown only with a group, the page of the
// group's kind with its channel table, adding and removing with the mouse, the keyboard and the
// buttons (duplicates, a full group, nothing selected on either page), the kind switched in the groups
// table while a group is shown, the same group again after the list was emptied or after the shown
// group was deleted, the channels' upkeep reaching the list, a reset, the remembered widths and
// models that go first.

#include <QBuffer>
#include <QDataStream>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QtTest>

#include "editor_driving.h"
#include "editors/current_scan_channel.h"
#include "models/model_lines.h"
#include "models/model_sections.h"
#include "models/scan_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/column_widths.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/view_keys.h"

namespace {

// Ten analog channels "A0".."A9" (A3 without a name), four digital "D0".."D3".
AnalogChannelSection sample_analog()
{
    AnalogChannelSection s = analog_channels_named(channel_names("A", 10));
    s.records[3].name = QString();
    return s;
}

// Group 0 analog 0 and 4; group 1 digital 2; group 2 analog, empty; group 3 analog 5.
const QStringList sample_groups = {"a 0 4", "d 2", "a", "a 5"};

} // namespace

class CurrentScanChannelTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QTableView* group_table = nullptr;
    QGroupBox* box = nullptr;
    _AnalogChannelModel* analog = nullptr;
    _DigitalChannelModel* digital = nullptr;
    _ScanChannelModel* groups = nullptr;
    QSharedPointer<_CurrentScanChannel> editor;

    QString group(int row) const { return groups_of(*groups)[row]; }
    QStringList lines() const { return lines_of(editor->member_list()); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // As the scan page lays itself out: the group table on the left, the editor's box beside it;
    // the page binds the editor, the window links the models, then a configuration is loaded.
    void init()
    {
        window = new QWidget;
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        auto* layout = new QHBoxLayout(window);
        group_table = new QTableView(window);
        group_table->setObjectName("tableViewScanGroups");
        group_table->setFixedWidth(230);
        // The list page's keys: Tab and Shift+Tab leave the table.
        set_up_view_keys(group_table);
        layout->addWidget(group_table);
        box = new QGroupBox(window);
        box->setObjectName("groupBoxScanChannel");
        layout->addWidget(box);

        analog = new _AnalogChannelModel(window, window);
        digital = new _DigitalChannelModel(window, window);
        groups = new _ScanChannelModel(window, window);
        ModelComplaints::attach(groups);
        groups->setup_table_view(group_table);
        editor = QSharedPointer<_CurrentScanChannel>::create(window, box);
        ModelComplaints::attach(editor->member_list());
        groups->bind_editor_form(editor);
        groups->set_digital_channel_model(digital);
        groups->set_analog_channel_model(analog);
        editor->set_channel_models(digital, analog);
        load_configuration(*analog, sample_analog(), FrequencyBand::VHF);
        load_configuration(*digital, digital_channels_named(channel_names("D", 4)), FrequencyBand::VHF);
        load_configuration(*groups, scan_section(sample_groups));
        window->resize(1000, 360);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        editor.reset();
        delete window;
        window = nullptr;
        analog = nullptr;
        digital = nullptr;
        groups = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void binding_leaves_the_box_hidden_and_the_buttons_off()
    {
        QVERIFY(box->isHidden());
        QCOMPARE(box->title(), QString());
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 2);
        QCOMPARE(editor->stackedWidgetChannels->count(), 3);
        QVERIFY(!editor->btnAddChanel->isEnabled());
        QVERIFY(!editor->btnDelChanel->isEnabled());
        QCOMPARE(editor->btnAddChanel->text(), QString("<< Добавить"));
        QCOMPARE(editor->btnDelChanel->text(), QString(">> Удалить"));
        QCOMPARE(editor->groupBoxAnalogChannels->title(), QString("Аналоговые:"));
        QCOMPARE(editor->groupBoxDigitalChannels->title(), QString("Цифровые:"));
        QCOMPARE(editor->stackedWidgetChannels->widget(0), editor->groupBoxAnalogChannels);
        QCOMPARE(editor->stackedWidgetChannels->widget(1), editor->groupBoxDigitalChannels);
        QCOMPARE(editor->model(), groups);
        QCOMPARE(editor->analog_channel_model(), analog);
        QCOMPARE(editor->digital_channel_model(), digital);
        QCOMPARE(editor->member_list()->scan_channel_model(), groups);
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->listViewScanChannels->model(), editor->member_list());
        QCOMPARE(editor->listViewScanChannels->minimumWidth(), 150);
        QCOMPARE(editor->listViewScanChannels->maximumWidth(), 350);
        QCOMPARE(editor->tableViewDigitalChannels->minimumWidth(), 400);
        QCOMPARE(editor->tableViewAnalogChannels->model(), analog);
        QCOMPARE(editor->tableViewDigitalChannels->model(), digital);
        for (QAbstractItemView* view : QList<QAbstractItemView*>{editor->listViewScanChannels,
                                                                 editor->tableViewAnalogChannels,
                                                                 editor->tableViewDigitalChannels})
            QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(editor->tableViewAnalogChannels->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(editor->tableViewDigitalChannels->contextMenuPolicy(), Qt::NoContextMenu);
        // The channel models set their tables up: delegates and widths.
        QVERIFY(editor->tableViewAnalogChannels->itemDelegateForColumn(1));
        QCOMPARE(editor->tableViewAnalogChannels->columnWidth(0), int(analog->column_widths()[0]));
        QCOMPARE(editor->tableViewDigitalChannels->columnWidth(1), int(digital->column_widths()[1]));
        for (QWidget* parent : QList<QWidget*>{box, editor->stackedWidgetChannels, editor->groupBoxAnalogChannels,
                                               editor->groupBoxDigitalChannels})
            for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!w->objectName().startsWith("qt_"))
                    QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QSharedPointer<_CurrentScanChannel> none;
        groups->bind_editor_form(none);
    }

    void a_group_shows_the_page_of_its_kind()
    {
        editor->selection_table_row(0);
        QVERIFY(box->isVisible());
        QCOMPARE(box->title(), QString("Каналы группы № 1"));
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 0);
        QVERIFY(editor->tableViewAnalogChannels->isVisible());
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4"}));
        QVERIFY(editor->btnAddChanel->isEnabled());
        QVERIFY(editor->btnDelChanel->isEnabled());
        editor->selection_table_row(1);
        QCOMPARE(box->title(), QString("Каналы группы № 2"));
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 1);
        QVERIFY(editor->tableViewDigitalChannels->isVisible());
        QCOMPARE(lines(), QStringList({"3: D2"}));
        editor->selection_table_row(2);
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 0);
        QCOMPARE(lines(), QStringList());
        QVERIFY(editor->btnAddChanel->isEnabled());
        QVERIFY(!editor->btnDelChanel->isEnabled());
        editor->selection_table_row(-1);
        QVERIFY(box->isHidden());
        QCOMPARE(box->title(), QString());
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 2);
        QVERIFY(!editor->current_row());
        QCOMPARE(lines(), QStringList());
    }

    void a_channel_picked_in_the_table_is_added()
    {
        editor->selection_table_row(0);
        MessageCapture capture;
        click_row(editor->tableViewAnalogChannels, 7);
        QTest::mouseClick(editor->btnAddChanel, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(group(0), QString("a 0 4 7"));
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4", "8: A7"}));
        QCOMPARE(editor->current_row()->channels, ScanGroupChannels({0, 4, 7}));
        QCOMPARE(groups->data(groups->index(0, 1)).toUInt(), 3u);
        // On the digital page the digital table is used.
        editor->selection_table_row(1);
        click_row(editor->tableViewDigitalChannels, 0);
        QTest::mouseClick(editor->btnAddChanel, Qt::LeftButton);
        QCOMPARE(group(1), QString("d 2 0"));
        QCOMPARE(lines(), QStringList({"3: D2", "1: D0"}));
    }

    // By keyboard alone: Tab into the channel table with no channel chosen selects the row it
    // tints, Down moves the choice, "<< Добавить" (Shift+Tab, Space) adds what is chosen; the
    // empty member list shows the focus Tab gives it.
    void a_channel_picked_by_keyboard_is_added()
    {
        editor->selection_table_row(2);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        MessageCapture capture;
        add_second_row_by_keyboard(editor->listViewScanChannels, editor->btnAddChanel, editor->tableViewAnalogChannels);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
        QCOMPARE(group(2), QString("a 1"));
        QCOMPARE(lines(), QStringList({"2: A1"}));
    }

    // Shift+Tab back into the page's channel table (from the group table, where Tab from it goes
    // on) or into the member list (from "<< Добавить") with nothing chosen selects the row it
    // tints, as Tab does: the button then takes it, with no "Не выбран ни один ... канал".
    void shift_tab_into_a_view_chooses_the_row_its_button_takes_data()
    {
        QTest::addColumn<int>("group_row");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("button_backwards");
        QTest::addColumn<QString>("group_after");
        QTest::newRow("analog table") << 3 << "tableViewAnalogChannels" << "tableViewScanGroups" << "btnAddChanel"
                                      << true << "a 5 0";
        QTest::newRow("analog table, an empty group")
            << 2 << "tableViewAnalogChannels" << "tableViewScanGroups" << "btnAddChanel" << true << "a 0";
        QTest::newRow("digital table") << 1 << "tableViewDigitalChannels" << "tableViewScanGroups" << "btnAddChanel"
                                       << true << "d 2 0";
        QTest::newRow("member list, analog")
            << 0 << "listViewScanChannels" << "btnAddChanel" << "btnDelChanel" << false << "a 4";
        QTest::newRow("member list, digital")
            << 1 << "listViewScanChannels" << "btnAddChanel" << "btnDelChanel" << false << "d";
    }
    void shift_tab_into_a_view_chooses_the_row_its_button_takes()
    {
        QFETCH(int, group_row);
        QFETCH(QString, view);
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(bool, button_backwards);
        QFETCH(QString, group_after);
        editor->selection_table_row(group_row);
        press_for_row_selected_by_shift_tab(window, view, from, button, button_backwards);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(group(group_row), group_after);
        QCOMPARE(lines().size(), group_after.count(' '));
    }

    void refusals_are_shown_data()
    {
        QTest::addColumn<int>("group_row");
        QTest::addColumn<int>("channel"); // -1: nothing selected
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("a channel twice") << 0 << 4 << "Добавление канала" << "Канал уже добавлен в группу";
        QTest::newRow("a channel without a name")
            << 0 << 3 << "Добавление канала" << "Отсутствует название добавляемого канала";
        QTest::newRow("no analog channel selected")
            << 0 << -1 << "Добавление канала" << "Не выбран ни один аналоговый канал";
        QTest::newRow("no digital channel selected")
            << 1 << -1 << "Добавление канала" << "Не выбран ни один цифровой канал";
    }
    void refusals_are_shown()
    {
        QFETCH(int, group_row);
        QFETCH(int, channel);
        QFETCH(QString, title);
        QFETCH(QString, text);
        editor->selection_table_row(group_row);
        const QString before = group(group_row);
        if (channel >= 0)
            click_row(group_row == 0 ? editor->tableViewAnalogChannels : editor->tableViewDigitalChannels, channel);
        MessageCapture capture;
        QTest::mouseClick(editor->btnAddChanel, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList({title}));
        QCOMPARE(capture.texts(), QStringList({text}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].parent, window);
        QCOMPARE(group(group_row), before);
    }

    void the_selected_channel_is_removed()
    {
        editor->selection_table_row(0);
        MessageCapture capture;
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList({"Удаление канала"}));
        QCOMPARE(capture.texts(), QStringList({"Не выбран ни один аналоговый канал"}));
        click_row(editor->listViewScanChannels, 1);
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(group(0), QString("a 0"));
        QCOMPARE(lines(), QStringList({"1: A0"}));
        editor->selection_table_row(1);
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(capture.titles().last(), QString("Удаление канала"));
        QCOMPARE(capture.texts().last(), QString("Не выбран ни один цифровой канал"));
        QCOMPARE(capture.messages.last().kind, MessageKind::Warning);
        click_row(editor->listViewScanChannels, 0);
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(group(1), QString("d"));
        QVERIFY(!editor->btnDelChanel->isEnabled());
        QCOMPARE(capture.messages.size(), 2);
    }

    void a_full_group_takes_no_more()
    {
        load_configuration(*analog, analog_channels_named(channel_names("A", 40)), FrequencyBand::VHF);
        QString full = "a";
        for (int i = 0; i < 32; ++i)
            full += ' ' + QString::number(i);
        // Group 1 holds 32 channels, one of them past the channel list: 31 lines.
        load_configuration(*groups, scan_section({full, full.section(' ', 0, 31) + " 45"}));
        editor->selection_table_row(0);
        QCOMPARE(editor->member_list()->rowCount(), 32);
        QVERIFY(!editor->btnAddChanel->isEnabled());
        QVERIFY(editor->btnDelChanel->isEnabled());
        click_row(editor->listViewScanChannels, 10);
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(editor->member_list()->rowCount(), 31);
        QVERIFY(editor->btnAddChanel->isEnabled());
        click_row(editor->tableViewAnalogChannels, 35);
        QTest::mouseClick(editor->btnAddChanel, Qt::LeftButton);
        QCOMPARE(group(0).split(' ').last(), QString("35"));
        QVERIFY(!editor->btnAddChanel->isEnabled());
        // The group model's own limit, when the list shows fewer lines than the group holds.
        editor->selection_table_row(1);
        QCOMPARE(editor->member_list()->rowCount(), 31);
        QVERIFY(editor->btnAddChanel->isEnabled());
        MessageCapture capture;
        click_row(editor->tableViewAnalogChannels, 36);
        QTest::mouseClick(editor->btnAddChanel, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList({"Ошибка"}));
        QCOMPARE(capture.texts(), QStringList({"Достигнуто максимальное количество каналов сканирования"}));
        QCOMPARE(group(1).split(' ').size(), 33);
    }

    // The kind picked in the groups table while the group is shown: the other page, the same
    // numbers listed as the other kind's channels.
    void switching_the_kind_in_the_table_switches_the_page()
    {
        editor->selection_table_row(0);
        const QModelIndex cell = groups->index(0, 0);
        group_table->setCurrentIndex(cell);
        group_table->edit(cell);
        auto* combo = qobject_cast<QComboBox*>(group_table->indexWidget(cell));
        QVERIFY(combo);
        QVERIFY(choose_item(combo, 1));
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(group(0), QString("d 0 4"));
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 1);
        QCOMPARE(editor->member_list()->channel_model(), digital);
        QCOMPARE(lines(), QStringList({"1: D0"})); // no digital channel 4
        QCOMPARE(box->title(), QString("Каналы группы № 1"));
        QVERIFY(groups->setData(cell, 0));
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 0);
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4"}));
        // Another group's kind leaves the shown one alone.
        QVERIFY(groups->setData(groups->index(3, 0), 1));
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 0);
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4"}));
    }

    // The list was emptied while the group number stayed: selecting it again fills it again.
    void the_same_group_again_after_none_is_listed_again()
    {
        editor->selection_table_row(0);
        editor->selection_table_row(-1);
        QCOMPARE(lines(), QStringList());
        editor->selection_table_row(0);
        QVERIFY(box->isVisible());
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 0);
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4"}));
        QVERIFY(editor->btnDelChanel->isEnabled());
    }

    // The shown group is deleted and the next one, of the same kind, takes its number.
    void the_group_that_takes_the_shown_number_is_listed()
    {
        editor->selection_table_row(2);
        QVERIFY(groups->remove_row(2));
        editor->selection_table_row(2);
        QCOMPARE(lines(), QStringList({"6: A5"}));
        QCOMPARE(editor->current_row()->channels, ScanGroupChannels({5}));
        QVERIFY(groups->remove_row(2));
        editor->selection_table_row(2);
        QCOMPARE(lines(), QStringList());
        QVERIFY(!editor->btnDelChanel->isEnabled());
    }

    void the_channels_upkeep_reaches_the_list()
    {
        editor->selection_table_row(0);
        QVERIFY(analog->remove_row(1));
        QCOMPARE(group(0), QString("a 0 3"));
        QCOMPARE(lines(), QStringList({"1: A0", "4: A4"}));
        QVERIFY(analog->setData(analog->index(3, 0), "Дорога"));
        QCOMPARE(lines(), QStringList({"1: A0", "4: Дорога"}));
        QVERIFY(analog->remove_row(0));
        QCOMPARE(lines(), QStringList({"3: Дорога"}));
        // Digital removals leave the analog group alone.
        QVERIFY(digital->remove_row(0));
        QCOMPARE(group(0), QString("a 2"));
        QCOMPARE(group(1), QString("d 1"));
    }

    void a_configuration_load_hides_the_box()
    {
        editor->selection_table_row(1);
        load_configuration(*groups, scan_section({"a 1"}));
        QVERIFY(box->isHidden());
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->stackedWidgetChannels->currentIndex(), 2);
        QCOMPARE(lines(), QStringList());
        QCOMPARE(editor->member_list()->group_row(), -1);
        editor->selection_table_row(0);
        QCOMPARE(lines(), QStringList({"2: A1"}));
    }

    void the_widths_read_from_the_settings_reach_the_tables()
    {
        // As the settings file is read: the channel models keep the widths of their records.
        const auto restore = [](auto* model, const QVector<int>& widths) {
            const ColumnWidthBlob blob = make_column_width_blob(model->column_keys(), widths);
            QBuffer buffer;
            buffer.open(QIODevice::ReadWrite);
            buffer.write(blob);
            buffer.seek(0);
            QDataStream in(&buffer);
            return model->restore_column_widths(in, blob.size(), nullptr);
        };
        QVERIFY(restore(analog, {210, 77}));
        QVERIFY(restore(digital, {190}));
        QCOMPARE(editor->tableViewAnalogChannels->columnWidth(0), 300);
        editor->apply_column_widths();
        QCOMPARE(editor->tableViewAnalogChannels->columnWidth(0), 210);
        QCOMPARE(editor->tableViewAnalogChannels->columnWidth(1), 77);
        QCOMPARE(editor->tableViewDigitalChannels->columnWidth(0), 190);
    }

    void models_that_go_first_leave_a_quiet_editor()
    {
        editor->selection_table_row(0);
        delete analog;
        analog = nullptr;
        QVERIFY(!editor->analog_channel_model());
        editor->apply_column_widths();
        MessageCapture capture;
        QCOMPARE(lines(), QStringList({"1: A0", "5: A4"}));
        click_row(editor->listViewScanChannels, 0);
        QTest::mouseClick(editor->btnDelChanel, Qt::LeftButton);
        QCOMPARE(group(0), QString("a 0 4"));
        delete digital;
        digital = nullptr;
        delete groups;
        groups = nullptr;
        QVERIFY(!editor->model());
        editor->selection_table_row(1);
        editor->on_btnAddChanel_clicked();
        editor->on_btnDelChanel_clicked();
        editor->reset_state();
        QVERIFY(capture.messages.isEmpty());
        editor->set_channel_models(nullptr, nullptr);
    }

    void the_scan_page_shows_everything()
    {
        for (const int row : {0, 1}) {
            editor->selection_table_row(row);
            group_table->setCurrentIndex(groups->index(row, 0));
            QTableView* table = row == 0 ? editor->tableViewAnalogChannels : editor->tableViewDigitalChannels;
            table->selectRow(2);
            editor->listViewScanChannels->setCurrentIndex(editor->member_list()->index(0, 0));
            QApplication::processEvents();
            const QStringList clipped = clipped_widgets(box);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
            save_shot(window, row == 0 ? "i16-scan-groups-analog.png" : "i16-scan-groups-digital.png");
        }
    }
};

QTEST_MAIN(CurrentScanChannelTest)
#include "tst_current_scan_channel.moc"
