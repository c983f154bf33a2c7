#pragma once
// One entry per model column of a detail editor's binding table: the widget that shows the column,
// the setter and getter for that widget, and the extras some editors use. The model's
// bind_editor_form fills the entries; the editor uses them.

#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QIntervalTime;
class QWidget;

struct ColumnBinding {
    // Shows a value in the widget; does nothing for a null widget. Setters do not block signals.
    std::function<void(QWidget*, const QVariant&)> set_value;
    // Reads the widget; an invalid QVariant for a null widget.
    std::function<QVariant(QWidget*)> get_value;
    // Clear the combo and fill it again from the row copy's set-up before a value is shown (the
    // items depend on other data); in the extended contact editor: set the line edit up again.
    quint8 refill_items = 0;
    // Show the value again after a change made inside the editor cascaded over the row.
    quint8 update_value = 0;
    // Set the spin box's range up again before a value is shown.
    quint8 reapply_range = 0;
    // Enabled and disabled together with the widget (the code combo beside a tone or DCS input).
    QWidget* companion = nullptr;
    // The combo that chooses between widget and alternative, and the widget shown in its place.
    QComboBox* selector = nullptr;
    QWidget* alternative = nullptr;
    // A check box that switches the column on and off.
    QCheckBox* gate = nullptr;
    // An interval input that shows the column (a layout, so `widget` stays null); the entry's setter
    // and getter reach it themselves.
    QIntervalTime* interval = nullptr;
    QWidget* widget = nullptr;
};
