// Every detail editor keeps the mouse wheel from its values by itself, without the window around
// it: built on its own with its models, a row shown, in a scroll area shorter than its form, a
// wheel turn over any of its combo boxes and spin boxes (both ways) changes no value on the form,
// gives no box the focus and scrolls the area where it can; a box the user has clicked into steps.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <qcustomplot.h>

#include <functional>
#include <memory>

#include "editors/current_analog_channel.h"
#include "editors/current_analog_signal.h"
#include "editors/current_config_net.h"
#include "editors/current_contact.h"
#include "editors/current_digital_channel.h"
#include "editors/current_draw_analog_signal.h"
#include "editors/current_extendet_contact.h"
#include "editors/current_fast_click_action.h"
#include "editors/current_general_parametr.h"
#include "editors/current_hardware_info.h"
#include "editors/current_position.h"
#include "editors/current_receiv_groups.h"
#include "editors/current_scan_channel.h"
#include "editors/current_sound_event.h"
#include "editors/current_text_message.h"
#include "editors/current_tier3.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_fixture.h"
#include "models/analog_signal_model.h"
#include "models/config_net_fixture.h"
#include "models/config_net_model.h"
#include "models/contacts_fixture.h"
#include "models/digital_channel_fixture.h"
#include "models/general_parametr_fixture.h"
#include "models/hardware_info_model.h"
#include "models/model_sections.h"
#include "models/scan_fixture.h"
#include "models/sound_event_model.h"
#include "models/text_messages_model.h"
#include "models/tier3_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/messages/message_box.h"
#include "widgets/wheel_delivery.h"
#include "widgets/wheel_sweep.h"

using namespace wheel_delivery;
using namespace wheel_sweep;

