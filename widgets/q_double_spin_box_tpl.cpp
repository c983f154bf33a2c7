/*
 * Couples a tone spin box to a combo of PL codes. set_combo_box fills the combo with an empty
 * entry and the code table, each carrying its frequency as item data, and connects both
 * directions. A spin change selects the matching entry; a combo pick writes its frequency into the
 * spin box.
 */
#include "widgets/q_double_spin_box_tpl.h"

#include <QSignalBlocker>

namespace {

struct PlCode {
    const char* code;
    double hz;
};

// Ascending by code text, the order the combo shows.
const PlCode pl_codes[] = {
    {"0Z", 254.1}, {"1A", 103.5}, {"1B", 107.2}, {"1Z", 100.0}, {"2A", 114.8}, {"2B", 118.8},
    {"2Z", 110.9}, {"3A", 127.3}, {"3B", 131.8}, {"3Z", 123.0}, {"4A", 141.3}, {"4B", 146.2},
    {"4Z", 136.5}, {"5A", 156.7}, {"5B", 162.2}, {"5Z", 151.4}, {"6A", 173.8}, {"6B", 179.9},
    {"6Z", 167.9}, {"7A", 192.8}, {"7Z", 186.2}, {"8Z", 206.5}, {"9Z", 229.1}, {"M1", 203.5},
    {"M2", 210.7}, {"M3", 218.1}, {"M4", 225.7}, {"M5", 233.6}, {"M6", 241.8}, {"M7", 250.3},
    {"WA", 74.4},  {"WB", 79.7},  {"WZ", 69.3},  {"XA", 71.9},  {"XB", 77.0},  {"XZ", 67.0},
    {"YA", 85.4},  {"YB", 88.5},  {"YZ", 82.5},  {"ZA", 94.8},  {"ZB", 97.4},  {"ZZ", 91.5},
};

} // namespace

QDoubleSpinBoxTPL::QDoubleSpinBoxTPL(QWidget* parent) : QDoubleSpinBox(parent) {}

void QDoubleSpinBoxTPL::set_combo_box(QComboBox* new_combo)
{
    // Always, even for the same combo: coupling twice must leave one connection each way.
    disconnect(this, SIGNAL(valueChanged(double)), this, SLOT(on_spintpl_valueChanged(double)));
    if (combo)
        disconnect(combo, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(on_combotpl_currentIndexChanged(int)));

    combo = new_combo;
    // A null combo leaves the box uncoupled after the disconnects above.
    if (!combo)
        return;

    combo->clear();
    // Index 0; the table entries follow, so "1Z" (100.0 Hz) lands at index 4.
    combo->addItem(QString(), no_code_hz);
    for (const PlCode& pl : pl_codes)
        combo->addItem(QString::fromLatin1(pl.code), pl.hz);

    connect(this, SIGNAL(valueChanged(double)), this, SLOT(on_spintpl_valueChanged(double)));
    connect(combo, SIGNAL(currentIndexChanged(int)), this,
            SLOT(on_combotpl_currentIndexChanged(int)));
}

void QDoubleSpinBoxTPL::on_spintpl_valueChanged(double value)
{
    if (!combo)
        return;
    // Exact match on the stored frequency: 103.5 selects "1A", while a value no code has, such as
    // 100.1, falls back to the empty entry.
    const int index = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void QDoubleSpinBoxTPL::on_combotpl_currentIndexChanged(int index)
{
    // 0 is the empty entry, -1 an emptied combo: neither is a tone.
    if (!combo || index <= 0)
        return;
    // Stops valueChanged from reaching on_spintpl_valueChanged and reselecting the combo.
    const QSignalBlocker block(this);
    setValue(combo->itemData(index, Qt::UserRole).toDouble());
}
