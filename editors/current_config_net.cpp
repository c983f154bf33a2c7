/*
 * Builds the network configuration page and binds its widgets to the model's columns. The
 * constructor lays three group boxes into a grid on the page, connects the widget signals and
 * fills the radio IP label. The model's bind_editor_form later fills the bindings vector with a
 * setter and getter per column, sets up each widget from the default row and selects row 0. Two
 * labels show dotted addresses built from the subnet spin, the own DMR id and the registration/GPS
 * id, and they are rebuilt whenever a row is shown or those values change. The send trigger and
 * the two time switches decide enabling, and the start and end edits are kept in order, with a
 * warning when needed.
 */
#include "editors/current_config_net.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpacerItem>

#include "widgets/messages/message_box.h"
#include "widgets/q_interval_time.h"
#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

// The page is cast to a group box for the base, and page_ keeps it as the parent of the form that
// is built next.
_CurrentConfigNet::_CurrentConfigNet(QWidget* message_parent, QWidget* page, QFont* font)
    : ModelEditor(message_parent, qobject_cast<QGroupBox*>(page), net_col::count, Kind::form,
                  SLOT(destroy_model_config_net())),
      page_(page)
{
    // Registers the interval vector type before any binding puts one into a QVariant.
    register_interval_vector_type();
    build_form(font);
    init_bindings();
    // Before any row is shown, the radio IP label shows the subnet spin's value with id 1, so a
    // subnet of 10 gives 10.0.0.1.
    change_my_dmr_id(1);
}

