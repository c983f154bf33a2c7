#pragma once
// The selected call signal drawn as frequency over time: a filled step line in Hz against seconds,
// redrawn when the tree's current index moves to another signal or one of its tones, or when the
// model changes that signal. It edits nothing.

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "models/analog_signal_model.h"

class QCustomPlot;
class QCPAxis;

// Tick count of an axis. The plotting library moved the tick count from the axis to its ticker
// between 1.3 and 2.x; this is the one place that knows.
void set_axis_tick_count(QCPAxis* axis, int count);

class _CurrentDrawAnalogSignal : public QObject {
    Q_OBJECT
public:
    // The plot widget is created as a child of plot_parent; the page places it in its layout.
    _CurrentDrawAnalogSignal(QWidget* message_parent, QWidget* plot_parent);

    void set_model(_AnalogSignalModel* model);
    _AnalogSignalModel* model() const { return model_; }
    // Forgets the drawn signal and redraws, which leaves the plot without a graph.
    void clear_current_row();
    void redraw();

    QWidget* message_parent() const { return message_parent_; }
    QModelIndex signal_index() const { return signal_index_; }

    QCustomPlot* custom_plot;

public slots:
    void selection_signal(const QModelIndex& index);
    void data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_analog_signal();
    void reset_state();
    // A tone added to or removed from the drawn signal: draw it again.
    void follow_tone_rows(const QModelIndex& parent, int first, int last);

private:
    void connect_axes();

    QWidget* message_parent_;
    QPointer<_AnalogSignalModel> model_;
    QModelIndex signal_index_;
};
