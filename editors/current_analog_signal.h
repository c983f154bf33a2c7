#pragma once
// Detail editor of the call signal tree: the selected signal (type and duration) or the selected
// tone element (frequency and duration) on one of two pages of a stack, each stored by its own
// "Применить". It follows the tree by model index; the signal page's Apply is announced with
// change_typed_signal so that the page can refresh its tone buttons.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QStackedWidget>

#include <array>

#include "editors/detail_editor.h"
#include "models/analog_signal_model.h"

class _CurrentAnalogSignal : public DetailEditor {
    Q_OBJECT
public:
    // The form goes into `layout` (the page's tree row, so it stands right of the tree).
    _CurrentAnalogSignal(QWidget* message_parent, QGroupBox* box, QLayout* layout);

    void set_model(_AnalogSignalModel* model);
    _AnalogSignalModel* model() const { return model_; }
    // Drops the row copy and shows the empty page.
    void clear_current_row() override;
    void commit_to_model() override {}

    // Per model column: the combo of the signal page and the combo of the tone page; filled by the
    // model's bind_editor_form (column 0 has none).
    struct PageCombos {
        QComboBox* signal_page = nullptr;
        QComboBox* tone_page = nullptr;
    };
    std::array<PageCombos, _AnalogSignalModel::column_count> combo_table;

    const QSharedPointer<AnalogSignalRow>& current_row() const { return current_row_; }
    int level() const { return level_; }
    QModelIndex shown_index() const { return shown_index_; }
    QModelIndex signal_index() const { return signal_index_; }

    QStackedWidget* stackedSignal;
    QWidget* pageSignalEmpty;
    QWidget* pageSignalType;
    QLabel* labelSigType;
    QComboBox* comboSigType;
    QLabel* labelSigDuration;
    QComboBox* comboSigDuration;
    QPushButton* btnSetFrecSignalType;
    QWidget* pageToneType;
    QLabel* labelToneFrec;
    QComboBox* comboToneFrec;
    QLabel* labelToneDuration;
    QComboBox* comboToneDuration;
    QPushButton* btnSetToneFrecSignalType;

signals:
    void change_typed_signal(QModelIndex parent, int start, int end);

public slots:
    void selection_signal(const QModelIndex& index);
    void destroy_model_analog_signal();
    void on_comboSigType_activated(int index);
    void on_btnSetFrecSignalType_clicked();
    void on_btnSetToneFrecSignalType_clicked();
    // Tone rows added under the shown signal (or removed from it) join the row copy, so that the
    // signal page's Apply never drops them.
    void follow_tone_rows(const QModelIndex& parent, int first, int last);

protected:
    // A row number shows that signal (-1: nothing).
    void show_row(int index) override;
    void follow_change(const QModelIndex& topLeft, const QModelIndex& bottomRight) override;
    void after_reset() override { clear_current_row(); }

private:
    void init_bindings();
    bool shows(int level) const;
    // Enabled, editable (signal page only) and current text of one combo from the row copy.
    void show_combo(int column);
    void fill_page();

    QPointer<_AnalogSignalModel> model_;
    QSharedPointer<AnalogSignalRow> current_row_;
    int level_ = -1;
    QModelIndex shown_index_;
    QModelIndex signal_index_;
};
