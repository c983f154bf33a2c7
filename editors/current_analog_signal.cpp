/*
 * Builds and drives the call-signal detail form, a stack of three pages (empty, signal, tone)
 * beside the tree, where each data page has its own Apply button. Selecting a tree index copies
 * the owning signal's whole row into current_row_. show_combo and fill_page then paint the page's
 * combos from that copy, and combo choices and Apply write into the copy and from there to the
 * model through set_row_values. follow_change and follow_tone_rows keep the copy in step with
 * model edits and with tone rows added or removed. The model's bind_editor_form must run after
 * construction: it sets the model, fills combo_table and the combo item lists, then clears the
 * row.
 */
#include "editors/current_analog_signal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "widgets/tab_route.h"
#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

namespace {

QComboBox* make_combo(QWidget* page, const char* object_name)
{
    auto* combo = new QComboBox(page);
    combo->setObjectName(QLatin1String(object_name));
    return combo;
}

// A page: its grid at the top, the Apply row under it, a spacer of the given height below.
QGridLayout* make_page(QWidget* page, const char* page_name, QPushButton*& apply, const char* apply_name,
                       int spacer_height)
{
    // Returns the inner grid for the caller's label and combo rows; the Apply button is handed
    // back through the reference, so the caller's member holds it.
    page->setObjectName(QLatin1String(page_name));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    grid->setContentsMargins(-1, 0, -1, -1);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addStretch();
    apply = new QPushButton(QStringLiteral("Применить"), page);
    apply->setObjectName(QLatin1String(apply_name));
    row->addWidget(apply);
    layout->addLayout(row);
    // The expanding spacer takes the free height, so the grid and the Apply row stay at the top of
    // the page.
    layout->addItem(new QSpacerItem(20, spacer_height, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return grid;
}

} // namespace

_CurrentAnalogSignal::_CurrentAnalogSignal(QWidget* message_parent, QGroupBox* box, QLayout* layout)
    : DetailEditor(message_parent, box, 0, Kind::list)
{
    stackedSignal = new QStackedWidget(box);
    stackedSignal->setObjectName(QStringLiteral("stackedSignal"));
    stackedSignal->setMaximumSize(200, QWIDGETSIZE_MAX);

    pageSignalEmpty = new QWidget(stackedSignal);
    pageSignalEmpty->setObjectName(QStringLiteral("pageSignalEmpty"));

    pageSignalType = new QWidget(stackedSignal);
    QGridLayout* grid = make_page(pageSignalType, "pageSignalType", btnSetFrecSignalType,
                                  "btnSetFrecSignalType", 253);
    labelSigType = make_named_label(pageSignalType, QStringLiteral("Тип:"), QStringLiteral("labelSigType"));
    comboSigType = make_combo(pageSignalType, "comboSigType");
    labelSigDuration = make_named_label(pageSignalType, QStringLiteral("Длительность:"), QStringLiteral("labelSigDuration"));
    comboSigDuration = make_combo(pageSignalType, "comboSigDuration");
    grid->addWidget(labelSigType, 0, 0);
    grid->addWidget(comboSigType, 0, 1);
    grid->addWidget(labelSigDuration, 2, 0);
    grid->addWidget(comboSigDuration, 2, 1);

    pageToneType = new QWidget(stackedSignal);
    grid = make_page(pageToneType, "pageToneType", btnSetToneFrecSignalType, "btnSetToneFrecSignalType", 166);
    labelToneFrec = make_named_label(pageToneType, QStringLiteral("Тон:"), QStringLiteral("labelToneFrec"));
    labelToneFrec->setMaximumHeight(30);
    comboToneFrec = make_combo(pageToneType, "comboToneFrec");
    comboToneFrec->setMinimumWidth(100);
    labelToneDuration = make_named_label(pageToneType, QStringLiteral("Длительность:"), QStringLiteral("labelToneDuration"));
    comboToneDuration = make_combo(pageToneType, "comboToneDuration");
    grid->addWidget(labelToneFrec, 0, 0);
    grid->addWidget(comboToneFrec, 0, 1);
    grid->addWidget(labelToneDuration, 1, 0);
    grid->addWidget(comboToneDuration, 1, 1);

    // The order of adding fixes the stack indexes at 0 empty, 1 signal and 2 tone, which
    // clear_current_row, init_bindings and selection_signal rely on.
    stackedSignal->addWidget(pageSignalEmpty);
    stackedSignal->addWidget(pageSignalType);
    stackedSignal->addWidget(pageToneType);
    // With a null layout the stack is only a child of the box and no layout places it.
    if (layout)
        layout->addWidget(stackedSignal);
    keep_texts_whole(stackedSignal);
    keep_wheel_from_values(stackedSignal);
    // Each page's Apply is made before its fields; Tab takes the fields first.
    set_reading_route(stackedSignal);
    init_bindings();
}

void _CurrentAnalogSignal::init_bindings()
{
    // Every column starts with no combo; bind_editor_form later fills columns 1 and 2, so column 0
    // stays empty and show_combo skips it.
    combo_table.fill(PageCombos());
    connect(comboSigType, SIGNAL(activated(int)), this, SLOT(on_comboSigType_activated(int)));
    connect(btnSetFrecSignalType, SIGNAL(clicked()), this, SLOT(on_btnSetFrecSignalType_clicked()));
    connect(btnSetToneFrecSignalType, SIGNAL(clicked()), this, SLOT(on_btnSetToneFrecSignalType_clicked()));
    stackedSignal->setCurrentIndex(0);
}

void _CurrentAnalogSignal::set_model(_AnalogSignalModel* model)
{
    // The old and new model go in together with the destroy slot and the row signals routed to
    // follow_tone_rows; model_ is assigned only after the call, so the call still sees the old
    // model.
    relink_editor_model(this, model_, model, SLOT(destroy_model_analog_signal()),
                        {{SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(follow_tone_rows(QModelIndex, int, int))},
                         {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(follow_tone_rows(QModelIndex, int, int))}});
    model_ = model;
}

void _CurrentAnalogSignal::destroy_model_analog_signal()
{
    model_ = nullptr;
}

void _CurrentAnalogSignal::clear_current_row()
{
    // With no copy, shows() fails and show_combo returns early, so every slot waits for a new
    // selection; level_ and both indexes keep their old values.
    current_row_.reset();
    stackedSignal->setCurrentIndex(0);
}

bool _CurrentAnalogSignal::shows(int level) const
{
    // Level 0 is the signal page and level 1 the tone page; the copy and both indexes must also
    // exist, so no slot writes through a form that shows nothing.
    return model_ && level_ == level && current_row_ && shown_index_.isValid() && signal_index_.isValid();
}

void _CurrentAnalogSignal::show_combo(int column)
{
    // On the signal page the copy is read at element -1, the signal itself; on the tone page it is
    // read at the tone's row, so the third tone under a signal gives element 2.
    const bool signal_page = level_ == 0;
    QComboBox* combo = signal_page ? combo_table[size_t(column)].signal_page : combo_table[size_t(column)].tone_page;
    if (!combo || !current_row_)
        return;
    const int element = signal_page ? -1 : shown_index_.row();
    const Qt::ItemFlags flags = current_row_->column_flags(element, column);
    combo->setEnabled(flags & Qt::ItemIsEnabled);
    // A manual signal's total is no item of the duration list: an editable combo shows it.
    if (signal_page)
        combo->setEditable(flags & Qt::ItemIsEditable);
    // The combo is selected by display text, so a non-editable combo needs an item with that text,
    // while an editable one just shows it.
    combo->setCurrentText(current_row_->column_data(element, column, Qt::DisplayRole, shown_index_.row()).toString());
}

void _CurrentAnalogSignal::fill_page()
{
    // Column 0 is included but has no combo, so show_combo skips it.
    for (int c = 0; c < _AnalogSignalModel::column_count; ++c)
        show_combo(c);
}

void _CurrentAnalogSignal::selection_signal(const QModelIndex& index)
{
    if (!model_)
        return;
    if (!index.isValid()) {
        clear_current_row();
        return;
    }
    // index_level also writes the owning signal's index into signal_index_; any depth other than
    // signal or tone clears the form.
    level_ = model_->index_level(index, signal_index_);
    if (level_ != 0 && level_ != 1) {
        level_ = -1;
        clear_current_row();
        return;
    }
    // A fresh copy of the whole signal row, tones included, so choices in the form touch only the
    // copy until an Apply writes it back.
    current_row_ = QSharedPointer<AnalogSignalRow>::create(*model_->signal_row(signal_index_), model_->row_flags);
    // For a tone, the shown index is the tone itself, and its row number is the element that
    // show_combo reads.
    shown_index_ = level_ == 0 ? signal_index_ : index;
    fill_page();
    stackedSignal->setCurrentIndex(level_ == 0 ? 1 : 2);
}

void _CurrentAnalogSignal::show_row(int index)
{
    // A row number becomes the column-0 index of that row, while -1 becomes an invalid index,
    // which clears the form.
    if (model_)
        selection_signal(index == -1 ? QModelIndex() : model_->index(index, 0));
}

void _CurrentAnalogSignal::follow_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!model_ || level_ == -1 || !current_row_ || !topLeft.isValid() || !bottomRight.isValid() ||
        !model_->index_in_range(shown_index_, topLeft, bottomRight))
        return;
    const QSharedPointer<AnalogSignalRow> source = model_->signal_row(signal_index_);
    const int element = level_ == 0 ? -1 : shown_index_.row();
    // The copy is sized to the model's element count before any element column is copied.
    current_row_->resize_like(*source);
    // The shown element's columns are overwritten from the model, so unapplied choices in them are
    // lost.
    for (int c = 0; c < _AnalogSignalModel::column_count; ++c)
        current_row_->copy_column(*source, element, c);
    // The signal page shows the total of every tone: all of them come from the model.
    if (level_ == 0)
        for (int e = 1; e < source->element_count(); ++e) {
            current_row_->copy_column(*source, e, 1);
            current_row_->copy_column(*source, e, 2);
        }
    fill_page();
}