namespace {

// The fonts the pages give their editors; an editor keeps a pointer to some of them.
QFont& small_font()
{
    // Built once, on the first call, and kept until the program ends, so each call returns the
    // same object and a pointer an editor holds to it stays valid across test rows.
    static QFont font = [] {
        QFont f;
        f.setPointSize(8);
        f.setWeight(QFont::Normal);
        return f;
    }();
    return font;
}

QFont& plain_font()
{
    static QFont font = [] {
        QFont f;
        f.setWeight(QFont::Normal);
        return f;
    }();
    return font;
}

// What a factory hands back: the editor, and the models that are not children of the owner.
struct Built {
    // Held as a QObject so one field fits every editor type; a plot editor comes back here too.
    QSharedPointer<QObject> editor;
    // Type-erased owner of fixture models that are not QObject children of the area (general
    // parameters, Tier III); null for the other factories.
    std::shared_ptr<void> kept;
};

// Builds an editor as its page does, its form added to `column`; `owner` (the scroll area) is the
// message parent and the parent of the models. A list editor shows a row.
using Factory = std::function<Built(QWidget* owner, QVBoxLayout* column)>;

QGroupBox* add_box(QVBoxLayout* column)
{
    // Parented to the column's widget and added to its layout, so the editor's controls land on
    // the form the scroll area shows.
    auto* box = new QGroupBox(column->parentWidget());
    column->addWidget(box);
    return box;
}

// The contact, extended contact and text message editors: one model, no links.
template <class Model, class Editor, class Section>
Built plain_list_editor(QWidget* owner, QVBoxLayout* column, const Section& section)
{
    QGroupBox* box = add_box(column);
    // Passing the area as the parent means the model is deleted together with the area in cleanup.
    auto* model = new Model(owner, owner);
    load_configuration(*model, section);
    auto editor = QSharedPointer<Editor>::create(owner, box);
    // The editor is bound before the row is selected, so selecting row 1 (the second record) fills
    // the form from the model.
    model->bind_editor_form(editor);
    editor->selection_table_row(1);
    return {editor, nullptr};
}

Built contact(QWidget* owner, QVBoxLayout* column)
{
    return plain_list_editor<_ContactsModel, _CurrentContact>(owner, column, ct_fixture::sample_section());
}

Built extendet_contact(QWidget* owner, QVBoxLayout* column)
{
    ExtendetContactsSection s;
    // Two records, so selecting row 1 has a row to show.
    s.count = 2;
    s.records[0] = {QStringLiteral("АТС"), 0, QStringLiteral("1234567")};
    s.records[1] = {QStringLiteral("Шлюз"), 4, QStringLiteral("10.0.0.1")};
    return plain_list_editor<_ExtendetContactsModel, _CurrentExtendetContact>(owner, column, s);
}

Built text_message(QWidget* owner, QVBoxLayout* column)
{
    TextMessagesSection s;
    s.count = 2;
    s.texts[0] = QStringLiteral("Прибыл на место");
    s.texts[1] = QStringLiteral("Нужна помощь");
    return plain_list_editor<_TextMessagesModel, _CurrentTextMessage>(owner, column, s);
}

Built analog_channel(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* model = new _AnalogChannelModel(owner, owner);
    // Both models are parented to the area, while the editor holds pointers to them and not
    // ownership.
    auto* signal_list = new _AnalogSignalModel(owner, owner);
    auto editor = QSharedPointer<_CurrentAnalogChannel>::create(owner, box);
    model->bind_editor_form(editor);
    model->set_signals_model(signal_list);
    // Three call signals exist before loading, so the channel's signal fields have entries to
    // offer.
    for (int i = 0; i < 3; ++i)
        signal_list->add_row();
    // Row 1 receives on a PL tone and sends a DCS code: every tone field is in use.
    AnalogChannelSection s = analog_channels_named({QStringLiteral("Дежурный"), QStringLiteral("Ретранслятор")});
    AnalogChannelRecord& r = s.records[1];
    r.tx_frequency = 6801;
    r.signal_a = 1;
    r.signal_b = 3;
    r.rx_criterion = 1;
    r.rx_tpl = 49;
    r.tx_subtone = 2;
    r.tx_dcs = 83;
    // The section is loaded after binding and linking the signal list, and only then is row 1
    // selected.
    load_configuration(*model, s, FrequencyBand::UHF);
    editor->selection_table_row(1);
    return {editor, nullptr};
}

Built digital_channel(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* model = new _DigitalChannelModel(owner, owner);
    auto editor = QSharedPointer<_CurrentDigitalChannel>::create(owner, box);
    model->bind_editor_form(editor);
    // The digital model is linked through the fixture before the section is loaded.
    dch_fixture::make_followed(owner, owner, model);
    load_configuration(*model, dch_fixture::sample_section(), FrequencyBand::UHF);
    editor->selection_table_row(0);
    return {editor, nullptr};
}

// The call-signal editor beside no tree: a fixed signal, or a tone of the manual signal.
Built analog_signal(QWidget* owner, QVBoxLayout* column, bool tone)
{
    QGroupBox* box = add_box(column);
    auto* row = new QHBoxLayout(box);
    auto editor = QSharedPointer<_CurrentAnalogSignal>::create(owner, box, row);
    // The editor is created before its model here, and the model is bound before loading and
    // selection.
    auto* model = new _AnalogSignalModel(owner, owner);
    model->bind_editor_form(editor);
    AnalogSignalSection s;
    s.count = 2;
    s.records[0] = as_fixture::fixed_record(0, 1);
    s.records[1] = as_fixture::manual_record({{2000, 1000}, {700, 500}});
    load_configuration(*model, s);
    // With `tone` set, the index is the first child of row 1, the manual record's first tone
    // (2000, 1000); otherwise it is row 0, the fixed signal.
    editor->selection_signal(tone ? model->index(0, 0, model->index(1, 0)) : model->index(0, 0));
    return {editor, nullptr};
}

Built draw_analog_signal(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* grid = new QGridLayout(box);
    auto plot = QSharedPointer<_CurrentDrawAnalogSignal>::create(owner, box);
    // Only the plot widget goes on the form, in grid column 1; the data row marks this form as one
    // with no boxes.
    grid->addWidget(plot->custom_plot, 0, 1);
    auto* model = new _AnalogSignalModel(owner, owner);
    // Nothing is loaded or selected: the form only has to show its plot under the wheel.
    model->bind_plot_form(plot);
    return {plot, nullptr};
}

Built fast_click_action(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* contacts = new _ContactsModel(owner, owner);
    auto* extendet = new _ExtendetContactsModel(owner, owner);
    auto* messages = new _TextMessagesModel(owner, owner);
    auto* model = new _FastClickActionModel(owner, owner);
    auto editor = QSharedPointer<_CurrentFastClickAction>::create(owner, box);
    model->bind_editor_form(editor);
    model->set_contact_model(contacts);
    model->set_extendet_contact_model(extendet);
    model->set_text_messages_model(messages);
    // The lists hold 2 contacts, 1 extended contact and 3 text messages, so each reference an
    // action row holds has an entry it can point to.
    load_configuration(*contacts, group_contacts_named({QStringLiteral("A"), QStringLiteral("B")}));
    load_configuration(*extendet, t3_fixture::extendet_section({QStringLiteral("X")}));
    TextMessagesSection texts;
    texts.count = 3;
    load_configuration(*messages, texts);
    // Row 1 sends text message 3 to the extended contact: all three lists in use.
    FastClickActionSection actions;
    actions.count = 2;
    actions.records[0] = {0, 0, 1, 255, 0};
    actions.records[1] = {2, 1, 0, 2, 0};
    load_configuration(*model, actions);
    editor->selection_table_row(1);
    return {editor, nullptr};
}

Built position(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* analog = new _AnalogChannelModel(owner, owner);
    auto* digital = new _DigitalChannelModel(owner, owner);
    auto* scan = new _ScanChannelModel(owner, owner);
    auto* model = new _PositionModel(owner, owner);
    auto editor = QSharedPointer<_CurrentPosition>::create(owner, box);
    model->bind_editor_form(editor);
    model->set_digital_channel_model(digital);
    model->set_analog_channel_model(analog);
    model->set_scan_channel_model(scan);
    // Three analog, two digital and two scan entries are loaded before the positions that refer to
    // them.
    load_configuration(*analog, analog_channels_named({"Город", "Трасса", "Порт"}), FrequencyBand::VHF);
    load_configuration(*digital, digital_channels_named({"DMR 1", "DMR 2"}), FrequencyBand::VHF);
    load_configuration(*scan, scan_section({"a 0", "d 1"}));
    load_configuration(*model, position_section({"1:2", "3:1", "0:0"}));
    editor->selection_table_row(0);
    return {editor, nullptr};
}

Built receiv_groups(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* contacts = new _ContactsModel(owner, owner);
    auto* groups = new _ReceivGroupsModel(owner, owner);
    auto editor = QSharedPointer<_CurrentReceivGroups>::create(owner, box);
    groups->bind_editor_form(editor);
    groups->set_contact_model(contacts);
    // The contact list is given to both the group model and the editor itself.
    editor->set_group_contacts_model(contacts);
    load_configuration(*contacts, contacts_of_types({0, 0, 1, 0}));
    load_configuration(*groups, groups_of_members({{0, 3}, {1}}));
    editor->selection_table_row(0);
    return {editor, nullptr};
}

Built scan_channel(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* analog = new _AnalogChannelModel(owner, owner);
    auto* digital = new _DigitalChannelModel(owner, owner);
    auto* groups = new _ScanChannelModel(owner, owner);
    auto editor = QSharedPointer<_CurrentScanChannel>::create(owner, box);
    groups->bind_editor_form(editor);
    groups->set_digital_channel_model(digital);
    groups->set_analog_channel_model(analog);
    // The editor gets the digital and analog lists directly as well as through the scan model.
    editor->set_channel_models(digital, analog);
    // Six analog and three digital channels are loaded before the scan groups that name them.
    load_configuration(*analog, analog_channels_named(channel_names("A", 6)), FrequencyBand::VHF);
    load_configuration(*digital, digital_channels_named(channel_names("D", 3)), FrequencyBand::VHF);
    load_configuration(*groups, scan_section({"a 0 4", "d 2"}));
    editor->selection_table_row(0);
    return {editor, nullptr};
}

Built config_net(QWidget* owner, QVBoxLayout* column)
{
    // A plain widget, not a group box, is the page for this editor.
    auto* page = new QWidget(column->parentWidget());
    column->addWidget(page);
    auto* model = new _ConfigNetModel(owner, owner);
    // Unlike the other factories, the model is loaded before the editor exists; binding comes
    // last.
    load_configuration(*model, cn_fixture::sample_section());
    auto editor = QSharedPointer<_CurrentConfigNet>::create(owner, page, &plain_font());
    model->bind_editor_form(editor);
    return {editor, nullptr};
}

Built hardware_info(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    // No row is selected; the data row expects this form to show no enabled boxes.
    auto editor = QSharedPointer<_CurrentHardwareInfo>::create(owner, box, &plain_font());
    auto* model = new _HardwareInfoModel(owner, owner);
    model->bind_editor_form(editor);
    HardwareInfoSection s;
    s.month = 3;
    s.year = 21;
    load_configuration(*model, s);
    return {editor, nullptr};
}

Built sound_event(QWidget* owner, QVBoxLayout* column)
{
    QGroupBox* box = add_box(column);
    auto* grid = new QGridLayout(box);
    auto editor = QSharedPointer<_CurrentSoundEvent>::create(owner, box, grid, &small_font(), &plain_font());
    auto* model = new _SoundEventModel(owner, owner);
    model->bind_editor_form(editor);
    SoundEventSection s;
    // Only entry 1 differs from its default, so the form shows at least one value that is not the
    // default.
    s.entries[1].value = 1;
    load_configuration(*model, s);
    return {editor, nullptr};
}

// The three forms of the general parameters one under the other; `tab` the button tab shown.
Built general_parametr(QWidget* owner, QVBoxLayout* column, int tab)
{
    // The fixture owns the linked models; it is returned in `kept` so they live until cleanup.
    auto models = std::make_shared<gp_fixture::LinkedModels>(owner);
    GeneralParametrSection s;
    s.dmr_id = 0x123456;
    s.gps_poll_time = 4;
    s.long_press_time = 170;
    s.mic_gain_1 = 7;
    s.button_codes.fill(0);
    s.button_codes[0] = 4;
    s.button_codes[18] = 0x0400;
    models->load(3, {QStringLiteral("Иван"), QStringLiteral("Анна")}, s);
    auto editor = QSharedPointer<_CurrentGeneralParametr>::create(owner);
    QWidget* form = column->parentWidget();
    // All three containers are parented to the form and given the small font before the editor
    // builds into them.
    QWidget* general_box = new QGroupBox(QStringLiteral("Общие настройки:"), form);
    QWidget* buttons_page = new QWidget(form);
    QWidget* gps_box = new QGroupBox(QStringLiteral("Режим работы GPS:"), form);
    for (QWidget* w : {general_box, buttons_page, gps_box}) {
        w->setFont(small_font());
        column->addWidget(w);
    }
    // The button form's tab widget is placed in the page grid, and `tab` chooses which button page
    // is visible, so hidden boxes on the other tab are skipped by the sweep.
    editor->setup_parametr_form(general_box, plain_font(), nullptr, nullptr);
    auto* page_grid = new QGridLayout(buttons_page);
    QTabWidget* tabs = editor->setup_buttons_form(buttons_page, small_font(), plain_font());
    page_grid->addWidget(tabs, 0, 0);
    tabs->setCurrentIndex(tab);
    editor->setup_gps_form(gps_box, plain_font());
    // Bound only after all three forms exist, so binding fills every one of them.
    models->general.bind_editor_form(editor);
    return {editor, models};
}

Built tier3(QWidget* owner, QVBoxLayout* column)
{
    auto models = std::make_shared<t3_fixture::LinkedModels>(owner);
    Tier3Section s;
    s.network_size = 1;
    s.network_number = 100;
    s.dmrla = 4;
    s.category = 1;
    s.incoming_group = 3;
    s.button_codes.fill(0);
    s.button_codes[0] = 0x0401;
    // The Tier III fixture is loaded before the page and the editor are created, then bound last.
    models->load({QStringLiteral("Иван"), QStringLiteral("Анна")}, {QStringLiteral("Центр")}, 3, 5, s);
    auto* page = new QWidget(column->parentWidget());
    page->setFont(small_font());
    column->addWidget(page);
    auto editor = QSharedPointer<_CurrentTier3>::create(owner, page, small_font(), plain_font());
    models->tier3.bind_editor_form(editor);
    return {editor, models};
}

}  // namespace

