/*
 * Builds the digital channel detail form and keeps it in step with the editor's copy of the
 * selected row. The constructor lays out twelve bound inputs plus the copy and apply buttons. The
 * model's bind_editor_form fills bindings 0 to 11 in column order and marks which entries re-show
 * their value and which refill their list. Mode and frequency picks go into the copy at once where
 * the row's rules allow, and refresh_form then redraws every bound entry. Changes announced from
 * outside arrive through apply_changed_column, which keeps the user's picks in the dependent
 * combos.
 */
#include "editors/current_digital_channel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

namespace {
// Model column indices, equal to the binding indices set in bind_editor_form. last_column + 1
// gives the twelve entries handed to the base.
constexpr int mode_column = 1;
constexpr int receive_column = 4;
constexpr int transmit_column = 5;
constexpr int subscriber_column = 8;
constexpr int send_info_column = 10;
constexpr int period_column = 11;
constexpr int last_column = 11;
} // namespace

// The extra pair ties the changed_column_in_channel signal to change_column_in_channel, which
// refills the combo of the named column.
_CurrentDigitalChannel::_CurrentDigitalChannel(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, last_column + 1, Kind::list, SLOT(destroy_model_digit_channel()),
                  {{SIGNAL(changed_column_in_channel(int)), SLOT(change_column_in_channel(int))}})
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutDCh"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    labelDChName = add_form_label(layout, "labelDChName", QStringLiteral("Название канала:"));
    lineEditDChName = add_form_widget<QLineEdit>(layout, "lineEditDChName");
    lineEditDChName->setMinimumWidth(300);
    labelDChRegim = add_form_label(layout, "labelDChRegim", QStringLiteral("Режим:"));
    comboDChRegim = add_form_widget<QComboBox>(layout, "comboDChRegim");
    labelDChSlot = add_form_label(layout, "labelDChSlot", QStringLiteral("№ слота:"));
    comboDChSlot = add_form_widget<QComboBox>(layout, "comboDChSlot");
    labelDChColour = add_form_label(layout, "labelDChColour", QStringLiteral("Цветовой код:"));
    spinDChColour = add_form_widget<QSpinBox>(layout, "spinDChColour");

    auto* frequency_labels = new QHBoxLayout();
    frequency_labels->setObjectName(QStringLiteral("horizontalLayoutDChFrecLabels"));
    labelDChChannelReceiv =
        add_form_label(frequency_labels, "labelDChChannelReceiv", QStringLiteral("Частота приема:"));
    frequency_labels->addStretch();
    labelDChChannelTransmit =
        add_form_label(frequency_labels, "labelDChChannelTransmit", QStringLiteral("Частота передачи:"));
    layout->addLayout(frequency_labels);

    auto* frequencies = new QHBoxLayout();
    frequencies->setObjectName(QStringLiteral("horizontalLayoutDChFrec"));
    comboDChChannelReceiv = add_form_widget<QComboBox>(frequencies, "comboDChChannelReceiv");
    btnCopyFrec = add_form_widget<QPushButton>(frequencies, "btnCopyFrec");
    btnCopyFrec->setText(QStringLiteral("Копировать"));
    btnCopyFrec->setMaximumWidth(95);
    // Copy and Apply both start disabled and are switched on only through set_buttons_enabled.
    btnCopyFrec->setEnabled(false);
    comboDChChannelTransmit = add_form_widget<QComboBox>(frequencies, "comboDChChannelTransmit");
    layout->addLayout(frequencies);

    labelDChRSSI = add_form_label(layout, "labelDChRSSI", QStringLiteral("Уровень RSSI:"));
    spinDChRSSI = add_form_widget<QSpinBox>(layout, "spinDChRSSI");
    labelDChGPS = add_form_label(layout, "labelDChGPS", QStringLiteral("GPS:"));
    comboDChGPS = add_form_widget<QComboBox>(layout, "comboDChGPS");
    labelDChCallAbonnent = add_form_label(layout, "labelDChCallAbonnent", QStringLiteral("Вызываемый абонент:"));
    comboDChCallAbonnent = add_form_widget<QComboBox>(layout, "comboDChCallAbonnent");
    labelDChReceivGroup =
        add_form_label(layout, "labelDChReceivGroup", QStringLiteral("№ группы опрашиваемых адресов:"));
    comboDChReceivGroup = add_form_widget<QComboBox>(layout, "comboDChReceivGroup");
    labelDChSendInfo = add_form_label(layout, "labelDChSendInfo", QStringLiteral("Посылка информации об абоненте:"));

    auto* send_info = new QHBoxLayout();
    send_info->setObjectName(QStringLiteral("horizontalLayoutDChSendInfo"));
    // Created directly, not through add_form_widget, so that it can take stretch 2 on a line it
    // shares with a stretch of 1 and the period label and spin box (stretch 3).
    comboDChSendInfo = new QComboBox(box);
    comboDChSendInfo->setObjectName(QStringLiteral("comboDChSendInfo"));
    send_info->addWidget(comboDChSendInfo, 2);
    send_info->addStretch(1);
    auto* period = new QHBoxLayout();
    period->setObjectName(QStringLiteral("horizontalLayoutDChTimeSendInfo"));
    labelDChTimeSendInfo = add_form_label(period, "labelDChTimeSendInfo", QStringLiteral("Период:"));
    spinDChTimeSendInfo = new QSpinBox(box);
    spinDChTimeSendInfo->setObjectName(QStringLiteral("spinDChTimeSendInfo"));
    period->addWidget(spinDChTimeSendInfo, 3);
    send_info->addLayout(period);
    layout->addLayout(send_info);

    auto* apply = new QHBoxLayout();
    apply->setObjectName(QStringLiteral("horizontalLayoutDChApply"));
    lineDChApply = new QFrame(box);
    lineDChApply->setObjectName(QStringLiteral("lineDChApply"));
    lineDChApply->setFrameShape(QFrame::HLine);
    lineDChApply->setFrameShadow(QFrame::Sunken);
    // The line runs up to the button, a spacer's width away from it.
    apply->addWidget(lineDChApply, 1);
    apply->addSpacing(20);
    btnSetValuesDCH = new QPushButton(QStringLiteral("Применить"), box);
    btnSetValuesDCH->setObjectName(QStringLiteral("btnSetValuesDCH"));
    btnSetValuesDCH->setEnabled(false);
    apply->addWidget(btnSetValuesDCH);
    layout->addLayout(apply);
    layout->addStretch();
    keep_texts_whole(box);
    keep_wheel_from_values(box);

    set_has_name_column(true);
    // Only activated is connected: Qt emits it for the user's picks, not for setCurrentIndex, so
    // refilling and re-showing a combo in code does not re-enter these slots.
    connect(comboDChRegim, SIGNAL(activated(int)), this, SLOT(on_comboDChRegim_activated(int)));
    connect(comboDChChannelReceiv, SIGNAL(activated(int)), this, SLOT(on_comboDChChannelReceiv_activated(int)));
    connect(comboDChChannelTransmit, SIGNAL(activated(int)), this, SLOT(on_comboDChChannelTransmit_activated(int)));
    connect(comboDChSendInfo, SIGNAL(activated(int)), this, SLOT(on_comboDChSendInfo_activated(int)));
    connect(btnCopyFrec, SIGNAL(clicked()), this, SLOT(on_btnCopyFrec_clicked()));
    connect(btnSetValuesDCH, SIGNAL(clicked()), this, SLOT(on_btnSetValuesDCH_clicked()));
}