void _CurrentConfigNet::build_form(QFont* font)
{
    // A null font pointer gives the default font. The lambdas below hold `given` by reference, so
    // they are used only inside this function.
    const QFont given = font ? *font : QFont();
    auto* outer = new QGridLayout(page_);
    outer->setObjectName(QStringLiteral("gridConfigNetPage"));
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);

    // The grid is created on the box, so box->layout() returns it, and the static_cast in grid_of
    // relies on that.
    const auto group = [this](const QString& title, const char* name) {
        auto* box = new QGroupBox(title, page_);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        grid->setSpacing(6);
        grid->setContentsMargins(11, 11, 11, 11);
        return box;
    };
    const auto grid_of = [](QGroupBox* box) { return static_cast<QGridLayout*>(box->layout()); };
    const auto label = [&given](QGroupBox* box, const QString& text, const char* name) {
        auto* l = new QLabel(text, box);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(given);
        return l;
    };
    const auto spin = [&given](QGroupBox* box, const char* name) {
        auto* s = new QSpinBox(box);
        s->setObjectName(QString::fromLatin1(name));
        s->setFont(given);
        return s;
    };
    const auto combo = [](QGroupBox* box, const char* name) {
        auto* c = new QComboBox(box);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(130);
        return c;
    };

    // IP service.
    QGroupBox* ip = group(QStringLiteral("IP Service:"), "groupConfigNetIPService");
    QGridLayout* g = grid_of(ip);
    g->addWidget(label(ip, QStringLiteral("Radio IP:"), "lblConfigNetRadioIPTitle"), 0, 0);
    lblConfigNetRadioIP = label(ip, QString(), "lblConfigNetRadioIP");
    g->addWidget(lblConfigNetRadioIP, 0, 1);
    g->addWidget(label(ip, QStringLiteral("Подсеть:"), "lblConfigNetSubnet"), 1, 0);
    spnConfigNetSubnet = spin(ip, "spnConfigNetSubnet");
    spnConfigNetSubnet->setMaximumWidth(100);
    g->addWidget(spnConfigNetSubnet, 1, 1);
    g->addWidget(label(ip, QStringLiteral("ID для Регистрации/GPS:"), "lblConfigNetID_RRS_GPS"), 2, 0);
    spnConfigNetID_RRS_GPS = spin(ip, "spnConfigNetID_RRS_GPS");
    g->addWidget(spnConfigNetID_RRS_GPS, 2, 1);
    g->addWidget(label(ip, QStringLiteral("Идентификатор порта для GPS:"), "lblConfigNetGPSPort"), 3, 0);
    spnConfigNetGPSPort = spin(ip, "spnConfigNetGPSPort");
    g->addWidget(spnConfigNetGPSPort, 3, 1);
    g->addWidget(label(ip, QStringLiteral("IP Регистрации/GPS:"), "lblConfigNetIP_RRS_GPSTitle"), 4, 0);
    lblConfigNetIP_RRS_GPS = label(ip, QString(), "lblConfigNetIP_RRS_GPS");
    g->addWidget(lblConfigNetIP_RRS_GPS, 4, 1);
    // Room for the widest address, so that the box does not grow under a new one.
    for (QLabel* address : {lblConfigNetRadioIP, lblConfigNetIP_RRS_GPS})
        address->setMinimumWidth(address->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")));
    outer->addWidget(ip, 0, 0);

    // Registration.
    QGroupBox* reg = group(QStringLiteral("Регистрация:"), "groupConfigNetRegistration");
    g = grid_of(reg);
    g->addWidget(label(reg, QStringLiteral("Время ожидания посылки первой регистрации:"),
                       "lblConfigNetFirstRegistrationWait"),
                 0, 0);
    comboConfigNetFirstRegistrationWait = combo(reg, "comboConfigNetFirstRegistrationWait");
    g->addWidget(comboConfigNetFirstRegistrationWait, 0, 1);
    g->addWidget(
        label(reg, QStringLiteral("Количество попыток регистрации:"), "lblConfigNetRegistrationAttempts"), 1,
        0);
    comboConfigNetRegistrationAttempts = combo(reg, "comboConfigNetRegistrationAttempts");
    g->addWidget(comboConfigNetRegistrationAttempts, 1, 1);
    g->addWidget(label(reg, QStringLiteral("Ожидания ответа регистрации:"), "lblConfigNetAnswerWait"), 2, 0);
    comboConfigNetAnswerWait = combo(reg, "comboConfigNetAnswerWait");
    g->addWidget(comboConfigNetAnswerWait, 2, 1);
    outer->addWidget(reg, 0, 1);
    // Both top boxes are fixed at 400, and the GPS box below spans them.
    ip->setFixedWidth(400);
    reg->setFixedWidth(400);

    // GPS sending criteria.
    QGroupBox* gps = group(QStringLiteral("Критерии посылки GPS:"), "groupConfigNetGPSCriteria");
    gps->setMinimumWidth(400);
    g = grid_of(gps);
    g->addWidget(label(gps, QStringLiteral("Посылка:"), "lblConfigNetTriggerType"), 0, 0);
    comboConfigNetTriggerType = combo(gps, "comboConfigNetTriggerType");
    // The GPS widgets sit in grid column 2; column 1 is left for the interval rows, which span
    // columns 1 and 2.
    g->addWidget(comboConfigNetTriggerType, 0, 2);
    g->addWidget(label(gps, QStringLiteral("Расстояние:"), "lblConfigNetDistance"), 1, 0);
    spnConfigNetDistance = spin(gps, "spnConfigNetDistance");
    g->addWidget(spnConfigNetDistance, 1, 2);
    chkConfigNetIsStartTime = new QCheckBox(QStringLiteral("Время начала посылок:"), gps);
    chkConfigNetIsStartTime->setObjectName(QStringLiteral("chkConfigNetIsStartTime"));
    g->addWidget(chkConfigNetIsStartTime, 2, 0);
    dteConfigNetStartTime = new QDateTimeEdit(gps);
    dteConfigNetStartTime->setObjectName(QStringLiteral("dteConfigNetStartTime"));
    g->addWidget(dteConfigNetStartTime, 2, 2);
    chkConfigNetIsEndTime = new QCheckBox(QStringLiteral("Время окончания посылок:"), gps);
    chkConfigNetIsEndTime->setObjectName(QStringLiteral("chkConfigNetIsEndTime"));
    g->addWidget(chkConfigNetIsEndTime, 3, 0);
    dteConfigNetEndTime = new QDateTimeEdit(gps);
    dteConfigNetEndTime->setObjectName(QStringLiteral("dteConfigNetEndTime"));
    g->addWidget(dteConfigNetEndTime, 3, 2);
    g->addWidget(label(gps, QStringLiteral("Интервал посылок:"), "lblConfigNetSendInterval"), 4, 0);
    intervalConfigNetSend = new QIntervalTime(gps, given);
    intervalConfigNetSend->setObjectName(QStringLiteral("intervalConfigNetSend"));
    // The interval editor is a layout, so it goes in with addLayout.
    g->addLayout(intervalConfigNetSend, 4, 1, 1, 2);
    g->addWidget(label(gps, QStringLiteral("Максимальный интервал посылок:"), "lblConfigNetMaxSendInterval"),
                 5, 0);
    intervalConfigNetMaxSend = new QIntervalTime(gps, given);
    intervalConfigNetMaxSend->setObjectName(QStringLiteral("intervalConfigNetMaxSend"));
    g->addLayout(intervalConfigNetMaxSend, 5, 1, 1, 2);
    // Across both columns: as wide as its interval rows need, it would push "Регистрация:" away.
    outer->addWidget(gps, 1, 0, 1, 2);

    // A horizontal spacer in column 2 and a vertical one below the boxes keep the form at the top
    // left of the page.
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1, 1, 2);
    keep_texts_whole(page_);
    keep_wheel_from_values(page_);
}

