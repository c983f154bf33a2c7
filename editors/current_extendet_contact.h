#pragma once
// Detail editor of the extended contact table: name, type and address of the selected entry. The
// address is typed into a masked line edit or, for an IPv4 subscriber, into an IPCtrl shown in its
// place; the type combo box chooses between them.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/detail_editor.h"
#include "models/extendet_contacts_model.h"
#include "widgets/ip_ctrl.h"

class _CurrentExtendetContact : public ModelEditor<_ExtendetContactsModel> {
    Q_OBJECT
public:
    _CurrentExtendetContact(QWidget* message_parent, QGroupBox* box);

    // The address pair: both address widgets are written; the one the selector's type shows is read.
    static void set_address_from_variant(QWidget* widget, QWidget* alternative, QComboBox* selector,
                                         const QVariant& value);
    static QVariant variant_from_address(QWidget* widget, QWidget* alternative, QComboBox* selector);

    void clear_current_row() override;

    QLabel* labelExtendetContactName;
    QLineEdit* lineEditExtendetContactName;
    QLabel* labelExtendetContactType;
    QComboBox* comboExtendetContactType;
    QLabel* labelExtendetContactAddress;
    QLineEdit* lineEditExtendetContactAddress;
    IPCtrl* ipExtendetContactAddress;
    QPushButton* btnSetValuesExtendetContact;

public slots:
    void destroy_model_extendet_contact();
    void on_comboExtendetContactType_activated(int index);
    void on_btnSetValuesExtendetContact_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Контакт № "); }
    void set_buttons_enabled(bool on) override { btnSetValuesExtendetContact->setEnabled(on); }
    void show_entry(int column) override;
    void apply_changed_column(const ExtendetContactRow& source, int column) override;

private:
    // The line edit for line-edit columns, the alternative (the IPCtrl) for the others.
    void show_form_of(int column);
};
