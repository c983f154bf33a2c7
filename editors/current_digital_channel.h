#pragma once
// Detail editor of the digital channel table: every column of the selected channel, stored by
// "Применить". A mode picked here adjusts the editor's copy of the row at once (the model's mode
// rules) and the form follows: the columns in use, the subscriber, receive-group and send-info
// choices, and the two frequencies.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "editors/detail_editor.h"
#include "models/digital_channel_model.h"

class _CurrentDigitalChannel : public ModelEditor<_DigitalChannelModel> {
    Q_OBJECT
public:
    _CurrentDigitalChannel(QWidget* message_parent, QGroupBox* box);

    QLabel* labelDChName;
    QLineEdit* lineEditDChName;
    QLabel* labelDChRegim;
    QComboBox* comboDChRegim;
    QLabel* labelDChSlot;
    QComboBox* comboDChSlot;
    QLabel* labelDChColour;
    QSpinBox* spinDChColour;
    QLabel* labelDChChannelReceiv;
    QLabel* labelDChChannelTransmit;
    QComboBox* comboDChChannelReceiv;
    QPushButton* btnCopyFrec;
    QComboBox* comboDChChannelTransmit;
    QLabel* labelDChRSSI;
    QSpinBox* spinDChRSSI;
    QLabel* labelDChGPS;
    QComboBox* comboDChGPS;
    QLabel* labelDChCallAbonnent;
    QComboBox* comboDChCallAbonnent;
    QLabel* labelDChReceivGroup;
    QComboBox* comboDChReceivGroup;
    QLabel* labelDChSendInfo;
    QComboBox* comboDChSendInfo;
    QLabel* labelDChTimeSendInfo;
    QSpinBox* spinDChTimeSendInfo;
    QFrame* lineDChApply;
    QPushButton* btnSetValuesDCH;

public slots:
    void change_column_in_channel(int column);
    void destroy_model_digit_channel();
    void on_comboDChRegim_activated(int index);
    void on_btnCopyFrec_clicked();
    void on_btnSetValuesDCH_clicked();
    void on_comboDChChannelReceiv_activated(int index);
    void on_comboDChChannelTransmit_activated(int index);
    void on_comboDChSendInfo_activated(int index);

protected:
    QString title_prefix() const override { return QStringLiteral("Цифровой канал № "); }
    // "Копировать" only while the shown row's mode has a transmit frequency of its own.
    void set_buttons_enabled(bool on) override;
    void apply_changed_column(const DigitalChannelRow& source, int column) override;
    // Emptied, then both frequency combos take the list of the model's (perhaps new) band.
    void after_reset() override;

private:
    // After a change made in the form cascaded over the copy: refilled lists, re-shown values,
    // enabled state.
    void refresh_form();
    // A frequency picked in the form: taken at once where the mode leaves it free.
    void choose_frequency(int column, int index);
    // Refills a combo whose list follows the row's state, keeping the user's pick where the new
    // list still has it.
    void refill_keeping_choice(int column);
};
