/*
 * Describes the columns of the one-row identity record and copies that row to and from block 0 of
 * the configuration image. columns() builds one static table in the hw_col order from small
 * builders: identity texts cut to their field length, bare cells for the power coefficient bytes,
 * and a month column shown through the model's month_names. load_from_image and save_to_image work
 * on the model's edited row. They turn the two-digit block year into a full year and back.
 */
#include "models/hardware_info_model.h"

#include <algorithm>

namespace {

// A text cut to the length its block field holds; shorter texts stay (the encoder pads them).
ColumnSpec<HardwareInfoRow> identity_text_column(QString HardwareInfoRow::*field, int length)
{
    // The clamp cuts a longer text to its field: a 14-character serial keeps its first 12
    // characters (serial_length).
    return text_column<HardwareInfoRow>(QString(), {}, 0, field, length)
        .not_editable()
        .clamped_by([field, length](HardwareInfoRow& r) { (r.*field).truncate(length); });
}

// A cell for byte k (0..2) of power_coefficients: raw gives it as an int, store keeps the low byte
// of an unsigned conversion, and copy takes that byte from another row; only these three callbacks
// are set here.
ColumnSpec<HardwareInfoRow> coefficient_column(int k)
{
    using R = HardwareInfoRow;
    ColumnSpec<R> c;
    c.raw = [k](const R& r) { return QVariant(int(r.power_coefficients[size_t(k)])); };
    // The quint8 cast keeps the low byte, so a value of 300 stores 44.
    c.store = [k](R& r, const QVariant& v) { r.power_coefficients[size_t(k)] = quint8(v.toUInt()); };
    c.copy = [k](R& r, const R& other) {
        r.power_coefficients[size_t(k)] = other.power_coefficients[size_t(k)];
    };
    return c;
}

// Month m (1..12) is list position m - 1; a month outside the list shows the first name.
int month_position(const HardwareInfoRow& r)
{
    return r.month >= 1 && r.month <= r.model->month_names.size() ? r.month - 1 : 0;
}

// A combo over model->month_names: raw and text use the 0-based list position, while the row keeps
// the 1-based month.
ColumnSpec<HardwareInfoRow> month_column()
{
    using R = HardwareInfoRow;
    ColumnSpec<R> c = field_column<R>(QString(), {}, 0, &R::month);
    c.editor = CellEditor::combo;
    c.choices = [](const R& r) -> const QStringList& { return r.model->month_names; };
    c.raw = [](const R& r) { return QVariant(month_position(r)); };
    c.text = [](const R& r) { return QVariant(r.model->month_names.value(month_position(r))); };
    // The editor gives the list position.
    c.store = [](R& r, const QVariant& v) {
        bool ok = false;
        const int position = v.toInt(&ok);
        // Position 2 stores month 3; a value that does not convert to an int stores month 1.
        r.month = ok ? quint8(position + 1) : 1;
    };
    // A month of 0, or one past the names (13 for twelve names), is set back to 1, the month whose
    // name month_position shows for it.
    c.clamp = [](R& r) {
        if (r.month == 0 || r.month > r.model->month_names.size())
            r.month = 1;
    };
    return c;
}

} // namespace

// Built on the first call and shared by every row; the entry order follows hw_col (device_code 0
// up to band 9), so an hw_col number picks its spec here.
const ColumnTable<HardwareInfoRow>& HardwareInfoRow::columns()
{
    using R = HardwareInfoRow;
    // Month and year are read-only and never enabled; serial number and model name are read-only
    // too.
    static const ColumnTable<R> table = {
        field_column<R>(QString(), {}, 0, &R::device_code),
        month_column().not_editable().enabled_when([](const R&) { return false; }),
        number_column<R>(QString(), {}, 0, &R::year, first_year, last_year)
            .not_editable()
            .enabled_when([](const R&) { return false; }),
        identity_text_column(&R::serial_number, serial_length),
        identity_text_column(&R::model_name, model_name_length),
        coefficient_column(0),
        coefficient_column(1),
        coefficient_column(2),
        field_column<R>(QString(), {}, 0, &R::spare),
        field_column<R>(QString(), {}, 0, &R::band),
    };
    return table;
}

// The twelve names back the month column's combo, its text and its clamp, and their count sets the
// valid month range.
_HardwareInfoModel::_HardwareInfoModel(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent),
      month_names({QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                   QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
                   QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
                   QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")})
{
}

void _HardwareInfoModel::load_from_image(const HardwareInfoSection& s)
{
    // Fills the model's edited row in place; each field is copied as read, so a month outside
    // 1..12 is kept and month_position shows it as the first name.
    HardwareInfoRow& r = *edited_row();
    r.device_code = s.device_code;
    r.month = s.month;
    // The block holds two digits: 24 becomes 2024.
    r.year = 2000 + quint32(s.year);
    r.serial_number = s.serial_number;
    r.model_name = s.model_name;
    // The std::array assignment copies all three coefficient bytes.
    r.power_coefficients = s.power_coefficients;
    r.spare = s.spare;
    r.band = s.band;
}

void _HardwareInfoModel::save_to_image(HardwareInfoSection& s) const
{
    const HardwareInfoRow& r = *edited_row();
    s.device_code = r.device_code;
    s.month = r.month;
    // Two digits in the block: a year outside them is held at the nearer end, never wrapped.
    s.year = quint8(std::clamp(r.year, HardwareInfoRow::first_year, HardwareInfoRow::last_year) - 2000);
    s.serial_number = r.serial_number;
    s.model_name = r.model_name;
    s.power_coefficients = r.power_coefficients;
    s.spare = r.spare;
    s.band = r.band;
}
