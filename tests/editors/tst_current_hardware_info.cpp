// The about-device form: the identity record shown read-only, the firmware version text that no
// model column touches, and a commit that writes back exactly what was loaded.

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "config/config_image.h"
#include "editors/current_hardware_info.h"
#include "editor_driving.h"
#include "models/model_sections.h"
#include "widgets/model_tester.h"

namespace {

// Block 0, version 1: device 0x1234, March 2021, UHF, coefficients 11 22 33, spare 0x5A.
QByteArray identity_block()
{
    // The block is built in order: four raw bytes, the four-character month-and-year text at
    // offset 4, the 12-character serial at offset 8, the model name at offset 20, and five raw
    // bytes at offset 52. That is 4 + 4 + 12 + 32 + 5 = 57 bytes. The data rows below rewrite only
    // the text at offset 4; for example "1299" is December 2099.
    QByteArray b = QByteArray::fromHex("01003412");
    b += "0321";
    b += "SN0123456789";
    // leftJustified pads the 9-character name with 23 spaces to exactly 32. The form later shows
    // that padding as it is, not trimmed.
    b += QByteArray("ZQ374 UHF").leftJustified(32, ' ');
    b += QByteArray::fromHex("0b16215add");
    return b;
}

} // namespace

// Every test starts from the state init builds: a new group box, editor and model, bound to each
// other and loaded with identity_block. cleanup first checks that the model raised no complaints,
// then tears everything down.
class CurrentHardwareInfoTest : public QObject {
    Q_OBJECT

    QWidget window;
    QGroupBox* box = nullptr;
    QFont font;
    // Shared so a test can drop the model while the editor lives on, as
    // a_destroyed_model_is_forgotten does.
    QSharedPointer<_HardwareInfoModel> model;
    QSharedPointer<_CurrentHardwareInfo> editor;

    // Decodes the bytes as section 0 into a fresh image and loads its hardware record into the
    // model, which pushes it to the bound editor. A failed QCOMPARE here returns only from this
    // helper, but Qt still records the failure against the calling test.
    void load_block(const QByteArray& block)
    {
        ConfigImage image;
        QCOMPARE(image.decode_section(0, block), BlockCodecError::Ok);
        load_configuration(*model, image.hardware_info);
    }

    // The reverse path: the model writes its record into a fresh image, and section 0 is encoded
    // back to bytes so a test can compare them with the loaded block byte for byte.
    QByteArray encoded() const
    {
        ConfigImage image;
        model->save_to_image(image.hardware_info);
        QByteArray bytes;
        image.encode_section(0, 1, bytes);
        return bytes;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy on dataChanged needs QVector<int>, the roles argument, registered as a
        // metatype.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
        // The window is shown once for the whole run; each test adds its own box as a child of it.
        window.show();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        box = new QGroupBox(&window);
        box->setObjectName("groupAboutDevice");
        // The font is a member of the test object, so the pointer handed to the editor stays valid
        // for the editor's whole life.
        editor = QSharedPointer<_CurrentHardwareInfo>::create(&window, box, &font);
        model.reset(new _HardwareInfoModel(&window, nullptr));
        // Complaints are attached before binding and loading, so the checks cover the first load
        // too.
        ModelComplaints::attach(model.data());
        // Binding comes before the load so that the load reaches the form.
        model->bind_editor_form(editor);
        load_block(identity_block());
        box->adjustSize();
        box->show();
    }
    void cleanup()
    {
        // Checked while the model still exists. Then the editor, the model and the box go in that
        // order.
        VERIFY_NO_MODEL_COMPLAINTS();
        editor.reset();
        model.reset();
        delete box;
        box = nullptr;
    }

