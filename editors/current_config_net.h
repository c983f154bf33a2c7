#pragma once
// The network settings form: IP service, registration and GPS sending criteria of the one network
// record, with the radio's and the registration service's IP addresses composed from the subnet and
// the 24-bit IDs. The main window commits it before every encoding.

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSpinBox>

#include "editors/detail_editor.h"
#include "models/config_net_model.h"

class QFont;
class QGroupBox;
class QGridLayout;
class QIntervalTime;

class _CurrentConfigNet : public ModelEditor<_ConfigNetModel> {
    Q_OBJECT
public:
    // Builds the form on the page (the widget of the network page's scroll area).
    _CurrentConfigNet(QWidget* message_parent, QWidget* page, QFont* font);

    // "%1.%2.%3.%4": the first number, then bits 16..23, 8..15 and 0..7 of the id.
    static QString format_dotted_ip(int first, quint32 id);

    // Accessor pairs of this form; each takes the entry's widget and its interval input, one of them
    // null. A missing widget (or input) gives an invalid value; a setter without it does nothing.
    static void set_check_from_variant(QWidget* widget, QIntervalTime* interval, const QVariant& value);
    static QVariant variant_from_check(QWidget* widget, QIntervalTime* interval);
    static void set_date_time_from_variant(QWidget* widget, QIntervalTime* interval, const QVariant& value);
    static QVariant variant_from_date_time(QWidget* widget, QIntervalTime* interval);
    static void set_interval_from_variant(QWidget* widget, QIntervalTime* interval, const QVariant& value);
    static QVariant variant_from_interval(QWidget* widget, QIntervalTime* interval);

    using Setter = void (*)(QWidget*, QIntervalTime*, const QVariant&);
    using Getter = QVariant (*)(QWidget*, QIntervalTime*);
    // A binding entry of this form: the pair bound to the entry's widget or interval input.
    static ColumnBinding make_binding(QWidget* widget, QIntervalTime* interval, Setter set, Getter get);

    int own_dmr_id() const { return own_dmr_id_; }
    QLabel* lblConfigNetRadioIP = nullptr;
    QSpinBox* spnConfigNetSubnet = nullptr;
    QSpinBox* spnConfigNetID_RRS_GPS = nullptr;
    QSpinBox* spnConfigNetGPSPort = nullptr;
    QLabel* lblConfigNetIP_RRS_GPS = nullptr;
    QComboBox* comboConfigNetFirstRegistrationWait = nullptr;
    QComboBox* comboConfigNetRegistrationAttempts = nullptr;
    QComboBox* comboConfigNetAnswerWait = nullptr;
    QComboBox* comboConfigNetTriggerType = nullptr;
    QSpinBox* spnConfigNetDistance = nullptr;
    QCheckBox* chkConfigNetIsStartTime = nullptr;
    QDateTimeEdit* dteConfigNetStartTime = nullptr;
    QCheckBox* chkConfigNetIsEndTime = nullptr;
    QDateTimeEdit* dteConfigNetEndTime = nullptr;
    QIntervalTime* intervalConfigNetSend = nullptr;
    QIntervalTime* intervalConfigNetMaxSend = nullptr;

public slots:
    // The radio's own DMR ID, from the general parameter editor: refreshes the radio IP.
    void change_my_dmr_id(int value);
    void destroy_model_config_net();
    void on_spnConfigNetSubnet_valueChanged(int value);
    void on_spnConfigNetID_RRS_GPS_valueChanged(int value);
    void on_comboConfigNetTriggerType_activated(int index);
    void on_chkConfigNetIsStartTime_clicked(bool checked);
    void on_chkConfigNetIsEndTime_clicked(bool checked);
    void on_dteConfigNetStartTime_finished();
    void on_dteConfigNetEndTime_finished();
    void change_rrs_gps_ip();

protected:
    void show_row(int index) override;
    void apply_changed_column(const ConfigNetRow& source, int column) override;
    // The trigger and the two switches decide which criteria are enabled.
    bool decides_enabling(int column) const override;

private:
    void build_form(QFont* font);
    void init_bindings();
    // The start-before-end check of both edits: true when the start lies after the end.
    bool start_after_end() const;
    void warn_start_after_end();
    // A time switched off goes to its edit's minimum; switched on while the other time is in use and
    // the start lies after the end, it takes the other time.
    void switch_time(QDateTimeEdit* time, QDateTimeEdit* other, bool checked);
    // An edited time that puts the start after the end: the warning, then it takes the other time.
    void finish_time(QDateTimeEdit* time, QDateTimeEdit* other);

    QWidget* page_;
    int own_dmr_id_ = 1;
};
