/*
 * Defines the three read-only coefficient columns of the single coefficient record and fills that
 * record from block 14's section. Each column reads and copies one element of power_coefficients
 * and offers a 0..255 spin. None has a store or a clamp. Loading replaces the whole array in one
 * assignment.
 */
#include "models/client_coefficient_power_model.h"

namespace {

// Read-only: no store and no clamp, so setData refuses and normalize changes nothing.
ColumnSpec<ClientCoefficientRow> coefficient_column(int k)
{
    using R = ClientCoefficientRow;
    ColumnSpec<R> c;
    c.editor = CellEditor::spin;
    c.raw = [k](const R& r) { return QVariant(int(r.power_coefficients[size_t(k)])); };
    c.copy = [k](R& r, const R& other) {
        r.power_coefficients[size_t(k)] = other.power_coefficients[size_t(k)];
    };
    c.setup_spin = [](const R&, QSpinBox* spin) { spin->setRange(0, 255); };
    return c;
}

} // namespace

const ColumnTable<ClientCoefficientRow>& ClientCoefficientRow::columns()
{
    // Built once, on the first call. Column k reads power_coefficients[k], so the order of this
    // list fixes which element each column index shows.
    static const ColumnTable<ClientCoefficientRow> table = {coefficient_column(0), coefficient_column(1),
                                                            coefficient_column(2)};
    return table;
}

_ClientCoefficientPowerModel::_ClientCoefficientPowerModel(QWidget* owner, QObject* parent)
    : OneRecordModel(owner, parent)
{
}

void _ClientCoefficientPowerModel::load_from_image(const ClientCoefficientPowerSection& s)
{
    edited_row()->power_coefficients = s.power_coefficients;
}
