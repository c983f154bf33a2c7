/*
 * Draws the selected signal row of an _AnalogSignalModel as a filled step line of frequency in Hz
 * over time in seconds on a QCustomPlot. The constructor builds the plot and ties the top and
 * right axes to the bottom and left ones. set_model links the model's row insertions and removals
 * to follow_tone_rows. The selection, data-change and tone-row slots each check whether the drawn
 * signal is affected and only then call redraw, which rebuilds the one graph from the row.
 * _AnalogSignalModel::bind_plot_form attaches a plot, labels and frames its axes, and clears it so
 * it starts empty.
 */
#include "editors/current_draw_analog_signal.h"

#include <qcustomplot.h>

#include <algorithm>

#include "editors/detail_editor.h"

namespace {
// Frequency axis always shows the whole tone range.
constexpr double max_plot_frequency_hz = 3900;
// Each tone starts this much after the previous one ends, so the step between tones is nearly upright.
constexpr double tone_step_s = 0.0001;
// Time limit of the plot in seconds, taken from the row's budget in milliseconds: a budget of 4000
// ms would give 4.0 s. redraw cuts manual tones at this time.
constexpr double max_plot_time_s = AnalogSignalRow::time_budget_ms / 1000.0;
} // namespace

void set_axis_tick_count(QCPAxis* axis, int count)
{
    // A null axis or an axis without a ticker is left as it is.
    if (axis && axis->ticker())
        axis->ticker()->setTickCount(count);
}

_CurrentDrawAnalogSignal::_CurrentDrawAnalogSignal(QWidget* message_parent, QWidget* plot_parent)
    : message_parent_(message_parent)
{
    // The plot is a Qt child of plot_parent, so that widget's destruction deletes it.
    custom_plot = new QCustomPlot(plot_parent);
    custom_plot->setObjectName(QStringLiteral("custom_plot"));
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    // Only the expanding policy is new; the plot's own height-for-width flag is carried over.
    policy.setHeightForWidth(custom_plot->sizePolicy().hasHeightForWidth());
    custom_plot->setSizePolicy(policy);
    custom_plot->setMinimumSize(300, 0);
    // Wired once here, so every later range change on the bottom and left axes reaches the top and
    // right ones.
    connect_axes();
}

void _CurrentDrawAnalogSignal::connect_axes()
{
    // The top and right axes always show the ranges of the bottom and left ones.
    connect(custom_plot->xAxis, SIGNAL(rangeChanged(QCPRange)), custom_plot->xAxis2, SLOT(setRange(QCPRange)));
    connect(custom_plot->yAxis, SIGNAL(rangeChanged(QCPRange)), custom_plot->yAxis2, SLOT(setRange(QCPRange)));
}

void _CurrentDrawAnalogSignal::set_model(_AnalogSignalModel* model)
{
    // The pairs tie the model's tone rows being inserted or removed to follow_tone_rows, and
    // destroy_model_analog_signal is the slot given for the model's end.
    relink_editor_model(this, model_, model, SLOT(destroy_model_analog_signal()),
                        {{SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(follow_tone_rows(QModelIndex, int, int))},
                         {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(follow_tone_rows(QModelIndex, int, int))}});
    // Assigned after the relink, so model_ still names the old model while the relink runs.
    model_ = model;
}

void _CurrentDrawAnalogSignal::destroy_model_analog_signal()
{
    // signal_index_ is kept, but redraw and every slot test model_ first, so without a model
    // nothing more is drawn.
    model_ = nullptr;
}

void _CurrentDrawAnalogSignal::clear_current_row()
{
    // Both this and reset_state drop the signal and redraw, which leaves an empty plot.
    signal_index_ = QModelIndex();
    redraw();
}

void _CurrentDrawAnalogSignal::reset_state()
{
    signal_index_ = QModelIndex();
    redraw();
}

void _CurrentDrawAnalogSignal::selection_signal(const QModelIndex& index)
{
    if (!model_)
        return;
    // signal_index_ is handed to index_level together with the new index; an invalid index or a
    // negative level clears it, so the next redraw shows no graph.
    if (!index.isValid() || model_->index_level(index, signal_index_) < 0)
        signal_index_ = QModelIndex();
    redraw();
}

void _CurrentDrawAnalogSignal::data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>&)
{
    // Only a change whose range covers the drawn signal, as judged by index_in_range, leads to a
    // redraw.
    if (!model_ || !signal_index_.isValid() || !model_->index_in_range(signal_index_, topLeft, bottomRight))
        return;
    redraw();
}

