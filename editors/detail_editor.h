#pragma once
// The cycle every detail editor shares: a private copy of the shown row, the binding table that the
// model fills, showing a row, following the model's changes, storing the copy (Apply, or the main
// window's commit for the form editors) and emptying the form. A concrete editor builds its form,
// names its prefix, buttons and model-specific signals, and adds its own slots; everything else is
// here.
//
// DetailEditor is the Qt object with the shared slots; ModelEditor<Model> knows the model and its row
// type. A model provides: RowPtr, default_flags(), editor_row(n) (row n, or the default row past the
// end), default_row(), set_row_values(n, copy), validate_value, index.

#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QSpinBox>
#include <QVector>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "config/name_cleanup.h"
#include "editors/column_binding.h"
#include "widgets/my_base_abstract_model.h"
#include "widgets/signal_links.h"

// The model binding of an editor: disconnects the previous model's destroyed(),
// dataChanged(QModelIndex, QModelIndex, QVector<int>), modelReset() and the given model signals from
// the editor's slots (destroy_slot, data_change, reset_state and the given ones), then connects those
// of the next model; a null model on either side is skipped. ModelEditor::set_model binds through
// it, and so do the editors that follow a tree by model index instead of the row-number cycle (the
// call signal editor and its tone plot).
void relink_editor_model(QObject* editor, QObject* previous, QObject* next, const char* destroy_slot,
                         const SignalSlots& model_signals = {});

class DetailEditor : public QObject {
    Q_OBJECT
public:
    // List editors follow the selected row and store it on Apply; form editors show the one record
    // of their model and store it when the main window commits them.
    enum class Kind { list, form };

    DetailEditor(QWidget* message_parent, QGroupBox* box, int column_count, Kind kind);

    // Binding accessors, one pair per widget kind; a null widget gives an invalid value and a setter
    // given one does nothing.
    static void set_line_edit_from_variant(QWidget* widget, const QVariant& value);
    static QVariant variant_from_line_edit(QWidget* widget);
    static void set_combo_from_variant(QWidget* widget, const QVariant& value);
    static QVariant variant_from_combo(QWidget* widget);
    static void set_spin_from_variant(QWidget* widget, const QVariant& value);
    static QVariant variant_from_spin(QWidget* widget);
    static void set_double_spin_from_variant(QWidget* widget, const QVariant& value);
    static QVariant variant_from_double_spin(QWidget* widget);

    // The pair of the widget's own kind (combo box, line edit, spin box, double spin box).
    static void set_by_widget_kind(QWidget* widget, const QVariant& value);
    static QVariant variant_by_widget_kind(QWidget* widget);

    // A binding entry made of a widget and its kind's pair.
    static ColumnBinding line_edit_binding(QLineEdit* widget);
    static ColumnBinding combo_binding(QComboBox* widget);
    static ColumnBinding spin_binding(QSpinBox* widget);
    static ColumnBinding double_spin_binding(QDoubleSpinBox* widget);

    QWidget* message_parent() const { return message_parent_; }
    QGroupBox* box() const { return box_; }
    Kind kind() const { return kind_; }
    int row_index = -1;
    QVector<ColumnBinding> bindings;

    // Empties the form: the default row's values in disabled widgets, buttons off, title empty.
    virtual void clear_current_row() = 0;
    // Form editors: writes every bound widget into the copy and stores it in the model.
    virtual void commit_to_model() = 0;

public slots:
    void selection_table_row(int index);
    void data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles);
    void data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reset_state();

