#pragma once
// The two sound settings on the parameter page: the push-to-talk sound and the GPS
// synchronisation sound, as two combos. The user's choice reaches the model at the main window's
// commit.

#include <QComboBox>
#include <QLabel>

#include "editors/detail_editor.h"
#include "models/sound_event_model.h"

class QFont;
class QGridLayout;

class _CurrentSoundEvent : public ModelEditor<_SoundEventModel> {
    Q_OBJECT
public:
    // Places its widgets in rows 0 and 1 of the page's grid; the box is their parent.
    _CurrentSoundEvent(QWidget* message_parent, QWidget* box, QGridLayout* grid, QFont* label_font,
                       QFont* combo_font);

    QComboBox* comboSoundPushToTalk = nullptr;
    QComboBox* comboSoundGPSSync = nullptr;

public slots:
    void destroy_model_sound_event();

private:
    void build_form(QGridLayout* grid, QFont* label_font, QFont* combo_font);

    QWidget* box_widget_;
};
