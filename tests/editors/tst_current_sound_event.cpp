// The sound form on the parameter page: two combos whose choice reaches the model only at the
// main window's commit.

#include <QApplication>
#include <QGridLayout>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include "config/config_image.h"
#include "editors/current_sound_event.h"
#include "editor_driving.h"
#include "models/model_sections.h"
#include "widgets/model_tester.h"

// Drives the sound editor against a real _SoundEventModel. Each test builds a fresh group box,
// grid, editor and model in init, while the top-level window and the two fonts last for the whole
// run.
class CurrentSoundEventTest : public QObject {
    Q_OBJECT

    QWidget window;
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
    // Set to 8 points once in initTestCase and handed to the editor; the grid test reads it back
    // from the first label, while combo_font keeps the default.
    QFont label_font;
    QFont combo_font;
    QSharedPointer<_SoundEventModel> model;
    QSharedPointer<_CurrentSoundEvent> editor;

    // Loads a section with push-to-talk in entry 1 and GPS sync in entry 3, which resets the model
    // and, through the binding, refills both combos. init calls load(1, 0), so every test starts
    // with push-to-talk on and GPS sync silent.
    void load(quint8 push_to_talk, quint8 gps_sync)
    {
        SoundEventSection s;
        s.entries[1].value = push_to_talk;
        s.entries[3].value = gps_sync;
        load_configuration(*model, s);
    }

    // Reads the model back as "entry:value" strings for enabled entries only, so a comparison also
    // catches an entry that became enabled or disabled. Right after init it gives "1:1", "3:0".
    QStringList saved() const
    {
        SoundEventSection s;
        model->save_to_image(s);
        QStringList out;
        for (int i = 0; i < SoundEventSection::capacity; ++i)
            if (s.entries[size_t(i)].enabled)
                out << QString("%1:%2").arg(i).arg(s.entries[size_t(i)].value);
        return out;
    }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can hold the roles argument of dataChanged.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
        label_font.setPointSize(8);
        window.show();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        box = new QGroupBox(&window);
        box->setObjectName("groupParametrSound");
        grid = new QGridLayout(box);
        // The editor is built before the model exists and only learns of it through
        // bind_editor_form below.
        editor = QSharedPointer<_CurrentSoundEvent>::create(&window, box, grid, &label_font, &combo_font);
        model.reset(new _SoundEventModel(&window, nullptr));
        ModelComplaints::attach(model.data());
        model->bind_editor_form(editor);
        load(1, 0);
        box->adjustSize();
        box->show();
    }
    void cleanup()
    {
        // Checked first, while the model whose complaints it reports still exists.
        VERIFY_NO_MODEL_COMPLAINTS();
        // The editor and model are released before the box that parents the form's widgets is
        // deleted.
        editor.reset();
        model.reset();
        delete box;
        box = nullptr;
    }

    void places_two_combos_in_the_grid()
    {
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), editor->comboSoundPushToTalk);
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), editor->comboSoundGPSSync);
        QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(),
                 QString("Тангента нажата:"));
        QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget())->text(),
                 QString("Синхронизация GPS:"));
        QCOMPARE(grid->itemAtPosition(0, 0)->widget()->font().pointSize(), 8);
        for (QComboBox* c : {editor->comboSoundPushToTalk, editor->comboSoundGPSSync}) {
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->itemText(0), QString("Тихий режим"));
            QCOMPARE(c->itemText(1), QString("Вкл."));
            // 100 wide at least, wider where the items need it.
            QVERIFY(c->minimumWidth() >= std::max(100, c->sizeHint().width()));
            QVERIFY(c->isEnabled());
        }
        // The loaded values 1 and 0 select items 1 and 0, so each combo's index is the stored
        // value.
        QCOMPARE(editor->comboSoundPushToTalk->currentText(), QString("Вкл."));
        QCOMPARE(editor->comboSoundGPSSync->currentText(), QString("Тихий режим"));
        QCOMPARE(unnamed_widgets(box), QStringList());
        // The entries hold their combo only.
        for (const ColumnBinding& b : editor->bindings)
            QVERIFY(b.widget && !b.set_value && !b.get_value);
    }

    void a_choice_reaches_the_model_at_the_commit()
    {
        // Both choices move away from the loaded values (GPS sync 0 to 1, push-to-talk 1 to 0),
        // yet saved() still reports the loaded ones until commit_to_model runs.
        key_to_item(editor->comboSoundGPSSync, 1);
        key_to_item(editor->comboSoundPushToTalk, 0);
        QCOMPARE(saved(), QStringList({"1:1", "3:0"}));
        QSignalSpy changed(model.data(), &QAbstractItemModel::dataChanged);
        editor->commit_to_model();
        // One dataChanged per entry, and both combos differ from the model here, so two.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(saved(), QStringList({"1:0", "3:1"}));
    }

    void a_reset_before_the_commit_shows_the_models_value()
    {
        key_to_item(editor->comboSoundPushToTalk, 0);
        // Reloading resets the model before any commit, so the uncommitted push-to-talk 0 is
        // dropped and both combos show the loaded 1; the commit then stores exactly those.
        load(1, 1);
        QCOMPARE(editor->comboSoundPushToTalk->currentText(), QString("Вкл."));
        QCOMPARE(editor->comboSoundGPSSync->currentText(), QString("Вкл."));
        editor->commit_to_model();
        QCOMPARE(saved(), QStringList({"1:1", "3:1"}));
    }

    void a_model_change_replaces_its_combo_only()
    {
        key_to_item(editor->comboSoundGPSSync, 1);
        // Row 0 is the row the push-to-talk combo shows, as its index moving to 0 proves; the GPS
        // combo keeps its uncommitted 1, so a model change rewrites only the combo of the row that
        // changed.
        QVERIFY(model->setData(model->index(0, 0), 0));
        QCOMPARE(editor->comboSoundPushToTalk->currentIndex(), 0);
        QCOMPARE(editor->comboSoundGPSSync->currentIndex(), 1);
    }

    void selecting_none_shows_the_default_record_disabled()
    {
        // Row -1 leaves no record: both combos show index 0 and are disabled. The commit that
        // follows must not write those zeros, so saved() stays at the loaded "1:1", "3:0".
        editor->selection_table_row(-1);
        for (QComboBox* c : {editor->comboSoundPushToTalk, editor->comboSoundGPSSync}) {
            QCOMPARE(c->currentIndex(), 0);
            QVERIFY(!c->isEnabled());
        }
        editor->commit_to_model();
        QCOMPARE(saved(), QStringList({"1:1", "3:0"}));
    }

    void a_destroyed_model_is_forgotten()
    {
        // Dropping the last shared pointer destroys the model, and the editor must clear its model
        // pointer. The calls that follow have no model to reach; they only have to return, and
        // clear_current_row still disables the form.
        model.reset();
        QVERIFY(!editor->model());
        key_to_item(editor->comboSoundPushToTalk, 0);
        editor->commit_to_model();
        editor->reset_state();
        editor->clear_current_row();
        QVERIFY(!editor->comboSoundGPSSync->isEnabled());
    }

    void form_is_drawn_whole()
    {
        // Lets pending layout and paint events run, so the geometry measured below is the final
        // one.
        QApplication::processEvents();
        const QStringList clipped = clipped_texts(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        QVERIFY(save_shot(box, "i19-sound-event.png"));
    }
};

QTEST_MAIN(CurrentSoundEventTest)
#include "tst_current_sound_event.moc"