// Copy needs a shown row and an enabled transmit entry. A mode whose transmit column is disabled
// leaves Copy off even when Apply is on.
void _CurrentDigitalChannel::set_buttons_enabled(bool on)
{
    btnCopyFrec->setEnabled(on && entry_enabled(transmit_column));
    btnSetValuesDCH->setEnabled(on);
}

// Each bound entry is refilled first, then shown, so that its value is looked up in the new list.
// Its enabled state is set last. Unbound entries are skipped.
void _CurrentDigitalChannel::refresh_form()
{
    for (int c = 0; c < bindings.size(); ++c) {
        const ColumnBinding& entry = bindings[c];
        if (!is_bound(entry))
            continue;
        if (entry.refill_items)
            refill_entry(c);
        if (entry.update_value)
            show_value(entry, current_row()->column_data(c, raw_value_role));
        set_entry_enabled(c, entry_enabled(c));
    }
}

// Does nothing for a non-combo entry. Example: with index 3 picked and a refilled list of 5 items,
// index 3 stays. With a list of 2 items, or with no pick (-1), the row's stored value is shown
// instead.
void _CurrentDigitalChannel::refill_keeping_choice(int column)
{
    auto* combo = qobject_cast<QComboBox*>(bindings[column].widget);
    if (!combo)
        return;
    const int picked = combo->currentIndex();
    refill_entry(column);
    if (picked >= 0 && picked < combo->count())
        combo->setCurrentIndex(picked);
    else
        show_value(bindings[column], current_row()->column_data(column, raw_value_role));
}

// Only the announced column is copied from the source. A mode change also refills the subscriber
// list. A change of the mode or either frequency refills the send-info list. Other columns are
// simply re-shown, and a send-info change then re-checks the period entry, whose enabled state
// depends on it.
void _CurrentDigitalChannel::apply_changed_column(const DigitalChannelRow& source, int column)
{
    current_row()->copy_column(source, column);
    if (column == mode_column || column == receive_column || column == transmit_column) {
        // Only the announced cell is shown again; the lists and widgets that follow the mode or
        // the frequencies keep what the user picked where they still can.
        show_value(bindings[column], current_row()->column_data(column, raw_value_role));
        if (column == mode_column)
            refill_keeping_choice(subscriber_column);
        refill_keeping_choice(send_info_column);
        refresh_enabling();
        return;
    }
    show_entry(column);
    if (column == send_info_column)
        set_entry_enabled(period_column, entry_enabled(period_column));
}

void _CurrentDigitalChannel::after_reset()
{
    clear_refilling_combos({receive_column, transmit_column});
}

void _CurrentDigitalChannel::change_column_in_channel(int column)
{
    refill_shown_combo(column);
}

