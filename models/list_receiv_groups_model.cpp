/*
 * Links the shared member list to a receive-groups model and a contacts model. set_models follows
 * both in one reset, and select_group picks whose members are listed. The slots keep the list in
 * step with a reset of the groups model and with contact renames.
 */
#include "models/list_receiv_groups_model.h"

// Members sit in column 0 of the groups model; the two texts make up the warning shown when a
// contact without a name is added.
_ListReceivGroupsModel::_ListReceivGroupsModel(QWidget* owner, QObject* parent)
    : MemberListModel(owner, parent, 0,
                      {QStringLiteral("Добавление контакта"), QStringLiteral("Отсутствует название добавляемого контакта")})
{
}

void _ListReceivGroupsModel::set_models(QObject* groups, QObject* contacts, int name_column)
{
    beginResetModel();
    entries_.clear();
    // The group row is kept, so the same group is listed from the new models.
    relink(group_model_, groups,
           {{SIGNAL(destroyed()), SLOT(destroy_model_receiv_groups())},
            {SIGNAL(modelReset()), SLOT(reset_state_group())}});
    relink(member_model_, contacts,
           {{SIGNAL(destroyed()), SLOT(destroy_model_contacts())},
            {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
             SLOT(model_contact_change(QModelIndex, QModelIndex, QVector<int>))}});
    name_column_ = name_column;
    fill_entries();
    endResetModel();
}

void _ListReceivGroupsModel::select_group(int group)
{
    // Returning before any reset leaves views and selections untouched when the same group is
    // picked again.
    if (group == group_row_)
        return;
    beginResetModel();
    entries_.clear();
    group_row_ = group;
    fill_entries();
    endResetModel();
}

void _ListReceivGroupsModel::destroy_model_receiv_groups()
{
    group_model_ = nullptr;
}

void _ListReceivGroupsModel::destroy_model_contacts()
{
    member_model_ = nullptr;
}

void _ListReceivGroupsModel::model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                  const QVector<int>&)
{
    follow_names(topLeft, bottomRight);
}

void _ListReceivGroupsModel::model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // The form without roles forwards with an empty role list.
    model_contact_change(topLeft, bottomRight, QVector<int>());
}

void _ListReceivGroupsModel::reset_state_group()
{
    // A reset groups model drops the selection; when none was selected, select_group returns
    // without a reset.
    select_group(-1);
}
