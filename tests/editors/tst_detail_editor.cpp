// The shared editor cycle, driven through a small editor of the sample model: showing a row,
// following the model, Apply with the name gate, emptying, reset, a destroyed model, and the form
// editors' commit.

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "editors/detail_editor.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/sample_model.h"

// Test editor over SampleModel, of list kind unless told otherwise. It builds its widgets inside
// the group box at construction, but binds no column until bind or bind_widgets_only is called.
class SampleEditor : public ModelEditor<SampleModel> {
    Q_OBJECT
public:
    // The slot named to the base is destroy_model_sample. a_destroyed_model_is_forgotten checks
    // that after the model is deleted, model() returns null.
    SampleEditor(QWidget* parent, QGroupBox* box, Kind kind = Kind::list)
        : ModelEditor(parent, box, sample_columns, kind, SLOT(destroy_model_sample()))
    {
        auto* layout = new QVBoxLayout(box);
        // Each widget is parented to box() and stacked in the box's layout in column order. The
        // object names only label the widgets; Apply is wired by the explicit connect below.
        name = add<QLineEdit>(layout, "lineEditSampleName");
        type = add<QComboBox>(layout, "comboSampleType");
        number = add<QSpinBox>(layout, "spinSampleNumber");
        tone = add<QDoubleSpinBox>(layout, "spinSampleTone");
        text = add<QLineEdit>(layout, "lineEditSampleText");
        apply = add<QPushButton>(layout, "btnSetValuesSample");
        apply->setText("Применить");
        connect(apply, SIGNAL(clicked()), this, SLOT(on_btnSetValuesSample_clicked()));
        // The trimmed-name and refused-name tests both run with this flag set.
        set_has_name_column(true);
    }

    // What a model's bind_editor_form does.
    void bind(SampleModel* model)
    {
        // The model goes in before the bindings. clear_current_row comes last, so the form starts
        // on the default row with every widget and Apply disabled, as starts_empty_and_disabled
        // checks.
        set_model(model);
        bindings[col_name] = line_edit_binding(name);
        bindings[col_type] = combo_binding(type);
        bindings[col_number] = spin_binding(number);
        bindings[col_tone] = double_spin_binding(tone);
        bindings[col_text] = line_edit_binding(text);
        // The default row fills the combo's items; starts_empty_and_disabled expects three of
        // them.
        model->default_row()->setup_combo_editor(col_type, type);
        model->default_row()->setup_spin_editor(col_number, number);
        model->default_row()->setup_double_spin_editor(col_tone, tone);
        clear_current_row();
    }

    // The shape of the editors whose entries hold only a widget; the text's line edit is set up
    // again before each row is shown.
    void bind_widgets_only(SampleModel* model)
    {
        set_model(model);
        // The entries hold only a widget, so the editor must choose how to show and read each one
        // from the widget's kind. The loop depends on the widget list following the column order.
        set_entries_by_widget_kind(true);
        const QList<QWidget*> widgets = {name, type, number, tone, text};
        for (int c = 0; c < widgets.size(); ++c)
            bindings[c].widget = widgets[c];
        // The text entry is set up again from the row before each show. Its line edit keeps
        // QLineEdit's default maxLength of 32767 until a row is shown; afterwards it holds 10.
        bindings[col_text].refill_items = 1;
        // Unlike bind, this sets up no double spin for tone.
        model->default_row()->setup_combo_editor(col_type, type);
        model->default_row()->setup_spin_editor(col_number, number);
        clear_current_row();
    }

    QLineEdit* name;
    QComboBox* type;
    QSpinBox* number;
    QDoubleSpinBox* tone;
    QLineEdit* text;
    QPushButton* apply;

public slots:
    // This is the slot the base was given in the constructor. It drops the model, but the form
    // keeps whatever it last showed.
    void destroy_model_sample() { forget_model(); }
    // This slot is connected by hand to Apply's clicked().
    void on_btnSetValuesSample_clicked() { apply_current_row(); }

protected:
    // The title appends the 1-based row number to this prefix. For example, row_index 1 gives
    // "Образец № 2", and row 7 gives "Образец № 8".
    QString title_prefix() const override { return QStringLiteral("Образец № "); }
    // Apply is the only button this editor toggles with the row's state.
    void set_buttons_enabled(bool on) override { apply->setEnabled(on); }

private:
    template <class W>
    W* add(QVBoxLayout* layout, const char* object_name)
    {
        auto* w = new W(box());
        w->setObjectName(object_name);
        layout->addWidget(w);
        return w;
    }
};

// Each test gets a fresh box, a model filled with three rows and a bound list editor, all parented
// to one window that lives for the whole run.
class DetailEditorTest : public QObject {
    Q_OBJECT

    QWidget window;
    QGroupBox* box = nullptr;
    SampleModel* model = nullptr;
    SampleEditor* editor = nullptr;

