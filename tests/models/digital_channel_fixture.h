#pragma once
// The digital channels model beside the three models its references follow (three contacts, two
// extended contacts, receive groups), linked as the window set-up links them and loaded as the
// configuration load does; a sample of four channels, one per mode; and a full UHF configuration
// of 200 channels for the pictures and the benchmark.

#include <QObject>
#include <QString>
#include <QWidget>

#include "config/config_image.h"
#include "models/band_frequencies.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/extendet_contacts_model.h"
#include "models/model_sections.h"
#include "models/receiv_groups_model.h"
#include "models/upkeep_log.h"

namespace dch_fixture {

inline DigitalChannelRecord record(const QString& name, quint8 mode, quint8 slot, quint8 colour, quint16 rx,
                                   quint16 tx, quint8 rssi, quint8 gps, quint8 kind, quint8 subscriber, quint8 group,
                                   quint8 info, quint8 period)
{
    DigitalChannelRecord r;
    r.name = name;
    r.mode = mode;
    r.slot = slot;
    r.colour_code = colour;
    r.rx_frequency = rx;
    r.tx_frequency = tx;
    r.rssi = rssi;
    r.gps = gps;
    r.subscriber_kind = kind;
    r.subscriber = subscriber;
    r.receive_group = group;
    r.send_info = info;
    r.send_info_period = period;
    return r;
}

// Four channels, one per mode, each as its mode leaves it (frequencies are record values, the
// positions + 1): 0 "Стандарт" calling К2 and polling group 3; 1 "Tier 3" calling the extended
// contact Т2; 2 "СРГ"; 3 "ОСР" calling К1 and keeping group 2, which its mode does not use.
inline DigitalChannelSection sample_section()
{
    DigitalChannelSection s;
    s.count = 4;
    s.records[0] = record("Дежурный", 0, 1, 3, 101, 201, 50, 1, 0, 1, 2, 2, 5);
    s.records[1] = record("Транкинг", 1, 0, 15, 301, 302, 0, 0, 1, 1, 255, 0, 1);
    s.records[2] = record("Группа", 2, 0, 0, 401, 401, 255, 1, 0, 255, 255, 1, 3);
    s.records[3] = record("ОСР-1", 3, 0, 7, 11, 21, 10, 0, 0, 0, 1, 2, 10);
    return s;
}

// 200 channels over the UHF band, the modes in turn.
inline DigitalChannelSection full_uhf_section()
{
    DigitalChannelSection s;
    s.count = DigitalChannelSection::capacity;
    for (int i = 0; i < s.count; ++i) {
        const quint8 mode = quint8(i % 4);
        const quint16 rx = quint16(1 + (i * 34) % BandFrequencies::uhf_size);
        const quint16 tx = mode == 2 ? rx : quint16(1 + (i * 34 + 400) % BandFrequencies::uhf_size);
        const quint8 kind = mode == 1 && i % 8 == 1 ? 1 : 0;
        const quint8 subscriber = mode == 2 ? 255 : quint8(i % 3);
        s.records[size_t(i)] = record(QStringLiteral("Канал %1").arg(i + 1), mode, mode == 0 ? quint8(i % 2) : 0,
                                      quint8(i % 16), rx, tx, quint8(i), quint8(i % 2), kind,
                                      kind == 1 ? quint8(i % 2) : subscriber, mode == 0 ? quint8(i % 4) : 255,
                                      mode == 1 ? 0 : quint8(1 + i % 2), mode == 1 ? 1 : quint8(1 + i % 10));
    }
    s.records[0].name = "Дежурная часть";
    return s;
}

inline ContactsSection sample_contacts()
{
    return contacts_of_types({0, 1, 0}); // К1, К2, К3
}

inline ExtendetContactsSection sample_extendet_contacts()
{
    ExtendetContactsSection s;
    s.count = 2;
    s.records[0] = {"Т1", 0, "101"};
    s.records[1] = {"Т2", 1, "102"};
    return s;
}

struct Followed {
    _ContactsModel* contacts = nullptr;
    _ExtendetContactsModel* extendet = nullptr;
    _ReceivGroupsModel* groups = nullptr;
};

// The three followed models, owned by `parent`, loaded and linked to `channels`.
inline Followed make_followed(QWidget* owner, QObject* parent, _DigitalChannelModel* channels, int group_count = 4)
{
    Followed f;
    f.contacts = new _ContactsModel(owner, parent);
    f.contacts->setObjectName("contacts");
    f.extendet = new _ExtendetContactsModel(owner, parent);
    f.extendet->setObjectName("extendet");
    f.groups = new _ReceivGroupsModel(owner, parent);
    f.groups->setObjectName("groups");
    load_configuration(*f.contacts, sample_contacts());
    load_configuration(*f.extendet, sample_extendet_contacts());
    // Groups of the one group contact К1.
    load_configuration(*f.groups, groups_of_first_contact(group_count));
    channels->set_contact_model(f.contacts);
    channels->set_extendet_contact_model(f.extendet);
    channels->set_receiv_contacts_model(f.groups);
    return f;
}

} // namespace dch_fixture
