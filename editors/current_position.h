#pragma once
// Detail editor of the channel positions: the position's type and, in the type's choice list,
// its channel or scan group, stored by "Применить". The choice list follows the type and the
// channel and group models, so it is filled again whenever the row or its type changes.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "editors/detail_editor.h"
#include "models/position_model.h"

class _CurrentPosition : public ModelEditor<_PositionModel> {
    Q_OBJECT
public:
    _CurrentPosition(QWidget* message_parent, QGroupBox* box);

    QLabel* labelTypePosition;
    QComboBox* comboTypePosition;
    QLabel* labelChannelPosition;
    QComboBox* comboChannelPosition;
    QPushButton* btnSetValuesPositions;

public slots:
    void destroy_model_position();
    void on_comboTypePosition_currentIndexChanged(int index);
    void on_btnSetValuesPositions_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Канал № "); }
    void set_buttons_enabled(bool on) override { btnSetValuesPositions->setEnabled(on); }
    void apply_changed_column(const PositionRow& source, int column) override;
};
