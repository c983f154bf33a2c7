// The window as it is built: title and size, actions, menus, tool bar, the section buttons with
// their layout rule, the model table, the exit paths and the start-up size rule.

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "link/zq374_com_protocol.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/client_coefficient_power_model.h"
#include "models/config_net_model.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/general_parametr_model.h"
#include "models/hardware_info_model.h"
#include "models/position_model.h"
#include "models/receiv_groups_model.h"
#include "models/scan_channel_model.h"
#include "models/sound_event_model.h"
#include "models/text_messages_model.h"
#include "models/tier3_model.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/parametr_pages.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "widgets/messages/message_box.h"
#include "widgets/ui_scale.h"

namespace {

// "СОМ" in Cyrillic letters, as the port texts write it.
const QString cyrillic_com = QStringLiteral("\u0421\u041E\u041C");

// QImage equality also compares the pixel format, so both sides are converted to ARGB32 first;
// otherwise an image loaded from a resource and one taken from a pixmap could hold the same pixels
// and still compare unequal.
QImage as_argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The icon drawn at the resource image's own size equals the resource image.
bool icon_shows(const QIcon& icon, const QString& resource)
{
    // The resource is loaded at its own size, and the pixmap below is asked for at exactly that
    // size, so no scaling step can change any pixel.
    const QImage expected(resource);
    // A wrong resource path or an icon with no image gives false here, instead of two null images
    // that would compare equal.
    if (expected.isNull() || icon.isNull())
        return false;
    return as_argb(icon.pixmap(expected.size()).toImage()) == as_argb(expected);
}

// Builds one comparable string per menu: each action's text joined by " / ", with a separator
// shown as "|". A submenu appears as its title, because it sits in the parent menu as its menu
// action. For example load, separator, exit gives "Load / | / Exit". None of the expected strings
// in menus_data holds "|", so any separator in a checked menu fails the comparison.
QString menu_texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        texts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return texts.join(QLatin1String(" / "));
}

}  // namespace

// Each test function, and each data row, gets a new window built over a temporary work folder,
// test ports and a message capture. A test fails in cleanup if any message box text was captured
// while it ran.
class WindowSetupTest : public QObject {
    Q_OBJECT

private:
    // Declared in creation order; init() makes them top to bottom and cleanup() destroys them
    // bottom to top, so the window never outlives the folder, ports or capture it was built with.
    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<MainWindow> window;

    // Valid only between init() and cleanup(), while window is set.
    MyUi_MainWindow& ui() { return *window->ui; }

    // Needed before any check of geometry or layout. The window must first be exposed, then the
    // deferred layout of the section buttons must have run, then pending events must be drained.
    // Tests that only read properties skip it and inspect the window unshown.
    void show_window()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The first layout runs 10 ms after the buttons were made; nothing may be pending after it.
        QTRY_VERIFY(window_pages::section_buttons_laid_out(ui()));
        QVERIFY(window_pages::settle());
    }

    // Lets data rows name an action by its member name. An unknown name returns nullptr, which
    // actions() then rejects with QVERIFY(a).
    QAction* action(const QString& member)
    {
        // Bound once, so every entry below reads the same ui object.
        MyUi_MainWindow& u = ui();
        const QList<QPair<QString, QAction*>> all = {
            {"action_load", u.action_load},         {"action_save", u.action_save},
            {"action_exit", u.action_exit},         {"action_about", u.action_about},
            {"action_com_port", u.action_com_port}, {"action_read", u.action_read},
            {"action_write", u.action_write},       {"action_clear_list", u.action_clear_list},
            {"action_clone", u.action_clone},       {"action_port_toggle", u.action_port_toggle},
        };
        for (const auto& entry : all)
            if (entry.first == member)
                return entry.second;
        return nullptr;
    }

