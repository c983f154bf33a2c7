#pragma once
// Detail editor of the one-touch actions: the action type, the called subscriber (a contact or an
// extended contact) and the text message of the selected action, stored by "Применить". The
// subscriber and message lists follow other models, so they are filled again for every row shown.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "editors/detail_editor.h"
#include "models/fast_click_action_model.h"

class _CurrentFastClickAction : public ModelEditor<_FastClickActionModel> {
    Q_OBJECT
public:
    _CurrentFastClickAction(QWidget* message_parent, QGroupBox* box);

    QLabel* labelFastClickActionType;
    QComboBox* comboFastClickActionType;
    QLabel* labelFastClickActionContact;
    QComboBox* comboFastClickActionContact;
    QLabel* labelFastClickActionMessage;
    QComboBox* comboFastClickActionMessage;
    QPushButton* btnSetFastClick;

public slots:
    void destroy_model_fast_click_action();
    void on_comboFastClickActionType_activated(int index);
    void on_btnSetFastClick_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Действие № "); }
    void set_buttons_enabled(bool on) override { btnSetFastClick->setEnabled(on); }
    // The type decides whether the message combo is enabled.
    bool decides_enabling(int column) const override { return column == 0; }
};
