#pragma once
// The Tier III model with the four models its lists follow, linked in the window set-up's order and
// loaded as the configuration load does; and a log of the two signals its editor follows, in the
// order they leave the model.

#include <QObject>
#include <QStringList>
#include <QWidget>

#include "config/config_image.h"
#include "models/contacts_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/receiv_groups_model.h"
#include "models/tier3_model.h"
#include "models/upkeep_log.h"

namespace t3_fixture {

inline ExtendetContactsSection extendet_section(const QStringList& names)
{
    ExtendetContactsSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)] = {names[i], 0, QStringLiteral("%1").arg(200 + i)};
    return s;
}

// Voice calls of the first contact.
inline FastClickActionSection action_section(int n)
{
    FastClickActionSection s;
    s.count = n;
    for (int i = 0; i < n; ++i)
        s.records[size_t(i)] = {0, 0, 0, 255, 0};
    return s;
}

// One configuration load of the Tier III model and the four models it follows: every model's
// reset around the sections, then the lists, then the clamping.
inline void load_linked_models(_ContactsModel& contacts, _ExtendetContactsModel& extendet,
                               _FastClickActionModel& actions, _ReceivGroupsModel& groups, _Tier3Model& tier3,
                               const QStringList& contact_names, const QStringList& extendet_names,
                               int action_count, int group_count, const Tier3Section& section)
{
    const QList<MyBaseAbstractModel*> all = {&contacts, &extendet, &actions, &groups, &tier3};
    for (MyBaseAbstractModel* m : all)
        m->beginResetModel();
    contacts.load_from_image(group_contacts_named(contact_names));
    extendet.load_from_image(extendet_section(extendet_names));
    actions.load_from_image(action_section(action_count));
    groups.load_from_image(groups_of_first_contact(group_count));
    tier3.load_from_image(section);
    for (MyBaseAbstractModel* m : all)
        m->rebuild_lists();
    for (MyBaseAbstractModel* m : all)
        m->normalize_rows();
    for (MyBaseAbstractModel* m : all)
        m->endResetModel();
}

struct LinkedModels {
    explicit LinkedModels(QWidget* owner)
        : contacts(owner), extendet(owner), actions(owner), groups(owner), tier3(owner, nullptr)
    {
        // The one-touch actions and the groups follow the contacts as in the window.
        groups.set_contact_model(&contacts);
        actions.set_contact_model(&contacts);
        actions.set_extendet_contact_model(&extendet);
        tier3.set_contact_model(&contacts);
        tier3.set_extendet_contact_model(&extendet);
        tier3.set_fast_click_action_model(&actions);
        tier3.set_receiv_contact_model(&groups);
    }

    // One configuration load, as load_linked_models does it.
    void load(const QStringList& contact_names, const QStringList& extendet_names, int action_count,
              int group_count = 0, const Tier3Section& section = Tier3Section())
    {
        load_linked_models(contacts, extendet, actions, groups, tier3, contact_names, extendet_names, action_count,
                           group_count, section);
    }

    TypedReference code(int column) const
    {
        return tier3.edited_row()->button_codes[size_t(column - t3_col::first_button)];
    }
    void set_code(int column, TypedReference code)
    {
        tier3.edited_row()->button_codes[size_t(column - t3_col::first_button)] = code;
    }
    int incoming_group() const { return tier3.edited_row()->incoming_group; }

    // Declared in this order so that the Tier III model goes first.
    _ContactsModel contacts;
    _ExtendetContactsModel extendet;
    _FastClickActionModel actions;
    _ReceivGroupsModel groups;
    _Tier3Model tier3;
};

// "pre c" for pre_changed_column(c), then the dataChanged of the columns.
struct Tier3SignalLog : ChoiceListLog {
    explicit Tier3SignalLog(_Tier3Model* model) : ChoiceListLog(model, &_Tier3Model::pre_changed_column) {}
};

// What a change of the action list announces, and of the incoming-group list.
inline QStringList action_list_change() { return column_run("pre", 6, 21) + column_run("data", 6, 21); }
inline QStringList group_list_change() { return {QStringLiteral("pre 4"), QStringLiteral("data 4")}; }

} // namespace t3_fixture
