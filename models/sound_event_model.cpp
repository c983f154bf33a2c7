/*
 * Builds the two combo columns of the sound settings and copies their values between the single
 * edited record and block 2 of the configuration image. Both columns look up names in the model's
 * choice_names, so the two values share one list of meanings.
 */
#include "models/sound_event_model.h"

namespace {

// The column for values[element]: raw gives the position in choice_names, text the matching name,
// store keeps the low byte of the edited position. clamp turns any value that has no name back to
// 0; with two names a stored 5 becomes 0, silent.
ColumnSpec<SoundEventRow> sound_column(int element)
{
    using R = SoundEventRow;
    const auto names = [](const R& r) -> const QStringList& { return r.model->choice_names; };
    ColumnSpec<R> c;
    c.editor = CellEditor::combo;
    c.choices = names;
    c.raw = [element, names](const R& r) {
        return QVariant(column_detail::choice_position(r.values[size_t(element)], names(r)));
    };
    c.text = [element, names](const R& r) {
        return column_detail::choice_text(r.values[size_t(element)], names(r));
    };
    c.store = [element](R& r, const QVariant& v) { r.values[size_t(element)] = quint8(v.toInt()); };
    c.copy = [element](R& r, const R& other) { r.values[size_t(element)] = other.values[size_t(element)]; };
    c.clamp = [element, names](R& r) {
        if (r.values[size_t(element)] >= names(r).size())
            r.values[size_t(element)] = 0;
    };
    return c;
}

} // namespace

const ColumnTable<SoundEventRow>& SoundEventRow::columns()
{
    static const ColumnTable<SoundEventRow> table = {sound_column(0), sound_column(1)};
    return table;
}

_SoundEventModel::_SoundEventModel(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent), choice_names({QStringLiteral("Тихий режим"), QStringLiteral("Вкл.")})
{
}

void _SoundEventModel::load_from_image(const SoundEventSection& s)
{
    SoundEventRow& r = *edited_row();
    r.values[sound_col::push_to_talk] = s.entries[SoundEventSection::push_to_talk_entry].value;
    r.values[sound_col::gps_sync] = s.entries[SoundEventSection::gps_sync_entry].value;
}

void _SoundEventModel::save_to_image(SoundEventSection& s) const
{
    const SoundEventRow& r = *edited_row();
    // Entries that no column carries keep their default values, because the whole section is reset
    // before the two settings are written into it.
    s = SoundEventSection();
    s.entries[SoundEventSection::push_to_talk_entry] = {r.values[sound_col::push_to_talk], 1};
    s.entries[SoundEventSection::gps_sync_entry] = {r.values[sound_col::gps_sync], 1};
}