    void shows_the_identity_read_only()
    {
        QCOMPARE(editor->comboHardwareMonth->count(), 12);
        // Twelve month names; the text for "03" in the block is the third one.
        QCOMPARE(editor->comboHardwareMonth->currentText(), QString("Март"));
        QCOMPARE(editor->spnHardwareYear->value(), 2021);
        // The two-digit year "21" is shown as 2021, inside the range 2000..2099.
        QCOMPARE(editor->spnHardwareYear->minimum(), 2000);
        QCOMPARE(editor->spnHardwareYear->maximum(), 2099);
        // The month and year widgets are disabled, while the three line edits below stay enabled
        // but read-only and frameless.
        QVERIFY(!editor->comboHardwareMonth->isEnabled());
        QVERIFY(!editor->spnHardwareYear->isEnabled());
        QVERIFY(!editor->comboHardwareMonth->isEditable());
        // The model name keeps its 32-character space padding.
        QCOMPARE(editor->lineEditHardwareModelName->text(), QString("ZQ374 UHF").leftJustified(32, ' '));
        QCOMPARE(editor->lineEditHardwareSerialNumber->text(), QString("SN0123456789"));
        QCOMPARE(editor->lineEditHardwareModelName->maxLength(), 32);
        QCOMPARE(editor->lineEditHardwareSerialNumber->maxLength(), 12);
        // Shown from the start, not scrolled to the padding.
        QCOMPARE(editor->lineEditHardwareModelName->cursorPosition(), 0);
        // The firmware version field follows the same read-only rules even though no model column
        // feeds it.
        for (QLineEdit* e : {editor->lineEditHardwareModelName, editor->lineEditHardwareSerialNumber,
                             editor->firmware_version_edit}) {
            QVERIFY(e->isEnabled());
            QVERIFY(e->isReadOnly());
            QVERIFY(!e->hasFrame());
        }
        // Typing changes nothing.
        QTest::keyClicks(editor->lineEditHardwareSerialNumber, "999");
        // Keys typed into a read-only edit leave its text unchanged.
        QCOMPARE(editor->lineEditHardwareSerialNumber->text(), QString("SN0123456789"));
        QTest::keyClick(editor->spnHardwareYear, Qt::Key_Up);
        // Key_Up on the disabled spin box leaves the year unchanged.
        QCOMPARE(editor->spnHardwareYear->value(), 2021);
        // Columns 0 and 5..9 have no widget.
        for (int c : {0, 5, 6, 7, 8, 9})
            QVERIFY(!editor->bindings[c].widget);
        // Every widget in the box carries an object name.
        QCOMPARE(unnamed_widgets(box), QStringList());
    }