protected:
    virtual void show_row(int index) = 0;
    virtual void follow_change(const QModelIndex& topLeft, const QModelIndex& bottomRight) = 0;
    // A list editor's model reset; form editors show their record again.
    virtual void after_reset() {}

    // Enables or disables the entry's widget and what goes with it (companion, alternative,
    // interval input).
    virtual void set_entry_enabled(int column, bool enabled);
    // An entry shows its column in a widget or, for intervals, in an interval input (a layout);
    // its setter and getter then reach the input themselves.
    static bool is_bound(const ColumnBinding& entry) { return entry.widget || entry.interval; }
    // The title prefix of a list editor ("Контакт № ") and its buttons.
    virtual QString title_prefix() const { return QString(); }
    virtual void set_buttons_enabled(bool) {}

    // Form building inside the box: a widget with its object name added to a layout, a label, and
    // the row that ends a list editor's form ("Применить" at the right after a spacer).
    template <class W>
    W* add_form_widget(QBoxLayout* layout, const char* object_name)
    {
        auto* w = new W(box_);
        w->setObjectName(QLatin1String(object_name));
        layout->addWidget(w);
        return w;
    }
    QLabel* add_form_label(QBoxLayout* layout, const char* object_name, const QString& text);
    QPushButton* add_apply_row(QBoxLayout* layout, const char* object_name);
    // A label with its object name, placed by the caller.
    static QLabel* make_named_label(QWidget* parent, const QString& text, const QString& object_name);
    // The rows of a group of button functions (the parameter and Tier III forms): "Короткое нажатие"
    // and "Длинное нажатие" over grid columns 1 and 2, then one row per label: the label, the combo
    // of its short press (model column first_short_column + i) and that of its long press
    // (press_columns further on), both made by make_combo and eliding where the form lacks room
    // for their longest function (elided_combo.h). Object names: stem + "ShortHeader",
    // "LongHeader", "Label1", "Label2"...
    static void add_press_rows(QGridLayout* grid, QWidget* box, const QString& stem, const QStringList& labels,
                               int first_short_column, int press_columns, const QFont& label_font,
                               const std::function<QComboBox*(int column)>& make_combo);

private:
    QWidget* message_parent_;
    QGroupBox* box_;
    Kind kind_;
};

template <class Model>
class ModelEditor : public DetailEditor {
public:
    using Row = typename Model::Row;
    using RowPtr = QSharedPointer<Row>;

    // The slot the model's destroyed() goes to (each editor names its own, e.g.
    // SLOT(destroy_model_contact())), and the model's own signals and the slots they go to.
    ModelEditor(QWidget* message_parent, QGroupBox* box, int column_count, Kind kind,
                const char* destroy_slot, SignalSlots model_signals = {})
        : DetailEditor(message_parent, box, column_count, kind), destroy_slot_(destroy_slot),
          model_signals_(std::move(model_signals))
    {
    }

    Model* model() const { return model_; }
    const RowPtr& current_row() const { return current_row_; }

    // Binds the editor to the model (or to none); neither fills the bindings nor clears the form.
    void set_model(Model* model)
    {
        relink_editor_model(this, model_, model, destroy_slot_, model_signals_);
        model_ = model;
    }

    void clear_current_row() override
    {
        current_row_.reset();
        const RowPtr shown = model_ ? model_->default_row() : RowPtr();
        for (int c = 0; c < bindings.size(); ++c) {
            const ColumnBinding& entry = bindings[c];
            if (!is_bound(entry))
                continue;
            if (shown)
                show_value(entry, shown->column_data(c, raw_value_role));
            set_entry_enabled(c, false);
        }
        if (kind() == Kind::list) {
            set_buttons_enabled(false);
            if (box())
                box()->setTitle(QString());
        }
    }

    void commit_to_model() override
    {
        if (!showing_row())
            return;
        store_entries();
        model_->set_row_values(row_index, current_row_);
    }

protected:
    // The model's destroyed(): forget it, keep the widgets as they are.
    void forget_model() { model_ = nullptr; }

    // A row (or the record) is shown: there is a model, a row number and its copy.
    bool showing_row() const { return model_ && row_index != -1 && current_row_; }

    // The entry's combo box (when it is one) emptied and filled again from the set-up of `row`.
    void refill_combo(int column, const Row& row)
    {
        if (auto* combo = qobject_cast<QComboBox*>(bindings[column].widget)) {
            combo->clear();
            row.setup_combo_editor(column, combo);
        }
    }

    // A choice list of the column changed in the model while a row is shown (the channel editors'
    // frequency and signal lists): its combo filled again from the copy.
    void refill_shown_combo(int column)
    {
        if (showing_row() && column >= 0 && column < bindings.size())
            refill_combo(column, *current_row_);
    }

