#pragma once
// The form editor of the Tier III parameters. It builds its whole form into the Tier III page's
// widget: the network settings with the system code shown beside them, the timers, and the functions
// of the radio's and the headset's buttons. The ranges of the network number and DMRLA follow the
// network size as soon as the user changes it; the main window commits the form before every
// encoding.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QSpinBox>
#include <QTextEdit>

#include <array>

#include "editors/detail_editor.h"
#include "models/tier3_model.h"

class QGridLayout;

class _CurrentTier3 : public ModelEditor<_Tier3Model> {
    Q_OBJECT
public:
    // The form goes into `page`; the button groups take the group font, most labels and inputs the
    // label font.
    _CurrentTier3(QWidget* main_window, QWidget* page, const QFont& group_font, const QFont& label_font);

    // The size, number and DMRLA inputs recompute the system code.
    void init_bindings();

    // Also leaves the system code as it was (nothing is shown to compute it from).
    void clear_current_row() override;

    // The widget of a model column (null before the form is built).
    QWidget* column_widget(int column) const;

    // Network settings.
    QGroupBox* groupTier3Network = nullptr;
    QComboBox* comboNetworkSize = nullptr;
    QSpinBox* spnNetworkNumber = nullptr;
    QSpinBox* spnDMRLA = nullptr;
    QTextEdit* textTier3SystemCode = nullptr;
    QComboBox* comboSubscriberCategory = nullptr;
    QComboBox* comboIncomingGroup = nullptr;
    QComboBox* comboTextCoding = nullptr;
    // Timers: columns 22..32 (T_dereg, column 25, a double spin box), then the lists of 33..37.
    QGroupBox* groupTier3Timers = nullptr;
    std::array<QAbstractSpinBox*, Tier3Row::timer_count> timer_spins{};
    std::array<QComboBox*, 5> timer_combos{};
    // Buttons: the combos of columns 6..21.
    QGroupBox* groupTier3RadioButtons = nullptr;
    QGroupBox* groupTier3HeadsetButtons = nullptr;
    std::array<QComboBox*, Tier3Row::button_count> button_combos{};

public slots:
    void destroy_model_tier3();
    // A choice list is about to change: the combo's choice goes into the model now, converted with
    // the list as it still is.
    void pre_changed_column(int column);
    // The size, number and DMRLA into the row copy (the number's and DMRLA's ranges following the
    // size), then the system code from them.
    void Tier3SystemCode_Changed();

protected:
    // The size, number and DMRLA inputs stay quiet while the record is shown; the code is then
    // computed once.
    void show_row(int index) override;

private:
    void build_network_group(QWidget* page, const QFont& label_font);
    void build_timer_group(QWidget* page, const QFont& label_font);
    QGroupBox* build_button_group(QWidget* page, const QString& title, const char* name, const QStringList& labels,
                                  int first_short_column, const QFont& group_font, const QFont& label_font);
};
