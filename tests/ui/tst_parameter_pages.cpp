// The parameter page in the window: its boxes and editors, the sound event editor bound to its
// model, and the squelch threshold of the general form reaching the radio (one command for changes
// in quick succession) and the monitoring graph. The radio is the simulated one on a real
// pseudo-terminal.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

#include <QTimer>

#include <cmath>
#include <memory>

#include "editors/editor_driving.h"
#include "editors/current_general_parametr.h"
#include "editors/current_sound_event.h"
#include "editors/current_tier3.h"
#include "models/general_parametr_model.h"
#include "models/model_sections.h"
#include "models/sound_event_model.h"
#include "models/tier3_model.h"
#include "page_fixture.h"
#include "support/nmea_sentence.h"
#include "support/port_checks.h"
#include "ui/clock_monitoring.h"
#include "ui/gps_parametr.h"
#include "ui/monitoring_parametr.h"
#include "ui/parametr_pages.h"
#include "ui/tone_frequenz_parametr.h"
#include "widgets/settled_layout.h"

namespace {

QList<int> psch_values(const SimulatedRadio& radio)
{
    QList<int> values;
    for (const SimulatedRadio::Request& r : radio.requests_for(link_command_byte(LinkCommand::psch)))
        values << (r.arguments.isEmpty() ? -1 : int(quint8(r.arguments.at(0))));
    return values;
}

const QByteArray shot_nmea =
    sentence("GPGSV,2,1,06,07,72,040,42,09,35,120,33,16,12,200,21,23,50,290,38") +
    sentence("GPGSV,2,2,06,26,20,330,27,30,05,080,15") +
    sentence("GLGSV,1,1,03,66,40,150,31,74,65,260,36,81,15,020,19") +
    sentence("GPGSA,A,3,07,09,23,,,,,,,,,,1.5,0.9,1.2") + sentence("GLGSA,A,3,74,66,,,,,,,,,,,1.5,0.9,1.2") +
    sentence("GPGGA,123519,5545.1234,N,03737.5678,E,1,08,0.9,187.3,M,14.2,M,,") +
    sentence("GPRMC,123519.00,A,5545.1234,N,03737.5678,E,0.3,54.7,150825,,,A") +
    sentence("GPVTG,54.7,T,,M,0.3,N,0.6,K,A");

QLineF threshold_at(int value)
{
    return QLineF(0, 255 - value, 380, 255 - value);
}

}  // namespace

class ParameterPagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RadioWindow> rw;
    std::unique_ptr<_GeneralParametrModel> general;

    _ParametrParametr& page() { return *rw->ui().parametr_page; }
    _CurrentGeneralParametr& editor() { return *rw->ui().general_parametr_editor; }
    QGraphicsLineItem* threshold_line() { return page().monitoring->threshold_line; }

    // The radio hears these threshold commands, and no more once the link's 50 ms coalescing
    // would have sent another.
    void expect_thresholds(const QList<int>& expected)
    {
        QTRY_COMPARE(psch_values(rw->radio), expected);
        QTest::qWait(3 * ZQ374_COM_Protocol::delayed_command_ms);
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(psch_values(rw->radio), expected);
    }

    void load_threshold(quint8 value)
    {
        GeneralParametrSection section;
        section.squelch_threshold = value;
        load_configuration(*general, section);
    }

