// The list pages as the window builds them, one table of pages: the buttons and their enabled
// state, Add to the row limit with the limit warning, Copy and Delete with and without a current
// row, Delete all, Delete empty on the group pages, the context menu's entries in each state and a
// menu request from another object, the editor following the selection, and a model reset that
// leaves the buttons as they were. Driven with clicks on the real buttons and context-menu events
// on the views.

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "editors/detail_editor.h"
#include "editors/editor_driving.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/context_menu.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"
#include "widgets/ui_scale.h"

namespace {

enum PageKey {
    positions,
    digital_channels,
    scan_channels,
    analog_channels,
    contacts,
    ex_contacts,
    group_contacts,
    text_messages,
    fast_actions,
};

// What each page is, as its description gives it.
struct PageFacts {
    PageKey key;
    const char* tag;
    const char* stem;  // object names: btnAdd<stem>, table<stem> / list<stem>
    int stack_index;
    int tab;  // the tab on the contacts section, or -1
    int block;  // its place in the block model list
    int limit;
    QString warning;
    // Menu texts: add, copy, delete, delete empty, clear; empty where the page has none.
    QString add_entry, copy_entry, delete_entry, delete_empty_entry, clear_entry;
    const char* add_slot;
    const char* copy_slot;
    const char* menu_slot;
    QString title_prefix;  // empty: no title
    bool member_editor;    // its box is shown only while a group is shown
};

const QString rows_add = QStringLiteral("Добавить ряд");
const QString rows_copy = QStringLiteral("Создать копию ряда");
const QString rows_delete = QStringLiteral("Удалить выбранный ряд");
const QString rows_clear = QStringLiteral("Очистить список");

const QList<PageFacts>& page_facts()
{
    static const QList<PageFacts> facts = {
        {positions, "positions", "Position", 4, -1, 3, 99, QStringLiteral("Достигнуто максимальное количество каналов"),
         rows_add, QString(), rows_delete, QString(), rows_clear, "Action_Add_Position", nullptr,
         "ShowMenuPosition(QPoint)", QStringLiteral("Канал № "), false},
        {digital_channels, "digital channels", "DigitalChanel", 5, -1, 4, 200,
         QStringLiteral("Достигнуто максимальное количество каналов"), rows_add, rows_copy, rows_delete, QString(),
         rows_clear, "Action_Add_DigitalChanel", "Action_Create_Copy_DigitalChanel", "ShowMenuDigitalChanel(QPoint)",
         QStringLiteral("Цифровой канал № "), false},
        {scan_channels, "scan groups", "ScanGroups", 7, -1, 8, 64,
         QStringLiteral("Достигнуто максимальное количество групп сканирования"), QStringLiteral("Добавить группу"),
         QStringLiteral("Создать копию группы"), QStringLiteral("Удалить выбранную группу"),
         QStringLiteral("Удалить пустые группы"), rows_clear, "Action_Add_Group_Chanels",
         "Action_Create_Copy_Group_Chanels", "ShowMenuScanGroups(QPoint)", QStringLiteral("Каналы группы № "), true},
        {analog_channels, "analog channels", "AnalogChanel", 6, -1, 5, 200,
         QStringLiteral("Достигнуто максимальное количество каналов"), rows_add, rows_copy, rows_delete, QString(),
         rows_clear, "Action_Add_AnalogChanel", "Action_Create_Copy_AnalogChanel", "ShowMenuAnalogChanel(QPoint)",
         QStringLiteral("Аналоговый канал № "), false},
        {contacts, "contacts", "Contacts", 8, 0, 6, 100, QStringLiteral("Достигнуто максимальное количество контактов"),
         rows_add, rows_copy, rows_delete, QString(), rows_clear, "Action_Add_Contact", "Action_Create_Copy_Contact",
         "ShowMenuContacts(QPoint)", QStringLiteral("Контакт № "), false},
        {ex_contacts, "extended contacts", "ExtContacts", 8, 1, 11, 100,
         QStringLiteral("Достигнуто максимальное количество контактов"), rows_add, rows_copy, rows_delete, QString(),
         rows_clear, "Action_Add_Ext_Contact", "Action_Create_Copy_Ext_Contact", "ShowMenuExtContacts(QPoint)",
         QStringLiteral("Контакт № "), false},
        {group_contacts, "receive groups", "GroupContacts", 9, -1, 7, 100,
         QStringLiteral("Достигнуто максимальное количество групп контактов"), QStringLiteral("Добавить группу"),
         QStringLiteral("Создать копию группы"), QStringLiteral("Удалить выбранную группу"),
         QStringLiteral("Удалить пустые группы"), rows_clear, "Action_Add_Group_Contacts",
         "Action_Create_Copy_Group_Contacts", "ShowMenuGroupContacts(QPoint)", QString(), true},
        {text_messages, "text messages", "Messages", 10, -1, 12, 16,
         QStringLiteral("Достигнуто максимальное количество сообщений"), QStringLiteral("Добавить сообщения"),
         QStringLiteral("Создать копию сообщения"), QStringLiteral("Удалить выбранное сообщение"), QString(),
         QStringLiteral("Очистить список сообщений"), "Action_Add_Message", "Action_Create_Copy_Message",
         "ShowMenuMessages(QPoint)", QStringLiteral("Текстовое сообщение № "), false},
        {fast_actions, "one-touch actions", "FastClick", 11, -1, 13, 16,
         QStringLiteral("Достигнуто максимальное количество действий"), QStringLiteral("Добавить действие"),
         QStringLiteral("Создать копию действия"), QStringLiteral("Удалить выбранное действие"), QString(),
         QStringLiteral("Очистить список действий"), "Action_Add_FastClick", "Action_Create_Copy_FastClick",
         "ShowMenuFastClick(QPoint)", QStringLiteral("Действие № "), false},
    };
    return facts;
}

const PageFacts& facts_of(int key)
{
    for (const PageFacts& s : page_facts())
        if (s.key == key)
            return s;
    qFatal("no such page");
}

ListPage* page_of(MyUi_MainWindow& ui, PageKey key)
{
    switch (key) {
    case positions: return ui.positions_parametr.data();
    case scan_channels: return ui.scan_channels_parametr.data();
    case digital_channels: return ui.digital_channels_parametr.data();
    case analog_channels: return ui.analog_channels_parametr.data();
    case contacts: return ui.contacts_parametr.data();
    case ex_contacts: return ui.ex_contacts_parametr.data();
    case group_contacts: return ui.group_contacts_parametr.data();
    case text_messages: return ui.text_messages_parametr.data();
    case fast_actions: return ui.fast_action_parametr.data();
    }
    return nullptr;
}

DetailEditor* editor_of(MyUi_MainWindow& ui, PageKey key)
{
    switch (key) {
    case positions: return ui.positions_parametr->editor.data();
    case scan_channels: return ui.scan_channels_parametr->editor.data();
    case digital_channels: return ui.digital_channels_parametr->editor.data();
    case analog_channels: return ui.analog_channels_parametr->editor.data();
    case contacts: return ui.contacts_parametr->editor.data();
    case ex_contacts: return ui.ex_contacts_parametr->editor.data();
    case group_contacts: return ui.group_contacts_parametr->editor.data();
    case text_messages: return ui.text_messages_parametr->editor.data();
    case fast_actions: return ui.fast_action_parametr->editor.data();
    }
    return nullptr;
}

template <class Model, class Section, class... Extra>
void reset_with(Model* model, const Section& section, Extra... extra)
{
    model->beginResetModel();
    model->load_from_image(section, extra...);
    model->endResetModel();
}

// A configuration load of n rows into the page's model, inside a model reset as a read or an opened
// file does it. Groups get one member each, except where `empty` has an 'e' at their row.
void load_rows(MyUi_MainWindow& ui, PageKey key, int n, const QString& empty = QString())
{
    switch (key) {
    case positions: {
        auto s = std::make_unique<PositionSection>();
        s->count = n;
        reset_with(ui.positions_parametr->model.data(), *s);
        break;
    }
    case scan_channels: {
        auto s = std::make_unique<ScanChannelSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->records[size_t(i)].member_count = (i < empty.size() && empty[i] == 'e') ? 0 : 1;
        reset_with(ui.scan_channels_parametr->model.data(), *s);
        break;
    }
    case digital_channels: {
        auto s = std::make_unique<DigitalChannelSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->records[size_t(i)].name = QStringLiteral("Цифровой %1").arg(i + 1);
        reset_with(ui.digital_channels_parametr->model.data(), *s, FrequencyBand::VHF);
        break;
    }
    case analog_channels: {
        auto s = std::make_unique<AnalogChannelSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->records[size_t(i)].name = QStringLiteral("Канал %1").arg(i + 1);
        reset_with(ui.analog_channels_parametr->model.data(), *s, FrequencyBand::VHF);
        break;
    }
    case contacts: {
        auto s = std::make_unique<ContactsSection>();
        s->count = n;
        for (int i = 0; i < n; ++i) {
            s->records[size_t(i)].name = QStringLiteral("Абонент %1").arg(i + 1);
            s->records[size_t(i)].type = quint8(i % 3);
            s->records[size_t(i)].dmr_id = quint32(1000 + i);
        }
        reset_with(ui.contacts_parametr->model.data(), *s);
        break;
    }
    case ex_contacts: {
        auto s = std::make_unique<ExtendetContactsSection>();
        s->count = n;
        for (int i = 0; i < n; ++i) {
            s->records[size_t(i)].name = QStringLiteral("Диспетчер %1").arg(i + 1);
            s->records[size_t(i)].type = quint8(i % 2 ? 4 : 1);
            s->records[size_t(i)].address = i % 2 ? QStringLiteral("10.0.0.%1").arg(i) : QStringLiteral("8495%1").arg(i);
        }
        reset_with(ui.ex_contacts_parametr->model.data(), *s);
        break;
    }
    case group_contacts: {
        auto s = std::make_unique<ReceivGroupsSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->records[size_t(i)].member_count = (i < empty.size() && empty[i] == 'e') ? 0 : 1;
        reset_with(ui.group_contacts_parametr->model.data(), *s);
        break;
    }
    case text_messages: {
        auto s = std::make_unique<TextMessagesSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->texts[size_t(i)] = QStringLiteral("Прибыл на объект %1").arg(i + 1);
        reset_with(ui.text_messages_parametr->model.data(), *s);
        break;
    }
    case fast_actions: {
        auto s = std::make_unique<FastClickActionSection>();
        s->count = n;
        for (int i = 0; i < n; ++i)
            s->records[size_t(i)].type = quint8(i % 3);
        reset_with(ui.fast_action_parametr->model.data(), *s);
        break;
    }
    }
}

}  // namespace