    // The model reset of a list editor whose combos list what the reset replaced (the channel
    // frequencies): the form emptied, then those combos filled again from the default row.
    void clear_refilling_combos(std::initializer_list<int> columns)
    {
        if (!model_)
            return;
        clear_current_row();
        for (const int column : columns)
            refill_combo(column, *model_->default_row());
    }

    // Apply of a list editor: the name gate where column 0 is a name, every bound widget into the
    // copy, the copy into the model.
    void apply_current_row()
    {
        if (!showing_row())
            return;
        if (has_name_column_ && !name_accepted())
            return;
        store_entries();
        model_->set_row_values(row_index, current_row_);
    }

    // Editors whose column 0 is a unique name: the copy takes the name apart (copies leave it out),
    // and Apply asks the model about the trimmed name first.
    void set_has_name_column(bool on) { has_name_column_ = on; }

    // Editors whose entries hold only a widget (position, text message, one-touch action, sound
    // events): an entry without a setter or getter is shown and read by its widget's kind.
    void set_entries_by_widget_kind(bool on) { by_widget_kind_ = on; }

    // Form editors whose setters decide enabled states themselves (a gate, a range that follows
    // another input): an entry gets its items, range and enabled state before its value, and a
    // column changed in the model is shown again with every enabled state left as it is.
    void set_enabling_before_values(bool on) { enabling_before_values_ = on; }

    void show_value(const ColumnBinding& entry, const QVariant& value) const
    {
        if (entry.set_value)
            entry.set_value(entry.widget, value);
        else if (by_widget_kind_)
            set_by_widget_kind(entry.widget, value);
    }

    // Shows one entry of the copy: refill, value, enabled state (or refill, range, enabled state,
    // value, see set_enabling_before_values).
    virtual void show_entry(int column)
    {
        const ColumnBinding& entry = bindings[column];
        if (!is_bound(entry) || !current_row_)
            return;
        if (enabling_before_values_) {
            refresh_items(column);
            set_entry_enabled(column, entry_enabled(column));
            show_value(entry, current_row_->column_data(column, raw_value_role));
            return;
        }
        if (entry.refill_items)
            refill_entry(column);
        show_value(entry, current_row_->column_data(column, raw_value_role));
        set_entry_enabled(column, entry_enabled(column));
    }

    // The entry's items and spin box range again from the copy, where its binding asks for them.
    void refresh_items(int column)
    {
        const ColumnBinding& entry = bindings[column];
        if (entry.refill_items)
            refill_entry(column);
        if (entry.reapply_range)
            current_row_->setup_spin_editor(column, qobject_cast<QSpinBox*>(entry.widget));
    }

    // Fills the entry's combo box again from the copy's set-up; a line edit is set up again (its
    // input mask may follow another column, as the extended contact's address follows its type).
    virtual void refill_entry(int column)
    {
        refill_combo(column, *current_row_);
        if (auto* edit = qobject_cast<QLineEdit*>(bindings[column].widget))
            current_row_->setup_line_editor(column, edit);
    }

    // A column changed in the model while its row is shown: take it into the copy and show it.
    virtual void apply_changed_column(const Row& source, int column)
    {
        current_row_->copy_column(source, column);
        if (enabling_before_values_) {
            const ColumnBinding& entry = bindings[column];
            if (!is_bound(entry))
                return;
            refresh_items(column);
            show_value(entry, current_row_->column_data(column, raw_value_role));
            return;
        }
        show_entry(column);
        if (decides_enabling(column))
            refresh_enabling();
    }

    // Form editors, before the model changes the column's choice list: the choice shown in its
    // combo box goes into the model now, converted with the list as it still is.
    void store_choice_before_list_change(int column)
    {
        if (!showing_row() || column < 0 || column >= bindings.size())
            return;
        if (!bindings[column].refill_items)
            return;
        store_entry(column);
        model_->set_row_column(row_index, current_row_, column);
    }

