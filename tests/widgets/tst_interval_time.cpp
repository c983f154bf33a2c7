/*
 * Tests QIntervalTime, a layout of four spin boxes with unit labels for days, hours, minutes and
 * seconds, driven through its setters and by typing into the spin boxes. init() builds a shown
 * window holding one interval with the window font, and the helpers find its children by object
 * name. Values given to setValue and returned by value() are ordered {hours, minutes, seconds,
 * days}, while shown() lists days first, so expectations convert between the two. The range is
 * enforced on the total in seconds. cleanup() resets the global ui_scale that the width tests
 * change.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "widgets/q_interval_time.h"
#include "widgets/ui_scale.h"

using Interval = std::vector<quint32>; // {hours, minutes, seconds, days}
// Lets Interval be used as a QTest data column.
Q_DECLARE_METATYPE(Interval)

namespace {

// The enum value indexes spin_names, label_names and unit_words; this order differs from the
// Interval order.
enum Unit { Days, Hours, Minutes, Seconds };

const char* const spin_names[] = {"spnDay", "spnHour", "spnMinute", "spnSecunde"};
const char* const label_names[] = {"lblDay", "lblHour", "lblMinute", "lblSecunde"};

// Unit words for plural forms 0, 1 and 2.
const char* const unit_words[4][3] = {
    {"день", "дня", "дней"},
    {"час", "часа", "часов"},
    {"минута", "минуты", "минут"},
    {"секунда", "секунды", "секунд"},
};

// form is the index returned by plural_form_index: 0, 1 or 2.
QString word(int unit, int form)
{
    return QString::fromUtf8(unit_words[unit][form]);
}

} // namespace

class IntervalTimeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QIntervalTime* interval = nullptr;

    QSpinBox* spin(int unit) const
    {
        // Children are looked up by object name under the window, so a renamed child makes these
        // return null.
        return window->findChild<QSpinBox*>(QString::fromLatin1(spin_names[unit]));
    }
    QLabel* label(int unit) const
    {
        return window->findChild<QLabel*>(QString::fromLatin1(label_names[unit]));
    }
    // {days, hours, minutes, seconds} as shown.
    QList<int> shown() const
    {
        return {spin(Days)->value(), spin(Hours)->value(), spin(Minutes)->value(), spin(Seconds)->value()};
    }
    QStringList labels() const
    {
        return {label(Days)->text(), label(Hours)->text(), label(Minutes)->text(), label(Seconds)->text()};
    }
    // Replaces the spin box's text by typing, as a user would.
    void type(int unit, const QString& digits)
    {
        spin(unit)->setFocus();
        // Selecting first makes the typed digits replace the current value rather than add to it.
        spin(unit)->selectAll();
        QTest::keyClicks(spin(unit), digits);
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        // QIntervalTime is a layout, so it goes into the window's column layout; the wait makes
        // sure typed keys reach visible widgets.
        interval = new QIntervalTime(window.get(), window->font());
        column->addLayout(interval);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        window.reset();
        // ui_scale is global and would otherwise leak into the next test.
        ui_scale = 1.0;
    }

    void starts_at_zero_with_default_range()
    {
        QCOMPARE(shown(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(labels(), (QStringList{word(Days, 2), word(Hours, 2), word(Minutes, 2), word(Seconds, 2)}));
        QCOMPARE(interval->minimum(), 0u);
        // 8639999 seconds is 99 days of 86400 s plus 86399 s, that is 99 days 23:59:59.
        QCOMPARE(interval->maximum(), 8639999u);
        // The day box itself is unbounded up to INT_MAX; only the total in seconds is limited.
        QCOMPARE(spin(Days)->maximum(), INT_MAX);
        QCOMPARE(spin(Hours)->maximum(), 23);
        QCOMPARE(spin(Minutes)->maximum(), 59);
        QCOMPARE(spin(Seconds)->maximum(), 59);
        QCOMPARE(interval->spacing(), 6);
        QCOMPARE(interval->contentsMargins().top(), 0);
    }

    void plural_form_follows_russian_rules_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("form");
        // Pairs are {n, expected form}. Endings 11 to 14 take form 2 even though they end in 1 to
        // 4.
        const int cases[][2] = {{0, 2},  {1, 0},  {2, 1},   {4, 1},   {5, 2},   {11, 2},  {12, 2},
                                {14, 2}, {19, 2}, {20, 2},  {21, 0},  {22, 1},  {25, 2},  {101, 0},
                                {104, 1}, {111, 2}, {112, 2}, {121, 0}, {1000, 2}};
        for (const auto& c : cases)
            QTest::addRow("%d", c[0]) << c[0] << c[1];
    }
    void plural_form_follows_russian_rules()
    {
        QFETCH(int, n);
        QFETCH(int, form);
        QCOMPARE(QIntervalTime::plural_form_index(n), form);
    }

    // Each spin box renames its own unit as the user types, for every number it can hold.
    void label_takes_plural_form_of_typed_number_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        const int numbers[] = {0, 1, 2, 5, 11, 21, 22, 25, 111};
        const int maxima[] = {INT_MAX, 23, 59, 59};
        const char* const names[] = {"days", "hours", "minutes", "seconds"};
        // Rows above a unit's spin box maximum are skipped, since the box could not hold them.
        for (int unit = Days; unit <= Seconds; ++unit)
            for (int n : numbers)
                if (n <= maxima[unit])
                    QTest::addRow("%s %d", names[unit], n)
                        << unit << n << word(unit, QIntervalTime::plural_form_index(n));
    }
    void label_takes_plural_form_of_typed_number()
    {
        QFETCH(int, unit);
        QFETCH(int, n);
        QFETCH(QString, expected);
        // 111 days is 9590400 s, above the default maximum, so the range is widened.
        interval->set_range(0, UINT_MAX); // room for 111 days
        // Typing 7 first means every n, including 0, is a change from the shown value.
        type(unit, "7");
        type(unit, QString::number(n));
        QCOMPARE(spin(unit)->value(), n);
        QCOMPARE(label(unit)->text(), expected);
    }

    void typing_100_days_clamps_to_99_days_23_59_59()
    {
        // The total goes past the maximum, so all four boxes show the maximum split into units.
        type(Hours, "3");
        type(Days, "100");
        QCOMPARE(shown(), (QList<int>{99, 23, 59, 59}));
        QCOMPARE(labels(), (QStringList{"дней", "часа", "минут", "секунд"}));
        QCOMPARE(interval->value(), (Interval{23, 59, 59, 99}));
    }

    // Day counts whose seconds would wrap a 32-bit total back into the range must still clamp.
    void huge_day_counts_clamp_to_maximum_data()
    {
        QTest::addColumn<quint32>("maximum");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> default_max{99, 23, 59, 59};
        // UINT_MAX seconds is 49710 days plus 23295 s, which is 6 h, 28 min and 15 s.
        const QList<int> u32_max{49710, 6, 28, 15};
        QTest::newRow("100") << 8639999u << 100 << default_max;
        // 49711 days is 4295030400 s; minus 2^32 this leaves 63104 s, which lies inside the range.
        QTest::newRow("49711, wraps 32 bits to 63104 s") << 8639999u << 49711 << default_max;
        QTest::newRow("int max") << 8639999u << INT_MAX << default_max;
        QTest::newRow("49711 under 32-bit maximum") << quint32(UINT_MAX) << 49711 << u32_max;
        QTest::newRow("int max under 32-bit maximum") << quint32(UINT_MAX) << INT_MAX << u32_max;
    }
    void huge_day_counts_clamp_to_maximum()
    {
        QFETCH(quint32, maximum);
        QFETCH(int, days);
        QFETCH(QList<int>, expected);
        interval->set_maximum(maximum);
        // Setting the day box directly goes through the widget's own clamping of the total.
        spin(Days)->setValue(days);
        QCOMPARE(shown(), expected);
    }

    // Typing 0 into the only nonzero unit drops the total to 0, below the minimum of 1, so the
    // widget shows one second.
    void raised_minimum_turns_zero_into_one_second_data()
    {
        QTest::addColumn<Interval>("start");
        QTest::addColumn<int>("unit");
        QTest::newRow("seconds typed 0") << Interval{0, 0, 5, 0} << int(Seconds);
        QTest::newRow("minutes typed 0") << Interval{0, 4, 0, 0} << int(Minutes);
        QTest::newRow("hours typed 0") << Interval{3, 0, 0, 0} << int(Hours);
        QTest::newRow("days typed 0") << Interval{0, 0, 0, 2} << int(Days);
    }
    void raised_minimum_turns_zero_into_one_second()
    {
        QFETCH(Interval, start);
        QFETCH(int, unit);
        interval->set_range(1, 8639999);
        interval->setValue(start);
        type(unit, "0");
        QCOMPARE(shown(), (QList<int>{0, 0, 0, 1}));
        QCOMPARE(labels(), (QStringList{"дней", "часов", "минут", "секунда"}));
    }

    // Each bound change moves the shown value into range without a valueChanged signal from any
    // spin box, and so does setValue.
    void raising_minimum_lifts_zero_without_valueChanged()
    {
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (int unit = Days; unit <= Seconds; ++unit)
            spies << std::make_shared<QSignalSpy>(spin(unit), SIGNAL(valueChanged(int)));
        interval->set_range(1, 8639999);
        QCOMPARE(shown(), (QList<int>{0, 0, 0, 1}));
        QCOMPARE(label(Seconds)->text(), QString("секунда"));
        interval->setValue({0, 0, 0, 50});
        // 86400 * 3 + 5 is 259205 s, so the 50 days just set clamp to 3 days 0:00:05.
        interval->set_maximum(86400 * 3 + 5);
        QCOMPARE(shown(), (QList<int>{3, 0, 0, 5}));
        QCOMPARE(labels(), (QStringList{"дня", "часов", "минут", "секунд"}));
        // 259204 is below the current 259205, so raising the minimum leaves the shown value alone;
        // the following range then lifts it to 345600 s, exactly 4 days.
        interval->set_minimum(86400 * 3 + 4);
        interval->set_range(86400 * 4, 86400 * 5);
        QCOMPARE(shown(), (QList<int>{4, 0, 0, 0}));
        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 0);
    }

    void set_value_shows_and_returns_the_interval_data()
    {
        QTest::addColumn<Interval>("value");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QStringList>("labels");
        // Interval {1, 2, 3, 4} is 4 days 1 h 2 min 3 s, listed days first in shown.
        QTest::newRow("1 2 3 4") << Interval{1, 2, 3, 4} << QList<int>{4, 1, 2, 3}
                                 << QStringList{"дня", "час", "минуты", "секунды"};
        QTest::newRow("maximum") << Interval{23, 59, 59, 99} << QList<int>{99, 23, 59, 59}
                                 << QStringList{"дней", "часа", "минут", "секунд"};
        QTest::newRow("above maximum") << Interval{0, 0, 0, 100} << QList<int>{99, 23, 59, 59}
                                       << QStringList{"дней", "часа", "минут", "секунд"};
        QTest::newRow("huge days do not wrap")
            << Interval{0, 0, 0, UINT_MAX} << QList<int>{99, 23, 59, 59}
            << QStringList{"дней", "часа", "минут", "секунд"};
        // A stored 25 hours is one day and one hour, not 23 hours.
        QTest::newRow("hours beyond a day") << Interval{25, 0, 0, 0} << QList<int>{1, 1, 0, 0}
                                            << QStringList{"день", "час", "минут", "секунд"};
        // 125 s carries into 2 min 5 s, in the same way that 25 h carries into a day.
        QTest::newRow("seconds beyond a minute") << Interval{0, 0, 125, 0} << QList<int>{0, 0, 2, 5}
                                                 << QStringList{"дней", "часов", "минуты", "секунд"};
    }
    void set_value_shows_and_returns_the_interval()
    {
        QFETCH(Interval, value);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, labels);
        QSignalSpy day_spy(spin(Days), SIGNAL(valueChanged(int)));
        interval->setValue(value);
        QCOMPARE(this->shown(), shown);
        QCOMPARE(this->labels(), labels);
        // value() must return the shown split in Interval order, so anything stored beyond a
        // unit's range comes back normalized.
        QCOMPARE(interval->value(), (Interval{quint32(shown[1]), quint32(shown[2]), quint32(shown[3]),
                                              quint32(shown[0])}));
        // setValue must not emit valueChanged from the day box.
        QCOMPARE(day_spy.count(), 0);
    }

    void set_value_below_minimum_shows_minimum()
    {
        interval->set_range(90, 8639999);
        interval->setValue({0, 0, 30, 0});
        // The minimum of 90 s lifts the 30 s given to 1 min 30 s.
        QCOMPARE(shown(), (QList<int>{0, 0, 1, 30}));
        QCOMPARE(labels(), (QStringList{"дней", "часов", "минута", "секунд"}));
    }

    // setValue ignores any vector that does not hold exactly four elements.
    void set_value_of_wrong_size_changes_nothing_data()
    {
        QTest::addColumn<Interval>("value");
        QTest::newRow("empty") << Interval{};
        QTest::newRow("three") << Interval{1, 2, 3};
        QTest::newRow("five") << Interval{1, 2, 3, 4, 5};
    }
    void set_value_of_wrong_size_changes_nothing()
    {
        QFETCH(Interval, value);
        interval->setValue({5, 6, 7, 8});
        interval->setValue(value);
        QCOMPARE(interval->value(), (Interval{5, 6, 7, 8}));
        // 8 days 5 h 6 min 7 s all take plural form 2.
        QCOMPARE(labels(), (QStringList{"дней", "часов", "минут", "секунд"}));
    }

    // A bounds change is ignored unless it keeps the minimum strictly below the maximum and
    // actually changes something; b is only used by set_range.
    void bounds_changes_that_are_ignored_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<quint32>("a");
        QTest::addColumn<quint32>("b");
        QTest::newRow("set_range equal bounds") << "range" << 5u << 5u;
        QTest::newRow("set_range reversed") << "range" << 10u << 3u;
        QTest::newRow("set_range unchanged") << "range" << 0u << 8639999u;
        QTest::newRow("set_minimum at maximum") << "min" << 8639999u << 0u;
        QTest::newRow("set_minimum above maximum") << "min" << 9000000u << 0u;
        QTest::newRow("set_maximum at minimum") << "max" << 0u << 0u;
    }
    void bounds_changes_that_are_ignored()
    {
        QFETCH(QString, call);
        QFETCH(quint32, a);
        QFETCH(quint32, b);
        interval->setValue({0, 0, 0, 0});
        if (call == "range")
            interval->set_range(a, b);
        else if (call == "min")
            interval->set_minimum(a);
        else
            interval->set_maximum(a);
        QCOMPARE(interval->minimum(), 0u);
        QCOMPARE(interval->maximum(), 8639999u);
        QCOMPARE(shown(), (QList<int>{0, 0, 0, 0}));
    }

    // Only the spin boxes are disabled; the labels stay enabled.
    void set_enabled_switches_the_spin_boxes_only()
    {
        interval->setEnabled(false);
        for (int unit = Days; unit <= Seconds; ++unit) {
            QVERIFY(!spin(unit)->isEnabled());
            QVERIFY(label(unit)->isEnabled());
        }
        interval->setEnabled(true);
        for (int unit = Days; unit <= Seconds; ++unit)
            QVERIFY(spin(unit)->isEnabled());
    }

    // A font small enough for every unit word: the widths are exactly the scaled ones, but where a
    // spin box's range needs more.
    void widths_follow_ui_scale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("spin_width");
        QTest::addColumn<int>("seconds_label_width");
        // The spin width is 40 times the scale and the seconds label width is 45 times the scale,
        // cut to an integer: 67.5 becomes 67 and 56.25 becomes 56.
        QTest::newRow("96 dpi") << 1.0 << 40 << 45;
        QTest::newRow("144 dpi, truncated") << 1.5 << 60 << 67;
        QTest::newRow("120 dpi") << 1.25 << 50 << 56;
    }
    void widths_follow_ui_scale()
    {
        QFETCH(double, scale);
        QFETCH(int, spin_width);
        QFETCH(int, seconds_label_width);
        ui_scale = scale;
        QWidget form;
        QFont tiny = form.font();
        tiny.setPixelSize(4);
        QHBoxLayout row(&form);
        auto* tiny_interval = new QIntervalTime(&form, tiny);
        row.addLayout(tiny_interval);
        const char* const labels[] = {"lblDay", "lblHour", "lblMinute", "lblSecunde"};
        for (int unit = Days; unit <= Seconds; ++unit) {
            auto* spin_box = form.findChild<QSpinBox*>(QString::fromLatin1(spin_names[unit]));
            auto* unit_label = form.findChild<QLabel*>(QString::fromLatin1(labels[unit]));
            // The spin box keeps the scaled width unless its own minimum size hint is larger, as a
            // wide range can need.
            QCOMPARE(spin_box->maximumWidth(), std::max(spin_width, spin_box->minimumSizeHint().width()));
            QCOMPARE(spin_box->font().pixelSize(), 4);
            const int label_width = unit == Seconds ? seconds_label_width : spin_width;
            QCOMPARE(unit_label->minimumWidth(), label_width);
            QCOMPARE(unit_label->maximumWidth(), label_width);
        }
    }

    // At a 30 px font each label is as wide as its widest word across all three forms, with equal
    // minimum and maximum, so its width does not change with the number.
    void wide_font_never_clips_a_unit_word()
    {
        QWidget form;
        QFont wide = form.font();
        wide.setPixelSize(30);
        QHBoxLayout row(&form);
        row.addLayout(new QIntervalTime(&form, wide));
        const QFontMetrics metrics(wide);
        for (int unit = Days; unit <= Seconds; ++unit) {
            auto* unit_label = form.findChild<QLabel*>(QString::fromLatin1(label_names[unit]));
            for (int form_index = 0; form_index < 3; ++form_index)
                QVERIFY(unit_label->maximumWidth() >= metrics.horizontalAdvance(word(unit, form_index)));
            QCOMPARE(unit_label->minimumWidth(), unit_label->maximumWidth());
        }
    }
};

QTEST_MAIN(IntervalTimeTest)
#include "tst_interval_time.moc"