class ListPagesTest : public WindowTest {
    Q_OBJECT



    PageKey key() const
    {
        QFETCH(int, page);
        return PageKey(page);
    }
    const PageFacts& facts() const { return facts_of(key()); }
    ListPage* page() { return page_of(ui(), key()); }
    DetailEditor* editor() { return editor_of(ui(), key()); }
    QAbstractItemView* view() { return page()->item_view(); }
    int rows() { return view()->model()->rowCount(); }

    // The page's button with that prefix, found by name among the section page's widgets.
    QPushButton* button(const char* prefix)
    {
        QWidget* section = ui().stacked_widget->widget(facts().stack_index);
        return section->findChild<QPushButton*>(QString::fromLatin1(prefix) + QString::fromLatin1(facts().stem));
    }

    void show_page()
    {
        QTest::mouseClick(ui().section_buttons.at(facts().stack_index), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), facts().stack_index);
        if (facts().tab >= 0)
            ui().contacts_tab_widget->setCurrentIndex(facts().tab);
        QApplication::processEvents();
    }

    void press(const char* prefix)
    {
        QPushButton* b = button(prefix);
        QVERIFY2(b, prefix);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void click_row(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = view()->model()->index(row, 0);
        view()->scrollTo(index);
        const QRect rect = view()->visualRect(index);
        QVERIFY(rect.isValid());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    MenuShown menu(const QString& choose = QString())
    {
        return open_menu(view()->viewport(), QPoint(5, 5), choose);
    }

    // Enabled state of add, copy, delete, delete empty, delete all; '-' for a button the page lacks.
    QString buttons()
    {
        QString out;
        for (const char* prefix : {"btnAdd", "btnCopy", "btnDel", "btnDelEmpty", "btnDelAll"}) {
            QPushButton* b = button(prefix);
            out += !b ? '-' : (b->isEnabled() ? '1' : '0');
        }
        return out;
    }
    // The same with the page's missing buttons marked in `expected` ("11011" → "11-11" without
    // delete empty).
    QString expect(QString pattern)
    {
        if (facts().copy_entry.isEmpty())
            pattern[1] = '-';
        if (facts().delete_empty_entry.isEmpty())
            pattern[3] = '-';
        return pattern;
    }
    QStringList entries(bool add, bool copy, bool del, bool del_empty, bool clear)
    {
        QStringList out;
        if (add)
            out << facts().add_entry;
        if (copy && !facts().copy_entry.isEmpty())
            out << facts().copy_entry;
        if (del)
            out << facts().delete_entry;
        if (del_empty && !facts().delete_empty_entry.isEmpty())
            out << facts().delete_empty_entry;
        if (clear)
            out << facts().clear_entry;
        return out;
    }

    // An empty form: no title, or the member editor's box hidden.
    void verify_editor_empty()
    {
        if (facts().member_editor)
            QVERIFY(!page()->editor_box->isVisible());
        if (!facts().title_prefix.isEmpty())
            QCOMPARE(page()->editor_box->title(), QString());
    }

    // The editor shows row `row` (-1: nothing).
    void verify_editor_shows(int row)
    {
        DetailEditor* e = editor();
        if (row == -1) {
            QCOMPARE(e->row_index, -1);
            verify_editor_empty();
            return;
        }
        QCOMPARE(e->row_index, row);
        if (facts().member_editor)
            QVERIFY(page()->editor_box->isVisible());
        if (!facts().title_prefix.isEmpty())
            QCOMPARE(page()->editor_box->title(), facts().title_prefix + QString::number(row + 1));
    }

    void verify_limit_warning(int count)
    {
        QCOMPARE(capture->texts(), QStringList{facts().warning});
        QCOMPARE(capture->titles(), QStringList{QStringLiteral("Ошибка")});
        QCOMPARE(capture->messages.first().kind, MessageKind::Warning);
        QCOMPARE(capture->messages.first().parent, static_cast<QWidget*>(window.get()));
        QCOMPARE(rows(), count);
        capture->clear();
    }

    void pages_table()
    {
        QTest::addColumn<int>("page");
        for (const PageFacts& s : page_facts())
            QTest::newRow(s.tag) << int(s.key);
    }

private slots:
    void init()
    {
        open_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        close_window();
    }

    void pages_are_built_in_place_data() { pages_table(); }
    void pages_are_built_in_place()
    {
        // Each page in its place of the stack and of the block model list, its view set up for the
        // menu and single rows, its model parented to the main window, the editor bound and empty.
        QWidget* section = ui().stacked_widget->widget(facts().stack_index);
        QVERIFY(section->isAncestorOf(view()));
        QCOMPARE(view()->objectName(),
                 QString::fromLatin1(key() == group_contacts ? "list" : "table") + facts().stem);
        QCOMPARE(view()->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(view()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view()->model()->parent(), static_cast<QObject*>(window.get()));
        QCOMPARE(static_cast<QAbstractItemModel*>(window->models[size_t(facts().block)]), view()->model());
        QCOMPARE(page()->row_limit(), facts().limit);
        QCOMPARE(page()->parent(), nullptr);
        QVERIFY(section->isAncestorOf(page()->editor_box));
        QCOMPARE(button("btnAdd")->text(), QStringLiteral("Добавить"));
        QCOMPARE(button("btnDel")->text(), QStringLiteral("Удалить"));
        QCOMPARE(button("btnDelAll")->text(), QStringLiteral("Удалить все"));
        if (button("btnCopy"))
            QCOMPARE(button("btnCopy")->text(), QStringLiteral("Копировать"));
        if (button("btnDelEmpty"))
            QCOMPARE(button("btnDelEmpty")->text(), QStringLiteral("Удалить пустые"));
        QCOMPARE(buttons(), expect("10000"));
        show_page();
        verify_editor_shows(-1);
        // With no rows the menu offers only the add entry.
        const MenuShown shown = menu();
        QVERIFY(shown.shown);
        QCOMPARE(shown.entries, entries(true, false, false, false, false));
    }

    void adds_to_the_limit_data() { pages_table(); }
    void adds_to_the_limit()
    {
        show_page();
        const int limit = facts().limit;
        for (int i = 1; i <= limit; ++i) {
            press("btnAdd");
            QCOMPARE(rows(), i);
        }
        QVERIFY(capture->messages.isEmpty());
        // No current row: only Add was enabled on the way, and at the limit neither Add nor Copy.
        QCOMPARE(buttons(), expect("00011"));
        MenuShown shown = menu();
        QCOMPARE(shown.entries, entries(false, false, false, true, true));

        click_row(limit - 1);
        verify_editor_shows(limit - 1);
        QCOMPARE(buttons(), expect("00111"));
        shown = menu();
        QCOMPARE(shown.entries, entries(false, false, true, true, true));

        // Reached all the same (a configuration with as many rows loaded): the warning, nothing added.
        QVERIFY(QMetaObject::invokeMethod(page(), facts().add_slot));
        verify_limit_warning(limit);
        if (!facts().copy_entry.isEmpty()) {
            QVERIFY(QMetaObject::invokeMethod(page(), facts().copy_slot));
            verify_limit_warning(limit);
        }

        // One row less: Add and Copy are back, in the buttons and in the menu.
        press("btnDel");
        QCOMPARE(rows(), limit - 1);
        click_row(0);
        QCOMPARE(buttons(), expect("11111"));
        shown = menu();
        QCOMPARE(shown.entries, entries(true, true, true, true, true));
    }

    void copy_and_delete_follow_the_current_row_data() { pages_table(); }
    void copy_and_delete_follow_the_current_row()
    {
        show_page();
        for (int i = 0; i < 3; ++i)
            press("btnAdd");
        QCOMPARE(buttons(), expect("10011"));
        // Without a current row Copy and Delete do nothing, even when their slots are reached.
        if (!facts().copy_entry.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(page(), facts().copy_slot));
        // The disabled Delete button's signal, as if it were reached.
        QMetaObject::invokeMethod(page()->delete_button, "clicked", Q_ARG(bool, false));
        QCOMPARE(rows(), 3);
        QVERIFY(capture->messages.isEmpty());
        verify_editor_shows(-1);
        MenuShown shown = menu();
        QCOMPARE(shown.entries, entries(true, false, false, true, true));

        click_row(1);
        verify_editor_shows(1);
        QCOMPARE(buttons(), expect("11111"));
        if (!facts().copy_entry.isEmpty()) {
            press("btnCopy");
            QCOMPARE(rows(), 4);
            // The copy goes to the end; the selection stays.
            verify_editor_shows(1);
            QCOMPARE(buttons(), expect("11111"));
            press("btnDel");
            QCOMPARE(rows(), 3);
        } else {
            press("btnDel");
            QCOMPARE(rows(), 2);
        }
        // In single selection the view moves current index and selection to the next row before the
        // row goes; the editor follows it to its new number.
        QCOMPARE(view()->selectionModel()->currentIndex().row(), 1);
        verify_editor_shows(1);
        QCOMPARE(buttons(), expect("11111"));

        // A current index without a selection: the buttons still offer Copy and Delete, the menu,
        // which asks for a selection, does not; Delete removes the current row.
        click_row(1, Qt::ControlModifier);
        verify_editor_shows(-1);
        QCOMPARE(buttons(), expect("11111"));
        QCOMPARE(menu().entries, entries(true, false, false, true, true));
        const int before = rows();
        press("btnDel");
        QCOMPARE(rows(), before - 1);
        const QItemSelectionModel* selection = view()->selectionModel();
        verify_editor_shows(selection->selection().isEmpty() ? -1 : selection->currentIndex().row());
    }

    void menu_entries_run_their_slots_data() { pages_table(); }
    void menu_entries_run_their_slots()
    {
        show_page();
        MenuShown shown = menu(facts().add_entry);
        QCOMPARE(rows(), 1);
        QCOMPARE(buttons(), expect("10011"));
        click_row(0);
        if (!facts().copy_entry.isEmpty()) {
            shown = menu(facts().copy_entry);
            QCOMPARE(rows(), 2);
        }
        shown = menu(facts().delete_entry);
        QCOMPARE(shown.entries, entries(true, true, true, true, true));
        // The row left behind takes the selection (single selection keeps one row selected).
        QCOMPARE(rows(), facts().copy_entry.isEmpty() ? 0 : 1);
        verify_editor_shows(rows() - 1);
        menu(facts().add_entry);
        menu(facts().add_entry);
        click_row(0);
        shown = menu(facts().clear_entry);
        QCOMPARE(rows(), 0);
        verify_editor_shows(-1);
        QCOMPARE(buttons(), expect("10000"));
    }

    void delete_all_empties_the_page_data() { pages_table(); }
    void delete_all_empties_the_page()
    {
        show_page();
        for (int i = 0; i < 4; ++i)
            press("btnAdd");
        click_row(2);
        verify_editor_shows(2);
        press("btnDelAll");
        QCOMPARE(rows(), 0);
        verify_editor_shows(-1);
        QCOMPARE(buttons(), expect("10000"));
        QCOMPARE(menu().entries, entries(true, false, false, false, false));
        // Nothing to remove: nothing happens.
        QMetaObject::invokeMethod(page()->delete_all_button, "clicked", Q_ARG(bool, false));
        QCOMPARE(rows(), 0);
        QVERIFY(capture->messages.isEmpty());
    }

    void editor_follows_the_selection_data() { pages_table(); }
    void editor_follows_the_selection()
    {
        show_page();
        for (int i = 0; i < 3; ++i)
            press("btnAdd");
        click_row(0);
        verify_editor_shows(0);
        click_row(2);
        verify_editor_shows(2);
        // A control-click on the selected row clears the selection.
        click_row(2, Qt::ControlModifier);
        QVERIFY(view()->selectionModel()->selection().isEmpty());
        verify_editor_shows(-1);
        QCOMPARE(buttons(), expect("11111"));
        QCOMPARE(menu().entries, entries(true, false, false, true, true));
    }

    void model_reset_leaves_the_buttons_data() { pages_table(); }
    void model_reset_leaves_the_buttons()
    {
        show_page();
        press("btnAdd");
        press("btnAdd");
        click_row(1);
        QCOMPARE(buttons(), expect("11111"));
        // A configuration of 5 rows: the editor empties itself, the buttons stay.
        load_rows(ui(), key(), 5);
        QCOMPARE(rows(), 5);
        verify_editor_empty();
        QCOMPARE(buttons(), expect("11111"));

        // An empty configuration, then one of 12 rows: "Удалить все" stays disabled until a row is
        // selected.
        press("btnDelAll");
        QCOMPARE(buttons(), expect("10000"));
        load_rows(ui(), key(), 12);
        QCOMPARE(buttons(), expect("10000"));
        click_row(3);
        QCOMPARE(buttons(), expect("11111"));

        // A full configuration leaves Add enabled; pressing it gives the warning and adds nothing.
        press("btnDelAll");
        load_rows(ui(), key(), facts().limit);
        QCOMPARE(buttons(), expect("10000"));
        press("btnAdd");
        verify_limit_warning(facts().limit);
    }

    void menu_requests_of_other_objects_are_ignored_data() { pages_table(); }
    void menu_requests_of_other_objects_are_ignored()
    {
        show_page();
        press("btnAdd");
        QWidget other(window.get());
        other.setContextMenuPolicy(Qt::CustomContextMenu);
        const QByteArray slot = QByteArray("1") + facts().menu_slot;
        QVERIFY(QObject::connect(&other, SIGNAL(customContextMenuRequested(QPoint)), page(), slot.constData()));
        other.show();
        const MenuShown shown = open_menu(&other, QPoint(2, 2));
        QVERIFY(!shown.shown);
        // The page's own view still gets its menu.
        QVERIFY(menu().shown);
    }

    void group_page_removes_empty_groups_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("scan groups") << int(scan_channels);
        QTest::newRow("receive groups") << int(group_contacts);
    }
    void group_page_removes_empty_groups()
    {
        show_page();
        load_rows(ui(), key(), 5, QStringLiteral("-ee-e"));
        QCOMPARE(buttons(), expect("10000"));
        click_row(3);
        verify_editor_shows(3);
        QCOMPARE(buttons(), expect("11111"));
        QCOMPARE(menu().entries, entries(true, true, true, true, true));
        press("btnDelEmpty");
        QCOMPARE(rows(), 2);
        // The selected group moved up to row 1 and stays shown.
        verify_editor_shows(1);
        QCOMPARE(view()->selectionModel()->currentIndex().row(), 1);
        // No empty group left: nothing changes, the selection stays.
        QSignalSpy removed(view()->model(), SIGNAL(rowsRemoved(QModelIndex, int, int)));
        press("btnDelEmpty");
        QCOMPARE(removed.count(), 0);
        QCOMPARE(rows(), 2);
        verify_editor_shows(1);
        // From the menu, with only empty groups.
        press("btnDelAll");
        load_rows(ui(), key(), 3, QStringLiteral("eee"));
        MenuShown shown = menu(facts().delete_empty_entry);
        QCOMPARE(shown.entries, entries(true, false, false, true, true));
        QCOMPARE(rows(), 0);
        QCOMPARE(buttons(), expect("10000"));
        // At the limit without a selection: the two clearing entries only.
        load_rows(ui(), key(), facts().limit);
        QCOMPARE(menu().entries, entries(false, false, false, true, true));
    }

    void receive_groups_follow_presses_not_keys()
    {
        const PageFacts& s = facts_of(group_contacts);
        ui().stacked_widget->setCurrentIndex(s.stack_index);
        ListPage* p = page_of(ui(), group_contacts);
        DetailEditor* e = editor_of(ui(), group_contacts);
        QAbstractItemView* list = p->item_view();
        QVERIFY(qobject_cast<QListView*>(list));
        load_rows(ui(), group_contacts, 4);
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(first).center());
        QCOMPARE(e->row_index, 0);
        QVERIFY(p->editor_box->isVisible());
        // The keyboard moves the selection, the member editor stays with the pressed group.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectionModel()->currentIndex().row(), 2);
        QVERIFY(list->selectionModel()->isRowSelected(2, QModelIndex()));
        QCOMPARE(e->row_index, 0);
        const QModelIndex third = list->model()->index(2, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(third).center());
        QCOMPARE(e->row_index, 2);
    }

    void receive_group_opens_by_return_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // By keyboard alone: Tab into the group list and Return open the group it tints; Down only
    // moves; Return again opens the group moved to, showing what a press on that row shows.
    void receive_group_opens_by_return()
    {
        QFETCH(int, key);
        const PageFacts& s = facts_of(group_contacts);
        _GroupContactsParametr& p = *ui().group_contacts_parametr;
        QAbstractItemView* list = p.item_view();
        load_rows(ui(), contacts, 6);
        p.model->set_contact_model(ui().contacts_parametr->model.data());
        p.editor->set_group_contacts_model(ui().contacts_parametr->model.data());
        auto* groups = static_cast<_ReceivGroupsModel*>(list->model());
        load_rows(ui(), group_contacts, 4);
        for (int row = 0; row < 4; ++row)
            groups->setData(groups->index(row, 0), QVariant(row + 1), add_member_role);
        // What the page shows of the group open in it.
        const auto shown = [&] {
            QStringList out{QString::number(p.editor->row_index), p.editor_box->isVisible() ? "box" : "no box"};
            QAbstractItemModel* members = p.editor->listViewGroupMembers->model();
            for (int i = 0; members && i < members->rowCount(); ++i)
                out << members->index(i, 0).data().toString();
            return out;
        };
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::mouseClick(ui().section_buttons.at(s.stack_index), Qt::LeftButton);
        QVERIFY(focus_keys::tab_to(list));
        QCOMPARE(shown(), QStringList({"-1", "no box"}));
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(shown().mid(0, 2), QStringList({"0", "box"}));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(shown().first(), QStringLiteral("0"));
        QTest::keyClick(list, Qt::Key(key));
        const QStringList by_keyboard = shown();
        QCOMPARE(by_keyboard.mid(0, 2), QStringList({"2", "box"}));
        QVERIFY(list->selectionModel()->isRowSelected(2, QModelIndex()));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(groups->index(0, 0)).center());
        QCOMPARE(shown().first(), QStringLiteral("0"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(groups->index(2, 0)).center());
        QCOMPARE(shown(), by_keyboard);
        QVERIFY(by_keyboard.size() > 2);
    }

    void channel_editor_box_follows_the_screen_scale_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::newRow("analog 1.0") << false << 1.0 << 350;
        QTest::newRow("analog 1.25") << false << 1.25 << 450;
        QTest::newRow("digital 1.0") << true << 1.0 << 350;
        QTest::newRow("digital 2.0") << true << 2.0 << 450;
    }
    void channel_editor_box_follows_the_screen_scale()
    {
        QFETCH(bool, digital);
        QFETCH(double, scale);
        QFETCH(int, width);
        const double kept = ui_scale;
        ui_scale = scale;
        QWidget host;
        std::unique_ptr<ListPage> page;
        QTableView* table = nullptr;
        if (digital) {
            auto* p = new _DigitalChannelsParametr(&ui(), &host);
            table = p->table_view;
            page.reset(p);
        } else {
            auto* p = new _AnalogChannelsParametr(&ui(), &host);
            table = p->table_view;
            page.reset(p);
        }
        ui_scale = kept;
        // Fixed at that width, where the editor's form fits in it.
        const int form = page->editor_box->minimumSizeHint().width();
        QCOMPARE(page->editor_box->minimumWidth(), std::max(width, form));
        QCOMPARE(page->editor_box->maximumWidth(), std::max(width, form));
        QCOMPARE(table->minimumWidth(), 300);
        // Digital channel names are cut at the column edge, without an ellipsis.
        QCOMPARE(table->textElideMode(), digital ? Qt::ElideNone : Qt::ElideRight);
    }

    void pages_with_rows_data() { pages_table(); }
    void pages_with_rows()
    {
        // For review: the window on the page with rows and the second row shown (ZQ_SHOTS_DIR).
        window->resize(1160, 818);
        show_page();
        if (key() == group_contacts) {
            // The members and the address book name contacts (the window links the two models).
            load_rows(ui(), contacts, 6);
            _ContactsModel* contacts_model = ui().contacts_parametr->model.data();
            ui().group_contacts_parametr->model->set_contact_model(contacts_model);
            ui().group_contacts_parametr->editor->set_group_contacts_model(contacts_model);
        }
        if (key() == scan_channels) {
            load_rows(ui(), analog_channels, 6);
            ui().scan_channels_parametr->editor->set_channel_models(ui().digital_channels_parametr->model.data(),
                                                                   ui().analog_channels_parametr->model.data());
        }
        load_rows(ui(), key(), 6, QStringLiteral("--e"));
        click_row(1);
        verify_editor_shows(1);
        QVERIFY(save_shot(window.get(), QStringLiteral("i23-%1.png").arg(QString::fromLatin1(facts().stem).toLower())));
    }

    void contacts_section_opens_on_its_first_tab()
    {
        QCOMPARE(ui().contacts_tab_widget->count(), 2);
        QCOMPARE(ui().contacts_tab_widget->currentIndex(), 0);
        QCOMPARE(ui().contacts_tab_widget->tabText(0), QStringLiteral("Контакты"));
        QCOMPARE(ui().contacts_tab_widget->tabText(1), QStringLiteral("Контакты Tier3"));
        QCOMPARE(ui().contacts_tab_widget->widget(0), ui().contacts_parametr->page);
        QCOMPARE(ui().contacts_tab_widget->widget(1), ui().ex_contacts_parametr->page);
    }
};

QTEST_MAIN(ListPagesTest)
#include "tst_list_pages.moc"
