#pragma once
// The radio's identity record (block 0): device code, date of manufacture, serial number, model
// name, power coefficients, one further byte and the band. The configurator never changes it: the
// model carries the record from the last configuration load to the next encoding and shows part of
// it, read-only, in the about-device editor.

#include <QSharedPointer>
#include <QStringList>

#include <array>

#include "config/config_image.h"
#include "widgets/one_record_model.h"

class _HardwareInfoModel;
class _CurrentHardwareInfo;

namespace hw_col {
enum : int {
    device_code,
    month,
    year,
    serial_number,
    model_name,
    coefficient_1,
    coefficient_2,
    coefficient_3,
    spare,
    band,
    count
};
} // namespace hw_col

struct HardwareInfoRow : TableRow<HardwareInfoRow, _HardwareInfoModel> {
    static constexpr int serial_length = 12;
    static constexpr int model_name_length = 32;
    // Block 0 writes the year as two digits.
    static constexpr quint32 first_year = 2000;
    static constexpr quint32 last_year = 2099;

    using TableRow::TableRow;
    HardwareInfoRow(const HardwareInfoRow& other, Qt::ItemFlags item_flags) : HardwareInfoRow(other)
    {
        as_copy(item_flags);
    }

    static const ColumnTable<HardwareInfoRow>& columns();

    quint16 device_code = 0;
    quint8 month = 1; // 1..12
    quint32 year = first_year;
    QString serial_number = QString(serial_length, QChar(' '));
    QString model_name = QString(model_name_length, QChar(' '));
    quint8 spare = 0;
    quint8 band = 0; // FrequencyBand
    std::array<quint8, 3> power_coefficients{{10, 128, 255}};
};

class _HardwareInfoModel : public OneRecordModel<HardwareInfoRow> {
    Q_OBJECT
public:
    _HardwareInfoModel(QWidget* owner, QObject* parent);

    void load_from_image(const HardwareInfoSection& section);
    void save_to_image(HardwareInfoSection& section) const;

    // Binds the about-device editor: set_model, the month, year, serial and name entries, their
    // set-ups, row 0. Defined with the editor.
    void bind_editor_form(QSharedPointer<_CurrentHardwareInfo>& editor);

    const QStringList month_names;
};