void _CurrentConfigNet::init_bindings()
{
    // valueChanged also fires when a shown row sets the spin, so the address labels follow both
    // the user and the model.
    connect(spnConfigNetSubnet, SIGNAL(valueChanged(int)), this,
            SLOT(on_spnConfigNetSubnet_valueChanged(int)));
    connect(spnConfigNetID_RRS_GPS, SIGNAL(valueChanged(int)), this,
            SLOT(on_spnConfigNetID_RRS_GPS_valueChanged(int)));
    // activated and clicked come only from the user, so showing a row does not run these handlers.
    connect(comboConfigNetTriggerType, SIGNAL(activated(int)), this,
            SLOT(on_comboConfigNetTriggerType_activated(int)));
    connect(chkConfigNetIsStartTime, SIGNAL(clicked(bool)), this,
            SLOT(on_chkConfigNetIsStartTime_clicked(bool)));
    connect(chkConfigNetIsEndTime, SIGNAL(clicked(bool)), this, SLOT(on_chkConfigNetIsEndTime_clicked(bool)));
    connect(dteConfigNetStartTime, SIGNAL(editingFinished()), this,
            SLOT(on_dteConfigNetStartTime_finished()));
    connect(dteConfigNetEndTime, SIGNAL(editingFinished()), this, SLOT(on_dteConfigNetEndTime_finished()));
}

// The first octet is printed as given, and the id supplies the other three from its bits 16–23,
// 8–15 and 0–7; for example, first 10 and id 66051 (0x010203) give 10.1.2.3.
QString _CurrentConfigNet::format_dotted_ip(int first, quint32 id)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(first)
        .arg((id >> 16) & 0xFF)
        .arg((id >> 8) & 0xFF)
        .arg(id & 0xFF);
}

// ---- accessors ----

void _CurrentConfigNet::set_check_from_variant(QWidget* widget, QIntervalTime*, const QVariant& value)
{
    // Any nonzero value checks the box, and a widget that is not a checkbox is left alone. The
    // interval pointer is unused here; it keeps the shared setter signature.
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setChecked(value.toInt() != 0);
}

QVariant _CurrentConfigNet::variant_from_check(QWidget* widget, QIntervalTime*)
{
    auto* check = qobject_cast<QCheckBox*>(widget);
    // Returns an invalid QVariant when the widget is not a checkbox.
    return check ? QVariant(check->isChecked()) : QVariant();
}

void _CurrentConfigNet::set_date_time_from_variant(QWidget* widget, QIntervalTime*, const QVariant& value)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(widget);
    if (!edit)
        return;
    // A date-time that is not set shows the same one as a switched-off edit; the edit would
    // otherwise keep the previous configuration's date.
    const QDateTime shown = value.toDateTime();
    edit->setDateTime(shown.isValid() ? shown : unset_net_date_time());
}

QVariant _CurrentConfigNet::variant_from_date_time(QWidget* widget, QIntervalTime*)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(widget);
    return edit ? QVariant(edit->dateTime()) : QVariant();
}

void _CurrentConfigNet::set_interval_from_variant(QWidget*, QIntervalTime* interval, const QVariant& value)
{
    // Only interval columns have an interval; with a null one nothing happens.
    if (interval)
        interval->setValue(value.value<IntervalVector>());
}

QVariant _CurrentConfigNet::variant_from_interval(QWidget*, QIntervalTime* interval)
{
    return interval ? QVariant::fromValue<IntervalVector>(interval->value()) : QVariant();
}

