// The program's main job, as a user does it: the port opened with the tool bar toggle, a full
// configuration read from a radio, edited through the pages and editors, written back and read
// again, cloned into a second radio, refused by a radio of the other band, saved to a file and
// opened from the recent menu after the program was started again.

#include <QAbstractSpinBox>
#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <memory>

#include "config/image_compare.h"
#include "editors/current_contact.h"
#include "editors/current_digital_channel.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/receiv_groups_model.h"
#include "support/port_checks.h"
#include "transfer_window.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/parametr_pages.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/window_pages.h"
#include "widgets/model_tester.h"

using namespace transfer_window;
using configuration_fixture::full_configuration;

using window_pages::click_row;

namespace {

constexpr int contacts_section = 8;
constexpr int buttons_section = 3;
constexpr int digital_section = 5;

constexpr int renamed_contact = 72;  // a group contact that channels 72 and 172 call
const char* const new_name = "Диспетчерская";
constexpr int removed_signal = 4;    // analog channels 5, 22, ... call it as their signal "А"
constexpr int changed_channel = 5;   // a "Tier 3" channel, made "Стандарт"

constexpr int digital_subscriber_column = 8;
constexpr int analog_signal_a_column = 3;

// Typed key by key; QTest's own key clicks know only Latin-1 keys.
void type_text(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

class WindowEndToEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TransferWindow> w;
    MyUi_MainWindow& ui() { return w->ui(); }

    void expect_boxes(const QStringList& expected)
    {
        QCOMPARE(box_lines(w->capture), expected);
        w->capture.clear();
    }

private slots:
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        w = std::make_unique<TransferWindow>();
        QVERIFY2(w->start(), qPrintable(w->failure()));
        w->check_models();
        QVERIFY(w->show());
    }

