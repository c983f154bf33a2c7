// The fourteen section pages as the window set-up builds them: each page in its place with its
// content, the about-device and network pages with their editor and model, the general-parameter
// model bound after the pages, the model links (a change in one model reaches its followers) and
// the DMR ID reaching the network page.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

#include "editors/current_config_net.h"
#include "editors/current_general_parametr.h"
#include "editors/current_hardware_info.h"
#include "editors/current_receiv_groups.h"
#include "editors/current_scan_channel.h"
#include "editors/current_tier3.h"
#include "models/analog_channel_model.h"
#include "models/config_net_model.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/general_parametr_model.h"
#include "models/hardware_info_model.h"
#include "transfer_window.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/gps_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/parametr_pages.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/window_pages.h"
#include "widgets/model_tester.h"

using namespace transfer_window;

class SectionPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TransferWindow> w;
    // Reaches the window's UI through w, so it may only be called between init() and cleanup(),
    // while w holds a window.
    MyUi_MainWindow& ui() { return w->ui(); }

    // The full configuration loaded as a file load does it: decoded, then applied.
    void load_full_configuration()
    {
        // A QVERIFY or QCOMPARE failing here returns only from this helper; QTest still records
        // the failure, and the caller goes on. The mode button text checks that the apply step
        // reached the widgets, not just that decoding succeeded.
        QVERIFY(window_pages::open_configuration(*w->window, configuration_fixture::full_configuration()));
        QCOMPARE(ui().mode_button->text(), QStringLiteral(" Режим: ДМВ "));
    }

    // A widget that only page `page`'s maker puts there.
    QWidget* content_of(int page)
    {
        // Cases 0 to 13 must follow the stacked widget's page order, because
        // pages_in_section_order looks each result up by the same index. Any other index gives
        // nullptr, which fails that test's QVERIFY(content).
        MyUi_MainWindow& u = ui();
        switch (page) {
        case 0: return u.hardware_info_editor->lineEditHardwareModelName;
        case 1: return u.parametr_page->general_box;
        case 2: return u.tier3_page->editor->groupTier3Network;
        case 3: return u.config_buttons_page->buttons_form;
        case 4: return u.positions_parametr->table_view;
        case 5: return u.digital_channels_parametr->table_view;
        case 6: return u.analog_channels_parametr->table_view;
        case 7: return u.scan_channels_parametr->table_view;
        case 8: return u.contacts_parametr->table_view;
        case 9: return u.group_contacts_parametr->table_view;
        case 10: return u.text_messages_parametr->table_view;
        case 11: return u.fast_action_parametr->table_view;
        case 12: return u.gps_page->btnGPSMonitoring;
        case 13: return u.config_net_editor->spnConfigNetSubnet;
        default: return nullptr;
        }
    }