    void fill()
    {
        // Loading inside one reset means the editor and any views see a single model reset. This
        // gives rows with names Первый, Второй and Третий, types 0, 2 and 1, and numbers 10, 20
        // and 30.
        model->beginResetModel();
        model->load_row("Первый", 0, 10);
        model->load_row("Второй", 2, 20);
        model->load_row("Третий", 1, 30);
        model->endResetModel();
    }

    // Lists the five column widgets, without Apply, so the tests can check their enabled state
    // together.
    QList<QWidget*> bound() const
    {
        return {editor->name, editor->type, editor->number, editor->tone, editor->text};
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy needs QVector<int> registered to record dataChanged's roles argument.
        qRegisterMetaType<QVector<int>>();
        // The complaint hook stays installed for the whole run. Each model is attached in init and
        // checked in cleanup.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        box = new QGroupBox(&window);
        model = new SampleModel(&window, this);
        ModelComplaints::attach(model);
        fill();
        editor = new SampleEditor(&window, box);
        editor->bind(model);
    }
    void cleanup()
    {
        VERIFY_NO_MODEL_COMPLAINTS();
        // a_destroyed_model_is_forgotten sets model to null, and deleting a null pointer does
        // nothing.
        delete editor;
        delete model;
        delete box;
        editor = nullptr;
        model = nullptr;
    }

