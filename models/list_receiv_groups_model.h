#pragma once
// The members of one receive group as the receive-group editor lists them, "5: Base" (contact
// number from 1 and name): the shared member list (models/member_list_model.h) over the groups
// model's column 0 and the contacts model's names.

#include "models/member_list_model.h"

class _ListReceivGroupsModel : public MemberListModel {
    Q_OBJECT
public:
    explicit _ListReceivGroupsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    // Reconnects to both models and refills the list, in one reset.
    void set_models(QObject* groups, QObject* contacts, int name_column);
    // Shows the members of that group (-1: none); the group already shown is left alone.
    void select_group(int group);

    int selected_group() const { return group_row(); }

public slots:
    void destroy_model_receiv_groups();
    void destroy_model_contacts();
    void model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QVector<int>& roles);
    void model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reset_state_group();
};