private slots:
    // Installed once for the whole run; cleanup() checks the collected complaints after each test
    // with VERIFY_NO_MODEL_COMPLAINTS.
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        // Each test gets a new window, so edits made in one test never reach the next. If start()
        // fails, failure() supplies the reason for the report.
        w = std::make_unique<TransferWindow>();
        QVERIFY2(w->start(), qPrintable(w->failure()));
        w->check_models();
    }

    void cleanup()
    {
        // Any message the window captured during the test fails it; the texts are joined with " |
        // " so that every one of them appears in the failure report.
        if (w)
            QVERIFY2(w->capture.messages.isEmpty(), qPrintable(w->capture.texts().join(" | ")));
        // The window is destroyed before the complaint check, so complaints raised while models
        // are torn down are counted for this test too.
        w.reset();
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void pages_in_section_order_data()
    {
        QTest::addColumn<int>("page");
        // Fourteen rows, named "0" to "13", one for each page index.
        for (int page = 0; page < 14; ++page)
            QTest::addRow("%d", page) << page;
    }

    // Page i holds its own content and no other page's, and button i shows it.
    void pages_in_section_order()
    {
        QFETCH(int, page);
        // Comparing every page with other == page shows that the content sits under exactly one
        // page, its own.
        QCOMPARE(ui().stacked_widget->count(), 14);
        QWidget* content = content_of(page);
        QVERIFY(content);
        for (int other = 0; other < 14; ++other)
            QCOMPARE(ui().stacked_widget->widget(other)->isAncestorOf(content), other == page);
        // The window is shown first, because isVisible() stays false for every widget of a window
        // that was never shown.
        QVERIFY(w->show());
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), page);
        // isVisible() holds only when every ancestor is visible too, so this proves the stacked
        // widget is showing the clicked page.
        QVERIFY(content->isVisible());
    }

    void about_device_page_as_built()
    {
        // Page 0 must be the about-device page object itself, not just a page that holds the same
        // content.
        QWidget* page = ui().stacked_widget->widget(0);
        QCOMPARE(page, ui().about_device_page);
        QCOMPARE(page->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(page->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(page->minimumSize(), QSize(0, 0));
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 0);
        QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
        QGroupBox* box = ui().about_device_box;
        // The box sits at (0,0), with expanding spacers at (0,1) and (1,0), so it stays at the top
        // left however large the page becomes.
        QCOMPARE(grid->itemAtPosition(0, 0)->widget(), box);
        // Equal minimum and maximum widths hold the box at exactly 390 pixels.
        QCOMPARE(box->minimumWidth(), 390);
        QCOMPARE(box->maximumWidth(), 390);
        QSpacerItem* right = grid->itemAtPosition(0, 1)->spacerItem();
        QSpacerItem* bottom = grid->itemAtPosition(1, 0)->spacerItem();
        QVERIFY(right && bottom);
        QCOMPARE(right->sizeHint(), QSize(539, 20));
        QCOMPARE(right->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(bottom->sizeHint(), QSize(20, 544));
        QCOMPARE(bottom->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

        _CurrentHardwareInfo& editor = *ui().hardware_info_editor;
        QVERIFY(box->isAncestorOf(editor.firmware_version_edit));
        // The editor's messages are parented to the main window, not to the page that holds the
        // editor.
        QCOMPARE(editor.message_parent(), static_cast<QWidget*>(w->window.get()));
        QCOMPARE(editor.model(), ui().hardware_info_model.data());
        QCOMPARE(editor.row_index, 0);
        // The model's QObject parent is the window, so the window's destruction also destroys the
        // model.
        QCOMPARE(static_cast<QObject*>(ui().hardware_info_model.data())->parent(), static_cast<QObject*>(w->window.get()));
    }

    void network_page_as_built()
    {
        // The network page is the last of the fourteen, at index 13.
        QWidget* page = ui().stacked_widget->widget(13);
        QCOMPARE(page, ui().config_net_page);
        QCOMPARE(page->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 0);
        QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
        QScrollArea* area = ui().config_net_scroll_area;
        QCOMPARE(grid->itemAtPosition(0, 0)->widget(), area);
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        // With widgetResizable set, the inner widget is resized to follow the scroll area.
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->widget(), ui().config_net_scroll_widget);

        _CurrentConfigNet& editor = *ui().config_net_editor;
        QVERIFY(ui().config_net_scroll_widget->isAncestorOf(editor.spnConfigNetSubnet));
        QCOMPARE(editor.message_parent(), static_cast<QWidget*>(w->window.get()));
        QCOMPARE(editor.model(), ui().config_net_model.data());
        QCOMPARE(editor.row_index, 0);
        QCOMPARE(static_cast<QObject*>(ui().config_net_model.data())->parent(), static_cast<QObject*>(w->window.get()));
    }

    void general_model_bound_after_the_pages()
    {
        // The general-parameter editor must be tied to the window's own model at row 0, and that
        // model must be parented to the window.
        _CurrentGeneralParametr& editor = *ui().general_parametr_editor;
        QCOMPARE(editor.model(), ui().general_parametr_model.data());
        QCOMPARE(editor.row_index, 0);
        QCOMPARE(static_cast<QObject*>(ui().general_parametr_model.data())->parent(),
                 static_cast<QObject*>(w->window.get()));
        // The editor shows the model's record: a load reaches its widgets.
        load_full_configuration();
        // Only a load changes the value here, so a match shows that the editor shows the model's
        // record and is not holding a copy of it.
        QCOMPARE(editor.spnDMR_ID->value(), 0x123456);
    }

    void contacts_tab_first()
    {
        // Two tabs, and the first one is current when the window starts.
        QCOMPARE(ui().contacts_tab_widget->count(), 2);
        QCOMPARE(ui().contacts_tab_widget->currentIndex(), 0);
        QCOMPARE(ui().contacts_tab_widget->tabText(0), QStringLiteral("Контакты"));
    }

    void editors_show_the_linked_models()
    {
        // The scan-channel editor reads the channel pages' own models, and the group editor reads
        // the contacts page's model, so edits made on those pages appear in these editors.
        QCOMPARE(ui().scan_channels_parametr->editor->digital_channel_model(), ui().digital_channels_parametr->model.data());
        QCOMPARE(ui().scan_channels_parametr->editor->analog_channel_model(), ui().analog_channels_parametr->model.data());
        QCOMPARE(ui().group_contacts_parametr->editor->group_contacts_model(), ui().contacts_parametr->model.data());
    }

    // Renaming contacts 3 and 30 changes what the models that call them show; removing digital
    // channel 0 changes the positions and scan groups that held it.
    void links_carry_changes_to_the_followers()
    {
        // Each pictures() entry is compared by its index, and the indices are the block numbers
        // listed in the loops below.
        load_full_configuration();
        const QList<QStringList> before = w->pictures();
        _ContactsModel& contacts = *ui().contacts_parametr->model;
        // Column 0 of rows 3 and 30 is renamed through EditRole, as an edit made in the view would
        // be.
        for (int row : {3, 30}) {
            const QModelIndex name = contacts.index(row, 0);
            QVERIFY(contacts.setData(name, QStringLiteral("Новое имя %1").arg(row), Qt::EditRole));
        }
        const QList<QStringList> renamed = w->pictures();
        // general (1), digital channels (4), Tier III (10), one-touch actions (13) show the names.
        for (int block : {1, 4, 10, 13})
            QVERIFY2(renamed[block] != before[block], qPrintable(QStringLiteral("block %1").arg(block)));
        // Every other block, 0 to 15, must stay unchanged, so the renames reach only the four
        // followers above.
        for (int block : {0, 2, 3, 5, 7, 8, 9, 11, 12, 14, 15})
            QVERIFY2(renamed[block] == before[block], qPrintable(QStringLiteral("block %1").arg(block)));

        // The receive groups hold contacts by position: removing contact 0, a member of groups,
        // changes them.
        QVERIFY(contacts.remove_row(0));
        // This compares against the renamed state, so only the removal of contact 0 can account
        // for the difference.
        QVERIFY(w->pictures()[7] != renamed[7]);

        // Taken after the contact removal, so the comparison below sees only the effect of
        // removing the channel.
        const QList<QStringList> shrunk = w->pictures();
        QVERIFY(ui().digital_channels_parametr->model->remove_row(0));
        const QList<QStringList> removed = w->pictures();
        // Block 3 holds the positions and block 8 the scan groups, both of which held digital
        // channel 0.
        for (int block : {3, 8})
            QVERIFY2(removed[block] != shrunk[block], qPrintable(QStringLiteral("block %1").arg(block)));
    }

    void dmr_id_reaches_the_network_page()
    {
        // This test loads nothing, so it runs on the window's state at start; the subnet is read
        // from that state, not assumed.
        QSpinBox* id = ui().general_parametr_editor->spnDMR_ID;
        const int subnet = ui().config_net_editor->spnConfigNetSubnet->value();
        // 0x0A0B0C splits into the bytes 0x0A, 0x0B and 0x0C, which are 10, 11 and 12, so the
        // label reads "<subnet>.10.11.12".
        id->setValue(0x0A0B0C);
        QCOMPARE(ui().config_net_editor->lblConfigNetRadioIP->text(), _CurrentConfigNet::format_dotted_ip(subnet, 0x0A0B0C));
        QCOMPARE(ui().config_net_editor->lblConfigNetRadioIP->text(), QStringLiteral("%1.10.11.12").arg(subnet));
        // 5 gives the bytes 0, 0 and 5, so the label reads "<subnet>.0.0.5". This shows the higher
        // bytes are filled with zeros.
        id->setValue(5);
        QCOMPARE(ui().config_net_editor->lblConfigNetRadioIP->text(), QStringLiteral("%1.0.0.5").arg(subnet));
    }
};

QTEST_MAIN(SectionPagesTest)
#include "tst_section_pages.moc"
