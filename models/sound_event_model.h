#pragma once
// The two sound settings the configurator edits (block 2): the sound when the push-to-talk is
// pressed and the sound at GPS synchronisation, each silent or on. The block's other entries are
// not carried: a save writes these two and the block's defaults.

#include <QSharedPointer>
#include <QStringList>

#include <array>

#include "config/config_image.h"
#include "widgets/one_record_model.h"

class _SoundEventModel;
class _CurrentSoundEvent;

namespace sound_col {
enum : int { push_to_talk, gps_sync, count };
} // namespace sound_col

struct SoundEventRow : TableRow<SoundEventRow, _SoundEventModel> {
    using TableRow::TableRow;
    SoundEventRow(const SoundEventRow& other, Qt::ItemFlags item_flags) : SoundEventRow(other)
    {
        as_copy(item_flags);
    }

    static const ColumnTable<SoundEventRow>& columns();

    // Element 0 is the push-to-talk sound, element 1 the GPS synchronisation sound; the others
    // belong to no column.
    std::array<quint8, SoundEventSection::capacity> values{};
};

class _SoundEventModel : public OneRecordModel<SoundEventRow> {
    Q_OBJECT
public:
    _SoundEventModel(QWidget* owner, QObject* parent);

    void load_from_image(const SoundEventSection& section);
    // Resets the section to its defaults, then writes the two settings as enabled entries.
    void save_to_image(SoundEventSection& section) const;

    // Binds the sound editor: set_model, its two combos and their items, row 0. Defined with the
    // editor.
    void bind_editor_form(QSharedPointer<_CurrentSoundEvent>& editor);

    // Value 0 is silent, 1 on.
    const QStringList choice_names;
};
