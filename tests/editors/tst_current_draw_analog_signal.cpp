// The tone plot on a real QCustomPlot: the axes the model sets up, the points and ranges drawn for
// fixed and manual signals (read back from the plot's graph), following the tree and the model, the
// linked top and right axes, and a screenshot.

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointF>
#include <QSignalSpy>
#include <QtTest>

#include <qcustomplot.h>

#include <cmath>

#include "config/config_image.h"
#include "editors/current_draw_analog_signal.h"
#include "models/analog_signal_fixture.h"
#include "models/analog_signal_model.h"

using Points = QVector<QPointF>;
Q_DECLARE_METATYPE(Points)

namespace {

constexpr quint16 open = AnalogSignalRecord::open_duration;

using as_fixture::fixed_record;
using as_fixture::manual_record;

using Records = QVector<AnalogSignalRecord>;

} // namespace
Q_DECLARE_METATYPE(Records)

class CurrentDrawAnalogSignalTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    _AnalogSignalModel* model = nullptr;
    QSharedPointer<_CurrentDrawAnalogSignal> plot;

    // Fills a section with the given records in order and sets its count to their number, so
    // callers pass no more records than the section holds. The load runs between beginResetModel
    // and endResetModel, so the plot sees a model reset; emptied_without_a_signal relies on that
    // reset to drop the graph and the selection.
    void load(const Records& records)
    {
        AnalogSignalSection s;
        s.count = records.size();
        for (int i = 0; i < records.size(); ++i)
            s.records[size_t(i)] = records[i];
        model->beginResetModel();
        model->load_from_image(s);
        model->endResetModel();
    }

    // Reads the points back from the plot's only graph, key as x and value as y, in the
    // container's key order. When there is not exactly one graph it returns an empty list, so a
    // missing graph and an empty graph look alike here; the tests check graphCount separately to
    // tell them apart.
    Points drawn() const
    {
        Points out;
        if (plot->custom_plot->graphCount() != 1)
            return out;
        const QSharedPointer<QCPGraphDataContainer> data = plot->custom_plot->graph(0)->data();
        for (auto it = data->constBegin(); it != data->constEnd(); ++it)
            out.append(QPointF(it->key, it->value));
        return out;
    }

    // Lists of different length never match. Otherwise each pair must agree within 1e-9 on both
    // coordinates, so a computed start such as 1 + 0.0001 still equals the literal 1.0001.
    static bool same(const Points& a, const Points& b)
    {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
            if (std::abs(a[i].x() - b[i].x()) > 1e-9 || std::abs(a[i].y() - b[i].y()) > 1e-9)
                return false;
        return true;
    }

    // Builds the failure message from the drawn points. x is printed with 8 significant digits so
    // that a start like 20.0001 is not printed the same as 20.
    static QString text(const Points& p)
    {
        QStringList out;
        for (const QPointF& q : p)
            out << QString("(%1, %2)").arg(q.x(), 0, 'g', 8).arg(q.y());
        return out.join(' ');
    }