ColumnBinding _CurrentConfigNet::make_binding(QWidget* widget, QIntervalTime* interval, Setter set,
                                              Getter get)
{
    // The three-argument setter and getter become two-argument calls with the interval captured,
    // so callers of the binding pass only the widget, which is null for interval columns.
    ColumnBinding b;
    b.widget = widget;
    b.interval = interval;
    b.set_value = [set, interval](QWidget* w, const QVariant& v) { set(w, interval, v); };
    b.get_value = [get, interval](QWidget* w) { return get(w, interval); };
    return b;
}

// ---- the cycle ----

void _CurrentConfigNet::show_row(int index)
{
    // The base shows the row first, so the labels are built from the subnet and id that the row
    // put into the spins. own_dmr_id_ comes from the field, not the row.
    ModelEditor::show_row(index);
    if (model() && index != -1) {
        change_my_dmr_id(own_dmr_id_);
        change_rrs_gps_ip();
    }
}

void _CurrentConfigNet::apply_changed_column(const ConfigNetRow& source, int column)
{
    // The base applies the column first; a subnet change moves both addresses, while an id change
    // moves only the registration/GPS one.
    ModelEditor::apply_changed_column(source, column);
    if (column == net_col::subnet) {
        change_my_dmr_id(own_dmr_id_);
        change_rrs_gps_ip();
    } else if (column == net_col::id) {
        change_rrs_gps_ip();
    }
}

bool _CurrentConfigNet::decides_enabling(int column) const
{
    // A change in any of these three columns decides which widgets are enabled.
    return column == net_col::send_trigger || column == net_col::start_switch ||
           column == net_col::end_switch;
}

void _CurrentConfigNet::destroy_model_config_net()
{
    forget_model();
}

// ---- IP labels ----

void _CurrentConfigNet::change_my_dmr_id(int value)
{
    // The own id is kept, so a later subnet change can rebuild the radio IP without being given
    // the id again.
    own_dmr_id_ = value;
    lblConfigNetRadioIP->setText(format_dotted_ip(spnConfigNetSubnet->value(), quint32(value)));
}

void _CurrentConfigNet::change_rrs_gps_ip()
{
    lblConfigNetIP_RRS_GPS->setText(
        format_dotted_ip(spnConfigNetSubnet->value(), quint32(spnConfigNetID_RRS_GPS->value())));
}

void _CurrentConfigNet::on_spnConfigNetSubnet_valueChanged(int)
{
    change_my_dmr_id(own_dmr_id_);
    change_rrs_gps_ip();
}

void _CurrentConfigNet::on_spnConfigNetID_RRS_GPS_valueChanged(int)
{
    change_rrs_gps_ip();
}

// ---- sending criteria ----

void _CurrentConfigNet::on_comboConfigNetTriggerType_activated(int index)
{
    // Nothing happens without a shown row; the trigger goes into the row copy, and the enabled
    // state follows it at once.
    if (!showing_row())
        return;
    current_row()->set_column(net_col::send_trigger, index, Qt::EditRole);
    refresh_enabling();
}

void _CurrentConfigNet::on_chkConfigNetIsStartTime_clicked(bool checked)
{
    switch_time(dteConfigNetStartTime, dteConfigNetEndTime, checked);
}

void _CurrentConfigNet::on_chkConfigNetIsEndTime_clicked(bool checked)
{
    switch_time(dteConfigNetEndTime, dteConfigNetStartTime, checked);
}

void _CurrentConfigNet::switch_time(QDateTimeEdit* time, QDateTimeEdit* other, bool checked)
{
    if (!showing_row())
        return;
    // When switched off, the edit shows the unset date-time and is disabled at the end.
    if (!checked) {
        time->setDateTime(unset_net_date_time());
    } else if (other->isEnabled() && start_after_end()) {
        const QSignalBlocker start_blocker(dteConfigNetStartTime);
        const QSignalBlocker end_blocker(dteConfigNetEndTime);
        time->setDateTime(other->dateTime());
    }
    // In every branch, the edit's enabled state follows the switch.
    time->setEnabled(checked);
}

bool _CurrentConfigNet::start_after_end() const
{
    // Equal times count as in order.
    return dteConfigNetEndTime->dateTime() < dteConfigNetStartTime->dateTime();
}

void _CurrentConfigNet::warn_start_after_end()
{
    show_warning(message_parent(), QStringLiteral("Ошибка"),
                 QStringLiteral("Время старта должно быть не больше времени окончания."));
}

