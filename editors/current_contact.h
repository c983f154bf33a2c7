#pragma once
// Detail editor of the contact table: name, call type and DMR ID of the selected contact, stored
// by "Применить".

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "editors/detail_editor.h"
#include "models/contacts_model.h"

class _CurrentContact : public ModelEditor<_ContactsModel> {
    Q_OBJECT
public:
    _CurrentContact(QWidget* message_parent, QGroupBox* box);

    QLabel* labelContactName;
    QLineEdit* lineEditContactName;
    QLabel* labelContactType;
    QComboBox* comboContactType;
    QLabel* labelContactDmrId;
    QSpinBox* spinBoxContactDmrId;
    QPushButton* btnSetValuesContact;

public slots:
    void destroy_model_contact();
    void on_btnSetValuesContact_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Контакт № "); }
    void set_buttons_enabled(bool on) override { btnSetValuesContact->setEnabled(on); }
};