void _CurrentAnalogSignal::follow_tone_rows(const QModelIndex& parent, int, int)
{
    if (!model_ || level_ == -1 || !current_row_)
        return;
    QModelIndex owner;
    // Only rows directly under the shown signal count: the parent must be a signal, and of the
    // same row.
    if (model_->index_level(parent, owner) != 0 || parent.row() != signal_index_.row())
        return;
    const QSharedPointer<AnalogSignalRow> source = model_->signal_row(signal_index_);
    // A type choice not applied yet (a fixed tone) replaces the tones anyway: leave it alone.
    if (!source->is_manual() || !current_row_->is_manual())
        return;
    // Tone columns 1 and 2 are refreshed for every element, element 0 included, while the
    // signal-level columns of the copy keep the user's choices.
    current_row_->resize_like(*source);
    for (int e = 0; e < source->element_count(); ++e) {
        current_row_->copy_column(*source, e, 1);
        current_row_->copy_column(*source, e, 2);
    }
    // The signal page shows the new total; a shown tone keeps the user's unapplied choices.
    if (level_ == 0)
        fill_page();
}

void _CurrentAnalogSignal::on_comboSigType_activated(int index)
{
    if (!shows(0))
        return;
    // Choosing the type that is already in the copy changes nothing.
    if (current_row_->column_data(-1, 1, raw_value_role, shown_index_.row()).toInt() == index)
        return;
    // Only the copy changes here; show_combo(2) then updates the duration combo's enabled state,
    // editable state and text for the new type.
    current_row_->set_column(-1, 1, index, Qt::EditRole);
    show_combo(0);
    show_combo(2);
}

