// The network settings form: binding and ranges, the IP labels, the send trigger's enabling, the
// start and end switches with their order check and warning, the interval inputs, the commit, and
// the model's changes, reset and destruction.

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "editors/current_config_net.h"
#include "editor_driving.h"
#include "models/config_net_fixture.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/q_interval_time.h"

namespace {

using cn_fixture::sample_section;

// The two times of sample_section, as shows_the_record reads them back from the edits.
const QDateTime sample_start(QDate(2024, 3, 5), QTime(14, 30, 0));
const QDateTime sample_end(QDate(2025, 6, 1), QTime(8, 0, 15));

// The spin box of one unit of an interval input: 0 days, 1 hours, 2 minutes, 3 seconds.
QSpinBox* unit_spin(QIntervalTime* interval, int unit)
{
    // The unit spin boxes are every second item of the interval input's layout, so unit n is item
    // 2n. qobject_cast gives null for any item that is not a spin box.
    return qobject_cast<QSpinBox*>(interval->itemAt(unit * 2)->widget());
}

bool interval_enabled(QIntervalTime* interval)
{
    // True only when all four unit spin boxes are enabled. A single disabled unit counts as a
    // disabled input.
    for (int unit = 0; unit < 4; ++unit)
        if (!unit_spin(interval, unit)->isEnabled())
            return false;
    return true;
}

// A date-time typed in and confirmed with Return, which finishes the edit.
void enter(QDateTimeEdit* edit, const QDateTime& value)
{
    // setDateTime alone does not finish an edit. Return makes the edit emit editingFinished, and
    // that is what the order check in finishing_an_edit_out_of_order_warns reacts to.
    edit->setDateTime(value);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

using DateTimeBytes = std::array<quint8, 6>;
// Registered so that addColumn and QFETCH can carry the six time bytes of a record as data.
Q_DECLARE_METATYPE(DateTimeBytes)

class CurrentConfigNetTest : public QObject {
    Q_OBJECT

    QWidget window;
    // A fresh page for each test holds the editor's widgets, while the window lives for the whole
    // run.
    QWidget* page = nullptr;
    QFont font;
    QSharedPointer<_ConfigNetModel> model;
    QSharedPointer<_CurrentConfigNet> editor;

    void load(const ConfigNetSection& s)
    {
        // Fills the model from a section. The bound editor refreshes from it, as
        // a_reset_shows_the_new_record and ip_labels check.
        load_configuration(*model, s);
    }

    // Enabled state of distance, start check, start edit, end check, end edit, interval, maximum.
    QString enabled_criteria() const
    {
        // The seven criteria, in the order of the letters in "DsSeEIM".
        const QList<bool> on = {editor->spnConfigNetDistance->isEnabled(),
                                editor->chkConfigNetIsStartTime->isEnabled(),
                                editor->dteConfigNetStartTime->isEnabled(),
                                editor->chkConfigNetIsEndTime->isEnabled(),
                                editor->dteConfigNetEndTime->isEnabled(),
                                interval_enabled(editor->intervalConfigNetSend),
                                interval_enabled(editor->intervalConfigNetMaxSend)};
        QString out;
        for (int i = 0; i < on.size(); ++i)
            out += on[i] ? QString("DsSeEIM")[i] : QChar('-');
        return out;
    }

private slots:
    void initTestCase()
    {
        // dataChanged carries a QVector<int> of roles. QSignalSpy can record it only once that
        // type is registered.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the run. Each model is attached in init and checked in cleanup.
        ModelComplaints::install();
        window.resize(900, 700);
        window.show();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        page = new QWidget(&window);
        // The model is loaded before the editor exists. Binding alone fills the form, so
        // shows_the_record sees the sample without a further reset.
        model.reset(new _ConfigNetModel(&window, nullptr));
        ModelComplaints::attach(model.data());
        load(sample_section());
        editor = QSharedPointer<_CurrentConfigNet>::create(&window, page, &font);
        model->bind_editor_form(editor);
        // The page takes its size hint so every widget gets room, which form_is_drawn_whole relies
        // on.
        page->resize(page->sizeHint());
        page->show();
    }
    void cleanup()
    {
        // Any complaint collected about the model during the test fails the test here, before the
        // model is released.
        VERIFY_NO_MODEL_COMPLAINTS();
        // The editor is released before the model here. a_destroyed_model_is_forgotten covers the
        // other order.
        editor.reset();
        model.reset();
        delete page;
        page = nullptr;
    }

    void binding_prepares_every_widget()
    {
        // Binding gives the editor its model.
        QVERIFY(editor->model() == model.data());
        // Each spin box with its minimum and maximum. 16777215 is the largest 24-bit value.
        const QList<QPair<QSpinBox*, QPair<int, int>>> spins = {
            {editor->spnConfigNetSubnet, {1, 126}},
            {editor->spnConfigNetID_RRS_GPS, {1, 16777215}},
            {editor->spnConfigNetGPSPort, {95, 127}},
            {editor->spnConfigNetDistance, {100, 30000}},
        };
        for (const auto& s : spins) {
            QCOMPARE(s.first->minimum(), s.second.first);
            QCOMPARE(s.first->maximum(), s.second.second);
        }
        // The distance moves in steps of 10, so one Up turns the sample's 550 into the 560 that
        // later tests expect.
        QCOMPARE(editor->spnConfigNetDistance->singleStep(), 10);
        QCOMPARE(editor->comboConfigNetFirstRegistrationWait->count(), 23);
        QCOMPARE(editor->comboConfigNetRegistrationAttempts->count(), 100);
        QCOMPARE(editor->comboConfigNetAnswerWait->count(), 30);
        QCOMPARE(editor->comboConfigNetTriggerType->count(), 5);
        // Both date-time edits share the display format and the earliest and latest values.
        for (QDateTimeEdit* e : {editor->dteConfigNetStartTime, editor->dteConfigNetEndTime}) {
            QCOMPARE(e->displayFormat(), QString("dd.MM.yyyy HH:mm:ss"));
            QCOMPARE(e->minimumDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            QCOMPARE(e->maximumDateTime(), last_net_date_time());
        }
        for (QIntervalTime* i : {editor->intervalConfigNetSend, editor->intervalConfigNetMaxSend}) {
            QCOMPARE(i->minimum(), 1u);
            QCOMPARE(i->maximum(), 8639999u);
        }
        // Columns 0..11 have a widget, 12 and 13 an interval input.
        for (int c = 0; c < 14; ++c) {
            // Each of the 14 bindings has both accessors and exactly one of a widget or an
            // interval input.
            const ColumnBinding& b = editor->bindings[c];
            QCOMPARE(b.widget != nullptr, c < 12);
            QCOMPARE(b.interval != nullptr, c >= 12);
            QVERIFY(b.set_value && b.get_value);
        }
        // Every widget on the page carries an object name.
        QCOMPARE(unnamed_widgets(page), QStringList());
    }

    void shows_the_record()
    {
        // The sample as loaded: subnet 10, service ID 0x123456, and the trigger Расстояние и время
        // with both switches on, so every criterion is enabled.
        QCOMPARE(editor->spnConfigNetSubnet->value(), 10);
        QCOMPARE(editor->spnConfigNetID_RRS_GPS->value(), 0x123456);
        QCOMPARE(editor->spnConfigNetGPSPort->value(), 100);
        QCOMPARE(editor->comboConfigNetFirstRegistrationWait->currentText(), QString("25 сек."));
        QCOMPARE(editor->comboConfigNetRegistrationAttempts->currentText(), QString("105"));
        QCOMPARE(editor->comboConfigNetAnswerWait->currentText(), QString("70 сек."));
        QCOMPARE(editor->comboConfigNetTriggerType->currentText(), QString("Расстояние и время"));
        QCOMPARE(editor->spnConfigNetDistance->value(), 550);
        QVERIFY(editor->chkConfigNetIsStartTime->isChecked());
        QVERIFY(editor->chkConfigNetIsEndTime->isChecked());
        QCOMPARE(editor->dteConfigNetStartTime->dateTime(), sample_start);
        QCOMPARE(editor->dteConfigNetEndTime->dateTime(), sample_end);
        QCOMPARE(editor->dteConfigNetStartTime->text(), QString("05.03.2024 14:30:00"));
        QCOMPARE(editor->intervalConfigNetSend->value(), IntervalVector({0, 5, 0, 0}));
        QCOMPARE(editor->intervalConfigNetMaxSend->value(), IntervalVector({2, 0, 30, 1}));
        QCOMPARE(enabled_criteria(), QString("DsSeEIM"));
        // The form shows row 0, the only row that a commit stores.
        QCOMPARE(editor->row_index, 0);
    }

    void ip_labels_data()
    {
        QTest::addColumn<int>("subnet");
        QTest::addColumn<int>("own_id");
        QTest::addColumn<int>("service_id");
        QTest::addColumn<QString>("radio_ip");
        QTest::addColumn<QString>("service_ip");
        // The radio IP is the subnet followed by the three bytes of the own 24-bit ID: 2345678 is
        // 0x23CACE, giving 12.35.202.206. The service IP is built the same way from the record's
        // ID, so 1 gives 12.0.0.1.
        QTest::newRow("subnet 12, own ID 2345678") << 12 << 2345678 << 1 << "12.35.202.206"
                                      << "12.0.0.1";
        QTest::newRow("largest") << 126 << 0xFFFFFF << 0x123456 << "126.255.255.255"
                                 << "126.18.52.86";
        // 256 is 0x000100, so the service IP ends in 1.0.
        QTest::newRow("smallest") << 1 << 1 << 256 << "1.0.0.1"
                                  << "1.0.1.0";
    }
    void ip_labels()
    {
        QFETCH(int, subnet);
        QFETCH(int, own_id);
        QFETCH(int, service_id);
        QFETCH(QString, radio_ip);
        QFETCH(QString, service_ip);
        // The record carries the subnet and the service ID. The own ID is no part of it and is set
        // on the editor.
        ConfigNetSection s;
        s.subnet = quint8(subnet);
        s.id = quint32(service_id);
        load(s);
        editor->change_my_dmr_id(own_id);
        QCOMPARE(editor->lblConfigNetRadioIP->text(), radio_ip);
        QCOMPARE(editor->lblConfigNetIP_RRS_GPS->text(), service_ip);
        // The static format_dotted_ip gives the same text as the radio label.
        QCOMPARE(_CurrentConfigNet::format_dotted_ip(subnet, quint32(own_id)), radio_ip);
    }

    void the_labels_follow_the_spin_boxes_at_once()
    {
        editor->change_my_dmr_id(2345678);
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("10.35.202.206"));
        // One Up turns subnet 10 into 11, and both labels change before any commit.
        QTest::keyClick(editor->spnConfigNetSubnet, Qt::Key_Up);
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("11.35.202.206"));
        QCOMPARE(editor->lblConfigNetIP_RRS_GPS->text(), QString("11.18.52.86"));
        // 0x123456 plus one is 0x123457, whose last byte 87 shows. The radio IP is unaffected.
        QTest::keyClick(editor->spnConfigNetID_RRS_GPS, Qt::Key_Up);
        QCOMPARE(editor->lblConfigNetIP_RRS_GPS->text(), QString("11.18.52.87"));
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("11.35.202.206"));
        // The model is untouched until the commit.
        QCOMPARE(int(model->edited_row()->subnet), 10);
        // A reset keeps the own DMR ID, which is no part of the record.
        load(sample_section());
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("10.35.202.206"));
        QCOMPARE(editor->own_dmr_id(), 2345678);
    }

    void the_trigger_choice_enables_the_criteria_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("Выкл") << 0 << "-------";
        QTest::newRow("Расстояние") << 1 << "D------";
        QTest::newRow("Время") << 2 << "-sSeEI-";
        QTest::newRow("Расстояние и время") << 3 << "DsSeEIM";
        QTest::newRow("Расстояние или время") << 4 << "DsSeEI-";
    }
    void the_trigger_choice_enables_the_criteria()
    {
        QFETCH(int, trigger);
        QFETCH(QString, enabled);
        key_to_item(editor->comboConfigNetTriggerType, 0); // from "Расстояние и время" through all
        key_to_item(editor->comboConfigNetTriggerType, trigger);
        // The enabling follows the choice at once, and the editor's row copy already holds it.
        QCOMPARE(enabled_criteria(), enabled);
        QCOMPARE(int(editor->current_row()->send_trigger), trigger);
        // The model learns it at the commit.
        QCOMPARE(int(model->edited_row()->send_trigger), 3);
        editor->commit_to_model();
        QCOMPARE(int(model->edited_row()->send_trigger), trigger);
        // The commit leaves the enabling as the choice set it.
        QCOMPARE(enabled_criteria(), enabled);
    }

    void after_a_trigger_change_the_records_switch_decides()
    {
        // A default section with trigger 2. Both switches are off, so only the two checks and the
        // send interval are enabled.
        ConfigNetSection s;
        s.send_trigger = 2;
        load(s);
        QCOMPARE(enabled_criteria(), QString("-s-e-I-"));
        // A click on the start switch enables its edit at once.
        click_check(editor->chkConfigNetIsStartTime);
        QVERIFY(editor->chkConfigNetIsStartTime->isChecked());
        QVERIFY(editor->dteConfigNetStartTime->isEnabled());
        key_to_item(editor->comboConfigNetTriggerType, 3);
        // The switch reaches the row copy only at the commit.
        QVERIFY(editor->chkConfigNetIsStartTime->isChecked());
        // The edit's enabled state follows the row copy's switch, which is still off, so the edit
        // turns disabled even though its box is checked.
        QVERIFY(!editor->dteConfigNetStartTime->isEnabled());
        editor->commit_to_model();
        // After the commit the copied switch is on, and the edit is enabled.
        QVERIFY(editor->dteConfigNetStartTime->isEnabled());
        QVERIFY(model->edited_row()->start_switch);
    }

    void unchecking_a_switch_resets_and_disables_its_edit_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("start") << true;
        QTest::newRow("end") << false;
    }
    void unchecking_a_switch_resets_and_disables_its_edit()
    {
        QFETCH(bool, start);
        QCheckBox* check = start ? editor->chkConfigNetIsStartTime : editor->chkConfigNetIsEndTime;
        QDateTimeEdit* edit = start ? editor->dteConfigNetStartTime : editor->dteConfigNetEndTime;
        // Records every message box shown while it exists. No message is expected here.
        MessageCapture capture;
        click_check(check);
        QVERIFY(!check->isChecked());
        // Unchecking sets the edit to 01.01.2023 00:00, the value an unset time shows, and
        // disables it.
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        QCOMPARE(edit->text(), QString("01.01.2023 00:00:00"));
        QVERIFY(!edit->isEnabled());
        editor->commit_to_model();
        QCOMPARE(start ? model->edited_row()->start_switch : model->edited_row()->end_switch, false);
        ConfigNetSection out;
        model->save_to_image(out);
        // An unset time is saved as six zero bytes. The other time keeps its bytes: hour, minute,
        // second, day, month and year after 2000, so 08:00:15 on 01.06.2025 becomes 8, 0, 15, 1,
        // 6, 25.
        QCOMPARE(start ? out.start_time : out.end_time, (std::array<quint8, 6>{}));
        QCOMPARE(start ? out.end_time : out.start_time, start ? (std::array<quint8, 6>{8, 0, 15, 1, 6, 25})
                                                              : (std::array<quint8, 6>{14, 30, 0, 5, 3, 24}));
        QVERIFY(capture.messages.isEmpty());
    }

    void checking_a_switch_keeps_the_order_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("other_on");
        QTest::newRow("start after the end takes the end") << true << true;
        QTest::newRow("end before the start takes the start") << false << true;
        QTest::newRow("with the end switched off the start stays") << true << false;
    }
    void checking_a_switch_keeps_the_order()
    {
        QFETCH(bool, start);
        QFETCH(bool, other_on);
        QCheckBox* check = start ? editor->chkConfigNetIsStartTime : editor->chkConfigNetIsEndTime;
        QDateTimeEdit* edit = start ? editor->dteConfigNetStartTime : editor->dteConfigNetEndTime;
        QDateTimeEdit* other = start ? editor->dteConfigNetEndTime : editor->dteConfigNetStartTime;
        // The switch goes off first, so that its edit can take a date out of order.
        click_check(check); // off
        if (!other_on)
            click_check(start ? editor->chkConfigNetIsEndTime : editor->chkConfigNetIsStartTime);
        // The switched-off edit holds a date on the wrong side of the other one.
        const QDateTime wrong =
            start ? QDateTime(QDate(2030, 1, 1), QTime(0, 0)) : QDateTime(QDate(2023, 6, 1), QTime(0, 0));
        edit->setDateTime(wrong);
        MessageCapture capture;
        // Turning the switch back on pulls the edit to the other edit's date when the other switch
        // is on, without a warning. With the other switch off, the date stays as typed.
        click_check(check); // on again
        QVERIFY(check->isChecked());
        QVERIFY(edit->isEnabled());
        QCOMPARE(edit->dateTime(), other_on ? other->dateTime() : wrong);
        QVERIFY(capture.messages.isEmpty());
    }

    void finishing_an_edit_out_of_order_warns_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QDateTime>("typed");
        QTest::addColumn<bool>("other_on");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QDateTime>("start_after");
        QTest::addColumn<QDateTime>("end_after");
        // late lies after sample_end, early before sample_start, and between lies between the two.
        const QDateTime late(QDate(2026, 1, 1), QTime(12, 0));
        const QDateTime early(QDate(2024, 1, 1), QTime(12, 0));
        const QDateTime between(QDate(2024, 6, 1), QTime(0, 0));
        // A start after the end warns and takes the end's time. An end before the start warns and
        // takes the start's time. An equal time is accepted. With the end switched off, nothing is
        // checked and the end keeps the unset 2023 value.
        QTest::newRow("start after the end") << true << late << true << true << sample_end << sample_end;
        QTest::newRow("start equal to the end")
            << true << sample_end << true << false << sample_end << sample_end;
        QTest::newRow("start before the end") << true << between << true << false << between << sample_end;
        QTest::newRow("end before the start")
            << false << early << true << true << sample_start << sample_start;
        QTest::newRow("end after the start") << false << between << true << false << sample_start << between;
        QTest::newRow("start after a switched-off end")
            << true << late << false << false << late << QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    }
    void finishing_an_edit_out_of_order_warns()
    {
        QFETCH(bool, start);
        QFETCH(QDateTime, typed);
        QFETCH(bool, other_on);
        QFETCH(bool, warned);
        QFETCH(QDateTime, start_after);
        QFETCH(QDateTime, end_after);
        // Only the last row switches the other side off first.
        if (!other_on)
            click_check(start ? editor->chkConfigNetIsEndTime : editor->chkConfigNetIsStartTime);
        MessageCapture capture;
        // The typed value is checked only when the edit finishes.
        enter(start ? editor->dteConfigNetStartTime : editor->dteConfigNetEndTime, typed);
        if (warned) {
            QCOMPARE(capture.messages.size(), 1);
            QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
            QCOMPARE(capture.messages[0].title, QString("Ошибка"));
            QCOMPARE(capture.messages[0].text,
                     QString("Время старта должно быть не больше времени окончания."));
            // The warning's parent is the window the editor was given.
            QCOMPARE(capture.messages[0].parent, &window);
        } else {
            QVERIFY(capture.messages.isEmpty());
        }
        QCOMPARE(editor->dteConfigNetStartTime->dateTime(), start_after);
        QCOMPARE(editor->dteConfigNetEndTime->dateTime(), end_after);
        // Corrected at once: finishing again finds nothing to complain about.
        QTest::keyClick(start ? editor->dteConfigNetStartTime : editor->dteConfigNetEndTime, Qt::Key_Return);
        QCOMPARE(capture.messages.size(), warned ? 1 : 0);
    }

    void intervals_show_within_their_range_and_commit_data()
    {
        QTest::addColumn<QVector<int>>("bytes");
        QTest::addColumn<IntervalVector>("shown");
        // Loaded bytes stay raw in the model's row. The input shows them normalized into its
        // range, so zero rises to its minimum and 255 in every byte is clamped to 23, 59, 59, 99.
        QTest::newRow("zero shows one second") << QVector<int>{0, 0, 0, 0} << IntervalVector{0, 0, 1, 0};
        QTest::newRow("25 hours") << QVector<int>{25, 0, 0, 0} << IntervalVector{1, 0, 0, 1};
        QTest::newRow("90 seconds") << QVector<int>{0, 0, 90, 0} << IntervalVector{0, 1, 30, 0};
        QTest::newRow("above the maximum")
            << QVector<int>{255, 255, 255, 255} << IntervalVector{23, 59, 59, 99};
    }
    void intervals_show_within_their_range_and_commit()
    {
        QFETCH(QVector<int>, bytes);
        QFETCH(IntervalVector, shown);
        ConfigNetSection s = sample_section();
        for (int i = 0; i < 4; ++i)
            s.send_interval[size_t(i)] = quint8(bytes[i]);
        load(s);
        // Until the commit, the model holds the loaded bytes unchanged.
        QCOMPARE(model->edited_row()->send_interval, IntervalVector(bytes.begin(), bytes.end()));
        QCOMPARE(editor->intervalConfigNetSend->value(), shown);
        editor->commit_to_model();
        // The commit stores what the input shows, so out-of-range bytes are replaced.
        QCOMPARE(model->edited_row()->send_interval, shown);
    }

    void typed_intervals_reach_the_model_at_the_commit()
    {
        QTest::keyClick(unit_spin(editor->intervalConfigNetSend, 2), Qt::Key_Up);      // 6 minutes
        QTest::keyClick(unit_spin(editor->intervalConfigNetMaxSend, 0), Qt::Key_Down); // 0 days
        // The model still has the loaded interval.
        QCOMPARE(model->edited_row()->send_interval, IntervalVector({0, 5, 0, 0}));
        editor->commit_to_model();
        QCOMPARE(model->edited_row()->send_interval, IntervalVector({0, 6, 0, 0}));
        // Both typed intervals reach the model only at the commit.
        QCOMPARE(model->edited_row()->max_send_interval, IntervalVector({2, 0, 30, 0}));
    }

    void commit_stores_every_widget()
    {
        // Each widget changes: subnet 10 to 11, service ID 0x123456 to 0x123455, port 100 to 101,
        // distance 550 to 560.
        QTest::keyClick(editor->spnConfigNetSubnet, Qt::Key_Up);
        QTest::keyClick(editor->spnConfigNetID_RRS_GPS, Qt::Key_Down);
        QTest::keyClick(editor->spnConfigNetGPSPort, Qt::Key_Up);
        key_to_item(editor->comboConfigNetFirstRegistrationWait, 22);
        key_to_item(editor->comboConfigNetRegistrationAttempts, 0);
        key_to_item(editor->comboConfigNetAnswerWait, 29);
        QTest::keyClick(editor->spnConfigNetDistance, Qt::Key_Up);
        enter(editor->dteConfigNetStartTime, QDateTime(QDate(2024, 3, 6), QTime(1, 2, 3)));
        // Unchecking the end switch zeros the end time when it is saved.
        click_check(editor->chkConfigNetIsEndTime);
        // Disabled widgets are committed as well.
        key_to_item(editor->comboConfigNetTriggerType, 0);
        QCOMPARE(enabled_criteria(), QString("-------"));
        // Counts the dataChanged signals that the commit sends.
        QSignalSpy changed(model.data(), &QAbstractItemModel::dataChanged);
        editor->commit_to_model();
        // 14 signals for 14 bindings, including the intervals that did not change.
        QCOMPARE(changed.size(), 14);
        ConfigNetSection out;
        model->save_to_image(out);
        QCOMPARE(int(out.subnet), 11);
        QCOMPARE(out.id, 0x123455u);
        QCOMPARE(int(out.gps_port), 101);
        QCOMPARE(out.first_registration_wait, 120u);
        QCOMPARE(out.registration_attempts, 5u);
        QCOMPARE(out.answer_wait, 300u);
        QCOMPARE(int(out.send_trigger), 0);
        QCOMPARE(out.distance, 560u);
        // 01:02:03 on 06.03.2024 is saved as 1, 2, 3, 6, 3, 24.
        QCOMPARE(out.start_time, (std::array<quint8, 6>{1, 2, 3, 6, 3, 24}));
        QCOMPARE(out.end_time, (std::array<quint8, 6>{}));
        QCOMPARE(out.send_interval, (std::array<quint8, 4>{0, 5, 0, 0}));
        QCOMPARE(out.max_send_interval, (std::array<quint8, 4>{2, 0, 30, 1}));
        // What the model stored comes back into the form.
        QCOMPARE(editor->spnConfigNetSubnet->value(), 11);
        QCOMPARE(editor->dteConfigNetStartTime->dateTime(), QDateTime(QDate(2024, 3, 6), QTime(1, 2, 3)));
    }

    void committing_unchanged_keeps_the_record_data()
    {
        QTest::addColumn<DateTimeBytes>("start");
        QTest::addColumn<DateTimeBytes>("end");
        // Each row's start and end bytes must come back unchanged after a commit with nothing
        // edited.
        QTest::newRow("the sample") << sample_section().start_time << sample_section().end_time;
        QTest::newRow("first moment the block holds")
            << std::array<quint8, 6>{0, 0, 0, 1, 1, 0} << std::array<quint8, 6>{0, 0, 1, 1, 1, 0};
        QTest::newRow("years before 2023")
            << std::array<quint8, 6>{22, 31, 58, 5, 9, 14} << std::array<quint8, 6>{23, 59, 59, 31, 12, 22};
        QTest::newRow("last moment the block holds")
            << std::array<quint8, 6>{0, 0, 0, 1, 1, 255} << std::array<quint8, 6>{23, 59, 59, 31, 12, 255};
        // A zero start is a start that is not set.
        QTest::newRow("start not set") << std::array<quint8, 6>{} << std::array<quint8, 6>{8, 0, 0, 2, 2, 5};
    }
    void committing_unchanged_keeps_the_record()
    {
        QFETCH(DateTimeBytes, start);
        QFETCH(DateTimeBytes, end);
        ConfigNetSection s = sample_section();
        s.start_time = start;
        s.end_time = end;
        load(s);
        ConfigNetSection before;
        // Saving before the commit records the bytes the load produced, so the comparison
        // afterwards checks only the commit.
        model->save_to_image(before);
        QCOMPARE(before.start_time, start);
        editor->commit_to_model();
        ConfigNetSection after;
        model->save_to_image(after);
        QCOMPARE(after.start_time, before.start_time);
        QCOMPARE(after.end_time, before.end_time);
        QCOMPARE(after.distance, before.distance);
        QCOMPARE(after.registration_attempts, before.registration_attempts);
        QCOMPARE(after.send_interval, before.send_interval);
        QCOMPARE(after.max_send_interval, before.max_send_interval);
        QCOMPARE(after.id, before.id);
    }

    void a_model_change_replaces_its_widget_only()
    {
        QTest::keyClick(editor->spnConfigNetDistance, Qt::Key_Up); // unapplied: 560
        // Column 6 is the trigger. Setting it to 1 moves the combo and the enabling, and the
        // unapplied distance 560 stays.
        QVERIFY(model->setData(model->index(0, 6), 1));
        QCOMPARE(editor->comboConfigNetTriggerType->currentIndex(), 1);
        QCOMPARE(enabled_criteria(), QString("D------"));
        QCOMPARE(editor->spnConfigNetDistance->value(), 560);
        // Column 1 is the service ID. 0x000102 shows as 0x102, and the service label becomes
        // 10.0.1.2.
        QVERIFY(model->setData(model->index(0, 1), 0x000102));
        QCOMPARE(editor->spnConfigNetID_RRS_GPS->value(), 0x102);
        QCOMPARE(editor->lblConfigNetIP_RRS_GPS->text(), QString("10.0.1.2"));
        QVERIFY(model->setData(model->index(0, 0), 77));
        QCOMPARE(editor->lblConfigNetIP_RRS_GPS->text(), QString("77.0.1.2"));
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("77.0.0.1"));
        // Column 12 is the send interval, and only that input changes.
        QVERIFY(model->setData(model->index(0, 12), QVariant::fromValue(IntervalVector{0, 0, 7, 0})));
        QCOMPARE(editor->intervalConfigNetSend->value(), IntervalVector({0, 0, 7, 0}));
        // The record's switch decides once the model changes it.
        QVERIFY(model->setData(model->index(0, 6), 2));
        // Column 8 is the start switch. Turning it off through the model unchecks the box and
        // disables the edit at once.
        QVERIFY(model->setData(model->index(0, 8), false));
        QVERIFY(!editor->chkConfigNetIsStartTime->isChecked());
        QVERIFY(!editor->dteConfigNetStartTime->isEnabled());
    }

    void a_reset_shows_the_new_record()
    {
        // A default section with only the subnet and trigger 1, distance only.
        ConfigNetSection s;
        s.subnet = 5;
        s.send_trigger = 1;
        load(s);
        QCOMPARE(editor->spnConfigNetSubnet->value(), 5);
        QCOMPARE(editor->comboConfigNetTriggerType->currentIndex(), 1);
        QVERIFY(!editor->chkConfigNetIsStartTime->isChecked());
        // A date-time that is not set shows the earliest one, not the previous configuration's.
        QCOMPARE(editor->dteConfigNetStartTime->dateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        QCOMPARE(enabled_criteria(), QString("D------"));
    }

    void other_rows_show_the_default_record()
    {
        // Own ID 5, for the label check below.
        editor->change_my_dmr_id(5);
        // Row -1 drops the editor's row copy and shows the default record with the widgets
        // disabled.
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->spnConfigNetSubnet->value(), 12);
        QCOMPARE(editor->spnConfigNetGPSPort->value(), 116);
        QCOMPARE(editor->comboConfigNetRegistrationAttempts->currentText(), QString("60"));
        QVERIFY(!editor->spnConfigNetSubnet->isEnabled());
        QVERIFY(!interval_enabled(editor->intervalConfigNetSend));
        // The subnet spin box's own slot refreshed the labels when it took the default value.
        QCOMPARE(editor->lblConfigNetRadioIP->text(), QString("12.0.0.5"));
        editor->commit_to_model(); // nothing shown: nothing stored
        QCOMPARE(int(model->edited_row()->subnet), 10);

        // Row 3 enables the widgets, but the default record shown has every criterion disabled.
        editor->selection_table_row(3);
        QVERIFY(editor->spnConfigNetSubnet->isEnabled());
        QCOMPARE(enabled_criteria(), QString("-------"));
        editor->commit_to_model(); // only row 0 is stored
        QCOMPARE(int(model->edited_row()->subnet), 10);
        // Row 0 shows the model's record again.
        editor->selection_table_row(0);
        QCOMPARE(editor->spnConfigNetSubnet->value(), 10);
    }

    void a_destroyed_model_is_forgotten()
    {
        // Destroying the model must clear the editor's pointer to it.
        model.reset();
        QVERIFY(!editor->model());
        // The widgets keep what they showed.
        QCOMPARE(editor->spnConfigNetSubnet->value(), 10);
        MessageCapture capture;
        key_to_item(editor->comboConfigNetTriggerType, 0);
        // Without a model the trigger change no longer updates the enabling. Neither the switch
        // click nor an end date before the start brings a message.
        QVERIFY(editor->spnConfigNetDistance->isEnabled());
        click_check(editor->chkConfigNetIsStartTime);
        enter(editor->dteConfigNetEndTime, QDateTime(QDate(2023, 2, 1), QTime(0, 0)));
        QVERIFY(capture.messages.isEmpty());
        editor->commit_to_model();
        editor->selection_table_row(0);
        editor->reset_state();
        editor->clear_current_row();
        // Every call above returns quietly, and clear_current_row leaves the widgets disabled.
        QVERIFY(!editor->spnConfigNetSubnet->isEnabled());
        QVERIFY(!interval_enabled(editor->intervalConfigNetSend));
    }

    void form_is_drawn_whole()
    {
        // A non-zero own ID puts a full address into the radio label before the clip check.
        editor->change_my_dmr_id(2345678);
        // Pending layout events run first, so the texts have their final geometry.
        QApplication::processEvents();
        const QStringList clipped = clipped_texts(page);
        // Any clipped text is listed in the failure message.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        QVERIFY(save_shot(page, "i19-config-net.png"));
    }
};

// Creates the QApplication and runs each private slot as a test.
QTEST_MAIN(CurrentConfigNetTest)
#include "tst_current_config_net.moc"