// Lets a std::function travel in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Factory)

class EditorWheelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageCapture> capture;
    // The top-level window; the form and every model a factory parents to it are deleted when it
    // is reset.
    std::unique_ptr<QScrollArea> area;
    Built built;
    // Reset at the start of each sweep and checked after it, so it counts only the current row.
    int page_turns = 0;  // notches that had to scroll the area

    QScrollBar* bar() const { return area->verticalScrollBar(); }

    // The editor's form in a scroll area half as high as the form, shown and active, the focus on
    // the area itself (a window that gets active puts it in its first box otherwise).
    void open(const Factory& make)
    {
        area = std::make_unique<QScrollArea>();
        // With a resizable widget the form follows the area's width, and the vertical bar takes
        // the overflow.
        area->setWidgetResizable(true);
        auto* form = new QWidget;
        form->setObjectName(QStringLiteral("form"));
        auto* column = new QVBoxLayout(form);
        // The factory fills the column before setWidget, so the form is laid out with its editor
        // in place.
        built = make(area.get(), column);
        // A failed QVERIFY only returns from open, so the caller checks QTest::currentTestFailed.
        QVERIFY(built.editor);
        area->setWidget(form);
        area->show();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        // Sized once shown, as the forms keep their texts whole while they are laid out; the area
        // scrolls once it is lower than the least height of the form.
        const int width = form->sizeHint().width() + bar()->sizeHint().width() + 2 * area->frameWidth();
        // The width fits the form, the bar and both frames, so nothing scrolls sideways; the
        // height is half the least form height, at least 60. For example, a form needing 500 gets
        // 250, and one needing 90 gets 60.
        area->resize(width, qMax(60, form->minimumSizeHint().height() / 2));
        // Waits until the layout gives the bar a range, since scrolling is only possible from then
        // on.
        QTRY_VERIFY(bar()->maximum() > bar()->minimum());
        // Focus starts on the area, so any box that later gains focus shows that the wheel or a
        // click gave it.
        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
    }

    QPoint bring_under_pointer(QWidget* w, QString& trouble)
    {
        // Scrolls `w` into view and returns its point in area coordinates; `trouble` is filled
        // when this fails.
        return wheel_sweep::bring_under_pointer(area.get(), w, trouble);
    }

    // The counter handed here is the one read after the whole sweep of a form.
    QStringList sweep(QWidget* w) { return wheel_sweep::sweep(area.get(), w, page_turns); }

    // A click into the middle of `box` gives it the focus (a combo box's list that opens is closed
    // again); then one notch steps it, one way or, at its end, the other.
    void clicked_box_steps(QWidget* box)
    {
        QString lost;
        // A non-empty `lost` means the box could not be brought under the pointer, and the check
        // fails with its text.
        const QPoint at = bring_under_pointer(box, lost);
        QVERIFY2(lost.isEmpty(), qPrintable(lost));
        // The click goes to the innermost widget at that point, such as a spin box's line edit,
        // mapped to its own coordinates.
        QWidget* under = widget_at(area.get(), at);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(area.get(), at));
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            // A click on a combo box opens its list; it is waited for and hidden so the next notch
            // goes to the box and not to the list.
            QTRY_VERIFY(combo->view()->isVisible());
            combo->hidePopup();
        }
        QTRY_VERIFY2(box->hasFocus(), qPrintable(name_of(box)));
        const QString value = value_of(box);
        // A box at the end of its range does not move one way, so the opposite notch is tried
        // before failing.
        turn_wheel(area.get(), at, -1);
        if (value_of(box) == value)
            turn_wheel(area.get(), at, 1);
        QVERIFY2(value_of(box) != value, qPrintable(QStringLiteral("%1 stays %2").arg(name_of(box), value)));
    }