private slots:
    void init()
    {
        rw = std::make_unique<RadioWindow>();
        QVERIFY2(rw->start(), qPrintable(rw->failure()));
        // Until the window binds the general model itself.
        general = std::make_unique<_GeneralParametrModel>(rw->window.get(), nullptr);
        general->bind_editor_form(rw->ui().general_parametr_editor);
        // The tests count from a quiet link: past anything the binding planned.
        QTest::qWait(3 * ZQ374_COM_Protocol::delayed_command_ms);
        QVERIFY(rw->heard_all_sent());
        rw->radio.clear_received();
    }

    void cleanup()
    {
        general.reset();
        rw.reset();
    }

    void parameter_page_holds_its_boxes_and_editors()
    {
        _ParametrParametr& p = page();
        QCOMPARE(p.general_box->title(), QStringLiteral("Общие настройки:"));
        QCOMPARE(p.sound_box->title(), QStringLiteral("Настройка звуковых оповещений:"));
        QCOMPARE(p.sound_box->font().pointSize(), 8);
        // The general form placed the sound box and the clock box inside the general box.
        QVERIFY(p.general_box->isAncestorOf(editor().spnDMR_ID));
        QVERIFY(p.general_box->isAncestorOf(editor().spnPSh));
        QVERIFY(p.general_box->isAncestorOf(p.sound_box));
        QVERIFY(p.general_box->isAncestorOf(p.clock->clock_box));
        // Top row: the general box, then the monitoring box, then the spacer.
        QCOMPARE(p.top_row->indexOf(p.general_box), 0);
        QCOMPARE(p.top_row->indexOf(p.monitoring->monitoring_box), 1);
        QCOMPARE(p.top_row->itemAt(2)->spacerItem(), p.right_spacer);
        QVERIFY(rw->ui().parametr_scroll_widget->isAncestorOf(p.general_box));
        QCOMPARE(rw->ui().stacked_widget->widget(1), rw->ui().parametr_page_widget);

        // The sound editor sits in the sound box and shows its bound model's record.
        _CurrentSoundEvent& sound = *p.sound_event_editor;
        QVERIFY(p.sound_box->isAncestorOf(sound.comboSoundPushToTalk));
        QCOMPARE(sound.comboSoundPushToTalk->count(), 2);
        QCOMPARE(sound.comboSoundPushToTalk->itemText(1), QStringLiteral("Вкл."));
        QVERIFY(sound.comboSoundPushToTalk->isEnabled());
        QVERIFY(p.sound_event_model);

        // The bound general form shows the default record; the line stands at its threshold.
        QCOMPARE(editor().spnPSh->value(), 160);
        QCOMPARE(threshold_line()->line(), threshold_at(160));
    }

    void tier3_page_holds_its_bound_editor()
    {
        _Tier3Parametr& t = *rw->ui().tier3_page;
        QCOMPARE(rw->ui().stacked_widget->widget(2), rw->ui().tier3_page_widget);
        QVERIFY(rw->ui().tier3_scroll_widget->isAncestorOf(t.editor->comboNetworkSize));
        QVERIFY(rw->ui().tier3_scroll_widget->isAncestorOf(t.editor->button_combos.front()));
        // Bound: the model's lists are in the combos and the default record is shown.
        QCOMPARE(t.editor->comboNetworkSize->count(), 4);
        auto shown = [&](int column) { return t.model->data(t.model->index(0, column), raw_value_role).toInt(); };
        QCOMPARE(t.editor->comboNetworkSize->currentIndex(), shown(0));
        QCOMPARE(t.editor->spnNetworkNumber->value(), shown(1));
        QVERIFY(t.editor->comboNetworkSize->isEnabled());
        BlockModelList models;
        rw->ui().fill_model_vector(models);
        QCOMPARE(models[10], static_cast<MyBaseAbstractModel*>(t.model.data()));
        QCOMPARE(models[2], static_cast<MyBaseAbstractModel*>(page().sound_event_model.data()));
    }

    void button_page_holds_the_button_form_above_the_call_signals()
    {
        _ConfigButtonsParametr& b = *rw->ui().config_buttons_page;
        QCOMPARE(rw->ui().stacked_widget->widget(3), rw->ui().config_buttons_page_widget);
        QCOMPARE(b.buttons_form, editor().tabButtons);
        QCOMPARE(b.page_grid->itemAtPosition(0, 0)->widget(), static_cast<QWidget*>(editor().tabButtons));
        QCOMPARE(b.page_grid->itemAtPosition(1, 0)->widget(), static_cast<QWidget*>(b.tone_page->settings_box));
        QCOMPARE(b.buttons_form->count(), 2);
        // The button combos carry the general model's action lists.
        for (QComboBox* combo : editor().button_combos)
            if (combo)
                QVERIFY(combo->count() > 0);
        QVERIFY(b.tone_page->model);
        QCOMPARE(b.tone_page->table_view->model(), static_cast<QAbstractItemModel*>(b.tone_page->model.data()));
        BlockModelList models;
        rw->ui().fill_model_vector(models);
        QCOMPARE(models[9], static_cast<MyBaseAbstractModel*>(b.tone_page->model.data()));
    }

    void threshold_changes_reach_the_radio_as_one_command()
    {
        editor().spnPSh->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor().spnPSh, Qt::Key_Up);
        QCOMPARE(editor().spnPSh->value(), 163);
        QCOMPARE(threshold_line()->line(), threshold_at(163));
        expect_thresholds({163});

        // A change after the wait is a command of its own.
        QTest::keyClick(editor().spnPSh, Qt::Key_Down);
        expect_thresholds({163, 162});
    }

    void threshold_line_spans_the_chart_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("0 at the bottom") << 0;
        QTest::newRow("100") << 100;
        QTest::newRow("255 at the top") << 255;
    }

    void threshold_line_spans_the_chart()
    {
        QFETCH(int, value);
        editor().spnPSh->setValue(value);
        QCOMPARE(threshold_line()->line(), threshold_at(value));
        // The chart's scene stays within its view.
        QVERIFY(page().monitoring->graph_scene->itemsBoundingRect().right() <= 382);
        expect_thresholds({value});
    }

    void port_closed_moves_the_line_and_sends_nothing()
    {
        rw->window->EnDisCOMPort(false);
        editor().spnPSh->setValue(40);
        QCOMPARE(threshold_line()->line(), threshold_at(40));
        // Nothing was queued to go out once the port opens again.
        rw->window->EnDisCOMPort(true);
        QVERIFY_PORT_OPEN(rw->protocol());
        expect_thresholds({});
    }

    void a_loaded_configuration_sends_its_threshold()
    {
        load_threshold(40);
        QCOMPARE(editor().spnPSh->value(), 40);
        QCOMPARE(threshold_line()->line(), threshold_at(40));
        expect_thresholds({40});
    }

    void window_stops_every_poll_before_a_transfer()
    {
        // The three pages' controls are the window's polling controls.
        QCOMPARE(rw->ui().clock_poll_check.data(), page().clock->poll_check);
        QCOMPARE(rw->ui().monitoring_button.data(), page().monitoring->start_button);
        QCOMPARE(rw->ui().gps_monitoring_button.data(), rw->ui().gps_page->btnGPSMonitoring);
        rw->radio.set_clock(QByteArray::fromHex("120000010224"));
        rw->show_page(1);
        page().clock->poll_interval_ms = 40;
        // Five ticks in a row without an answer stop the monitoring with a box: more than a
        // loaded machine's delay apart.
        page().monitoring->poll_interval_ms = 250;
        rw->ui().gps_page->poll_unit_ms = 40;
        QVERIFY(!rw->ui().is_polling_active());

        page().clock->poll_check->setChecked(true);
        QTest::mouseClick(page().monitoring->start_button, Qt::LeftButton);
        QTest::mouseClick(rw->ui().gps_page->btnGPSMonitoring, Qt::LeftButton);
        QVERIFY(rw->ui().is_polling_active());
        QTRY_VERIFY(rw->frames_of(LinkCommand::read_date_time) >= 2 && rw->frames_of(LinkCommand::status) >= 2);

        rw->ui().stop_polling();
        QVERIFY(!rw->ui().is_polling_active());
        QVERIFY(!page().clock->poll_check->isChecked());
        QVERIFY(!page().clock->poll_timer.isActive());
        QVERIFY(!page().monitoring->poll_timer.isActive());
        QVERIFY(!rw->ui().gps_page->timer.isActive());
        QTRY_VERIFY(!rw->radio.gps_stream_on());
        // Nothing more goes out while the transfer would run: well past the polls.
        QVERIFY(rw->heard_all_sent());
        const int frames = radio_barrier::requests_heard(rw->radio);
        QTest::qWait(3 * 250);
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(radio_barrier::requests_heard(rw->radio), frames);
        QVERIFY(rw->capture.messages.isEmpty());
        // The controls stay usable for after the transfer.
        QVERIFY(page().clock->poll_check->isEnabled() && page().monitoring->start_button->isEnabled());
    }

    // Not a check: with ZQ_SHOT_DIR set, grabs the window on pages 1, 2, 3 and 12 with live data.
    void screenshots_for_review()
    {
        const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
        if (folder.isEmpty())
            QSKIP("ZQ_SHOT_DIR not set");
        rw->radio.set_clock(QByteArray::fromHex("123456150825"));
        rw->radio.set_nmea(QByteArray(shot_nmea), 100);
        page().clock->poll_check->setChecked(true);
        rw->show_page(1);
        page().monitoring->poll_interval_ms = 60;
        // A slowly wandering squelch level and signal strength.
        int step = 0;
        QTimer wander;
        connect(&wander, &QTimer::timeout, [&] {
            ++step;
            rw->radio.set_squelch_level(quint8(120 + 60 * std::sin(step / 6.0)));
            rw->radio.set_rssi_level(quint8(60 + 40 * std::cos(step / 9.0) + (step % 7) * 3));
        });
        wander.start(60);
        editor().spnPSh->setValue(150);
        QTest::mouseClick(page().monitoring->start_button, Qt::LeftButton);
        // A chart full of readings: some hundred polls.
        QTest::qWait(6000);
        QVERIFY(settled_layout::settle());
        QVERIFY(rw->window->grab().save(folder + "/i24-parameters.png"));
        wander.stop();
        rw->show_page(2);
        QVERIFY(settled_layout::settle());
        QVERIFY(rw->window->grab().save(folder + "/i24-tier3.png"));
        rw->show_page(3);
        QVERIFY(settled_layout::settle());
        QVERIFY(rw->window->grab().save(folder + "/i24-buttons.png"));
        rw->show_page(12);
        _GPSParametr& gps = *rw->ui().gps_page;
        click_check(gps.chkShowLog);
        QTest::mouseClick(gps.btnGPSMonitoring, Qt::LeftButton);
        // Some 25 NMEA bursts in the log and the sky view.
        QTest::qWait(2500);
        QVERIFY(settled_layout::settle());
        QVERIFY(rw->window->grab().save(folder + "/i24-gps.png"));
    }
};

QTEST_MAIN(ParameterPagesTest)

#include "tst_parameter_pages.moc"