private slots:
    void init()
    {
        work = std::make_unique<TempWorkDir>();
        ports = std::make_unique<TestPorts>();
        capture = std::make_unique<MessageCapture>();
        // Made last, so the work folder, ports and capture already exist when the window is
        // constructed.
        window = std::make_unique<MainWindow>();
    }

    void cleanup()
    {
        // The window goes first, so that any message box raised while it is destroyed is still
        // captured and counted in the check below.
        window.reset();
        // A failure inside cleanup marks the test as failed. The message lists every captured text
        // joined by " | ", so the unexpected box can be identified.
        QVERIFY2(capture->messages.isEmpty(), qPrintable(capture->texts().join(" | ")));
        capture.reset();
        ports.reset();
        work.reset();
    }

    // Runs without show_window(), so it checks the window exactly as constructed, before any
    // start-up size rule or layout pass.
    void window_has_title_size_and_pages()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Конфигуратор ZQ3xx (v. 2.4)"));
        QCOMPARE(window->size(), QSize(1160, 818));
        QCOMPARE(window->minimumSize(), QSize(600, 400));
        QVERIFY(!window->isAnimated());
        QCOMPARE(window->tabShape(), QTabWidget::Triangular);
        QCOMPARE(window->centralWidget(), ui().central_widget);
        QCOMPARE(ui().stacked_widget->count(), 14);
        QCOMPARE(ui().stacked_widget->currentIndex(), 0);
        QCOMPARE(ui().stacked_widget->font().pointSize(), 8);
        QCOMPARE(ui().stacked_widget->font().weight(), int(QFont::Normal));
        QCOMPARE(ui().page_frame->frameShape(), QFrame::StyledPanel);
        QCOMPARE(ui().page_frame->frameShadow(), QFrame::Plain);
    }

    // One row per configuration block, 0 to 15. The holder column is a key into the map built in
    // models_in_block_order, naming the page or field that owns the model.
    void models_in_block_order_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("model_class");
        QTest::addColumn<QString>("holder");
        QTest::newRow("0") << 0 << "_HardwareInfoModel" << "hardware_info_model";
        QTest::newRow("1") << 1 << "_GeneralParametrModel" << "general_parametr_model";
        QTest::newRow("2") << 2 << "_SoundEventModel" << "parametr_page";
        QTest::newRow("3") << 3 << "_PositionModel" << "positions_parametr";
        QTest::newRow("4") << 4 << "_DigitalChannelModel" << "digital_channels_parametr";
        QTest::newRow("5") << 5 << "_AnalogChannelModel" << "analog_channels_parametr";
        QTest::newRow("6") << 6 << "_ContactsModel" << "contacts_parametr";
        QTest::newRow("7") << 7 << "_ReceivGroupsModel" << "group_contacts_parametr";
        QTest::newRow("8") << 8 << "_ScanChannelModel" << "scan_channels_parametr";
        QTest::newRow("9") << 9 << "_AnalogSignalModel" << "tone_page";
        QTest::newRow("10") << 10 << "_Tier3Model" << "tier3_page";
        QTest::newRow("11") << 11 << "_ExtendetContactsModel" << "ex_contacts_parametr";
        QTest::newRow("12") << 12 << "_TextMessagesModel" << "text_messages_parametr";
        QTest::newRow("13") << 13 << "_FastClickActionModel" << "fast_action_parametr";
        QTest::newRow("14") << 14 << "_ClientCoefficientPowerModel" << "client_coefficient_power_model";
        QTest::newRow("15") << 15 << "_ConfigNetModel" << "config_net_model";
    }

    void models_in_block_order()
    {
        QFETCH(int, block);
        QFETCH(QString, model_class);
        QFETCH(QString, holder);
        MyUi_MainWindow& u = ui();
        // QMap::value returns nullptr for a key it lacks. Because the model has already been
        // verified non-null, a misspelled holder makes the comparison fail instead of passing.
        const QMap<QString, QObject*> held = {
            {"hardware_info_model", u.hardware_info_model.data()},
            {"general_parametr_model", u.general_parametr_model.data()},
            {"parametr_page", u.parametr_page->sound_event_model.data()},
            {"positions_parametr", u.positions_parametr->model.data()},
            {"digital_channels_parametr", u.digital_channels_parametr->model.data()},
            {"analog_channels_parametr", u.analog_channels_parametr->model.data()},
            {"contacts_parametr", u.contacts_parametr->model.data()},
            {"group_contacts_parametr", u.group_contacts_parametr->model.data()},
            {"scan_channels_parametr", u.scan_channels_parametr->model.data()},
            {"tone_page", u.config_buttons_page->tone_page->model.data()},
            {"tier3_page", u.tier3_page->model.data()},
            {"ex_contacts_parametr", u.ex_contacts_parametr->model.data()},
            {"text_messages_parametr", u.text_messages_parametr->model.data()},
            {"fast_action_parametr", u.fast_action_parametr->model.data()},
            {"client_coefficient_power_model", u.client_coefficient_power_model.data()},
            {"config_net_model", u.config_net_model.data()},
        };
        // window->models is indexed by block number, so it must hold exactly one entry per block.
        QCOMPARE(int(window->models.size()), 16);
        // size_t conversion because the list is indexed with an unsigned type; block comes from
        // the data rows and is always 0–15.
        QObject* model = window->models[size_t(block)];
        QVERIFY(model);
        QCOMPARE(QString::fromLatin1(model->metaObject()->className()), model_class);
        QCOMPARE(model, held.value(holder));
        // The power coefficients have no Qt parent; every other model is a child of the window.
        QCOMPARE(model->parent(), block == 14 ? nullptr : static_cast<QObject*>(window.get()));

        // Starts with two null entries. fill_model_vector must replace them rather than append
        // after them, because an 18-entry list with two leading nulls would not equal
        // window->models.
        BlockModelList again{nullptr, nullptr};
        ui().fill_model_vector(again);
        QCOMPARE(again, window->models);
    }

    // An empty icon column means the action must have no icon at all. The enabled column shows
    // that read, write and clone stay off until a port is opened.
    void actions_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");  // after start-up with the port closed
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QString>("icon");
        // Latin "COM" in both action texts.
        QTest::newRow("load") << "action_load" << "Загрузить из файла" << true << false << "";
        QTest::newRow("save") << "action_save" << "Сохранить в файл" << true << false << "";
        QTest::newRow("exit") << "action_exit" << "Выход" << true << false << "";
        QTest::newRow("about") << "action_about" << "О программе" << true << false << ":/logo.ico";
        QTest::newRow("com port") << "action_com_port" << "COM порт" << true << false << "";
        QTest::newRow("read") << "action_read" << "Считать данные" << false << false << "";
        QTest::newRow("write") << "action_write" << "Записать данные" << false << false << "";
        QTest::newRow("clear list") << "action_clear_list" << "Очистить список" << true << false << "";
        QTest::newRow("clone") << "action_clone" << "Клонировать" << false << false << "";
        QTest::newRow("port toggle") << "action_port_toggle" << "Вкл./Откл. порт" << true << true << "";
    }

    void actions()
    {
        QFETCH(QString, member);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QFETCH(QString, icon);
        // Resolved by member name through action(), which returns nullptr for an unknown name.
        QAction* a = action(member);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        QCOMPARE(a->isEnabled(), enabled);
        QCOMPARE(a->isCheckable(), checkable);
        // Every action starts unchecked, including the port toggle, the only checkable one.
        QVERIFY(!a->isChecked());
        // Every action is owned directly by the window, not by a menu or the tool bar.
        QCOMPARE(a->parent(), window.get());
        QVERIFY(a->shortcut().isEmpty());
        QVERIFY(a->statusTip().isEmpty());
        if (icon.isEmpty())
            QVERIFY(a->icon().isNull());
        else
            QVERIFY(icon_shows(a->icon(), icon));
    }

    // The row with an empty menu name stands for the menu bar's own top-level entries.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entries");
        QTest::newRow("bar") << "" << "Файл / Конфигурирование / Настройки / Справка";
        QTest::newRow("file") << "Файл" << "Загрузить из файла / Сохранить в файл / Последние конфигурации / Выход";
        QTest::newRow("recent") << "Последние конфигурации" << "Очистить список";
        QTest::newRow("config") << "Конфигурирование" << "Считать данные / Записать данные / Клонировать";
        QTest::newRow("settings") << "Настройки" << "COM порт / Вкл./Откл. порт";
        QTest::newRow("help") << "Справка" << "О программе";
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entries);
        QCOMPARE(window->menuBar(), ui().menu_bar);
        if (menu.isEmpty()) {
            QCOMPARE(menu_texts(ui().menu_bar->actions()), entries);
            return;
        }
        QMenu* found = nullptr;
        // findChildren searches recursively, so the recent submenu, which sits inside the file
        // menu, is found too. If two menus shared a title, the last one found would be the one
        // checked.
        for (QMenu* m : ui().menu_bar->findChildren<QMenu*>())
            if (m->title() == menu)
                found = m;
        QVERIFY(found);
        QCOMPARE(menu_texts(found->actions()), entries);
    }

    void tool_bar_left_to_right_data()
    {
        // Index into the tool bar's actions in display order; each row checks one item, 0 to 8.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("enabled");  // after start-up with the port closed
        QTest::addColumn<bool>("checkable");
        QTest::newRow("mode") << 0 << " Режим: УКВ " << "" << false << false;
        QTest::newRow("open") << 1 << "Открыть" << ":open_file.ico" << true << false;
        QTest::newRow("save") << 2 << "Сохранить" << ":save_file.ico" << true << false;
        QTest::newRow("read") << 3 << "Считать" << ":write_rvs.ico" << false << false;
        QTest::newRow("write") << 4 << "Записать" << ":save_rvs.ico" << false << false;
        QTest::newRow("clone") << 5 << "Клонировать" << ":save_rvs.ico" << false << false;
        QTest::newRow("com settings") << 6 << QString("Настройки " + cyrillic_com) << ":config.ico" << true << false;
        QTest::newRow("port toggle") << 7 << QString("Вкл. " + cyrillic_com + " Порт") << "" << true << true;
        QTest::newRow("exit") << 8 << "Выход" << ":QXIT.ico" << true << false;
    }

    void tool_bar_left_to_right()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        // Geometry is compared below, so the window must be shown and laid out first.
        show_window();
        QToolBar* bar = ui().tool_bar;
        QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
        QVERIFY(!bar->isMovable());
        const QList<QAction*> items = bar->actions();
        // Nine items, with no separators among them, so a data row's position is also its action
        // index.
        QCOMPARE(items.size(), 9);
        // Every tool bar item must be a QPushButton placed as a widget. A plain QToolButton, which
        // the tool bar makes for an ordinary action, would cast to null and fail here.
        auto* button = qobject_cast<QPushButton*>(bar->widgetForAction(items.at(position)));
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->isCheckable(), checkable);
        QVERIFY(!button->isChecked());
        if (icon.isEmpty())
            QVERIFY(button->icon().isNull());
        else
            QVERIFY(icon_shows(button->icon(), icon));
        // The left neighbour must end strictly before this button begins. Over all rows this
        // proves the items do not overlap and stand in the data order.
        if (position > 0) {
            QWidget* left = bar->widgetForAction(items.at(position - 1));
            QVERIFY(left->geometry().right() < button->geometry().left());
        }
        // Maps a position to the ui field expected there. A nullptr entry (open, save, exit) means
        // no field is checked for that position, only its text, icon and state.
        QWidget* members[] = {ui().mode_button,   nullptr,           nullptr,
                              ui().button_read,   ui().button_write, ui().button_clone,
                              ui().button_com_settings, ui().button_port_toggle, nullptr};
        if (members[position])
            QCOMPARE(static_cast<QWidget*>(button), members[position]);
        // Only the mode button is bold.
        if (position == 0)
            QCOMPARE(button->font().weight(), int(QFont::Bold));
    }

    // Checked unshown: fourteen checkable buttons, all children of the section bar, none with an
    // icon. Only the first starts checked, matching page 0 of the stacked widget.
    void section_buttons_as_created()
    {
        const QStringList texts = {"Об устройстве", "Параметры", "Параметры Tier 3", "Настройка кнопок", "Каналы",
                                   "Цифр. каналы", "Аналог. каналы", "Сканирование", "Контакты", "Группы контактов",
                                   "Текстовые сообщения", "Доступ одним нажатием", "ГЛОНАСС+GPS", "Сеть"};
        QCOMPARE(ui().section_buttons.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QToolButton* b = ui().section_buttons.at(i);
            QCOMPARE(b->text(), texts.at(i));
            QCOMPARE(b->parentWidget(), ui().section_bar);
            QVERIFY(b->isCheckable());
            QCOMPARE(b->isChecked(), i == 0);
            QVERIFY(b->icon().isNull());
        }
        // toggle_guard is false at rest; it must not be left set after construction.
        QVERIFY(!ui().toggle_guard);
    }

    // The section texts stay whole inside their 130 × 20 buttons whatever the system font.
    void section_texts_fit_their_buttons()
    {
        // The fonts are the ones in effect after showing, so a larger system font is taken into
        // account.
        show_window();
        for (QToolButton* b : ui().section_buttons) {
            const QFontMetrics metrics(b->font());
            // Leaves 8 pixels of the 130-pixel button width for margins; the text's advance width
            // must fit in the remaining 122.
            QVERIFY2(metrics.horizontalAdvance(b->text()) <= 130 - 8, qPrintable(b->text()));
            QVERIFY(metrics.lineSpacing() <= 20);
        }
    }

    // Buttons are 130 × 20, and the section bar is the window width minus 10. The buttons per row
    // are the bar width divided by 130, rounded down. The bar is 20 pixels per row, but at least
    // 37 high. The frame starts 20 pixels per row below y 5, and its bottom edge is always the
    // window height minus 55.
    void section_layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("per_row");  // buttons in each row, top to bottom
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("frame");
        // The bar keeps its minimum height of 37 when one row would need less.
        QTest::newRow("1160 x 818: 8 + 6") << QSize(1160, 818) << QList<int>{8, 6} << QRect(5, 5, 1150, 40)
                                           << QRect(5, 45, 1150, 719);
        // 1040 / 130 is exactly 8, so eight buttons still fit in one row: 8 + 6, and the bar is 40
        // high for two rows.
        QTest::newRow("1050: still 8 a row") << QSize(1050, 818) << QList<int>{8, 6} << QRect(5, 5, 1040, 40)
                                             << QRect(5, 45, 1040, 719);
        // 1039 / 130 gives 7, so the fourteen buttons split evenly into 7 + 7.
        QTest::newRow("1049: 7 a row") << QSize(1049, 818) << QList<int>{7, 7} << QRect(5, 5, 1039, 40)
                                       << QRect(5, 45, 1039, 719);
        // 1819 / 130 gives 13.99, rounded down to 13, so one button is left for a second row.
        QTest::newRow("1829: one left over") << QSize(1829, 818) << QList<int>{13, 1} << QRect(5, 5, 1819, 40)
                                             << QRect(5, 45, 1819, 719);
        // 1820 / 130 is exactly 14, so all buttons fit in one row. The bar keeps its 37-pixel
        // minimum, while the frame starts at 5 + 20 = 25. Its height is 739 because 25 + 739 − 1 =
        // 763 = 818 − 55.
        QTest::newRow("1830: one row") << QSize(1830, 818) << QList<int>{14} << QRect(5, 5, 1820, 37)
                                       << QRect(5, 25, 1820, 739);
        // 590 / 130 gives 4 a row, so the rows are 4, 4, 4 and 2 and the bar is 80 high. The frame
        // runs from 85 to 345, which is 400 − 55, so it is 261 high.
        QTest::newRow("600 x 400: four rows") << QSize(600, 400) << QList<int>{4, 4, 4, 2} << QRect(5, 5, 590, 80)
                                              << QRect(5, 85, 590, 261);
    }

    // Resizing the window lays the buttons out again for the new width.
    void section_layout()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, per_row);
        QFETCH(QRect, bar);
        QFETCH(QRect, frame);
        show_window();
        window->resize(size);
        // resize may be applied asynchronously by the window system, so this polls until the new
        // size has arrived.
        QTRY_COMPARE(window->size(), size);
        QCOMPARE(ui().page_frame->geometry(), frame);
        QCOMPARE(ui().section_bar->geometry(), bar);
        QCOMPARE(frame.bottom(), size.height() - 55);
        int index = 0;
        for (int row = 0; row < per_row.size(); ++row)
            for (int column = 0; column < per_row.at(row); ++column, ++index)
                QCOMPARE(ui().section_buttons.at(index)->geometry(), QRect(130 * column, 20 * row, 130, 20));
        // Confirms that the data rows account for all fourteen buttons.
        QCOMPARE(index, 14);
    }

    void hidden_button_leaves_no_gap()
    {
        show_window();
        QToolButton* hidden = ui().section_buttons.at(2);
        // A hidden button keeps the geometry it had; the layout moves only visible buttons.
        const QRect kept = hidden->geometry();
        hidden->hide();
        // Hiding alone triggers no layout, so the layout is run directly here.
        ui().SortingToolButtons();
        QCOMPARE(hidden->geometry(), kept);
        // Button 3 takes the freed slot 2 at x 260, so counting skips hidden buttons.
        QCOMPARE(ui().section_buttons.at(3)->geometry(), QRect(260, 0, 130, 20));
        // With 8 visible buttons a row in the 1150-wide bar, row one holds indices 0, 1 and 3 to
        // 8. Index 8 is the eighth visible button, at 130 × 7 = 910.
        QCOMPARE(ui().section_buttons.at(8)->geometry(), QRect(910, 0, 130, 20));  // row one now holds nine
        QCOMPARE(ui().section_buttons.at(9)->geometry(), QRect(0, 20, 130, 20));
    }

    // A click switches the page and checks only the clicked button at once, but it runs the button
    // layout later.
    void clicking_another_button_switches_page_and_relays_later()
    {
        show_window();
        const QList<QToolButton*>& buttons = ui().section_buttons;
        buttons.at(2)->hide();  // no layout of its own: the click's deferred one closes the gap
        QTest::mouseClick(buttons.at(5), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), 5);
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->isChecked(), i == 5);
        QVERIFY(!ui().toggle_guard);
        // Straight after the click the layout has not run yet, so button 3 still sits at its old
        // x, 3 × 130 = 390.
        QCOMPARE(buttons.at(3)->geometry().x(), 390);
        // QTRY_COMPARE polls until the deferred layout closes the gap and moves button 3 to 2 ×
        // 130 = 260.
        QTRY_COMPARE(buttons.at(3)->geometry().x(), 260);
    }

    // Clicking the already checked button must not uncheck it, leaving no section selected. The
    // switch back to 0 shows the exclusive checking still works afterwards.
    void clicking_checked_button_keeps_it()
    {
        show_window();
        const QList<QToolButton*>& buttons = ui().section_buttons;
        QTest::mouseClick(buttons.at(4), Qt::LeftButton);
        QTest::mouseClick(buttons.at(4), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), 4);
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->isChecked(), i == 4);
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), 0);
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->isChecked(), i == 0);
    }

    // Both exit routes must hide the window: the menu action and the last tool bar button.
    void exit_paths_close_the_window_data()
    {
        QTest::addColumn<bool>("by_action");
        QTest::newRow("menu Выход") << true;
        QTest::newRow("tool bar Выход") << false;
    }

    void exit_paths_close_the_window()
    {
        QFETCH(bool, by_action);
        show_window();
        if (by_action) {
            ui().action_exit->trigger();
        } else {
            const QList<QAction*> items = ui().tool_bar->actions();
            // The exit button is the last tool bar item (position 8 in
            // tool_bar_left_to_right_data), clicked as a widget rather than by triggering an
            // action.
            QTest::mouseClick(ui().tool_bar->widgetForAction(items.last()), Qt::LeftButton);
        }
        QVERIFY(!window->isVisible());
    }

    // Only band 1 gives the second text. Any other value, including 2 and 255, falls back to the
    // same text as band 0.
    void mode_button_follows_band_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("text");
        QTest::newRow("VHF") << 0 << " Режим: УКВ ";
        QTest::newRow("UHF") << 1 << " Режим: ДМВ ";
        QTest::newRow("other byte") << 2 << " Режим: УКВ ";
        QTest::newRow("255") << 255 << " Режим: УКВ ";
    }

    void mode_button_follows_band()
    {
        QFETCH(int, band);
        QFETCH(QString, text);
        ui().set_band(quint8(band));
        // The band is stored as given, even when it is neither 0 nor 1.
        QCOMPARE(int(ui().band), band);
        QCOMPARE(ui().mode_button->text(), text);
        // The mode button only displays the band; set_band never enables it.
        QVERIFY(!ui().mode_button->isEnabled());
    }

    // The threshold is the window's constructed width of 1160. A desktop narrower than that, down
    // to 1159, starts the window maximised; a desktop of exactly 1160 or more does not.
    void start_size_follows_desktop_data()
    {
        QTest::addColumn<int>("desktop_width");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("1024") << 1024 << true;
        QTest::newRow("1159") << 1159 << true;
        QTest::newRow("1160") << 1160 << false;
        QTest::newRow("1920") << 1920 << false;
    }

    void start_size_follows_desktop()
    {
        QFETCH(int, desktop_width);
        QFETCH(bool, maximised);
        // show_for_desktop shows the window as if the desktop had the given width, so the rule can
        // be tested on any real screen.
        show_for_desktop(*window, desktop_width);
        QVERIFY(window->isVisible());
        QCOMPARE(window->isMaximized(), maximised);
    }

    void ui_scale_from_primary_screen()
    {
        // ui_scale is shared global state; it is saved here and restored at the end so that later
        // tests see the previous scale.
        const double before = ui_scale;
        set_ui_scale_from_screen();
        // The scale is the primary screen's logical DPI over 96; for example, 144 DPI gives 1.5
        // and 96 DPI gives 1.0.
        QCOMPARE(ui_scale, QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0);
        ui_scale = before;
    }
};

QTEST_MAIN(WindowSetupTest)
#include "tst_window_setup.moc"
