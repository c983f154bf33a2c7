#pragma once
// The user's copy of the three transmitter power coefficients (block 14). Loaded with every
// configuration and never edited, shown or saved: the model has no editor and no save, and block 14
// is never encoded from it.

#include <array>

#include "config/config_image.h"
#include "widgets/one_record_model.h"

class _ClientCoefficientPowerModel;

struct ClientCoefficientRow : TableRow<ClientCoefficientRow, _ClientCoefficientPowerModel> {
    using TableRow::TableRow;
    ClientCoefficientRow(const ClientCoefficientRow& other, Qt::ItemFlags item_flags)
        : ClientCoefficientRow(other)
    {
        as_copy(item_flags);
    }

    static const ColumnTable<ClientCoefficientRow>& columns();

    std::array<quint8, 3> power_coefficients{{10, 128, 255}};
};

class _ClientCoefficientPowerModel : public OneRecordModel<ClientCoefficientRow> {
    Q_OBJECT
public:
    _ClientCoefficientPowerModel(QWidget* owner, QObject* parent);

    // The three coefficients; the section's first byte is not read. Emits nothing.
    void load_from_image(const ClientCoefficientPowerSection& section);
};