    void starts_empty_and_disabled()
    {
        for (QWidget* w : bound())
            QVERIFY(!w->isEnabled());
        QVERIFY(!editor->apply->isEnabled());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->type->count(), 3);
    }

    void shows_the_selected_row_with_its_title()
    {
        // Row 1 comes from fill: "Второй", type 2, number 20.
        editor->selection_table_row(1);
        QCOMPARE(editor->name->text(), QString("Второй"));
        QCOMPARE(editor->type->currentIndex(), 2);
        QCOMPARE(editor->number->value(), 20);
        QCOMPARE(box->title(), QString("Образец № 2"));
        for (QWidget* w : bound())
            QVERIFY(w->isEnabled());
        QVERIFY(editor->apply->isEnabled());
        QCOMPARE(editor->row_index, 1);

        editor->selection_table_row(0);
        QCOMPARE(box->title(), QString("Образец № 1"));
    }

    void selecting_none_shows_the_default_row_disabled()
    {
        editor->selection_table_row(2);
        // A negative index empties the form. It shows the default row's values with everything
        // disabled and no title.
        editor->selection_table_row(-1);
        QCOMPARE(editor->name->text(), QString());
        QCOMPARE(editor->number->value(), 0);
        QCOMPARE(editor->type->currentIndex(), 0);
        for (QWidget* w : bound())
            QVERIFY(!w->isEnabled());
        QVERIFY(!editor->apply->isEnabled());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->current_row());
    }

    void a_row_past_the_end_shows_the_default_row()
    {
        // Only three rows exist, so the widgets show the default row. The title still counts from
        // the requested index: 7 + 1 = 8.
        editor->selection_table_row(7);
        QCOMPARE(editor->name->text(), QString());
        QCOMPARE(editor->number->value(), 0);
        QCOMPARE(box->title(), QString("Образец № 8"));
    }

    void apply_stores_every_widget_and_announces_each_column()
    {
        editor->selection_table_row(0);
        editor->name->setText("Новый");
        editor->type->setCurrentIndex(1);
        editor->number->setValue(77);
        editor->tone->setValue(100.0);
        editor->text->setText("текст");
        // The spy starts after the edits, so it counts only Apply's signals: one dataChanged per
        // column, in column order.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->apply, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        const auto row = model->row_at(0);
        QCOMPARE(row->name, QString("Новый"));
        QCOMPARE(row->type, 1);
        QCOMPARE(row->number, 77);
        QCOMPARE(row->tone, 100.0);
        QCOMPARE(row->text, QString("текст"));
        QCOMPARE(changed.size(), int(sample_columns));
        for (int c = 0; c < sample_columns; ++c)
            QCOMPARE(changed[c].at(0).value<QModelIndex>(), model->index(0, c));
    }

    void the_name_check_sees_the_trimmed_name_and_stores_it_as_typed()
    {
        editor->selection_table_row(0);
        // The trailing spaces show that the check receives "Имя", while the row stores the text
        // exactly as typed.
        editor->name->setText("Имя  ");
        model->validated.clear();
        QTest::mouseClick(editor->apply, Qt::LeftButton);
        QCOMPARE(model->validated, QVariantList({"Имя"}));
        QCOMPARE(model->row_at(0)->name, QString("Имя  "));
    }

    void a_refused_name_stores_nothing_and_keeps_the_form()
    {
        editor->selection_table_row(0);
        // "Второй" is already row 1's name, so Apply is refused. A single message, parented to the
        // window, is shown; nothing is stored, and the form keeps the unsaved edits.
        editor->name->setText("Второй");
        editor->number->setValue(99);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->apply, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Такое название уже есть"}));
        QCOMPARE(capture.messages[0].parent, &window);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->row_at(0)->name, QString("Первый"));
        QCOMPARE(model->row_at(0)->number, 10);
        QCOMPARE(editor->name->text(), QString("Второй"));
        QCOMPARE(editor->number->value(), 99);
    }

    void a_table_edit_replaces_only_its_column()
    {
        editor->selection_table_row(1);
        editor->name->setText("Не сохранено");
        editor->number->setValue(55);
        // A change to the shown row replaces only that column's widget, and the unsaved name
        // stays.
        QVERIFY(model->setData(model->index(1, col_number), 33));
        QCOMPARE(editor->number->value(), 33);
        QCOMPARE(editor->name->text(), QString("Не сохранено"));
        // A change of another row leaves the form alone.
        QVERIFY(model->setData(model->index(0, col_number), 44));
        QCOMPARE(editor->number->value(), 33);
        // The copy follows the model, so Apply keeps the table's value for untouched columns.
        editor->name->setText("Второй");
        QTest::mouseClick(editor->apply, Qt::LeftButton);
        QCOMPARE(model->row_at(1)->number, 33);
    }

    void a_model_reset_empties_the_form()
    {
        editor->selection_table_row(1);
        // After the reset to one row, the list editor drops its current row, disables the form and
        // clears both the title and the text.
        model->reload({"X"});
        QVERIFY(!editor->current_row());
        QVERIFY(!editor->name->isEnabled());
        QCOMPARE(box->title(), QString());
        QCOMPARE(editor->name->text(), QString());
    }

    void a_destroyed_model_is_forgotten()
    {
        editor->selection_table_row(1);
        // From here on the editor has no model. Selecting a row, Apply and clear must all run
        // without one; the name keeps the last text shown, and clearing still disables the
        // widgets.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        QCOMPARE(editor->name->text(), QString("Второй"));
        editor->selection_table_row(0);
        QTest::mouseClick(editor->apply, Qt::LeftButton);
        editor->clear_current_row();
        QVERIFY(!editor->name->isEnabled());
    }

    void a_new_model_replaces_the_old_connections()
    {
        SampleModel other(&window);
        other.load_row("Другой");
        // Switching models moves the editor's connections to the new model.
        editor->set_model(&other);
        editor->selection_table_row(0);
        QCOMPARE(editor->name->text(), QString("Другой"));
        // The old model no longer reaches the editor.
        model->reload({"Y"});
        // A current row that is still present shows the old model's reset never reached the
        // editor.
        QVERIFY(editor->current_row());
        // With no model set, selecting a row leaves the shown text unchanged.
        editor->set_model(nullptr);
        editor->selection_table_row(0);
        QCOMPARE(editor->name->text(), QString("Другой"));
    }

    void entries_of_a_widget_alone_are_shown_and_read_by_its_kind()
    {
        QGroupBox plain_box(&window);
        SampleEditor plain(&window, &plain_box);
        plain.bind_widgets_only(model);
        // The spin box stays disabled until a row is shown.
        QCOMPARE(plain.text->maxLength(), 32767);
        QVERIFY(!plain.number->isEnabled());
        plain.selection_table_row(2);
        QCOMPARE(plain.name->text(), QString("Третий"));
        QCOMPARE(plain.type->currentIndex(), 1);
        QCOMPARE(plain.number->value(), 30);
        QVERIFY(plain.number->isEnabled());
        // Set up again by the row before it was shown.
        QCOMPARE(plain.text->maxLength(), 10);
        plain.name->setText("Четвёртый");
        plain.type->setCurrentIndex(0);
        plain.number->setValue(31);
        plain.text->setText("абв");
        QTest::mouseClick(plain.apply, Qt::LeftButton);
        const auto row = model->row_at(2);
        QCOMPARE(row->name, QString("Четвёртый"));
        QCOMPARE(row->type, 0);
        QCOMPARE(row->number, 31);
        QCOMPARE(row->text, QString("абв"));
        // Emptied, the widgets show the default row.
        plain.selection_table_row(-1);
        QCOMPARE(plain.number->value(), 0);
        QCOMPARE(plain.name->text(), QString());
    }

    void a_form_editor_shows_its_record_and_commits()
    {
        QGroupBox form_box(&window);
        // A form editor shows no title. commit_to_model stores the widgets without going through
        // Apply.
        SampleEditor form(&window, &form_box, DetailEditor::Kind::form);
        form.bind(model);
        form.selection_table_row(0);
        QCOMPARE(form.name->text(), QString("Первый"));
        QCOMPARE(form_box.title(), QString());
        form.number->setValue(5);
        form.commit_to_model();
        QCOMPARE(model->row_at(0)->number, 5);
        // A reset shows the record again at once.
        model->reload({"Z"});
        QCOMPARE(form.name->text(), QString("Z"));
        QVERIFY(form.name->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because both Q_OBJECT classes are defined in this .cpp.
QTEST_MAIN(DetailEditorTest)
#include "tst_detail_editor.moc"
