#pragma once
// The general parameter model with the two models its button lists follow, linked as the window
// set-up links them and loaded as the configuration load does; and a log of the two signals the
// model's followers see, in the order they come.

#include <QObject>
#include <QStringList>
#include <QWidget>

#include "config/config_image.h"
#include "models/analog_signal_model.h"
#include "models/contacts_model.h"
#include "models/general_parametr_model.h"
#include "models/upkeep_log.h"

namespace gp_fixture {

// n call signals of the fixed 1000 Hz tone; signal `manual` (when >= 0) a manual one with one tone.
inline AnalogSignalSection signal_section(int n, int manual = -1)
{
    AnalogSignalSection s;
    s.count = n;
    for (int i = 0; i < n; ++i) {
        AnalogSignalRecord& r = s.records[size_t(i)];
        r.type = i == manual ? AnalogSignalRecord::manual_type : 0;
        r.duration_index = 0;
        r.element_count = 1;
        r.elements[0] = {1000, i == manual ? quint16(500) : quint16(1000)};
    }
    return s;
}

inline ContactsSection contact_section(const QStringList& names)
{
    ContactsSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i) {
        s.records[size_t(i)].name = names[i];
        s.records[size_t(i)].type = 1;
        s.records[size_t(i)].dmr_id = quint32(100 + i);
    }
    return s;
}

struct LinkedModels {
    explicit LinkedModels(QWidget* owner) : signal_list(owner), contacts(owner), general(owner, nullptr)
    {
        general.set_signals_model(&signal_list);
        general.set_contact_model(&contacts);
    }

    // One configuration load: every model's reset around the sections, then the lists, then the
    // clamping.
    void load(int signal_count, const QStringList& contact_names,
              const GeneralParametrSection& section = GeneralParametrSection(), int manual_signal = -1)
    {
        signal_list.beginResetModel();
        contacts.beginResetModel();
        general.beginResetModel();
        signal_list.load_from_image(signal_section(signal_count, manual_signal));
        contacts.load_from_image(contact_section(contact_names));
        general.load_from_image(section);
        for (MyBaseAbstractModel* m : {static_cast<MyBaseAbstractModel*>(&signal_list),
                                       static_cast<MyBaseAbstractModel*>(&contacts),
                                       static_cast<MyBaseAbstractModel*>(&general)})
            m->rebuild_lists();
        for (MyBaseAbstractModel* m : {static_cast<MyBaseAbstractModel*>(&signal_list),
                                       static_cast<MyBaseAbstractModel*>(&contacts),
                                       static_cast<MyBaseAbstractModel*>(&general)})
            m->normalize_rows();
        general.endResetModel();
        contacts.endResetModel();
        signal_list.endResetModel();
    }

    TypedReference code(int column) const
    {
        return general.edited_row()->button_codes[size_t(column - gp_col::first_button)];
    }
    void set_code(int column, TypedReference code)
    {
        general.edited_row()->button_codes[size_t(column - gp_col::first_button)] = code;
    }

    // Declared in this order so that the general model goes first.
    _AnalogSignalModel signal_list;
    _ContactsModel contacts;
    _GeneralParametrModel general;
};

// "pre c" for pre_changed_column_in_function_buttons(c), then the dataChanged of the columns.
struct ButtonSignalLog : ChoiceListLog {
    explicit ButtonSignalLog(_GeneralParametrModel* model)
        : ChoiceListLog(model, &_GeneralParametrModel::pre_changed_column_in_function_buttons)
    {
    }
};

} // namespace gp_fixture
