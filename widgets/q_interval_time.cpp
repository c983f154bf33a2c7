/*
 * Builds four spin boxes with unit labels into a horizontal layout and keeps their combined total
 * of seconds within [minimum_, maximum_]. Every spin change goes through spin_value_changed, which
 * clamps the total via bring_into_range and then relabels; setValue and the range setters clamp
 * the same way. Corrections are written by show_total with all spin signals blocked, so the labels
 * must be refreshed explicitly afterwards.
 */
#include "widgets/q_interval_time.h"

#include "widgets/text_room.h"
#include "widgets/ui_scale.h"
#include "widgets/wheel_guard.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {

constexpr quint64 seconds_per_minute = 60;
constexpr quint64 seconds_per_hour = 3600;
constexpr quint64 seconds_per_day = 86400;

// Per unit: the spin box's upper bound and the label for plural forms 0, 1 and 2.
struct UnitInfo {
    int spin_maximum;
    const char* forms[3];
};

// Indexed by Unit; the day box's bound is INT_MAX so that only maximum_ limits the days.
const UnitInfo unit_info[] = {
    {INT_MAX, {"день", "дня", "дней"}},
    {23, {"час", "часа", "часов"}},
    {59, {"минута", "минуты", "минут"}},
    {59, {"секунда", "секунды", "секунд"}},
};

QString unit_label(int unit, int value)
{
    return QString::fromUtf8(unit_info[unit].forms[QIntervalTime::plural_form_index(value)]);
}

} // namespace

QIntervalTime::QIntervalTime(QWidget* parent, const QFont& font)
{
    setSpacing(6);
    // -1: the style's margin where the layout is a window's own.
    setContentsMargins(-1, 0, -1, -1);

    const char* const spin_names[unit_count] = {"spnDay", "spnHour", "spnMinute", "spnSecunde"};
    const char* const label_names[unit_count] = {"lblDay", "lblHour", "lblMinute", "lblSecunde"};
    QSpinBox** spins[unit_count] = {&spnDay, &spnHour, &spnMinute, &spnSecunde};
    QLabel** labels[unit_count] = {&lblDay, &lblHour, &lblMinute, &lblSecunde};

    for (int unit = 0; unit < unit_count; ++unit) {
        auto* spin = new QSpinBox(parent);
        spin->setObjectName(QString::fromLatin1(spin_names[unit]));
        spin->setFont(font);
        spin->setMaximumWidth(scaled_pixels(40));
        addWidget(spin);

        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(label_names[unit]));
        label->setFont(font);
        // forms[2] is the plural form for 0, the value every box starts at.
        label->setText(QString::fromUtf8(unit_info[unit].forms[2]));
        // The seconds word is the longest. A wide font must not clip "минуты" into "минут",
        // which would read as the wrong number.
        const QFontMetrics metrics(label->font());
        // The width is fixed at the larger of the scaled minimum and the widest of the three
        // forms, so changing the word never shifts the boxes after it.
        int label_width = scaled_pixels(unit == Seconds ? 45 : 40);
        for (const char* form : unit_info[unit].forms)
            label_width = std::max(label_width, metrics.horizontalAdvance(QString::fromUtf8(form)));
        label->setMinimumWidth(label_width);
        label->setMaximumWidth(label_width);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        addWidget(label);

        // Set before keep_text_room so its width check sees the final range.
        spin->setRange(0, unit_info[unit].spin_maximum);
        // Wider than 40 px where its font and range need it.
        keep_text_room(spin);
        keep_wheel_from_values(spin);
        *spins[unit] = spin;
        *labels[unit] = label;
    }

    bring_into_range();

    // Connected only after all four boxes exist, since each slot reads every box through
    // total_seconds.
    connect(spnDay, SIGNAL(valueChanged(int)), this, SLOT(on_spnDay_valueChanged(int)));
    connect(spnHour, SIGNAL(valueChanged(int)), this, SLOT(on_spnHour_valueChanged(int)));
    connect(spnMinute, SIGNAL(valueChanged(int)), this, SLOT(on_spnMinute_valueChanged(int)));
    connect(spnSecunde, SIGNAL(valueChanged(int)), this, SLOT(on_spnSecunde_valueChanged(int)));
}

std::vector<quint32> QIntervalTime::value() const
{
    return {quint32(spnHour->value()), quint32(spnMinute->value()), quint32(spnSecunde->value()),
            quint32(spnDay->value())};
}

