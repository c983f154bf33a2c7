/*
 * Builds the scan group channel editor. The member list sits on the left. On the right is a stack
 * with an analog channel table, a digital channel table and an empty page. Showing a group whose
 * type is analog or digital switches to that table and points the member list at the matching
 * channel model. Any other type clears the form. Adding takes the selected row of the visible
 * table, and removing takes the selected member. Changes arriving from the table refresh the
 * members, or switch the page when the type changes.
 */
#include "editors/current_scan_channel.h"

#include <QHBoxLayout>

#include "widgets/messages/message_box.h"
#include "widgets/view_keys.h"
#include "widgets/wheel_guard.h"

namespace {
// Column 0 holds the group's type and column 1 its channel list.
constexpr int type_column = 0;
constexpr int channels_column = 1;
// The channel models give the names in their column 0.
constexpr int channel_name_column = 0;
} // namespace

_CurrentScanChannel::_CurrentScanChannel(QWidget* message_parent, QGroupBox* box)
    // Two columns, bound to no widget: the kind picks the page, the member list shows the channels.
    : MemberEditor(message_parent, box, 2, SLOT(destroy_model_scan_channel()), _ScanChannelModel::max_channels)
{
    const Form form = build_member_form({"horizontalLayoutScanChannel", "listViewScanChannels",
                                         "verticalLayoutScanChannelButtons", "btnAddChanel", "btnDelChanel"});
    listViewScanChannels = form.member_view;
    listViewScanChannels->setMinimumWidth(150);
    listViewScanChannels->setMaximumWidth(350);
    btnAddChanel = form.add_button;
    btnDelChanel = form.remove_button;

    stackedWidgetChannels = new QStackedWidget(box);
    stackedWidgetChannels->setObjectName(QStringLiteral("stackedWidgetChannels"));
    // Pages go into the stack in order: analog, digital, then the empty page. Stack indexes follow
    // that order.
    groupBoxAnalogChannels = add_channel_page("groupBoxAnalogChannels", QStringLiteral("Аналоговые:"),
                                              "horizontalLayoutAnalogChannels", "tableViewAnalogChannels",
                                              &tableViewAnalogChannels);
    groupBoxDigitalChannels = add_channel_page("groupBoxDigitalChannels", QStringLiteral("Цифровые:"),
                                               "horizontalLayoutDigitalChannels", "tableViewDigitalChannels",
                                               &tableViewDigitalChannels);
    // The digital table is given more width than the analog one.
    tableViewDigitalChannels->setMinimumWidth(400);
    pageNoChannels = new QWidget(stackedWidgetChannels);
    pageNoChannels->setObjectName(QStringLiteral("pageNoChannels"));
    stackedWidgetChannels->addWidget(pageNoChannels);
    form.layout->addWidget(stackedWidgetChannels);
    keep_wheel_from_values(box);

    create_list_model();
}

QGroupBox* _CurrentScanChannel::add_channel_page(const char* box_name, const QString& title, const char* layout_name,
                                                 const char* table_name, QTableView** table)
{
    auto* page = new QGroupBox(title, stackedWidgetChannels);
    page->setObjectName(QLatin1String(box_name));
    auto* layout = new QHBoxLayout(page);
    layout->setObjectName(QLatin1String(layout_name));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    *table = new QTableView(page);
    (*table)->setObjectName(QLatin1String(table_name));
    (*table)->setSelectionMode(QAbstractItemView::SingleSelection);
    (*table)->setSelectionBehavior(QAbstractItemView::SelectRows);
    (*table)->setContextMenuPolicy(Qt::NoContextMenu);
    set_up_view_keys(*table);
    // "<< Добавить" takes the selected channel.
    select_current_row_on_keyboard_focus(*table);
    layout->addWidget(*table);
    stackedWidgetChannels->addWidget(page);
    return page;
}

void _CurrentScanChannel::create_list_model()
{
    create_member_list();
    connect(btnAddChanel, SIGNAL(clicked()), this, SLOT(on_btnAddChanel_clicked()));
    connect(btnDelChanel, SIGNAL(clicked()), this, SLOT(on_btnDelChanel_clicked()));
    // Until a group is shown, the empty page is visible.
    stackedWidgetChannels->setCurrentIndex(empty_page);
}

void _CurrentScanChannel::set_model(_ScanChannelModel* model)
{
    ModelEditor::set_model(model);
    member_list_->set_scan_channel_model(model);
}

void _CurrentScanChannel::set_channel_models(_DigitalChannelModel* digital, _AnalogChannelModel* analog)
{
    // The destroyed link moves to the new model before the pointer is replaced. A null model gets
    // no table setup.
    move_signal_links(this, digital_model_, digital, {{SIGNAL(destroyed()), SLOT(destroy_model_digital_channel())}});
    digital_model_ = digital;
    if (digital_model_)
        digital_model_->setup_table_view(tableViewDigitalChannels);
    move_signal_links(this, analog_model_, analog, {{SIGNAL(destroyed()), SLOT(destroy_model_analog_channel())}});
    analog_model_ = analog;
    if (analog_model_)
        analog_model_->setup_table_view(tableViewAnalogChannels);
}

