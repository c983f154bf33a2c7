#pragma once
// The call signal part of the button page: the tree of up to 16 call signals with their tones,
// the buttons for signals and tones, the signal editor right of the tree and the tone plot beside
// the signals box. The buttons follow the tree's current index, the model's row insertions and
// removals and the editor's applied signals; a model reset leaves them as they were.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QSharedPointer>
#include <QSpacerItem>
#include <QTreeView>
#include <QVBoxLayout>

#include "editors/current_analog_signal.h"
#include "editors/current_draw_analog_signal.h"
#include "models/analog_signal_model.h"

class MyUi_MainWindow;
class QGridLayout;

class _ToneFrequenzParametr : public QObject {
    Q_OBJECT
public:
    static constexpr int max_signals = 16;
    static constexpr int max_tones = 16;

    // Builds the widgets with the editor and the plot; the model comes with create_model.
    _ToneFrequenzParametr(MyUi_MainWindow* ui, QWidget* parent);
    ~_ToneFrequenzParametr() override;
    _ToneFrequenzParametr(const _ToneFrequenzParametr&) = delete;
    _ToneFrequenzParametr& operator=(const _ToneFrequenzParametr&) = delete;

    void create_model();

    QGroupBox* settings_box = nullptr;
    QGridLayout* settings_grid = nullptr;
    QGroupBox* signals_box = nullptr;
    QVBoxLayout* signals_layout = nullptr;
    QHBoxLayout* button_row = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* copy_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* add_tone_button = nullptr;
    QPushButton* copy_tone_button = nullptr;
    QPushButton* delete_tone_button = nullptr;
    QSpacerItem* button_spacer = nullptr;
    QHBoxLayout* tree_row = nullptr;
    QTreeView* table_view = nullptr;
    MyUi_MainWindow* ui;
    QSharedPointer<_AnalogSignalModel> model;
    QSharedPointer<_CurrentAnalogSignal> editor;
    QSharedPointer<_CurrentDrawAnalogSignal> plot;

public slots:
    void Action_Add_FrecSignal();
    void Action_Create_Copy_FrecSignal();
    void Action_Del_FrecSignal();
    void Action_Add_Tone_FrecSignal();
    void Action_Create_Copy_Tone_FrecSignal();
    void Action_Del_Tone_FrecSignal();
    void SelectionChangedAnalogSignal();
    void signal_count_change(const QModelIndex& parent, int start, int end);
    void on_treeFrecSignals_customContextMenuRequested(const QPoint& pos);

private:
    QModelIndex current_index() const;
    int signal_count() const;
    void warn_limit() const;
};
