/*
 * Links the shared member list to a scan-groups model and to one channels model that the caller
 * picks, along with the group row and the name column. Both setters refill the list inside one
 * model reset. The slots follow channel renames and drop the group when the scan groups model
 * resets.
 */
#include "models/list_scan_channel_model.h"

namespace {
// The scan groups model keeps a group's channels in its column 1.
constexpr int channels_column = 1;
} // namespace

_ListScanChannelModel::_ListScanChannelModel(QWidget* owner, QObject* parent)
    : MemberListModel(owner, parent, channels_column,
                      {QStringLiteral("Добавление канала"), QStringLiteral("Отсутствует название добавляемого канала")})
{
}

void _ListScanChannelModel::set_scan_channel_model(QObject* scan_model)
{
    beginResetModel();
    entries_.clear();
    // Only the groups model changes here; the group row, the name column and the channels model
    // stay as they were.
    relink(group_model_, scan_model,
           {{SIGNAL(destroyed()), SLOT(destroy_model_scan_channel())},
            {SIGNAL(modelReset()), SLOT(reset_state_group())}});
    fill_entries();
    endResetModel();
}

void _ListScanChannelModel::set_channel_model(QObject* channel_model, int group_row, int name_column)
{
    // The same triple returns here without a reset, and that includes a null model while none is
    // held.
    if (qobject_cast<QAbstractItemModel*>(channel_model) == member_model_.data() && group_row == group_row_ && name_column == name_column_)
        return;
    beginResetModel();
    entries_.clear();
    // The group row and the name column are stored only after relinking, so fill_entries reads the
    // new group from the new channels model.
    relink(member_model_, channel_model,
           {{SIGNAL(destroyed()), SLOT(destroy_model_channel())},
            {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
             SLOT(model_channel_change(QModelIndex, QModelIndex, QVector<int>))}});
    group_row_ = group_row;
    name_column_ = name_column;
    fill_entries();
    endResetModel();
}

void _ListScanChannelModel::destroy_model_scan_channel()
{
    group_model_ = nullptr;
}

void _ListScanChannelModel::destroy_model_channel()
{
    member_model_ = nullptr;
}

void _ListScanChannelModel::model_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                 const QVector<int>&)
{
    follow_names(topLeft, bottomRight);
}

void _ListScanChannelModel::model_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // The form without roles forwards with an empty role list.
    model_channel_change(topLeft, bottomRight, QVector<int>());
}

void _ListScanChannelModel::reset_state_group()
{
    // drop_group resets the list even when no group was selected.
    drop_group();
}