private slots:
    // Each test gets a fresh window: the plot widget goes into column 1 of the group box grid, and
    // the model is bound to the plot before the window is shown. Waiting for exposure gives the
    // plot real geometry, which the mouse drag and the grab need.
    void init()
    {
        window = new QWidget;
        window->resize(700, 320);
        auto* outer = new QVBoxLayout(window);
        auto* box = new QGroupBox(QStringLiteral("Настройка генерируемых сигналов:"), window);
        outer->addWidget(box);
        auto* grid = new QGridLayout(box);
        plot = QSharedPointer<_CurrentDrawAnalogSignal>::create(window, box);
        grid->addWidget(plot->custom_plot, 0, 1);
        model = new _AnalogSignalModel(window, window);
        model->bind_plot_form(plot);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // The window is deleted before the last shared reference to the plot is dropped.
    void cleanup()
    {
        delete window;
        plot.reset();
    }

    // Before any signal is chosen, binding alone must set the fixed 0 to 3900 Hz value range and
    // the axis labels. It must also make the top and right axes visible without tick labels, and
    // leave no graph and no selected signal.
    void binding_sets_up_the_axes()
    {
        QCustomPlot* p = plot->custom_plot;
        QCOMPARE(p->objectName(), QString("custom_plot"));
        QCOMPARE(p->minimumWidth(), 300);
        QCOMPARE(p->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(p->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(p->yAxis->range().lower, 0.0);
        QCOMPARE(p->yAxis->range().upper, 3900.0);
        QCOMPARE(p->xAxis->label(), QString("Длительность сигнала(сек.)"));
        QCOMPARE(p->yAxis->label(), QString("Частота(Гц)"));
        QCOMPARE(p->xAxis->ticker()->tickCount(), 2);
        QVERIFY(p->xAxis2->visible() && !p->xAxis2->tickLabels());
        QVERIFY(p->yAxis2->visible() && !p->yAxis2->tickLabels());
        QCOMPARE(p->graphCount(), 0);
        QVERIFY(!plot->signal_index().isValid());
        QCOMPARE(plot->model(), model);
    }

    // Durations in these rows are in milliseconds and a drawn signal starts at 0.0001 s. Each
    // later tone starts 0.0001 s after the previous one ends. For example, 1000 ms of 1000 Hz ends
    // at 1, then 500 ms of 700 Hz runs from 1.0001 to 1.5.
    void drawn_signal_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<Points>("points");
        QTest::addColumn<double>("time_from");
        QTest::addColumn<double>("time_to");
        QTest::newRow("1000 Hz for 3 s") << Records{fixed_record(0, 2)} << Points{{0.0001, 1000}, {3, 1000}} << 0.0001 << 3.0;
        QTest::newRow("1400 Hz for 1 s") << Records{fixed_record(3, 0)} << Points{{0.0001, 1400}, {1, 1400}} << 0.0001 << 1.0;
        QTest::newRow("fixed, open-ended: a minute") << Records{fixed_record(2, 4)} << Points{{0.0001, 2100}, {60, 2100}}
                                                     << 0.0001 << 60.0;
        // The zero-length 2000 Hz tone adds no points, so 700 Hz follows 1000 Hz directly.
        QTest::newRow("tones, a silent one skipped")
            << Records{manual_record({{1000, 1000}, {2000, 0}, {700, 500}})}
            << Points{{0.0001, 1000}, {1, 1000}, {1.0001, 700}, {1.5, 700}} << 0.0001 << 1.5;
        // 3905 Hz is drawn at 3900, which is also the top of the value range.
        QTest::newRow("frequency in 10 Hz steps") << Records{manual_record({{3905, 250}})}
                                                  << Points{{0.0001, 3900}, {0.25, 3900}} << 0.0001 << 0.25;
        // The cumulative ends are 20, 40 and 55 s. The 1400 Hz tone would end at 65 but is cut at
        // 60, and the 500 Hz tone after it is not drawn at all.
        QTest::newRow("tones past a minute stop at 60 s")
            << Records{manual_record({{1000, 20000}, {2000, 20000}, {700, 15000}, {1400, 10000}, {500, 5000}})}
            << Points{{0.0001, 1000}, {20, 1000}, {20.0001, 2000}, {40, 2000}, {40.0001, 700}, {55, 700},
                      {55.0001, 1400}, {60, 1400}}
            << 0.0001 << 60.0;
        // The open-ended 2000 Hz tone runs to the 60 s limit, so the 700 Hz tone after it never
        // appears.
        QTest::newRow("open-ended tone lasts to 60 s")
            << Records{manual_record({{1000, 1000}, {2000, open}, {700, 500}})}
            << Points{{0.0001, 1000}, {1, 1000}, {1.0001, 2000}, {60, 2000}} << 0.0001 << 60.0;
    }

    // Selecting column 1 of the signal row, not column 0, shows that any cell of the row chooses
    // the signal. The x range must match the drawn span exactly, and the y range stays fixed.
    void drawn_signal()
    {
        QFETCH(Records, records);
        QFETCH(Points, points);
        QFETCH(double, time_from);
        QFETCH(double, time_to);
        load(records);
        plot->selection_signal(model->index(0, 1));
        QCustomPlot* p = plot->custom_plot;
        QCOMPARE(p->graphCount(), 1);
        QVERIFY2(same(drawn(), points), qPrintable(text(drawn())));
        QCOMPARE(p->xAxis->range().lower, time_from);
        QCOMPARE(p->xAxis->range().upper, time_to);
        QCOMPARE(p->yAxis->range().lower, 0.0);
        QCOMPARE(p->yAxis->range().upper, 3900.0);
        QCOMPARE(p->graph(0)->keyAxis(), p->xAxis);
        QCOMPARE(p->graph(0)->valueAxis(), p->yAxis);
        QCOMPARE(p->graph(0)->pen().color(), QColor(Qt::blue));
        QCOMPARE(p->graph(0)->brush().color(), QColor(0, 0, 255, 20));
        QCOMPARE(p->graph(0)->brush().style(), Qt::SolidPattern);
        QCOMPARE(int(p->interactions()), 0x0B);
    }

    // index(0, 0, index(0, 0)) is the first tone under signal 0. Once the only tone is removed,
    // the signal still gets its one graph, but the graph holds no points.
    void a_signal_without_points_leaves_an_empty_graph()
    {
        load({manual_record({{1000, 1000}})});
        QVERIFY(model->remove_tone_element(model->index(0, 0, model->index(0, 0))));
        plot->selection_signal(model->index(0, 0));
        QCOMPARE(plot->custom_plot->graphCount(), 1);
        QVERIFY(drawn().isEmpty());
    }

    // The selected cell is a tone under signal 1. The plot resolves it to its parent signal and
    // draws that signal's tones, not just the one picked.
    void a_tone_draws_its_whole_signal()
    {
        load({fixed_record(0, 0), manual_record({{1000, 1000}, {700, 500}})});
        plot->selection_signal(model->index(1, 2, model->index(1, 0)));
        QCOMPARE(plot->signal_index(), model->index(1, 0));
        QVERIFY2(same(drawn(), Points{{0.0001, 1000}, {1, 1000}, {1.0001, 700}, {1.5, 700}}), qPrintable(text(drawn())));
    }

    // The spy starts after the selection, so the selection's own replot is not counted. An edit to
    // another signal must cause no replot. An edit to the drawn signal redraws it at once: setting
    // column 2 to 0 gives a 1 s span and moves the x range to end at 1.
    void following_the_model()
    {
        load({fixed_record(0, 2), manual_record({{1000, 1000}, {700, 500}})});
        plot->selection_signal(model->index(0, 0));
        QSignalSpy replots(plot->custom_plot, &QCustomPlot::afterReplot);
        QVERIFY(model->setData(model->index(1, 1, model->index(1, 0)), 30)); // another signal
        QCOMPARE(replots.size(), 0);
        QVERIFY(model->setData(model->index(0, 2), 0)); // the drawn one: 1 s
        QVERIFY2(same(drawn(), Points{{0.0001, 1000}, {1, 1000}}), qPrintable(text(drawn())));
        QCOMPARE(plot->custom_plot->xAxis->range().upper, 1.0);

        // A tone added to the drawn signal shows at once.
        plot->selection_signal(model->index(1, 0));
        // The new tone is appended after the existing two: 300 Hz for 1 s, from 1.5001 to 2.5.
        model->add_tone_element(model->index(1, 0));
        QVERIFY2(same(drawn(), Points{{0.0001, 1000}, {1, 1000}, {1.0001, 300}, {1.5, 300}, {1.5001, 1000}, {2.5, 1000}}),
                 qPrintable(text(drawn())));
        // The spy is emptied so that only a replot caused by add_row, which adds a new signal row,
        // would be counted.
        replots.clear();
        model->add_row();
        QCOMPARE(replots.size(), 0);
    }

    // The reset from load removes the graph and clears the selection, but keeps the axis labels.
    // After that, an invalid index, a tone index under a fixed signal (which has no tone rows) and
    // clear_current_row each leave no graph.
    void emptied_without_a_signal()
    {
        load({fixed_record(0, 2), fixed_record(1, 1)});
        plot->selection_signal(model->index(1, 0));
        QCOMPARE(plot->custom_plot->graphCount(), 1);
        load({fixed_record(0, 2)}); // a configuration read: model reset
        QCOMPARE(plot->custom_plot->graphCount(), 0);
        QVERIFY(!plot->signal_index().isValid());
        QCOMPARE(plot->custom_plot->xAxis->label(), QString("Длительность сигнала(сек.)"));

        plot->selection_signal(model->index(0, 0));
        QCOMPARE(plot->custom_plot->graphCount(), 1);
        plot->selection_signal(QModelIndex());
        QCOMPARE(plot->custom_plot->graphCount(), 0);
        plot->selection_signal(model->index(0, 0));
        plot->selection_signal(model->index(0, 0, model->index(0, 0))); // no tone rows under a fixed signal
        QCOMPARE(plot->custom_plot->graphCount(), 0);
        plot->selection_signal(model->index(0, 0));
        plot->clear_current_row();
        QCOMPARE(plot->custom_plot->graphCount(), 0);

        plot->selection_signal(model->index(0, 0));
        // With the model gone, plot->model() is null and selection_signal leaves the graph in
        // place. redraw still clears it.
        delete model;
        model = nullptr;
        QVERIFY(!plot->model());
        plot->selection_signal(QModelIndex());
        QCOMPARE(plot->custom_plot->graphCount(), 1); // nothing happens without a model
        plot->redraw();
        QCOMPARE(plot->custom_plot->graphCount(), 0);
    }

    // Ranges set on the bottom and left axes are copied to the top and right axes.
    void top_and_right_axes_follow()
    {
        QCustomPlot* p = plot->custom_plot;
        p->xAxis->setRange(2, 5);
        p->yAxis->setRange(100, 900);
        QCOMPARE(p->xAxis2->range().lower, 2.0);
        QCOMPARE(p->xAxis2->range().upper, 5.0);
        QCOMPARE(p->yAxis2->range().lower, 100.0);
        QCOMPARE(p->yAxis2->range().upper, 900.0);
        // Dragging the bottom axis with the mouse moves the top one with it.
        load({fixed_record(0, 2)});
        plot->selection_signal(model->index(0, 0));
        // The press, the 60-pixel move with the left button held, and the release form a drag of
        // the bottom axis. Dragging to the right shows earlier times, so the lower bound drops
        // below the 0.0001 start, and the top axis must take the same range.
        const QPoint from = p->axisRect()->center();
        QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, from + QPoint(60, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &move);
        QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 0));
        QVERIFY(p->xAxis->range().lower < 0.0001);
        QCOMPARE(p->xAxis2->range().lower, p->xAxis->range().lower);
        QCOMPARE(p->xAxis2->range().upper, p->xAxis->range().upper);
    }

    // Runs only when ZQ_SHOTS_DIR names a folder. The window, the plot and every axis of the axis
    // rect get one fixed font, so the images do not depend on the system font. A manual signal and
    // a fixed signal are each saved after being drawn.
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (dir.isEmpty())
            QSKIP("ZQ_SHOTS_DIR not set");
        window->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        plot->custom_plot->setFont(window->font());
        for (QCPAxis* axis : plot->custom_plot->axisRect()->axes()) {
            axis->setLabelFont(window->font());
            axis->setTickLabelFont(window->font());
        }
        QDir().mkpath(dir);
        load({manual_record({{1000, 1000}, {2100, 1500}, {700, 500}, {1400, 2000}})});
        plot->selection_signal(model->index(0, 0));
        QVERIFY(window->grab().save(dir + "/i13-plot-manual.png"));
        load({fixed_record(0, 2)});
        plot->selection_signal(model->index(0, 0));
        QVERIFY(window->grab().save(dir + "/i13-plot-fixed.png"));
    }
};

QTEST_MAIN(CurrentDrawAnalogSignalTest)
#include "tst_current_draw_analog_signal.moc"
