#pragma once
// The extended contacts (block 11): up to 100 entries, each a name, a type (PABX, PSTN, LINE,
// DISPAT, IPv4 or IPv6 subscriber) and an address whose form follows the type: up to 44 digits, a
// dotted IPv4 address (edited with an IPCtrl) or eight colon-separated hexadecimal groups. Other
// models list them by row through the label roles ("ТК:" and the name).

#include <QSharedPointer>
#include <QStringList>

#include "config/config_image.h"
#include "widgets/row_list_model.h"

class _ExtendetContactsModel;
class _CurrentExtendetContact;

struct ExtendetContactRow : TableRow<ExtendetContactRow, _ExtendetContactsModel> {
    using TableRow::TableRow;
    // Names are unique, so a copy starts without one.
    ExtendetContactRow(const ExtendetContactRow& other, Qt::ItemFlags flags) : ExtendetContactRow(other)
    {
        as_copy(flags);
    }

    static const ColumnTable<ExtendetContactRow>& columns();

    QVariant column_data(int column, int role) const;

    // The address in the form of the current type: IPv4 in canonical dotted form, the other types
    // as their line edit's input mask leaves them.
    void normalize_address();

    QString name;
    quint8 type = 0; // 0 PABX, 1 PSTN, 2 LINE, 3 DISPAT, 4 IP4, 5 IP6
    QString address = QStringLiteral("0");
};

class _ExtendetContactsModel : public RowListModel<ExtendetContactRow> {
    Q_OBJECT
public:
    explicit _ExtendetContactsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    static constexpr quint8 ip4_type = 4;
    static constexpr quint8 ip6_type = 5;
    const QStringList type_names = {QStringLiteral("PABX"), QStringLiteral("PSTN"), QStringLiteral("LINE"),
                                    QStringLiteral("DISPAT"), QStringLiteral("IP4"), QStringLiteral("IP6")};

    // Names as the contacts check them; a new type re-formats the row's address at once.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    void load_from_image(const ExtendetContactsSection& section);
    void save_to_image(ExtendetContactsSection& section) const;

    void bind_editor_form(QSharedPointer<_CurrentExtendetContact>& editor);

public slots:
    // An address line edit never holds more than one selected character.
    void ClearSelect();
};