    // Three cases: the block as sent round-trips, December 2099 sits at the top of both ranges,
    // and a month of 15 comes back as "0121" with its year 21 kept.
    void a_commit_writes_back_what_was_loaded_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("as sent") << identity_block() << identity_block();
        QByteArray december = identity_block();
        december.replace(4, 4, "1299");
        QTest::newRow("December 2099") << december << december;
        QByteArray damaged = identity_block();
        damaged.replace(4, 4, "1521");
        QByteArray repaired = identity_block();
        repaired.replace(4, 4, "0121");
        QTest::newRow("month 15") << damaged << repaired;
    }
    void a_commit_writes_back_what_was_loaded()
    {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, expected);
        load_block(block);
        // The spy is created after the load, so only the commit's signals are counted.
        QSignalSpy changed(model.data(), &QAbstractItemModel::dataChanged);
        // The firmware text is set first to show that the commit neither takes it nor clears it.
        editor->firmware_version_edit->setText("1.2:3:4");
        editor->commit_to_model();
        // The commit emits exactly ten dataChanged signals.
        QCOMPARE(changed.size(), 10);
        // Device code, coefficients, spare and band have no widget and travel unchanged.
        QCOMPARE(encoded().toHex(), expected.toHex());
        // The band comes through from the block even though no widget shows it.
        QCOMPARE(int(model->edited_row()->band), 1);
        QCOMPARE(editor->firmware_version_edit->text(), QString("1.2:3:4"));
    }

    void the_firmware_version_is_no_part_of_the_model()
    {
        // Text set before a load must survive the load, a commit and an empty selection.
        editor->firmware_version_edit->setText("7.1:0:2");
        load_block(identity_block());
        editor->commit_to_model();
        editor->selection_table_row(-1);
        QCOMPARE(editor->firmware_version_edit->text(), QString("7.1:0:2"));
        // A file without a version text empties it; that is the main window's business.
        editor->firmware_version_edit->setText(QString());
        QCOMPARE(editor->firmware_version_edit->text(), QString());
    }

    void a_model_change_is_shown_and_a_reset_shows_the_new_record()
    {
        // Column 1 takes 10 and the form shows the eleventh month. After the commit the record's
        // month reads 11, so the column value counts from 0 and the record from 1.
        QVERIFY(model->setData(model->index(0, 1), 10));
        QCOMPARE(editor->comboHardwareMonth->currentText(), QString("Ноябрь"));
        QVERIFY(!editor->comboHardwareMonth->isEnabled());
        // Column 5 has no widget, yet the commit keeps 99 rather than writing back the value
        // loaded earlier.
        QVERIFY(model->setData(model->index(0, 5), 99)); // no widget: only the copy follows
        editor->commit_to_model();
        QCOMPARE(int(model->edited_row()->power_coefficients[0]), 99);
        QCOMPARE(int(model->edited_row()->month), 11);

        // Reloading with "0730" replaces the shown record: July, 2030.
        load_block(QByteArray(identity_block()).replace(4, 4, "0730"));
        QCOMPARE(editor->comboHardwareMonth->currentText(), QString("Июль"));
        QCOMPARE(editor->spnHardwareYear->value(), 2030);
    }

    void selecting_none_shows_the_default_record_disabled()
    {
        // With no row, the form shows defaults (first month, year 2000, 12 spaces) and disables
        // itself.
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->comboHardwareMonth->currentText(), QString("Январь"));
        QCOMPARE(editor->spnHardwareYear->value(), 2000);
        QCOMPARE(editor->lineEditHardwareSerialNumber->text(), QString(12, ' '));
        QVERIFY(!editor->lineEditHardwareSerialNumber->isEnabled());
        editor->commit_to_model();
        // A commit with no current row leaves the model's record as loaded.
        QCOMPARE(encoded().toHex(), identity_block().toHex());
        // reset_state brings back the loaded record and re-enables the fields.
        editor->reset_state();
        QCOMPARE(editor->lineEditHardwareSerialNumber->text(), QString("SN0123456789"));
        QVERIFY(editor->lineEditHardwareSerialNumber->isEnabled());
    }

    void a_destroyed_model_is_forgotten()
    {
        // After the model is gone, the editor forgets it but keeps showing the last text. Commit,
        // select and clear must each return without a model; clearing still disables the fields.
        model.reset();
        QVERIFY(!editor->model());
        QCOMPARE(editor->lineEditHardwareSerialNumber->text(), QString("SN0123456789"));
        editor->commit_to_model();
        editor->selection_table_row(0);
        editor->clear_current_row();
        QVERIFY(!editor->lineEditHardwareSerialNumber->isEnabled());
    }

    void a_null_editor_is_not_bound()
    {
        QSharedPointer<_CurrentHardwareInfo> none;
        // Binding a null editor must leave the pointer null and not fail.
        model->bind_editor_form(none);
        QVERIFY(!none);
    }

    void form_is_drawn_whole()
    {
        editor->firmware_version_edit->setText("2.4:1:17");
        // Pending layout and paint events are processed before the screenshot and the check for
        // clipped text.
        QApplication::processEvents();
        QVERIFY(save_shot(box, "i19-hardware-info.png"));
        const QStringList clipped = clipped_texts(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }
};

QTEST_MAIN(CurrentHardwareInfoTest)
#include "tst_current_hardware_info.moc"