    // The entry's widget value into the copy (edit role), where the entry has a widget and a getter.
    void store_entry(int column)
    {
        const ColumnBinding& entry = bindings[column];
        if (entry.widget && entry.get_value)
            current_row_->set_column(column, entry.get_value(entry.widget), Qt::EditRole);
    }

    // A value into the copy's column (edit role), then the copy's value shown in the entry's widget,
    // where the entry has a widget and a setter.
    void set_and_show_entry(int column, const QVariant& value)
    {
        current_row_->set_column(column, value, Qt::EditRole);
        const ColumnBinding& entry = bindings[column];
        if (entry.widget && entry.set_value)
            entry.set_value(entry.widget, current_row_->column_data(column, raw_value_role));
    }

    // Columns whose value decides which other widgets are enabled.
    virtual bool decides_enabling(int) const { return false; }

    bool entry_enabled(int column) const
    {
        return current_row_ && (current_row_->column_flags(column) & Qt::ItemIsEnabled);
    }

    void refresh_enabling()
    {
        for (int c = 0; c < bindings.size(); ++c)
            if (is_bound(bindings[c]))
                set_entry_enabled(c, entry_enabled(c));
    }

    // Every bound widget with a getter into the copy (edit role).
    void store_entries()
    {
        for (int c = 0; c < bindings.size(); ++c) {
            const ColumnBinding& entry = bindings[c];
            if (!is_bound(entry))
                continue;
            if (entry.get_value)
                current_row_->set_column(c, entry.get_value(entry.widget), Qt::EditRole);
            else if (by_widget_kind_ && entry.widget)
                current_row_->set_column(c, variant_by_widget_kind(entry.widget), Qt::EditRole);
        }
    }

    bool name_accepted() const
    {
        QString name = variant_from_line_edit(bindings.isEmpty() ? nullptr : bindings[0].widget).toString();
        trim_trailing_non_graphic(name);
        return model_->validate_value(model_->index(row_index, 0), name, Qt::EditRole);
    }

    void show_row(int index) override
    {
        if (!take_row(index))
            return;
        for (int c = 0; c < bindings.size(); ++c)
            show_entry(c);
        if (kind() == Kind::list) {
            if (box())
                box()->setTitle(title_prefix() + QString::number(index + 1));
            set_buttons_enabled(true);
        }
    }

    // The start of showing row n: without a model nothing changes (false); -1 empties the form
    // (false); any other row's copy becomes the editor's row (true). The member editors, which show
    // their rows in member lists instead of bound widgets, go on from here themselves.
    bool take_row(int index)
    {
        if (!model_)
            return false;
        row_index = index;
        if (index == -1) {
            clear_current_row();
            return false;
        }
        copy_model_row(index);
        return true;
    }

    // The copy of row n (the default row past the end) becomes the editor's row; the member
    // editors empty their form without a binding table, dropping the copy themselves.
    void copy_model_row(int index)
    {
        const RowPtr source = model_->editor_row(index);
        current_row_ = RowPtr::create(*source, model_->default_flags());
        if (has_name_column_)
            current_row_->copy_column(*source, 0);
    }
    void drop_row_copy() { current_row_.reset(); }

    void follow_change(const QModelIndex& topLeft, const QModelIndex& bottomRight) override
    {
        if (!showing_row())
            return;
        if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.model() != model_ ||
            bottomRight.model() != model_)
            return;
        if (row_index < topLeft.row() || row_index > bottomRight.row())
            return;
        const RowPtr source = model_->editor_row(row_index);
        const int last = std::max(topLeft.column(), bottomRight.column());
        for (int c = topLeft.column(); c <= last && c < bindings.size(); ++c)
            apply_changed_column(*source, c);
    }

    void after_reset() override
    {
        if (kind() == Kind::form)
            show_row(0);
        else
            clear_current_row();
    }

private:
    QPointer<Model> model_;
    RowPtr current_row_;
    const char* destroy_slot_;
    SignalSlots model_signals_;
    bool has_name_column_ = false;
    bool by_widget_kind_ = false;
    bool enabling_before_values_ = false;
};