void _CurrentDigitalChannel::destroy_model_digit_channel()
{
    forget_model();
}

// Ignored while no row is shown. The combo index is stored as the mode value. If apply_mode_rules
// refuses it, neither the mode is set nor the form refreshed. Otherwise the rules have already
// adjusted the copy, and refresh_form redraws the lists and values that follow from it.
void _CurrentDigitalChannel::on_comboDChRegim_activated(int index)
{
    if (!showing_row())
        return;
    const quint8 mode = quint8(index);
    if (!current_row()->apply_mode_rules(mode, true))
        return;
    current_row()->set_column(mode_column, mode, Qt::EditRole);
    refresh_form();
}

// The combo index, which is the frequency's position in the list, is what gets stored in the
// column.
void _CurrentDigitalChannel::choose_frequency(int column, int index)
{
    if (!showing_row())
        return;
    // In the other modes the combo keeps the pick and Apply takes it, through the model's rule.
    if (!current_row()->is_free_frequency_change(column, quint16(index)))
        return;
    current_row()->set_column(column, index, Qt::EditRole);
    refresh_form();
}

void _CurrentDigitalChannel::on_comboDChChannelReceiv_activated(int index)
{
    choose_frequency(receive_column, index);
}

void _CurrentDigitalChannel::on_comboDChChannelTransmit_activated(int index)
{
    choose_frequency(transmit_column, index);
}

// store_entry first writes the receive combo's current pick into the row, so the copied position
// is what the user sees, not an older stored value. Whether the change is free is checked on the
// row before the transmit value is set. The whole form is redrawn only in that case; otherwise
// only the transmit entry shows the copy.
void _CurrentDigitalChannel::on_btnCopyFrec_clicked()
{
    if (!showing_row())
        return;
    store_entry(receive_column);
    const QVariant position = current_row()->column_data(receive_column, raw_value_role);
    const bool free = current_row()->is_free_frequency_change(transmit_column, quint16(position.toUInt()));
    set_and_show_entry(transmit_column, position);
    if (free)
        refresh_form();
}

// Stored without any mode rule. Only the period entry's enabled state follows it.
void _CurrentDigitalChannel::on_comboDChSendInfo_activated(int index)
{
    if (!showing_row())
        return;
    current_row()->set_column(send_info_column, index, Qt::EditRole);
    set_entry_enabled(period_column, entry_enabled(period_column));
}

void _CurrentDigitalChannel::on_btnSetValuesDCH_clicked()
{
    apply_current_row();
}

// Does nothing for a null editor. flagged sets the two flags as 0 or 1. Entries 0 and 6 keep the
// flags that their binding functions give. Entries 8, 9 and 10 refill their lists because those
// lists follow the row's state.
void _DigitalChannelModel::bind_editor_form(QSharedPointer<_CurrentDigitalChannel>& editor)
{
    if (!editor)
        return;
    _CurrentDigitalChannel& e = *editor;
    e.set_model(this);

    const auto flagged = [](ColumnBinding b, bool update, bool refill) {
        b.update_value = update ? 1 : 0;
        b.refill_items = refill ? 1 : 0;
        return b;
    };
    QVector<ColumnBinding>& b = e.bindings;
    b[0] = DetailEditor::line_edit_binding(e.lineEditDChName);
    b[1] = flagged(DetailEditor::combo_binding(e.comboDChRegim), true, false);
    b[2] = flagged(DetailEditor::combo_binding(e.comboDChSlot), true, false);
    b[3] = flagged(DetailEditor::spin_binding(e.spinDChColour), true, false);
    b[4] = flagged(DetailEditor::combo_binding(e.comboDChChannelReceiv), true, false);
    b[5] = flagged(DetailEditor::combo_binding(e.comboDChChannelTransmit), true, false);
    b[6] = DetailEditor::spin_binding(e.spinDChRSSI);
    b[7] = flagged(DetailEditor::combo_binding(e.comboDChGPS), true, false);
    b[8] = flagged(DetailEditor::combo_binding(e.comboDChCallAbonnent), true, true);
    b[9] = flagged(DetailEditor::combo_binding(e.comboDChReceivGroup), true, true);
    b[10] = flagged(DetailEditor::combo_binding(e.comboDChSendInfo), true, true);
    b[11] = flagged(DetailEditor::spin_binding(e.spinDChTimeSendInfo), true, false);

    e.lineEditDChName->setMaxLength(max_name_length);
    // The prototype row supplies the combo items and the spin ranges of columns 3 and 11. RSSI
    // alone gets a fixed range, 0 to 255.
    const RowPtr shown = prototype_row();
    const auto fill = [&shown, &b](int column) {
        shown->setup_combo_editor(column, qobject_cast<QComboBox*>(b[column].widget));
    };
    for (const int column : {1, 2, 4, 5})
        fill(column);
    shown->setup_spin_editor(3, e.spinDChColour);
    e.spinDChRSSI->setRange(0, 255);
    for (const int column : {7, 8, 9, 10})
        fill(column);
    shown->setup_spin_editor(11, e.spinDChTimeSendInfo);
    e.clear_current_row();
}