    void cleanup()
    {
        w.reset();
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void read_edit_write_read_clone_refuse()
    {
        put_configuration(w->radio, full_configuration());
        const BlockDataList as_read = blocks_of(w->radio);
        ConfigImage own;  // the second radio: empty lists, its own identity and coefficients
        own.hardware_info.band = 1;
        own.hardware_info.serial_number = QStringLiteral("ЗК-000999999");
        own.client_coefficient_power.power_coefficients = {{40, 50, 60}};
        put_configuration(w->second, own);
        const BlockDataList own_blocks = blocks_of(w->second);

        // The port, by the tool bar toggle.
        QVERIFY(!ui().button_read->isEnabled());
        w->toggle_port();
        QVERIFY_PORT_OPEN(w->protocol());
        QVERIFY(ui().button_read->isEnabled());
        QCOMPARE(ui().button_port_toggle->text(), QStringLiteral("Откл. \u0421\u041E\u041C Порт(\u0421\u041E\u041C3)"));

        // Read: every list at capacity, the names in Cyrillic on the pages.
        w->read();
        expect_boxes({QStringLiteral("Чтение данных|Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")});
        QAbstractItemView* contacts_view = ui().contacts_parametr->table_view;
        QCOMPARE(contacts_view->model()->rowCount(), 100);
        QCOMPARE(ui().digital_channels_parametr->table_view->model()->rowCount(), 200);
        QCOMPARE(ui().analog_channels_parametr->table_view->model()->rowCount(), 200);
        QCOMPARE(ui().group_contacts_parametr->model->rowCount(), 100);
        QCOMPARE(ui().config_buttons_page->tone_page->model->rowCount(), 16);
        QCOMPARE(contacts_view->model()->index(renamed_contact, 0).data().toString(),
                 QStringLiteral("Абонент %1").arg(renamed_contact + 1));
        QCOMPARE(ui().mode_button->text(), QStringLiteral(" Режим: ДМВ "));

        // Rename a contact that channels and groups use: its page, its row, its editor, Apply.
        QTest::mouseClick(ui().section_buttons.at(contacts_section), Qt::LeftButton);
        QCOMPARE(ui().stacked_widget->currentIndex(), contacts_section);
        QCOMPARE(ui().contacts_tab_widget->currentIndex(), 0);
        click_row(contacts_view, contacts_view->model()->index(renamed_contact, 0));
        _CurrentContact& contact = *ui().contacts_parametr->editor;
        QCOMPARE(contact.row_index, renamed_contact);
        contact.lineEditContactName->selectAll();
        type_text(contact.lineEditContactName, QString::fromUtf8(new_name));
        QTest::mouseClick(contact.btnSetValuesContact, Qt::LeftButton);
        QCOMPARE(contacts_view->model()->index(renamed_contact, 0).data().toString(), QString::fromUtf8(new_name));
        QAbstractItemModel* digital = ui().digital_channels_parametr->model.data();
        for (int channel : {renamed_contact, 100 + renamed_contact})
            QVERIFY(digital->index(channel, digital_subscriber_column).data().toString().contains(QString::fromUtf8(new_name)));

        // Delete a call signal that channels use: the button page's tree, its delete button.
        QTest::mouseClick(ui().section_buttons.at(buttons_section), Qt::LeftButton);
        _ToneFrequenzParametr& tones = *ui().config_buttons_page->tone_page;
        click_row(tones.table_view, tones.model->index(removed_signal, 0));
        QAbstractItemModel* analog = ui().analog_channels_parametr->model.data();
        const QString used = analog->index(removed_signal + 1, analog_signal_a_column).data().toString();
        auto* delete_signal = w->window->findChild<QPushButton*>(QStringLiteral("btnDelFrecSignal"));
        QVERIFY(delete_signal && delete_signal->isEnabled());
        QTest::mouseClick(delete_signal, Qt::LeftButton);
        QCOMPARE(tones.model->rowCount(), 15);
        QVERIFY(analog->index(removed_signal + 1, analog_signal_a_column).data().toString() != used);

        // Change a channel's mode: the digital page's row, its editor's mode, Apply.
        QTest::mouseClick(ui().section_buttons.at(digital_section), Qt::LeftButton);
        QAbstractItemView* digital_view = ui().digital_channels_parametr->table_view;
        click_row(digital_view, digital->index(changed_channel, 0));
        _CurrentDigitalChannel& channel = *ui().digital_channels_parametr->editor;
        QCOMPARE(channel.row_index, changed_channel);
        QCOMPARE(channel.comboDChRegim->currentIndex(), 1);
        channel.comboDChRegim->setCurrentIndex(0);
        emit channel.comboDChRegim->activated(0);
        QTest::mouseClick(channel.btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(digital->index(changed_channel, 1).data().toString(), QStringLiteral("Стандарт"));
        expect_boxes({});
        const QList<QStringList> edited = w->pictures();

        // Write it back, then read it again: the models come back as they were edited.
        w->write();
        expect_boxes({QStringLiteral("Запись данных|Данные успешно записаны")});
        QVERIFY(blocks_of(w->radio) != as_read);
        ConfigImage written;
        QCOMPARE(int(written.decode_section(6, w->radio.block(6))), 0);
        QCOMPARE(written.contacts.records[size_t(renamed_contact)].name.trimmed(), QString::fromUtf8(new_name));
        QCOMPARE(int(written.decode_section(9, w->radio.block(9))), 0);
        QCOMPARE(written.analog_signals.count, 15);
        QCOMPARE(int(written.decode_section(4, w->radio.block(4))), 0);
        QCOMPARE(int(written.digital_channels.records[size_t(changed_channel)].mode), 0);
        w->read();
        expect_boxes({QStringLiteral("Чтение данных|Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")});
        QCOMPARE(w->pictures(), edited);

        // Clone into the second radio (chosen in the port chooser): every block as the first holds
        // it, but for its own identity and coefficients and the DMR ID 0.
        QVERIFY(w->choose_port(second_port));
        w->clone();
        expect_boxes({QStringLiteral("Клонирование данных|Данные успешно записаны")});
        const BlockDataList source = blocks_of(w->radio);
        const BlockDataList target = blocks_of(w->second);
        for (int n = 0; n < 16; ++n) {
            const QByteArray expected = n == 0 || n == 14 ? own_blocks[n] : source[n];
            if (n != 1)
                QVERIFY2(target[n] == expected, qPrintable(QStringLiteral("block %1").arg(n)));
        }
        ConfigImage a, b;
        QCOMPARE(int(a.decode_section(1, source[1])), 0);
        QCOMPARE(int(b.decode_section(1, target[1])), 0);
        QCOMPARE(b.general.dmr_id, 0u);
        QCOMPARE(a.general.dmr_id, 0x123456u);
        b.general.dmr_id = a.general.dmr_id;
        QVERIFY(same_section(a, b, 1));
        QVERIFY(target[1] != source[1]);

        // A radio of the other band refuses the configuration; nothing is written into it.
        w->second.set_structure(SimulatedRadio::standard_structure(false));
        const BlockDataList before_refusal = blocks_of(w->second);
        const int saves = w->second.flash_save_count();
        w->write();
        expect_boxes({QStringLiteral("Запись данных|Тип устройства не соответствует конфигурации")});
        QCOMPARE(blocks_of(w->second), before_refusal);
        QCOMPARE(w->second.flash_save_count(), saves);
        QCOMPARE(w->pictures(), edited);

        // Save it to a file, widen a column, exit; start again: the port, the width and the recent
        // file come back, and the file opened from the recent menu gives the edited configuration.
        const QString path = w->work.file(QStringLiteral("автомобиль.ZQ3xx"));
        {
            ScopedConfigFileDialogs dialogs(ConfigFileDialogs{
                [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
                [&](QWidget*, const QString&, const QString&, const QString&) { return path; }});
            ui().action_save->trigger();
        }
        expect_boxes({});
        QVERIFY(QFile::exists(path));
        auto* contacts_table = qobject_cast<QTableView*>(ui().contacts_parametr->table_view);
        QVERIFY(contacts_table);
        contacts_table->horizontalHeader()->resizeSection(0, 333);
        w->restart();
        QVERIFY(w->show());
        QVERIFY_PORT_OPEN(w->protocol());
        QCOMPARE(ui().button_port_toggle->text(), QStringLiteral("Откл. \u0421\u041E\u041C Порт(\u0421\u041E\u041C4)"));
        QCOMPARE(qobject_cast<QTableView*>(ui().contacts_parametr->table_view)->horizontalHeader()->sectionSize(0), 333);
        QVERIFY(w->pictures() != edited);
        QCOMPARE(ui().recent_files.size(), 1);
        QCOMPARE(ui().recent_files.first().path, path);
        QAction* recent = ui().recent_files.first().action;
        QVERIFY(recent && ui().menu_recent->actions().contains(recent));
        recent->trigger();
        expect_boxes({QStringLiteral("Загрузка конфигурации|Данные успешно загружены")});
        const QList<QStringList> opened = w->pictures();
        for (int n = 0; n < 16; ++n)
            if (n != 14)  // a file keeps no power coefficients
                QVERIFY2(opened[n] == edited[n], qPrintable(QStringLiteral("model %1").arg(n)));
    }

    // The window after a read, page by page, for a person to look at (ZQ_SHOT_DIR: the folder).
    void screenshots_after_read()
    {
        const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
        if (folder.isEmpty())
            QSKIP("ZQ_SHOT_DIR not set");
        put_configuration(w->radio, full_configuration());
        w->toggle_port();
        w->read();
        expect_boxes({QStringLiteral("Чтение данных|Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")});
        // A row shown in each list editor.
        const QList<QPair<int, QAbstractItemView*>> views = {
            {4, ui().positions_parametr->table_view},     {5, ui().digital_channels_parametr->table_view},
            {6, ui().analog_channels_parametr->table_view}, {7, ui().scan_channels_parametr->table_view},
            {8, ui().contacts_parametr->table_view},      {9, ui().group_contacts_parametr->table_view},
            {10, ui().text_messages_parametr->table_view}, {11, ui().fast_action_parametr->table_view},
        };
        for (int page = 0; page < 14; ++page) {
            QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
            QVERIFY(window_pages::settle());
            for (const auto& v : views)
                if (v.first == page)
                    click_row(v.second, v.second->model()->index(1, 0));
            if (page == 3)
                click_row(ui().config_buttons_page->tone_page->table_view,
                          ui().config_buttons_page->tone_page->model->index(9, 0));
            QVERIFY(window_pages::settle());
            // Where a text wants more room than its widget has, say so (for the review).
            for (QWidget* child : ui().stacked_widget->widget(page)->findChildren<QWidget*>()) {
                if (!child->isVisible() || child->width() <= 0)
                    continue;
                const bool text_widget = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child) ||
                                         qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractSpinBox*>(child);
                if (text_widget && child->sizeHint().width() > child->width())
                    qInfo("page %d: %s %s wants %d, has %d", page, child->metaObject()->className(),
                          qPrintable(child->objectName()), child->sizeHint().width(), child->width());
            }
            QVERIFY(w->window->grab().save(folder + QStringLiteral("/i25-page-%1.png").arg(page, 2, 10, QLatin1Char('0'))));
        }
        expect_boxes({});
    }
};

QTEST_MAIN(WindowEndToEndTest)
#include "tst_window_end_to_end.moc"