void _CurrentDrawAnalogSignal::data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // The form without roles passes an empty role list, so both signal shapes reach the same
    // check.
    data_change(topLeft, bottomRight, QVector<int>());
}

void _CurrentDrawAnalogSignal::follow_tone_rows(const QModelIndex& parent, int, int)
{
    QModelIndex owner;
    // Only rows under a top-level parent (level 0) whose row is the drawn signal's row matter;
    // owner just receives index_level's output and is not used.
    if (!model_ || !signal_index_.isValid() || model_->index_level(parent, owner) != 0 ||
        parent.row() != signal_index_.row())
        return;
    redraw();
}

void _CurrentDrawAnalogSignal::redraw()
{
    // Cleared first, so every early return below leaves an empty, replotted plot.
    custom_plot->clearGraphs();
    const QSharedPointer<AnalogSignalRow> row =
        model_ && signal_index_.isValid() ? model_->signal_row(signal_index_) : QSharedPointer<AnalogSignalRow>();
    // No model, no selection, no row, or a placeholder row: nothing to draw.
    if (!row || row->placeholder) {
        custom_plot->replot();
        return;
    }

    QVector<double> x, y;
    // A row that is not manual, or a manual row with no tones, draws its fixed tone as one flat
    // segment: 500 ms at 1000 Hz gives the points (0.0001, 1000) and (0.5, 1000). A zero duration
    // draws nothing.
    if (!row->is_manual() || row->element_count() == 0) {
        const int d = row->fixed_duration_ms();
        if (d != 0) {
            const double f = row->fixed_frequency_hz();
            x << tone_step_s << d / 1000.0;
            y << f << f;
        }
    } else {
        // Each tone runs from the previous end plus tone_step_s to its own end, clipped at
        // max_plot_time_s. Tones of 200 ms at 600 Hz and 300 ms at 900 Hz give (0.0001, 600),
        // (0.2, 600), (0.2001, 900), (0.5, 900).
        double t = 0;
        for (int i = 0; i < row->element_count(); ++i) {
            const int d = row->element_duration_ms(i);
            if (d != 0) {
                const double f = row->element_frequency_hz(i);
                x << t + tone_step_s;
                y << f;
                t = std::min(t + d / 1000.0, max_plot_time_s);
                x << t;
                y << f;
            }
            // A zero-duration tone adds no points but is still checked; once t reaches the limit
            // the remaining tones are dropped.
            if (t >= max_plot_time_s)
                break;
        }
    }

    // Only one graph exists after each redraw, because clearGraphs ran first.
    QCPGraph* graph = custom_plot->addGraph(custom_plot->xAxis, custom_plot->yAxis);
    graph->setPen(QPen(Qt::blue));
    graph->setBrush(QBrush(QColor(0, 0, 255, 20)));
    graph->setData(x, y);
    // The key axis fits the tones; the frequency axis is then set to 0 to max_plot_frequency_hz so
    // every signal is drawn on the same scale.
    graph->rescaleKeyAxis(false);
    graph->rescaleValueAxis(false);
    custom_plot->yAxis->setRange(0, max_plot_frequency_hz);
    // The user can drag and zoom both axes and select the graph; nothing here writes back to the
    // model.
    custom_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables);
    custom_plot->replot();
}

void _AnalogSignalModel::bind_plot_form(QSharedPointer<_CurrentDrawAnalogSignal>& plot)
{
    if (!plot)
        return;
    plot->set_model(this);
    QCustomPlot* p = plot->custom_plot;
    // The same frequency range that redraw sets, so the empty plot already has its final scale.
    p->yAxis->setRangeLower(0);
    p->yAxis->setRangeUpper(max_plot_frequency_hz);
    p->xAxis->setLabel(QStringLiteral("Длительность сигнала(сек.)"));
    // Two ticks on the time axis.
    set_axis_tick_count(p->xAxis, 2);
    p->yAxis->setLabel(QStringLiteral("Частота(Гц)"));
    // The top and right axes are shown without tick labels, closing a frame around the plot; their
    // ranges follow connect_axes.
    p->xAxis2->setVisible(true);
    p->xAxis2->setTickLabels(false);
    p->yAxis2->setVisible(true);
    p->yAxis2->setTickLabels(false);
    // Starts with no signal, so the new model shows an empty plot until a selection arrives.
    plot->clear_current_row();
}