private slots:
    // Each test function gets a fresh capture, so messages from one row never reach the next.
    void init() { capture = std::make_unique<MessageCapture>(); }

    void cleanup()
    {
        // The editor is released first, while the models and widgets it was built on still exist,
        // then the models, then the area, which deletes the form.
        built.editor.reset();
        built.kept.reset();
        area.reset();
        capture.reset();
    }

    void wheel_scrolls_the_form_and_edits_nothing_data()
    {
        QTest::addColumn<Factory>("make");
        // Must match whether the sweep finds any visible enabled box, as checked after the sweep.
        QTest::addColumn<bool>("editable");  // the form shows boxes the user can change
        QTest::newRow("analog channel") << Factory(analog_channel) << true;
        QTest::newRow("call signal, a signal") << Factory([](QWidget* o, QVBoxLayout* c) {
            return analog_signal(o, c, false);
        }) << true;
        QTest::newRow("call signal, a tone") << Factory([](QWidget* o, QVBoxLayout* c) {
            return analog_signal(o, c, true);
        }) << true;
        QTest::newRow("config network") << Factory(config_net) << true;
        QTest::newRow("contact") << Factory(contact) << true;
        QTest::newRow("digital channel") << Factory(digital_channel) << true;
        QTest::newRow("signal plot: no boxes") << Factory(draw_analog_signal) << false;
        QTest::newRow("extended contact") << Factory(extendet_contact) << true;
        QTest::newRow("one-touch action") << Factory(fast_click_action) << true;
        QTest::newRow("general, analog buttons") << Factory([](QWidget* o, QVBoxLayout* c) {
            return general_parametr(o, c, 0);
        }) << true;
        QTest::newRow("general, digital buttons") << Factory([](QWidget* o, QVBoxLayout* c) {
            return general_parametr(o, c, 1);
        }) << true;
        QTest::newRow("hardware info: the radio's date, disabled") << Factory(hardware_info) << false;
        QTest::newRow("position") << Factory(position) << true;
        QTest::newRow("receive groups: no boxes") << Factory(receiv_groups) << false;
        QTest::newRow("scan group: no boxes") << Factory(scan_channel) << false;
        QTest::newRow("sound events") << Factory(sound_event) << true;
        QTest::newRow("text message: no boxes") << Factory(text_message) << false;
        QTest::newRow("Tier III") << Factory(tier3) << true;
    }
    void wheel_scrolls_the_form_and_edits_nothing()
    {
        QFETCH(Factory, make);
        QFETCH(bool, editable);
        open(make);
        // open stops at its first failed check, leaving no form to sweep.
        if (QTest::currentTestFailed())
            return;
        QWidget* form = area->widget();
        // A snapshot of each box and its value, in form order, compared with a second one after
        // the sweep.
        const QList<QPair<QWidget*, QString>> before = values_on(form);
        QStringList trouble;
        QList<QWidget*> enabled;
        page_turns = 0;
        for (const auto& entry : before) {
            QWidget* w = entry.first;
            // Boxes that are not visible, such as those on a button tab not shown, get no wheel.
            if (!w->isVisible())
                continue;
            if (w->isEnabled())
                enabled << w;
            // Each box is swept whether enabled or not, and every problem is collected rather than
            // stopping at the first.
            trouble << sweep(w);
            // Lets queued reactions to the wheel take effect before the next box, so a late change
            // is caught by the second snapshot.
            QApplication::processEvents();
        }
        const QList<QPair<QWidget*, QString>> after = values_on(form);
        // The same count shows that no box was added or removed while the wheel turned.
        QCOMPARE(after.size(), before.size());
        trouble << changed_values(before, after);
        for (const QString& line : trouble)
            qWarning("%s", qPrintable(line));
        QVERIFY2(trouble.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above), first: %2")
                                                   .arg(trouble.size())
                                                   .arg(trouble.value(0))));
        // Any message the editors raised during the sweep fails the row.
        QVERIFY2(capture->messages.isEmpty(), qPrintable(capture->texts().join(" | ")));
        QCOMPARE(!enabled.isEmpty(), editable);
        if (!editable)
            return;
        // The sweep had something to scroll.
        qInfo("%d boxes, %d notches scrolled the area", int(enabled.size()), page_turns);
        // The area is half as high as the form, so at least one notch must have scrolled it.
        QVERIFY(page_turns > 0);

        // The first combo box and the first spin box of the form, clicked into, step.
        QWidget* first_combo = nullptr;
        QWidget* first_spin = nullptr;
        // Picked in the order of the snapshot, so these are the form's first enabled combo box and
        // first enabled spin box.
        for (QWidget* w : enabled) {
            if (!first_combo && qobject_cast<QComboBox*>(w))
                first_combo = w;
            if (!first_spin && qobject_cast<QAbstractSpinBox*>(w))
                first_spin = w;
        }
        for (QWidget* w : {first_combo, first_spin})
            if (w) {
                // A failure inside clicked_box_steps only returns from that helper, so the loop
                // stops here rather than go on to the other box.
                clicked_box_steps(w);
                if (QTest::currentTestFailed())
                    return;
            }
    }
};

// A full QApplication is needed, since the test shows windows, moves focus and sends mouse events.
QTEST_MAIN(EditorWheelTest)
#include "tst_editor_wheel.moc"
