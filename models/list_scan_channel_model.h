#pragma once
// The channels of one scan group as the scan-group editor lists them, "5: Канал 5" (channel row
// from 1 and name): the shared member list (models/member_list_model.h) over the scan groups
// model's column 1 and the names of the analog or digital channels model that the group's kind
// chooses.

#include "models/member_list_model.h"

class _ListScanChannelModel : public MemberListModel {
    Q_OBJECT
public:
    explicit _ListScanChannelModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    // Follows that scan groups model (or none) and refills the list, in one reset.
    void set_scan_channel_model(QObject* scan_model);
    // Lists group_row's channels as rows of that channels model, named by its name_column; when all
    // three are the ones held, nothing happens (the list is not reset).
    void set_channel_model(QObject* channel_model, int group_row, int name_column);

    QAbstractItemModel* scan_channel_model() const { return group_model_; }
    QAbstractItemModel* channel_model() const { return member_model_; }

public slots:
    void destroy_model_scan_channel();
    void destroy_model_channel();
    void model_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void model_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reset_state_group();
};
