// The mouse wheel scrolls the page under the pointer: a combo box or spin box that the pointer passes
// over keeps its value and gets no focus, unless the user has put the focus in it; a click and Tab
// still give focus.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "widgets/q_interval_time.h"
#include "widgets/wheel_delivery.h"
#include "widgets/wheel_guard.h"

using namespace wheel_delivery;

namespace {

// What the box shows; a combo box its index as well, two items may read the same.
QString value_of(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    return QString();
}

// A page taller than its scroll area: room above and below, so that it can scroll both ways while
// the boxes are in view.
QWidget* add_room(QVBoxLayout* column, QWidget* form)
{
    auto* room = new QWidget(form);
    room->setFixedHeight(400);
    column->addWidget(room);
    return room;
}

std::unique_ptr<QScrollArea> make_page(QWidget* form)
{
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    area->setWidget(form);
    area->resize(300, 200);
    return area;
}

}  // namespace

class WheelGuardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QScrollArea> area;
    QWidget* form = nullptr;
    QLineEdit* elsewhere = nullptr;  // holds the focus while the wheel turns over the boxes

    QScrollBar* bar() const { return area->verticalScrollBar(); }

    QWidget* box(const QString& name) const { return form->findChild<QWidget*>(name); }

    // The box in view with room to scroll both ways; `at`: the point over it where the pointer
    // stands.
    void point_over(QWidget* w, QPoint& at)
    {
        area->ensureWidgetVisible(w);
        QVERIFY(bar()->value() > bar()->minimum() && bar()->value() < bar()->maximum());
        at = centre_of(w, area.get());
        QWidget* under = widget_at(area.get(), at);
        QVERIFY2(under == w || w->isAncestorOf(under), qPrintable(under->objectName()));
    }

    // `w` named `name` put into `parent`, the form or a box, between the rooms above and below, and
    // shown; a box that is not in the form yet goes in after `w`.
    void add_later(QWidget* w, QWidget* parent, const QString& name)
    {
        w->setObjectName(name);
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setRange(0, 10);
            spin->setValue(5);
        } else {
            static_cast<QComboBox*>(w)->addItems({"один", "два", "три"});
            static_cast<QComboBox*>(w)->setCurrentIndex(1);
        }
        auto* column = static_cast<QVBoxLayout*>(form->layout());
        if (parent == form) {
            column->insertWidget(2, w);
        } else {
            if (!parent->layout())
                new QVBoxLayout(parent);
            parent->layout()->addWidget(w);
            if (!form->isAncestorOf(parent))
                column->insertWidget(2, parent);
        }
        QTRY_VERIFY(w->isVisible());
    }

    void add_boxes_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"combo", "spin box", "double spin box", "date-time edit", "editable combo"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    void init()
    {
        form = new QWidget;
        auto* column = new QVBoxLayout(form);
        add_room(column, form);
        elsewhere = new QLineEdit(form);
        column->addWidget(elsewhere);
        // The boxes one level down: the rule reaches every box below the form.
        auto* group = new QGroupBox(QStringLiteral("Группа"), form);
        auto* boxes = new QVBoxLayout(group);
        column->addWidget(group);
        add_room(column, form);

        const auto place = [&](QWidget* w, const char* name) {
            w->setObjectName(QLatin1String(name));
            boxes->addWidget(w);
        };
        auto* combo = new QComboBox(group);
        combo->addItems({"один", "два", "три", "четыре", "пять"});
        combo->setCurrentIndex(2);
        place(combo, "combo");
        auto* editable = new QComboBox(group);
        editable->setEditable(true);
        editable->addItems({"1", "2", "3", "4", "5"});
        editable->setCurrentIndex(2);
        place(editable, "editable combo");
        for (const char* name : {"spin box", "read-only spin box", "disabled spin box"}) {
            auto* spin = new QSpinBox(group);
            spin->setRange(0, 10);
            spin->setValue(5);
            place(spin, name);
        }
        static_cast<QSpinBox*>(box("read-only spin box"))->setReadOnly(true);
        box("disabled spin box")->setEnabled(false);
        auto* double_spin = new QDoubleSpinBox(group);
        double_spin->setRange(0, 10);
        double_spin->setValue(5);
        place(double_spin, "double spin box");
        auto* date_time = new QDateTimeEdit(QDateTime(QDate(2020, 6, 15), QTime(12, 30)), group);
        place(date_time, "date-time edit");

        keep_wheel_from_values(form);
        area = make_page(form);
        area->show();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        elsewhere->setFocus();
        QVERIFY(elsewhere->hasFocus());
    }

    void cleanup() { area.reset(); }

    void unfocused_box_lets_the_page_scroll_data()
    {
        add_boxes_data();
        // A read-only spin box takes the turn without stepping: the page would not scroll.
        QTest::newRow("read-only spin box") << QStringLiteral("read-only spin box");
        QTest::newRow("disabled spin box") << QStringLiteral("disabled spin box");
        // Made after the rule was applied and the page shown: on its own, then put into the form.
        QTest::newRow("spin box added later") << QStringLiteral("added spin box");
        QTest::newRow("combo in a box added later") << QStringLiteral("added combo");
        // Made with its parent: when the parent hears of it, it is not yet a box of its kind.
        QTest::newRow("spin box made in its group later") << QStringLiteral("made spin box");
        QTest::newRow("combo made in the form later") << QStringLiteral("made combo");
    }
    void unfocused_box_lets_the_page_scroll()
    {
        QFETCH(QString, name);
        QWidget* group = box("combo")->parentWidget();
        if (name == "added spin box")
            add_later(new QSpinBox, group, name);
        if (name == "added combo")
            add_later(new QComboBox, new QGroupBox(QStringLiteral("Новая группа")), name);
        if (name == "made spin box")
            add_later(new QSpinBox(group), group, name);
        if (name == "made combo")
            add_later(new QComboBox(form), form, name);
        QWidget* w = box(name);
        QVERIFY(w);
        const QString value = value_of(w);
        for (const int notches : {-1, 1}) {
            QPoint at;
            point_over(w, at);
            if (QTest::currentTestFailed())
                return;
            const int scrolled = bar()->value();
            turn_wheel(area.get(), at, notches);
            QVERIFY2(!w->hasFocus(), qPrintable(QStringLiteral("%1 notch: the wheel gave the box the focus").arg(notches)));
            QVERIFY(elsewhere->hasFocus());
            QCOMPARE(value_of(w), value);
            // Towards the user the page goes down.
            QVERIFY2(notches < 0 ? bar()->value() > scrolled : bar()->value() < scrolled,
                     qPrintable(QStringLiteral("%1 notch: bar %2 -> %3").arg(notches).arg(scrolled).arg(bar()->value())));
        }
    }

    void focused_box_steps_data() { add_boxes_data(); }
    void focused_box_steps()
    {
        QFETCH(QString, name);
        QWidget* w = box(name);
        QVERIFY(w);
        QPoint at;
        point_over(w, at);
        if (QTest::currentTestFailed())
            return;
        w->setFocus();
        QVERIFY(w->hasFocus());
        const QString value = value_of(w);
        const int scrolled = bar()->value();
        turn_wheel(area.get(), at, 1);
        QVERIFY2(value_of(w) != value, qPrintable(value));
        // The box took the turn: the page stays.
        QCOMPARE(bar()->value(), scrolled);
        QVERIFY(w->hasFocus());
    }

    void click_and_tab_still_give_focus_data() { add_boxes_data(); }
    void click_and_tab_still_give_focus()
    {
        QFETCH(QString, name);
        QWidget* w = box(name);
        QVERIFY(w);
        QPoint at;
        point_over(w, at);
        if (QTest::currentTestFailed())
            return;
        // Where the pointer is: a spin box's line edit, for one.
        QWidget* under = widget_at(area.get(), at);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(area.get(), at));
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->hidePopup();
        QVERIFY2(w->hasFocus(), "a click");

        elsewhere->setFocus();
        QWidget::setTabOrder(elsewhere, w);
        QTest::keyClick(elsewhere, Qt::Key_Tab);
        QVERIFY2(w->hasFocus(), "Tab");
    }

    // Again for the form and for one box on its own: no widget gets a second guard.
    void a_second_call_adds_nothing()
    {
        const QList<QWidget*> all = form->findChildren<QWidget*>();
        QList<QObjectList> before;
        for (QWidget* w : all)
            before << w->children();
        keep_wheel_from_values(form);
        keep_wheel_from_values(box("spin box"));
        for (int i = 0; i < all.size(); ++i)
            QVERIFY2(all[i]->children() == before[i], qPrintable(all[i]->objectName()));
    }

    // The interval input guards its own spin boxes: its caller does not need to.
    void interval_input_lets_the_page_scroll()
    {
        area.reset();
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        add_room(column, page);
        elsewhere = new QLineEdit(page);
        column->addWidget(elsewhere);
        auto* interval = new QIntervalTime(page, page->font());
        interval->setValue({5, 30, 30, 2});
        column->addLayout(interval);
        add_room(column, page);
        area = make_page(page);
        form = page;
        area->show();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        elsewhere->setFocus();

        const QList<QSpinBox*> spins = page->findChildren<QSpinBox*>();
        QCOMPARE(spins.size(), 4);
        for (QSpinBox* spin : spins) {
            const std::vector<quint32> value = interval->value();
            for (const int notches : {-1, 1}) {
                QPoint at;
                point_over(spin, at);
                if (QTest::currentTestFailed())
                    return;
                const int scrolled = bar()->value();
                turn_wheel(area.get(), at, notches);
                QVERIFY2(!spin->hasFocus(), qPrintable(spin->objectName()));
                QVERIFY2(interval->value() == value, qPrintable(spin->objectName()));
                QVERIFY2(bar()->value() != scrolled, qPrintable(spin->objectName()));
            }
        }
    }
};

QTEST_MAIN(WheelGuardTest)
#include "tst_wheel_guard.moc"
