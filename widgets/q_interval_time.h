#pragma once
// Input for a time interval in whole seconds: days, hours, minutes and seconds spin boxes, each
// followed by its unit in the Russian plural form that fits the number. It is a layout, not a
// widget: the spin boxes and labels are children of the parent widget, and the caller places the
// layout with addLayout. The total stays within [minimum, maximum].

#include <QHBoxLayout>
#include <QtGlobal>

#include <vector>

class QFont;
class QLabel;
class QSpinBox;
class QWidget;

class QIntervalTime : public QHBoxLayout {
    Q_OBJECT
public:
    // Largest interval by default: 99 days 23:59:59.
    static constexpr quint32 default_maximum = 8639999;

    QIntervalTime(QWidget* parent, const QFont& font);

    // {hours, minutes, seconds, days}, as the network settings store them.
    std::vector<quint32> value() const;

    // Ignored when minimum >= maximum or when both equal the current bounds.
    void set_range(quint32 minimum, quint32 maximum);
    // Ignored when unchanged or not below the maximum.
    void set_minimum(quint32 minimum);
    // Ignored when unchanged or not above the minimum.
    void set_maximum(quint32 maximum);
    quint32 minimum() const { return minimum_; }
    quint32 maximum() const { return maximum_; }

    // 0 for 1, 21, 101...; 1 for 2-4, 22-24...; 2 for 0, 5-20, 25-30, 111...
    static int plural_form_index(int n);

public slots:
    // Takes {hours, minutes, seconds, days}; a vector of any other size changes nothing.
    void setValue(std::vector<quint32> val);
    // The spin boxes only; the labels keep their state.
    void setEnabled(bool enabled);

private slots:
    void on_spnDay_valueChanged(int value);
    void on_spnHour_valueChanged(int value);
    void on_spnMinute_valueChanged(int value);
    void on_spnSecunde_valueChanged(int value);

private:
    enum Unit { Days, Hours, Minutes, Seconds, unit_count };

    // 64-bit, so that no day count can wrap back into the range.
    quint64 total_seconds() const;
    // Writes `total` into the spin boxes, their signals blocked.
    void show_total(quint64 total);
    // Returns true when the spin boxes had to be corrected.
    bool bring_into_range();
    void update_label(Unit unit);
    void update_labels();
    void spin_value_changed(Unit unit);

    QSpinBox* spnDay = nullptr;
    QLabel* lblDay = nullptr;
    QSpinBox* spnHour = nullptr;
    QLabel* lblHour = nullptr;
    QSpinBox* spnMinute = nullptr;
    QLabel* lblMinute = nullptr;
    QSpinBox* spnSecunde = nullptr;
    QLabel* lblSecunde = nullptr;
    quint32 minimum_ = 0;
    quint32 maximum_ = default_maximum;
};