void _CurrentConfigNet::on_dteConfigNetStartTime_finished()
{
    finish_time(dteConfigNetStartTime, dteConfigNetEndTime);
}

void _CurrentConfigNet::on_dteConfigNetEndTime_finished()
{
    finish_time(dteConfigNetEndTime, dteConfigNetStartTime);
}

void _CurrentConfigNet::finish_time(QDateTimeEdit* time, QDateTimeEdit* other)
{
    if (!showing_row())
        return;
    // A correction is made only when both edits are enabled and start is after end.
    if (!dteConfigNetStartTime->isEnabled() || !dteConfigNetEndTime->isEnabled() || !start_after_end())
        return;
    // Blocked while the box is up: losing focus to it finishes the edit a second time.
    const QSignalBlocker start_blocker(dteConfigNetStartTime);
    const QSignalBlocker end_blocker(dteConfigNetEndTime);
    warn_start_after_end();
    // The edit just finished takes the other's value, so start and end become equal.
    time->setDateTime(other->dateTime());
}

// ---- the model's binding of this form ----

void _ConfigNetModel::bind_editor_form(QSharedPointer<_CurrentConfigNet>& editor)
{
    if (!editor)
        return;
    using E = _CurrentConfigNet;
    // The model is set before the bindings, and each column's binding is placed at its net_col
    // index.
    E& e = *editor;
    e.set_model(this);

    QVector<ColumnBinding>& b = e.bindings;
    b[net_col::subnet] = E::spin_binding(e.spnConfigNetSubnet);
    b[net_col::id] = E::spin_binding(e.spnConfigNetID_RRS_GPS);
    b[net_col::gps_port] = E::spin_binding(e.spnConfigNetGPSPort);
    b[net_col::first_registration_wait] = E::combo_binding(e.comboConfigNetFirstRegistrationWait);
    b[net_col::registration_attempts] = E::combo_binding(e.comboConfigNetRegistrationAttempts);
    b[net_col::answer_wait] = E::combo_binding(e.comboConfigNetAnswerWait);
    b[net_col::send_trigger] = E::combo_binding(e.comboConfigNetTriggerType);
    b[net_col::distance] = E::spin_binding(e.spnConfigNetDistance);
    // Checkbox, date-time and interval columns go through make_binding with their own setter and
    // getter; interval columns have no widget, only the interval.
    b[net_col::start_switch] = E::make_binding(e.chkConfigNetIsStartTime, nullptr, &E::set_check_from_variant,
                                               &E::variant_from_check);
    b[net_col::start_time] = E::make_binding(e.dteConfigNetStartTime, nullptr, &E::set_date_time_from_variant,
                                             &E::variant_from_date_time);
    b[net_col::end_switch] =
        E::make_binding(e.chkConfigNetIsEndTime, nullptr, &E::set_check_from_variant, &E::variant_from_check);
    b[net_col::end_time] = E::make_binding(e.dteConfigNetEndTime, nullptr, &E::set_date_time_from_variant,
                                           &E::variant_from_date_time);
    b[net_col::send_interval] = E::make_binding(nullptr, e.intervalConfigNetSend,
                                                &E::set_interval_from_variant, &E::variant_from_interval);
    b[net_col::max_send_interval] = E::make_binding(nullptr, e.intervalConfigNetMaxSend,
                                                    &E::set_interval_from_variant, &E::variant_from_interval);

    // Ranges and item lists come from the default row, and each widget is taken back from its
    // binding and cast to its kind.
    const ConfigNetRow& d = *default_row();
    for (int c : {net_col::subnet, net_col::id, net_col::gps_port, net_col::distance})
        d.setup_spin_editor(c, qobject_cast<QSpinBox*>(b[c].widget));
    for (int c : {net_col::first_registration_wait, net_col::registration_attempts, net_col::answer_wait,
                  net_col::send_trigger})
        d.setup_combo_editor(c, qobject_cast<QComboBox*>(b[c].widget));
    for (int c : {net_col::start_time, net_col::end_time})
        d.setup_date_time_editor(c, qobject_cast<QDateTimeEdit*>(b[c].widget));
    for (int c : {net_col::send_interval, net_col::max_send_interval})
        d.setup_interval_editor(c, b[c].interval);

    // Row 0 is shown once the form is bound.
    e.selection_table_row(0);
}
