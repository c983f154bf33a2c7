#pragma once
// The radio's identity on the about-device page: model name, date of manufacture and serial
// number, all read-only, and the firmware version text that the main window sets and reads (no
// model column holds it).

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "editors/detail_editor.h"
#include "models/hardware_info_model.h"

class QFont;

class _CurrentHardwareInfo : public ModelEditor<_HardwareInfoModel> {
    Q_OBJECT
public:
    // Builds the form in the page's box; the user can select and copy the texts but change nothing,
    // so no widget signal is connected.
    _CurrentHardwareInfo(QWidget* message_parent, QWidget* box, QFont* font);

    // The texts' setter: shows a text from its start (the padded names would otherwise be scrolled to
    // their trailing spaces).
    static void set_line_edit_from_variant(QWidget* widget, const QVariant& value);

    QLineEdit* lineEditHardwareModelName = nullptr;
    QComboBox* comboHardwareMonth = nullptr;
    QSpinBox* spnHardwareYear = nullptr;
    QLineEdit* lineEditHardwareSerialNumber = nullptr;
    QLineEdit* firmware_version_edit = nullptr;

public slots:
    void destroy_model_hardware_info();

private:
    void build_form(QFont* font);

    QWidget* box_widget_;
};
