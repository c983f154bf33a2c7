/*
 * Builds the two sound-event combos of the parameter page and binds them to the sound event model.
 * The constructor puts a label and a combo on each of grid rows 0 and 1, parented to the given
 * box. The model's bind_editor_form then ties each combo to its column, fills its items from the
 * default row and selects row 0. When the model is destroyed, forget_model drops it.
 */
#include "editors/current_sound_event.h"

#include <QGridLayout>
#include <QGroupBox>

#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

// qobject_cast yields null when the box is not a QGroupBox, so the base class then gets no box
// while box_widget_ still parents the widgets.
_CurrentSoundEvent::_CurrentSoundEvent(QWidget* message_parent, QWidget* box, QGridLayout* grid,
                                       QFont* label_font, QFont* combo_font)
    : ModelEditor(message_parent, qobject_cast<QGroupBox*>(box), sound_col::count, Kind::form,
                  SLOT(destroy_model_sound_event())),
      box_widget_(box)
{
    build_form(grid, label_font, combo_font);
    keep_texts_whole(box);
    keep_wheel_from_values(box);
    // The entries hold only their combo: shown by current index, read back as it.
    set_entries_by_widget_kind(true);
}

void _CurrentSoundEvent::build_form(QGridLayout* grid, QFont* label_font, QFont* combo_font)
{
    // A null font pointer falls back to a default QFont rather than failing.
    const QFont labels = label_font ? *label_font : QFont();
    const QFont combos = combo_font ? *combo_font : QFont();
    const auto row = [&](int r, const QString& text, const char* label_name, const char* combo_name) {
        auto* label = new QLabel(text, box_widget_);
        label->setObjectName(QString::fromLatin1(label_name));
        label->setFont(labels);
        auto* combo = new QComboBox(box_widget_);
        combo->setObjectName(QString::fromLatin1(combo_name));
        combo->setMinimumWidth(100);
        combo->setFont(combos);
        // Without a grid, the label and combo still exist as children of the box but are placed
        // nowhere.
        if (grid) {
            grid->addWidget(label, r, 0);
            grid->addWidget(combo, r, 1);
        }
        return combo;
    };
    comboSoundPushToTalk =
        row(0, QStringLiteral("Тангента нажата:"), "lblSoundPushToTalk", "comboSoundPushToTalk");
    comboSoundGPSSync = row(1, QStringLiteral("Синхронизация GPS:"), "lblSoundGPSSync", "comboSoundGPSSync");
}

void _CurrentSoundEvent::destroy_model_sound_event()
{
    forget_model();
}

// ---- the model's binding of this form ----

void _SoundEventModel::bind_editor_form(QSharedPointer<_CurrentSoundEvent>& editor)
{
    if (!editor)
        return;
    using E = _CurrentSoundEvent;
    E& e = *editor;
    e.set_model(this);
    e.bindings[sound_col::push_to_talk].widget = e.comboSoundPushToTalk;
    e.bindings[sound_col::gps_sync].widget = e.comboSoundGPSSync;
    // The items come from the default row, so both combos are filled before any record is shown.
    default_row()->setup_combo_editor(sound_col::push_to_talk, e.comboSoundPushToTalk);
    default_row()->setup_combo_editor(sound_col::gps_sync, e.comboSoundGPSSync);
    e.selection_table_row(0);
}