// Either table is skipped while its model is absent.
void _CurrentScanChannel::apply_column_widths()
{
    if (digital_model_)
        digital_model_->apply_column_widths(tableViewDigitalChannels);
    if (analog_model_)
        analog_model_->apply_column_widths(tableViewAnalogChannels);
}

void _CurrentScanChannel::destroy_model_digital_channel()
{
    digital_model_ = nullptr;
}

void _CurrentScanChannel::destroy_model_analog_channel()
{
    analog_model_ = nullptr;
}

void _CurrentScanChannel::destroy_model_scan_channel()
{
    forget_model();
}

void _CurrentScanChannel::clear_current_row()
{
    // Clears the title and the member form and shows the empty page, leaving nothing to add to.
    if (box())
        box()->setTitle(QString());
    stackedWidgetChannels->setCurrentIndex(empty_page);
    clear_member_form();
}

void _CurrentScanChannel::show_row(int index)
{
    if (!take_row(index))
        return;
    const quint8 kind = current_row()->type;
    // For example, a group of any type other than analog or digital shows the empty form rather
    // than a channel table.
    if (kind != ScanGroupRow::analog_group && kind != ScanGroupRow::digital_group) {
        clear_current_row();
        return;
    }
    if (box()) {
        box()->show();
        // Rows count from 0 and titles count from 1: row 0 is titled "Каналы группы № 1".
        box()->setTitle(QStringLiteral("Каналы группы № ") + QString::number(index + 1));
    }
    show_kind(kind);
}

void _CurrentScanChannel::show_kind(int kind)
{
    if (kind == ScanGroupRow::analog_group || kind == ScanGroupRow::digital_group) {
        const bool analog = kind == ScanGroupRow::analog_group;
        stackedWidgetChannels->setCurrentIndex(analog ? analog_page : digital_page);
        // The cast gives both branches of the conditional one type. For example, an analog group
        // points the member list at the analog model for this row, with names from column 0.
        member_list_->set_channel_model(analog ? static_cast<QObject*>(analog_model_.data()) : digital_model_.data(),
                                        row_index, channel_name_column);
        // The same group shown again (after the list was emptied, or after the shown group was
        // removed and the next one took its row) is left alone by set_channel_model.
        member_list_->refresh_entries();
    } else {
        // Any other kind shows the empty page and empties the member list.
        stackedWidgetChannels->setCurrentIndex(empty_page);
        member_list_->reset_entries();
    }
    // Runs for every kind, so on the empty page the buttons follow an empty list.
    enable_buttons_by_count();
}

void _CurrentScanChannel::apply_changed_column(const ScanGroupRow& source, int column)
{
    if (!showing_row())
        return;
    // A new channel list from the table is copied into the shown row and redisplayed in place.
    if (column == channels_column) {
        current_row()->copy_column(source, channels_column);
        member_list_->refresh_entries();
        enable_buttons_by_count();
    } else if (column == type_column && source.type != current_row()->type) {
        current_row()->copy_column(source, type_column);
        const quint8 kind = current_row()->type;
        if (kind == ScanGroupRow::analog_group || kind == ScanGroupRow::digital_group)
            show_kind(kind);
        else
            clear_current_row();
    }
}

QString _CurrentScanChannel::nothing_selected_text() const
{
    // Both callers ask only while a channel page is shown, so the digital text is never used for
    // the empty page.
    return stackedWidgetChannels->currentIndex() == analog_page
               ? QStringLiteral("Не выбран ни один аналоговый канал")
               : QStringLiteral("Не выбран ни один цифровой канал");
}

void _CurrentScanChannel::on_btnAddChanel_clicked()
{
    if (!showing_row())
        return;
    const int page = stackedWidgetChannels->currentIndex();
    // On the empty page no table is visible, so Add does nothing.
    if (page != analog_page && page != digital_page)
        return;
    const int picked = selected_row(page == analog_page ? tableViewAnalogChannels : tableViewDigitalChannels);
    if (picked == -1) {
        show_warning(message_parent(), QStringLiteral("Добавление канала"), nothing_selected_text());
        return;
    }
    // The view row of the channel table is passed on as the channel's row.
    member_list_->add_member(picked);
}

void _CurrentScanChannel::on_btnDelChanel_clicked()
{
    if (!showing_row())
        return;
    const int picked = selected_row(listViewScanChannels);
    // A selected member is removed at once. Otherwise the warning is shown only while a channel
    // page is visible.
    if (picked != -1) {
        member_list_->remove_member(picked);
        return;
    }
    const int page = stackedWidgetChannels->currentIndex();
    if (page == analog_page || page == digital_page)
        show_warning(message_parent(), QStringLiteral("Удаление канала"), nothing_selected_text());
}

void _ScanChannelModel::bind_editor_form(QSharedPointer<_CurrentScanChannel>& editor)
{
    if (!editor)
        return;
    // Binding also clears the form, so the empty page shows until a group is selected.
    editor->set_model(this);
    editor->clear_current_row();
}