void _CurrentAnalogSignal::on_btnSetFrecSignalType_clicked()
{
    if (!shows(0))
        return;
    // Every signal-page combo's current index goes into the copy before the whole copy is written
    // to the model.
    for (int c = 0; c < _AnalogSignalModel::column_count; ++c)
        if (QComboBox* combo = combo_table[size_t(c)].signal_page)
            current_row_->set_column(-1, c, combo->currentIndex(), Qt::EditRole);
    // The row is read before set_row_values and is announced afterwards as a one-row range under
    // the root index.
    const int row = signal_index_.row();
    model_->set_row_values(shown_index_, current_row_);
    emit change_typed_signal(QModelIndex(), row, row);
}

void _CurrentAnalogSignal::on_btnSetToneFrecSignalType_clicked()
{
    if (!shows(1))
        return;
    // The tone's row number is the element whose columns the tone-page combos write.
    const int element = shown_index_.row();
    for (int c = 0; c < _AnalogSignalModel::column_count; ++c)
        if (QComboBox* combo = combo_table[size_t(c)].tone_page)
            current_row_->set_column(element, c, combo->currentIndex(), Qt::EditRole);
    model_->set_row_values(shown_index_, current_row_);
}

// Runs on the model side once the form exists: it sets the model first, then the column pairs and
// the combo item lists from the prototype, and the form starts on the empty page.
void _AnalogSignalModel::bind_editor_form(QSharedPointer<_CurrentAnalogSignal>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->combo_table[1] = {editor->comboSigType, editor->comboToneFrec};
    editor->combo_table[2] = {editor->comboSigDuration, editor->comboToneDuration};
    prototype_->setup_combo_editor(-1, 1, editor->comboSigType);
    // The tone combos are set up from element 0 and serve every tone.
    prototype_->setup_combo_editor(0, 1, editor->comboToneFrec);
    prototype_->setup_combo_editor(-1, 2, editor->comboSigDuration);
    prototype_->setup_combo_editor(0, 2, editor->comboToneDuration);
    editor->clear_current_row();
}
