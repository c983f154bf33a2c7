// The wait for a settled layout: it returns only once the change a chain of posted events makes
// has landed, also when one pass of the event loop is slow (a loaded machine) or the chain keeps
// changing the layout on its way, and it gives up on widgets that never stop moving.

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "widgets/settled_layout.h"

namespace {

const QEvent::Type step_event = QEvent::Type(QEvent::User + 1);

// Each step posts the next; the first one is slow, the last one widens the child to 120. With
// `change_every`, every so many steps move the child's right edge by a pixel on the way.
class PostedChain : public QObject {
public:
    PostedChain(QWidget* child, int steps, int slow_ms, int change_every = 0)
        : child(child), steps_left(steps), slow_ms(slow_ms), change_every(change_every)
    {
    }

    void begin() { QCoreApplication::postEvent(this, new QEvent(step_event)); }
    bool ended() const { return steps_left == 0; }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != step_event)
            return;
        if (slow_ms > 0) {
            QTest::qSleep(slow_ms);
            slow_ms = 0;
        }
        ++steps_taken;
        if (--steps_left > 0)
            QCoreApplication::postEvent(this, new QEvent(step_event));
        else
            child->resize(120, child->height());
        if (steps_left > 0 && change_every > 0 && steps_taken % change_every == 0)
            child->resize(child->width() == 50 ? 51 : 50, child->height());
    }

private:
    QWidget* child;
    int steps_left;
    int slow_ms;
    int change_every;
    int steps_taken = 0;
};

}  // namespace

class SettledLayoutTest : public QObject {
    Q_OBJECT

    // `top` shown with one child at 10, 10, 50 x 20, settled; null when it could not be shown.
    static QWidget* shown_child(QWidget& top)
    {
        top.resize(300, 200);
        auto* child = new QWidget(&top);
        child->setGeometry(10, 10, 50, 20);
        top.show();
        if (!QTest::qWaitForWindowExposed(&top) || !settled_layout::settle())
            return nullptr;
        return child;
    }

private slots:
    void waits_for_the_end_of_a_posted_chain_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("slow_ms");
        QTest::newRow("one step") << 1 << 0;
        QTest::newRow("a slow step, then three") << 4 << 60;
        QTest::newRow("a slow step, then five") << 6 << 60;
    }

    void waits_for_the_end_of_a_posted_chain()
    {
        QFETCH(int, steps);
        QFETCH(int, slow_ms);
        QWidget top;
        QWidget* child = shown_child(top);
        QVERIFY(child);

        PostedChain chain(child, steps, slow_ms);
        chain.begin();
        QVERIFY(settled_layout::settle());
        QCOMPARE(child->width(), 120);
    }

    // Without a quiet time, the passes alone decide. A pass delivers one or two steps of the chain,
    // so a change every third step leaves at most two unchanged passes in a row: a wait that
    // counted them on across a change would end midway.
    void counts_its_quiet_passes_again_after_each_change()
    {
        QWidget top;
        QWidget* child = shown_child(top);
        QVERIFY(child);

        PostedChain chain(child, 60, 0, 3);
        chain.begin();
        QVERIFY(settled_layout::settle(0));
        QVERIFY(chain.ended());
        QCOMPARE(child->width(), 120);
    }

    void gives_up_on_widgets_that_keep_moving()
    {
        QWidget top;
        top.resize(300, 200);
        auto* child = new QWidget(&top);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QTimer mover;
        QObject::connect(&mover, &QTimer::timeout, [child] { child->move(child->x() == 0 ? 1 : 0, 0); });
        mover.start(10);
        QVERIFY(!settled_layout::settle(50, 500));
    }
};

QTEST_MAIN(SettledLayoutTest)
#include "tst_settled_layout.moc"
