// The digital channel editor in real widgets: the form and its binding, the widgets each mode
// enables, the mode cascade over the editor's copy, the frequencies that are taken at once only
// where the mode leaves them free, "Копировать", the send-info switch, Apply with the name check
// and the frequency rule, following the model (table edits that cascade, reference upkeep, resets,
// a destroyed model), and the page's look in each mode.

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <algorithm>

#include "editor_driving.h"
#include "editors/current_digital_channel.h"
#include "models/digital_channel_fixture.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

namespace {

using namespace dch_fixture;

// Message text expected whenever Tier 3 is left with equal receive and transmit frequencies,
// whether after Apply or after a table edit. Captured message boxes are compared against it
// character for character, including the newline and the space that follows it, so its wording
// must match the text the model shows exactly.
const QString tier3_warning = QStringLiteral(
    "В режиме Tier 3 значения частот приема и передачи должны различаться.\n Частота автоматически откорректирована");

} // namespace

// A fresh window, table, group box, model, followed models and editor are built in init() before
// each test and torn down in cleanup() after it, so no test sees another's edits, selection or
// captured messages.
class CurrentDigitalChannelTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // The table and the group box are children of window; the editor builds its form inside box,
    // and the table view gets its delegates from model->setup_table_view().
    QTableView* table = nullptr;
    QGroupBox* box = nullptr;
    // A raw pointer to the model created with window; cleanup() only nulls it after deleting the
    // window, and one test deletes it directly to see how the editor behaves without a model.
    _DigitalChannelModel* model = nullptr;
    // The models this channel model follows, as built by make_followed(); tests remove rows from
    // its contacts and groups to see the references and lists in the form change.
    Followed followed;
    // Held as a QSharedPointer because bind_editor_form() takes one; cleanup() releases it before
    // deleting the window.
    QSharedPointer<_CurrentDigitalChannel> editor;

    // The bound widgets that are enabled, by object name, in column order.
    QString enabled_widgets() const
    {
        // Walks the bindings in column order, skips disabled widgets and bindings with no widget,
        // and strips "DCh" from each object name. For example, an enabled lineEditDChName and
        // spinDChRSSI give "lineEditName spinRSSI". The data rows compare against this single
        // space-joined string, so both order and spacing matter.
        QStringList out;
        for (const ColumnBinding& b : editor->bindings)
            if (b.widget && b.widget->isEnabled())
                out << b.widget->objectName().remove("DCh");
        return out.join(' ');
    }

    QList<QWidget*> form_widgets() const
    {
        // Every bound widget plus the two buttons, which are not in the bindings; used to check
        // that the whole form is disabled when no row is shown.
        QList<QWidget*> out;
        for (const ColumnBinding& b : editor->bindings)
            out << b.widget;
        out << editor->btnCopyFrec << editor->btnSetValuesDCH;
        return out;
    }

    // The value committed through the table's own delegate, as a user does.
    void commit_in_table(int row, int column, int value)
    {
        // Goes through the column's own delegate (create the editor, load the cell, write it back)
        // so the model receives the edit by the same path as a user's edit. Only a combo editor
        // takes the given value, as its index; any other editor writes back the value it was
        // loaded with. The QScopedPointer deletes the temporary editor on return.
        const QModelIndex cell = model->index(row, column);
        QAbstractItemDelegate* delegate = table->itemDelegateForColumn(column);
        QStyleOptionViewItem option;
        QScopedPointer<QWidget> cell_editor(delegate->createEditor(table->viewport(), option, cell));
        delegate->setEditorData(cell_editor.data(), cell);
        if (auto* combo = qobject_cast<QComboBox*>(cell_editor.data()))
            combo->setCurrentIndex(value);
        delegate->setModelData(cell_editor.data(), model, cell);
    }

    void type_number(QSpinBox* spin, int value)
    {
        // Focus and selectAll come first so the typed digits replace the spin's text instead of
        // being appended to it: typing 77 over 50 gives 77, not 5077.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy on dataChanged needs its QVector<int> roles argument registered as a metatype
        // before any spy is made.
        qRegisterMetaType<QVector<int>>();
        // The complaint handler is installed once for the whole run and removed in
        // cleanupTestCase(); each model is attached to it in init().
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // The order matters: the model is attached to the complaint handler and given the table before
    // the editor is bound, and the configuration is loaded last. That way the load's reset reaches
    // the bound editor and fills its frequency combos. The window is shown and exposed so that
    // enabled states, geometry and clipping checks run on real, laid-out widgets.
    void init()
    {
        window = new QWidget;
        auto* layout = new QHBoxLayout(window);
        table = new QTableView(window);
        table->setObjectName("tableDigitalChannels");
        box = new QGroupBox(window);
        box->setObjectName("groupBoxDigitalChannel");
        layout->addWidget(table, 1);
        layout->addWidget(box);
        model = new _DigitalChannelModel(window, window);
        ModelComplaints::attach(model);
        model->setup_table_view(table);
        editor = QSharedPointer<_CurrentDigitalChannel>::create(window, box);
        model->bind_editor_form(editor);
        followed = make_followed(window, window, model);
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
        window->resize(1100, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // Complaints are checked before anything is torn down; renumbering complaints are left out
        // by complaints_beside_renumbering(), and any other complaint fails the test that caused
        // it.
        const QStringList complaints = complaints_beside_renumbering();
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
        // The editor is released while the window and its group box still exist, then the window
        // goes with its children, and the pointers and followed models are cleared for the next
        // init().
        editor.reset();
        delete window;
        window = nullptr;
        model = nullptr;
        followed = Followed();
    }

    void binding_prepares_an_empty_disabled_form()
    {
        // One binding per column, twelve in all, in column order; the widget list below follows
        // the same order, so widgets[c] is the widget bound to column c.
        QCOMPARE(editor->bindings.size(), 12);
        const QList<QWidget*> widgets = {editor->lineEditDChName,       editor->comboDChRegim,
                                         editor->comboDChSlot,          editor->spinDChColour,
                                         editor->comboDChChannelReceiv, editor->comboDChChannelTransmit,
                                         editor->spinDChRSSI,           editor->comboDChGPS,
                                         editor->comboDChCallAbonnent,  editor->comboDChReceivGroup,
                                         editor->comboDChSendInfo,      editor->spinDChTimeSendInfo};
        for (int c = 0; c < 12; ++c) {
            const ColumnBinding& b = editor->bindings[c];
            const QString where = QString("column %1").arg(c);
            QVERIFY2(b.widget == widgets[c] && b.set_value && b.get_value, qPrintable(where));
            // update_value is expected on every column except 0 and 6; for c = 6 the expression
            // gives 0, and for c = 5 it gives 1.
            QVERIFY2(int(b.update_value) == (c == 0 || c == 6 ? 0 : 1), qPrintable(where));
            // refill_items is expected only on columns 8 to 10, the three combos whose lists come
            // from the model.
            QVERIFY2(int(b.refill_items) == (c >= 8 && c <= 10 ? 1 : 0), qPrintable(where));
        }
        QCOMPARE(editor->lineEditDChName->maxLength(), 16);
        QCOMPARE(editor->lineEditDChName->minimumWidth(), 300);
        QCOMPARE(items_of(editor->comboDChRegim), QStringList({"Стандарт", "Tier 3", "СРГ", "ОСР"}));
        QCOMPARE(items_of(editor->comboDChSlot), QStringList({"Слот №1", "Слот №2"}));
        QCOMPARE(items_of(editor->comboDChGPS), QStringList({"Откл.", "Вкл."}));
        // Bound before any model was linked: the prototype's lists.
        QCOMPARE(items_of(editor->comboDChCallAbonnent), QStringList({"Откл."}));
        QCOMPARE(items_of(editor->comboDChReceivGroup), QStringList({"Откл."}));
        QCOMPARE(items_of(editor->comboDChSendInfo), QStringList({"Откл.", "Вкл."}));
        QCOMPARE(editor->spinDChColour->maximum(), 15);
        QCOMPARE(editor->spinDChRSSI->maximum(), 255);
        QCOMPARE(editor->spinDChTimeSendInfo->minimum(), 1);
        QCOMPARE(editor->spinDChTimeSendInfo->maximum(), 10);
        QCOMPARE(editor->spinDChTimeSendInfo->suffix(), QString(" мин."));
        // The load's reset filled the frequency combos with the UHF list.
        QCOMPARE(editor->comboDChChannelReceiv->count(), 6801);
        QCOMPARE(editor->comboDChChannelTransmit->itemText(6800), QString("486.0000 МГц"));
        QCOMPARE(editor->btnCopyFrec->text(), QString("Копировать"));
        // 95 wide at most, where its text fits.
        QCOMPARE(editor->btnCopyFrec->maximumWidth(), std::max(95, editor->btnCopyFrec->sizeHint().width()));
        QCOMPARE(editor->btnSetValuesDCH->text(), QString("Применить"));
        const QStringList labels = {"Название канала:", "Режим:", "№ слота:", "Цветовой код:", "Частота приема:",
                                    "Частота передачи:", "Уровень RSSI:", "GPS:", "Вызываемый абонент:",
                                    "№ группы опрашиваемых адресов:", "Посылка информации об абоненте:", "Период:"};
        // findChildren returns the labels in creation order, so this also checks the order in
        // which the form lays them out.
        QStringList shown;
        for (QLabel* l : box->findChildren<QLabel*>())
            shown << l->text();
        QCOMPARE(shown, labels);
        // Before any row is selected, every bound widget and both buttons must be disabled.
        for (QWidget* w : form_widgets())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(box->title(), QString());
        QCOMPARE(unnamed_widgets(box), QStringList());
        // Binding a null editor must be ignored: the test passes as long as this neither crashes
        // nor raises a complaint in cleanup().
        QSharedPointer<_CurrentDigitalChannel> none;
        model->bind_editor_form(none); // ignored
    }

    void a_row_is_shown_with_its_values()
    {
        // Row indexes start at 0 and titles at 1, so row 0 is shown as "№ 1".
        editor->selection_table_row(0);
        QCOMPARE(box->title(), QString("Цифровой канал № 1"));
        QCOMPARE(editor->lineEditDChName->text(), QString("Дежурный"));
        QCOMPARE(editor->comboDChRegim->currentText(), QString("Стандарт"));
        QCOMPARE(editor->comboDChSlot->currentText(), QString("Слот №2"));
        QCOMPARE(editor->spinDChColour->value(), 3);
        QCOMPARE(editor->comboDChChannelReceiv->currentText(), QString("402.2500 МГц"));
        QCOMPARE(editor->comboDChChannelTransmit->currentText(), QString("403.5000 МГц"));
        QCOMPARE(editor->spinDChRSSI->value(), 50);
        QCOMPARE(editor->comboDChGPS->currentText(), QString("Вкл."));
        // Once a row is shown, the subscriber list is refilled from the followed contacts and is
        // no longer the single prototype entry.
        QCOMPARE(items_of(editor->comboDChCallAbonnent), QStringList({"Откл.", "АК:К1", "АК:К2", "АК:К3"}));
        QCOMPARE(editor->comboDChCallAbonnent->currentText(), QString("АК:К2"));
        QCOMPARE(items_of(editor->comboDChReceivGroup), QStringList({"Откл.", "1", "2", "3", "4"}));
        QCOMPARE(editor->comboDChReceivGroup->currentText(), QString("3"));
        QCOMPARE(editor->comboDChSendInfo->currentText(), QString("Вкл. по IP"));
        QCOMPARE(editor->spinDChTimeSendInfo->value(), 5);
        QVERIFY(editor->btnCopyFrec->isEnabled());
        QVERIFY(editor->btnSetValuesDCH->isEnabled());
        editor->selection_table_row(1);
        QCOMPARE(box->title(), QString("Цифровой канал № 2"));
        // Row 1, in Tier 3, offers two more subscriber entries after the first four (6 in all);
        // its send-info list lacks "Вкл. по IP".
        QCOMPARE(items_of(editor->comboDChCallAbonnent).mid(4), QStringList({"ТК:Т1", "ТК:Т2"}));
        QCOMPARE(editor->comboDChCallAbonnent->currentText(), QString("ТК:Т2"));
        QCOMPARE(items_of(editor->comboDChSendInfo), QStringList({"Откл.", "Вкл."}));
    }

    // Each sample row (one per mode) shown: the widgets enabled, and "Копировать" with the
    // transmit frequency.
    void each_mode_enables_its_widgets_data()
    {
        // Rows 0 to 3 of the sample each hold one mode, with the row index equal to the mode
        // index, so the data row names follow the mode order.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("copy");
        QTest::newRow("Стандарт") << 0
                                  << "lineEditName comboRegim comboSlot spinColour comboChannelReceiv "
                                     "comboChannelTransmit spinRSSI comboGPS comboCallAbonnent comboReceivGroup "
                                     "comboSendInfo spinTimeSendInfo"
                                  << true;
        QTest::newRow("Tier 3") << 1
                                << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit "
                                   "spinRSSI comboGPS comboCallAbonnent"
                                << true;
        QTest::newRow("СРГ") << 2
                             << "lineEditName comboRegim spinColour comboChannelReceiv spinRSSI comboGPS "
                                "comboSendInfo spinTimeSendInfo"
                             << false;
        QTest::newRow("ОСР") << 3
                             << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit "
                                "spinRSSI comboGPS comboCallAbonnent comboSendInfo spinTimeSendInfo"
                             << true;
    }
    void each_mode_enables_its_widgets()
    {
        QFETCH(int, row);
        QFETCH(QString, enabled);
        QFETCH(bool, copy);
        editor->selection_table_row(row);
        QCOMPARE(enabled_widgets(), enabled);
        QCOMPARE(editor->btnCopyFrec->isEnabled(), copy);
        QVERIFY(editor->btnSetValuesDCH->isEnabled());
    }

    // Choosing a mode in the form: the copy takes the mode's rules at once and the form follows;
    // nothing reaches the model before Apply. Row 0 is "Стандарт" (receive 100, transmit 200, slot
    // 2, К2, group 3, info by IP, 5 minutes); a new row 4 has both frequencies at 0.
    void choosing_a_mode_cascades_over_the_form_data()
    {
        // Each data row gives a shown row, the mode chosen in the form, and what the form must
        // show afterwards. Row 4 is the row that add_row() adds in the test.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QStringList>("shown"); // slot, transmit, subscriber, group, info, period
        QTest::addColumn<int>("subscribers");   // items the subscriber combo offers
        QTest::newRow("СРГ") << 0 << 2
                             << "lineEditName comboRegim spinColour comboChannelReceiv spinRSSI comboGPS "
                                "comboSendInfo spinTimeSendInfo"
                             << QStringList({"Слот №1", "402.2500 МГц", "Откл.", "Откл.", "Вкл.", "5 мин."}) << 4;
        QTest::newRow("Tier 3") << 0 << 1
                                << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit "
                                   "spinRSSI comboGPS comboCallAbonnent"
                                << QStringList({"Слот №1", "403.5000 МГц", "АК:К2", "Откл.", "Откл.", "1 мин."}) << 6;
        QTest::newRow("ОСР") << 0 << 3
                             << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit "
                                "spinRSSI comboGPS comboCallAbonnent comboSendInfo spinTimeSendInfo"
                             << QStringList({"Слот №1", "403.5000 МГц", "Откл.", "3", "Вкл. по IP", "5 мин."}) << 4;
        // A new row has receive and transmit both at 0. Tier 3 needs them to differ, so the
        // cascade moves transmit to 1, which is shown as the list's second entry.
        QTest::newRow("Tier 3 at receive 0: transmit 1")
            << 4 << 1
            << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit spinRSSI comboGPS "
               "comboCallAbonnent"
            << QStringList({"Слот №1", "401.0125 МГц", "Откл.", "Откл.", "Откл.", "1 мин."}) << 6;
        // Row 2 in СРГ holds 400 for both frequencies. ОСР needs them to differ, so the cascade
        // moves transmit down to 399.
        QTest::newRow("СРГ to ОСР at 400: transmit 399")
            << 2 << 3
            << "lineEditName comboRegim spinColour comboChannelReceiv comboChannelTransmit spinRSSI comboGPS "
               "comboCallAbonnent comboSendInfo spinTimeSendInfo"
            << QStringList({"Слот №1", "405.9875 МГц", "Откл.", "Откл.", "Вкл.", "3 мин."}) << 4;
        // Row 1 uses a subscriber at index 5, past the four entries that Стандарт offers, so the
        // choice falls back to "Откл.". The period spin is left out of the enabled list here.
        QTest::newRow("Tier 3 to Стандарт drops the extended contact")
            << 1 << 0
            << "lineEditName comboRegim comboSlot spinColour comboChannelReceiv comboChannelTransmit spinRSSI "
               "comboGPS comboCallAbonnent comboReceivGroup comboSendInfo"
            << QStringList({"Слот №1", "404.7625 МГц", "Откл.", "Откл.", "Откл.", "1 мин."}) << 4;
    }
    void choosing_a_mode_cascades_over_the_form()
    {
        QFETCH(int, row);
        QFETCH(int, mode);
        QFETCH(QString, enabled);
        QFETCH(QStringList, shown);
        QFETCH(int, subscribers);
        // add_row() runs for every data row so that row 4 exists; rows 0 to 3 are unaffected by
        // it.
        QVERIFY(model->add_row());
        editor->selection_table_row(row);
        const bool copy = editor->btnCopyFrec->isEnabled();
        // The spy must stay empty, because a mode choice changes only the editor's copy of the row
        // until Apply.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(choose_item(editor->comboDChRegim, mode));
        QCOMPARE(editor->current_row()->mode, quint8(mode));
        QCOMPARE(enabled_widgets(), enabled);
        QCOMPARE(QStringList({editor->comboDChSlot->currentText(), editor->comboDChChannelTransmit->currentText(),
                              editor->comboDChCallAbonnent->currentText(), editor->comboDChReceivGroup->currentText(),
                              editor->comboDChSendInfo->currentText(), editor->spinDChTimeSendInfo->text()}),
                 shown);
        QCOMPARE(editor->comboDChCallAbonnent->count(), subscribers);
        QCOMPARE(changed.size(), 0);
        // The stored row keeps its mode: a new row stores 0, and sample rows 0 to 3 store their
        // own index.
        QCOMPARE(model->row_at(row)->mode, quint8(row == 4 ? 0 : row));
        // A later mode change leaves "Копировать" as the selection set it.
        QCOMPARE(editor->btnCopyFrec->isEnabled(), copy);
    }

    void choosing_the_stored_mode_changes_nothing()
    {
        editor->selection_table_row(0);
        // Slot index 0 differs from the copy's slot 1. If choosing the stored mode ran the
        // cascade, this unapplied choice would be replaced.
        editor->comboDChSlot->setCurrentIndex(0); // an unapplied choice the cascade would reset
        QVERIFY(choose_item(editor->comboDChRegim, 0));
        QCOMPARE(editor->comboDChSlot->currentIndex(), 0);
        // The copy still holds slot 1, which shows that choosing the mode the copy already holds
        // did not touch the copy or the form.
        QCOMPARE(editor->current_row()->slot, quint8(1));
    }

    // "Стандарт": a transmit frequency of its own brings info sending and "Вкл. по IP" in; an equal
    // one takes them out.
    void free_frequencies_in_standard_mode()
    {
        editor->selection_table_row(0);
        // Row 0 has receive 100 and transmit 200. Picking transmit 100 makes them equal, and in
        // Стандарт the copy takes it at once: the send-info widgets are disabled and "Вкл. по IP"
        // leaves the list.
        QVERIFY(choose_item(editor->comboDChChannelTransmit, 100));
        QCOMPARE(editor->current_row()->tx_channel, quint16(100));
        QVERIFY(!editor->comboDChSendInfo->isEnabled());
        QVERIFY(!editor->spinDChTimeSendInfo->isEnabled());
        QCOMPARE(items_of(editor->comboDChSendInfo), QStringList({"Откл.", "Вкл."}));
        // Receive 90 against transmit 100 parts the frequencies again, so send info is re-enabled
        // and the third entry returns, selected.
        QVERIFY(choose_item(editor->comboDChChannelReceiv, 90));
        QCOMPARE(editor->current_row()->rx_channel, quint16(90));
        QVERIFY(editor->comboDChSendInfo->isEnabled());
        QVERIFY(editor->spinDChTimeSendInfo->isEnabled());
        QCOMPARE(items_of(editor->comboDChSendInfo), QStringList({"Откл.", "Вкл.", "Вкл. по IP"}));
        QCOMPARE(editor->comboDChSendInfo->currentText(), QString("Вкл. по IP"));
        // The model still holds transmit 200, because none of these picks is applied.
        QCOMPARE(model->row_at(0)->tx_channel, quint16(200));
    }

    // In the other modes a frequency pick waits in its combo for Apply, which takes it through the
    // model's rule.
    void other_modes_keep_a_frequency_pick_for_apply()
    {
        editor->selection_table_row(1); // Tier 3, receive 300, transmit 301
        // In Tier 3 the combo shows the pick, but the copy keeps receive 300 until Apply.
        QVERIFY(choose_item(editor->comboDChChannelReceiv, 301));
        QCOMPARE(editor->current_row()->rx_channel, quint16(300));
        QCOMPARE(editor->comboDChChannelReceiv->currentIndex(), 301);
        // One capture spans both Apply clicks below, so the final count of 1 shows that the СРГ
        // apply raised no message.
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList(" "));
        QCOMPARE(capture.texts(), QStringList(tier3_warning));
        // The rule keeps the picked receive 301 and moves transmit from 301 to 300, then warns
        // once.
        QCOMPARE(model->row_at(1)->rx_channel, quint16(301));
        QCOMPARE(model->row_at(1)->tx_channel, quint16(300));
        // The stored values came back into the form.
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 300);
        editor->selection_table_row(2); // СРГ
        QVERIFY(choose_item(editor->comboDChChannelReceiv, 17));
        // In СРГ the transmit combo does not follow the receive pick; it stays at row 2's stored
        // 400 until Apply stores 17 for both frequencies.
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 400);
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(model->row_at(2)->rx_channel, quint16(17));
        QCOMPARE(model->row_at(2)->tx_channel, quint16(17));
        QCOMPARE(capture.messages.size(), 1);
    }

    void copy_sets_the_transmit_frequency_in_every_mode()
    {
        editor->selection_table_row(0);
        // In Стандарт, "Копировать" copies receive 250 into both the transmit combo and the copy
        // at once.
        QVERIFY(choose_item(editor->comboDChChannelReceiv, 250));
        QTest::mouseClick(editor->btnCopyFrec, Qt::LeftButton);
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 250);
        QCOMPARE(editor->current_row()->tx_channel, quint16(250));
        // Equal frequencies in "Стандарт": the form follows.
        QVERIFY(!editor->comboDChSendInfo->isEnabled());
        // "Tier 3": the receive pick is taken by the copy; Apply parts them again.
        editor->selection_table_row(1);
        QVERIFY(choose_item(editor->comboDChChannelReceiv, 50));
        // In Tier 3 the copy sets both frequencies to 50 without touching the model; Apply then
        // warns and moves transmit to 49.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QTest::mouseClick(editor->btnCopyFrec, Qt::LeftButton);
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 50);
        QCOMPARE(editor->current_row()->rx_channel, quint16(50));
        QCOMPARE(editor->current_row()->tx_channel, quint16(50));
        QCOMPARE(changed.size(), 0);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList(tier3_warning));
        QCOMPARE(model->row_at(1)->tx_channel, quint16(49));
        // "СРГ": the button is off, the slot still copies.
        editor->selection_table_row(2);
        QVERIFY(!editor->btnCopyFrec->isEnabled());
        // The button is disabled in СРГ, so a mouse click would do nothing. The slot is called
        // directly to show that it still copies receive 7 into transmit.
        editor->comboDChChannelReceiv->setCurrentIndex(7);
        editor->on_btnCopyFrec_clicked();
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 7);
        QCOMPARE(editor->current_row()->tx_channel, quint16(7));
    }

    void send_info_off_disables_the_period_at_once()
    {
        // Row 3 stores send info 2, shown as "Вкл. по IP", so the period spin starts enabled.
        editor->selection_table_row(3); // ОСР, info by IP
        QVERIFY(editor->spinDChTimeSendInfo->isEnabled());
        // Choosing index 0 disables the period at once and sets the copy's send_info to 0;
        // choosing 1 enables it again, and the model still holds 2.
        QVERIFY(choose_item(editor->comboDChSendInfo, 0));
        QVERIFY(!editor->spinDChTimeSendInfo->isEnabled());
        QCOMPARE(editor->current_row()->send_info, quint8(0));
        QVERIFY(choose_item(editor->comboDChSendInfo, 1));
        QVERIFY(editor->spinDChTimeSendInfo->isEnabled());
        QCOMPARE(model->row_at(3)->send_info, quint8(2));
    }

    void apply_after_a_mode_change_stores_the_corrected_values()
    {
        editor->selection_table_row(0);
        // A name, a mode and an RSSI value are changed together, and a single Apply must store all
        // of them with no message.
        type_into(editor->lineEditDChName, "Дежурный 2");
        QVERIFY(choose_item(editor->comboDChRegim, 2));
        type_number(editor->spinDChRSSI, 77);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        // The spy counts twelve dataChanged emissions for the one Apply.
        QCOMPARE(changed.size(), 12);
        const DigitalChannelRow& r = *model->row_at(0);
        QCOMPARE(r.name, QString("Дежурный 2"));
        QCOMPARE(r.mode, quint8(2));
        // The СРГ cascade set slot 0, transmit equal to receive 100, and subscriber and group back
        // to their off values. Send info 2 became 1 because СРГ does not offer the third entry.
        // The period 5, colour 3 and typed RSSI 77 are kept.
        QCOMPARE(r.slot, quint8(0));
        QCOMPARE(r.rx_channel, quint16(100));
        QCOMPARE(r.tx_channel, quint16(100));
        QCOMPARE(r.subscriber, quint16(0xFF00));
        QCOMPARE(r.receive_group, quint8(255));
        QCOMPARE(r.send_info, quint8(1));
        QCOMPARE(r.send_period, quint8(5));
        QCOMPARE(r.rssi_level, quint8(77));
        QCOMPARE(r.colour_code, quint8(3));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("СРГ"));
        // After Apply the stored values come back into the form, which keeps the same title and
        // shows mode 2.
        QCOMPARE(box->title(), QString("Цифровой канал № 1"));
        QCOMPARE(editor->comboDChRegim->currentIndex(), 2);
    }

    void a_refused_name_stores_nothing()
    {
        editor->selection_table_row(0);
        // Tier 3 is chosen but not applied, so a refused name must leave the stored mode at 0.
        QVERIFY(choose_item(editor->comboDChRegim, 1));
        // This name, with its trailing space, is refused as one that already exists. The field
        // keeps the typed text so the user can correct it.
        type_into(editor->lineEditDChName, "Группа ");
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Название канала уже существует"}));
        QCOMPARE(capture.titles(), QStringList({"Ошибка"}));
        QCOMPARE(editor->lineEditDChName->text(), QString("Группа "));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->row_at(0)->mode, quint8(0));
        type_into(editor->lineEditDChName, "Откл.");
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        type_into(editor->lineEditDChName, "  ");
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        // mid(1) skips the first refusal. "Откл." is refused as a name, and a name of spaces only
        // is refused as empty. All three refusals store nothing.
        QCOMPARE(capture.texts().mid(1),
                 QStringList({"Название \"Откл.\" недопустимо.", "Название канала не может быть пустым"}));
        QCOMPARE(changed.size(), 0);
    }

    // A mode chosen in the table while the row is shown: the cells the mode rules changed reach the
    // form, so Apply stores the new values; what the user typed in other columns stays.
    void a_table_mode_change_reaches_the_form_and_keeps_other_edits()
    {
        // The name and colour are typed but not applied before the table edit, so the test can see
        // whether the table's cascade overwrites them.
        editor->selection_table_row(0);
        type_into(editor->lineEditDChName, "Ещё не применено");
        type_number(editor->spinDChColour, 9);
        // Column 1 set to index 2 through the delegate changes row 0's mode in the model to СРГ.
        // The cells that cascade changes reach the form, but the typed name and colour do not get
        // reset.
        commit_in_table(0, 1, 2); // СРГ
        QCOMPARE(editor->comboDChRegim->currentText(), QString("СРГ"));
        QCOMPARE(editor->comboDChSlot->currentIndex(), 0);
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 100);
        QCOMPARE(editor->comboDChCallAbonnent->currentText(), QString("Откл."));
        QCOMPARE(editor->comboDChReceivGroup->currentText(), QString("Откл."));
        QCOMPARE(items_of(editor->comboDChSendInfo), QStringList({"Откл.", "Вкл."}));
        QCOMPARE(editor->comboDChSendInfo->currentText(), QString("Вкл."));
        QCOMPARE(enabled_widgets(), QString("lineEditName comboRegim spinColour comboChannelReceiv spinRSSI comboGPS "
                                            "comboSendInfo spinTimeSendInfo"));
        QCOMPARE(editor->lineEditDChName->text(), QString("Ещё не применено"));
        QCOMPARE(editor->spinDChColour->value(), 9);
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        const DigitalChannelRow& r = *model->row_at(0);
        QCOMPARE(r.name, QString("Ещё не применено"));
        QCOMPARE(r.colour_code, quint8(9));
        QCOMPARE(r.mode, quint8(2));
        QCOMPARE(r.slot, quint8(0));
        QCOMPARE(r.tx_channel, quint16(100));
        QCOMPARE(r.subscriber, quint16(0xFF00));
        QCOMPARE(r.receive_group, quint8(255));
        QCOMPARE(r.send_info, quint8(1));
        // Another row's change is not shown.
        commit_in_table(1, 1, 0);
        QCOMPARE(editor->comboDChRegim->currentText(), QString("СРГ"));
    }

    void a_table_frequency_correction_reaches_the_form()
    {
        editor->selection_table_row(1); // Tier 3, receive 300, transmit 301
        MessageCapture capture;
        // The table path runs the same Tier 3 rule as Apply: receive 301 equal to transmit 301
        // moves transmit to 300, and the form shows both values.
        commit_in_table(1, 4, 301);
        QCOMPARE(capture.texts(), QStringList(tier3_warning));
        QCOMPARE(editor->comboDChChannelReceiv->currentIndex(), 301);
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 300);
        // Transmit 301 in the table is equal to receive 301 again, so transmit stays at 300; the
        // two table edits and the Apply give two messages in all.
        commit_in_table(1, 5, 301);
        QCOMPARE(editor->comboDChChannelTransmit->currentIndex(), 300);
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(model->row_at(1)->rx_channel, quint16(301));
        QCOMPARE(model->row_at(1)->tx_channel, quint16(300));
        QCOMPARE(capture.messages.size(), 2);
    }

    // The followed models change while a row is shown: the lists are refilled, the reference
    // shown where it went, and Apply keeps it there.
    void reference_upkeep_reaches_the_combos()
    {
        editor->selection_table_row(0);
        // Removing the first contact removes "АК:К1" from the list, and the shown choice stays on
        // "АК:К2" at its new position.
        QVERIFY(followed.contacts->remove_row(0));
        QCOMPARE(items_of(editor->comboDChCallAbonnent), QStringList({"Откл.", "АК:К2", "АК:К3"}));
        QCOMPARE(editor->comboDChCallAbonnent->currentText(), QString("АК:К2"));
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        // Apply writes the shifted reference, 0x0000, not the position the form held before the
        // removal.
        QCOMPARE(model->row_at(0)->subscriber, quint16(0x0000));
        // ОСР keeps a group its mode does not use (row 1, shown as "2"): removing the group before
        // it moves the reference, and Apply must not write the old position back.
        editor->selection_table_row(3);
        // Row 3 in ОСР keeps group index 2, shown as "2", in a combo it leaves disabled. Removing
        // the first group moves the reference to index 1, shown as "1", and Apply must store that
        // shifted reference, 0.
        QCOMPARE(editor->comboDChReceivGroup->currentText(), QString("2"));
        QVERIFY(!editor->comboDChReceivGroup->isEnabled());
        QVERIFY(followed.groups->remove_row(0));
        QCOMPARE(items_of(editor->comboDChReceivGroup), QStringList({"Откл.", "1", "2", "3"}));
        QCOMPARE(editor->comboDChReceivGroup->currentText(), QString("1"));
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        QCOMPARE(model->row_at(3)->receive_group, quint8(0));
    }

    void a_changed_choice_list_refills_its_combo()
    {
        // With no row shown, the notice for column 8 is ignored, so the extra entry stays beside
        // the prototype's one: 2 items.
        editor->comboDChCallAbonnent->addItem("лишний");
        emit model->changed_column_in_channel(8); // no row shown: nothing
        QCOMPARE(editor->comboDChCallAbonnent->count(), 2);
        editor->selection_table_row(1);
        editor->comboDChCallAbonnent->addItem("лишний");
        // With row 1 shown, the refill replaces the list with row 1's six entries and drops the
        // extra entry.
        emit model->changed_column_in_channel(8);
        QCOMPARE(editor->comboDChCallAbonnent->count(), 6);
        // Column 12 and column -1 are outside the bindings, and column 3 is a spin, not a combo.
        // All three are ignored, and the colour spin keeps row 1's value 15.
        emit model->changed_column_in_channel(12);
        emit model->changed_column_in_channel(-1);
        emit model->changed_column_in_channel(3); // not a combo
        QCOMPARE(editor->spinDChColour->value(), 15);
    }

    void selecting_none_shows_the_prototype_disabled()
    {
        editor->selection_table_row(0);
        // Row -1 clears the shown row, and the form falls back to the prototype's values, with
        // everything disabled.
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        for (QWidget* w : form_widgets())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(editor->lineEditDChName->text(), QString());
        QCOMPARE(editor->comboDChRegim->currentIndex(), 0);
        QCOMPARE(editor->spinDChColour->value(), 1);
        QCOMPARE(editor->comboDChChannelTransmit->currentText(), QString("401.0000 МГц"));
        QCOMPARE(editor->comboDChCallAbonnent->currentIndex(), 0);
        QCOMPARE(editor->comboDChSendInfo->currentIndex(), 1);
        QCOMPARE(editor->spinDChTimeSendInfo->value(), 1);
        // The form's own slots do nothing without a row.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Each slot is called directly with no row shown; none may touch the model, and the period
        // spin must stay disabled.
        editor->on_comboDChRegim_activated(2);
        editor->on_comboDChChannelReceiv_activated(5);
        editor->on_comboDChChannelTransmit_activated(5);
        editor->on_comboDChSendInfo_activated(0);
        editor->on_btnCopyFrec_clicked();
        editor->on_btnSetValuesDCH_clicked();
        editor->change_column_in_channel(8);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!editor->spinDChTimeSendInfo->isEnabled());
        // A row past the end shows the prototype.
        editor->selection_table_row(9);
        QCOMPARE(box->title(), QString("Цифровой канал № 10"));
        QCOMPARE(editor->lineEditDChName->text(), QString());
    }

    void a_reset_empties_the_form_and_offers_the_new_band()
    {
        editor->selection_table_row(1);
        // Loading again resets the model, which clears the shown row and refills both frequency
        // combos with the VHF list of 3041 entries.
        load_configuration(*model, sample_section(), FrequencyBand::VHF);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->comboDChChannelReceiv->isEnabled());
        QCOMPARE(editor->comboDChChannelReceiv->count(), 3041);
        QCOMPARE(editor->comboDChChannelTransmit->count(), 3041);
        editor->selection_table_row(0);
        QCOMPARE(editor->comboDChChannelReceiv->currentText(), QString("137.2500 МГц"));
        // Loading the UHF band again brings back the 6801-entry list.
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
        QCOMPARE(editor->comboDChChannelTransmit->count(), 6801);
    }

    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(0);
        // With the model deleted, editor->model() is null and every slot and button below must
        // return without effect.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        editor->on_comboDChRegim_activated(2);
        editor->on_btnCopyFrec_clicked();
        editor->change_column_in_channel(8);
        QTest::mouseClick(editor->btnSetValuesDCH, Qt::LeftButton);
        // Without a model, selecting row 1 and resetting leave the form as it was: it still shows
        // row 0's title and name, and the slot combo stays enabled.
        editor->selection_table_row(1);
        editor->reset_state();
        QCOMPARE(box->title(), QString("Цифровой канал № 1"));
        QCOMPARE(editor->lineEditDChName->text(), QString("Дежурный"));
        QVERIFY(editor->comboDChSlot->isEnabled());
        // clear_current_row() works without a model and disables the form, including Apply.
        editor->clear_current_row();
        QVERIFY(!editor->comboDChSlot->isEnabled());
        QVERIFY(!editor->btnSetValuesDCH->isEnabled());
    }

    // The digital channel page's look: the table of 200 UHF channels beside the editor showing a
    // channel of each mode, in the pages' 8-point font.
    void the_page_shows_every_mode_whole()
    {
        // The 8-point font and the 1280 x 720 size are set before loading, so the checks below run
        // on the layout the page is expected to have.
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        window->resize(1280, 720);
        load_configuration(*model, full_uhf_section(), FrequencyBand::UHF);
        const QStringList names = {"standard", "tier3", "srg", "osr"};
        // Rows 4 to 7 of the full section hold modes 0 to 3; this is checked first so each
        // screenshot shows the mode its name says.
        for (int mode = 0; mode < 4; ++mode) {
            const int row = 4 + mode; // rows 4..7 hold the modes 0..3
            QCOMPARE(int(model->row_at(row)->mode), mode);
            table->selectRow(row);
            editor->selection_table_row(row);
            // Processing events lets the layout settle after the selection changes which widgets
            // are enabled, before the clipping checks and the shot.
            QApplication::processEvents();
            QStringList clipped = clipped_widgets(box);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
            clipped = clipped_texts(box);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
            save_shot(window, QString("i15-digital-channels-%1.png").arg(names[mode]));
        }
        // The whole width of the table, every column in sight.
        window->resize(2240, 720);
        QApplication::processEvents();
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        save_shot(table, "i15-digital-channels-table.png");
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the private slots in
// declaration order, with init() and cleanup() around each test.
QTEST_MAIN(CurrentDigitalChannelTest)
#include "tst_current_digital_channel.moc"
