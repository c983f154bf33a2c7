#pragma once
// Spin box for a CTCSS (TPL) tone in Hz, kept in step with a combo box of the two-character PL
// codes that radio users know. Each side blocks the other's signals while it updates it, so a
// change never bounces back.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>

class QDoubleSpinBoxTPL : public QDoubleSpinBox {
    Q_OBJECT
public:
    // Item data of the empty first entry: outside every tone range, so no frequency selects it.
    static constexpr double no_code_hz = 999.9;

    // Range, step, decimals and suffix are the user's to set.
    explicit QDoubleSpinBoxTPL(QWidget* parent = nullptr);

    // Fills `combo` with the empty entry and the PL codes (Hz under Qt::UserRole) and couples it;
    // a null combo uncouples. The combo is not owned and shows the empty entry until the value
    // changes.
    void set_combo_box(QComboBox* combo);
    QComboBox* combo_box() const { return combo; }

private slots:
    void on_spintpl_valueChanged(double value);
    void on_combotpl_currentIndexChanged(int index);

private:
    // Guarded: the form may delete the combo first.
    QPointer<QComboBox> combo;
};