void QIntervalTime::setValue(std::vector<quint32> val)
{
    if (val.size() == 4) {
        // The 64-bit constants widen each product, so a large hour count cannot wrap. {25, 0, 0,
        // 0} gives 90000 seconds, shown as 1 day 1 hour.
        quint64 total = val[0] * seconds_per_hour + val[1] * seconds_per_minute + val[2]
                        + val[3] * seconds_per_day;
        if (total > maximum_)
            total = maximum_;
        else if (total < minimum_)
            total = minimum_;
        // Split the total rather than copying the four numbers: a stored 25 hours would
        // otherwise be cut to the spin box's 23 and the interval lost.
        show_total(total);
    }
    // Runs even for a vector of the wrong size, refreshing the labels from the current boxes.
    update_labels();
}

void QIntervalTime::setEnabled(bool enabled)
{
    spnDay->setEnabled(enabled);
    spnHour->setEnabled(enabled);
    spnMinute->setEnabled(enabled);
    spnSecunde->setEnabled(enabled);
}

void QIntervalTime::set_range(quint32 minimum, quint32 maximum)
{
    // Equal bounds are refused, as is a call that changes nothing.
    if (minimum >= maximum || (minimum == minimum_ && maximum == maximum_))
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    if (bring_into_range())
        update_labels();
}

void QIntervalTime::set_minimum(quint32 minimum)
{
    if (minimum == minimum_ || minimum >= maximum_)
        return;
    minimum_ = minimum;
    if (bring_into_range())
        update_labels();
}

void QIntervalTime::set_maximum(quint32 maximum)
{
    if (maximum == maximum_ || maximum <= minimum_)
        return;
    maximum_ = maximum;
    if (bring_into_range())
        update_labels();
}

int QIntervalTime::plural_form_index(int n)
{
    // Russian: 1 день, 2 дня, 5 дней, 11 дней, 21 день, 22 дня...
    const int r = n % 100;
    // The teens always take form 2: 112 gives r = 12 and form 2, whereas 122 falls through to its
    // last digit 2 and form 1.
    if (r >= 11 && r <= 19)
        return 2;
    switch (n % 10) {
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
        return 1;
    default:
        return 2;
    }
}

void QIntervalTime::on_spnDay_valueChanged(int) { spin_value_changed(Days); }
void QIntervalTime::on_spnHour_valueChanged(int) { spin_value_changed(Hours); }
void QIntervalTime::on_spnMinute_valueChanged(int) { spin_value_changed(Minutes); }
void QIntervalTime::on_spnSecunde_valueChanged(int) { spin_value_changed(Seconds); }

quint64 QIntervalTime::total_seconds() const
{
    return quint64(spnSecunde->value()) + quint64(spnMinute->value()) * seconds_per_minute
           + quint64(spnHour->value()) * seconds_per_hour + quint64(spnDay->value()) * seconds_per_day;
}

void QIntervalTime::show_total(quint64 total)
{
    // Blocked so that the intermediate states, while the four boxes are written one by one, do not
    // trigger spin_value_changed, which would clamp a half-written total.
    const QSignalBlocker block_day(spnDay);
    const QSignalBlocker block_hour(spnHour);
    const QSignalBlocker block_minute(spnMinute);
    const QSignalBlocker block_second(spnSecunde);
    // The total is at most a 32-bit maximum here, so the day count fits an int.
    spnDay->setValue(int(total / seconds_per_day));
    spnHour->setValue(int(total % seconds_per_day / seconds_per_hour));
    spnMinute->setValue(int(total % seconds_per_hour / seconds_per_minute));
    spnSecunde->setValue(int(total % seconds_per_minute));
}

bool QIntervalTime::bring_into_range()
{
    const quint64 total = total_seconds();
    // Inside the range nothing is written, so the caller updates only the label that changed.
    if (total >= minimum_ && total <= maximum_)
        return false;
    // Out of range snaps to the bound that was crossed: above the maximum to maximum_, below the
    // minimum to minimum_.
    show_total(total > maximum_ ? maximum_ : minimum_);
    return true;
}

void QIntervalTime::update_label(Unit unit)
{
    switch (unit) {
    case Days:
        lblDay->setText(unit_label(Days, spnDay->value()));
        break;
    case Hours:
        lblHour->setText(unit_label(Hours, spnHour->value()));
        break;
    case Minutes:
        lblMinute->setText(unit_label(Minutes, spnMinute->value()));
        break;
    case Seconds:
        lblSecunde->setText(unit_label(Seconds, spnSecunde->value()));
        break;
    case unit_count:
        break;
    }
}

void QIntervalTime::update_labels()
{
    update_label(Days);
    update_label(Hours);
    update_label(Minutes);
    update_label(Seconds);
}

void QIntervalTime::spin_value_changed(Unit unit)
{
    // A correction may rewrite every box, so all labels are refreshed; otherwise only the changed
    // box's label needs its form. With maximum 3600 and 1 hour shown, setting minutes to 59 gives
    // 7140 seconds and resets the boxes to 1:00:00.
    if (bring_into_range())
        update_labels();
    else
        update_label(unit);
}
