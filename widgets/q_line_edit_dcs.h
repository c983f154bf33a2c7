#pragma once
// Line edit for a DCS code (three octal digits), kept in step with a combo box of the standard
// DCS codes. Each side blocks the other's signals while it updates it, so a change never bounces
// back.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

class QLineEditDCS : public QLineEdit {
    Q_OBJECT
public:
    // Maximum length, input mask and validator are the user's to set.
    explicit QLineEditDCS(QWidget* parent = nullptr);

    // Fills `combo` with the empty entry and the DCS codes and couples it; a null combo uncouples.
    // The combo is not owned and shows the empty entry until the text changes.
    void set_combo_box(QComboBox* combo);
    QComboBox* combo_box() const { return combo; }

private slots:
    void on_edtdcs_textChanged(const QString& text);
    void on_combodcs_currentIndexChanged(const QString& text);
    // Qt 5.15 deprecates the text form of currentIndexChanged; this passes the entry's text on.
    void on_combodcs_index_changed(int index);

private:
    // Guarded: the form may delete the combo first.
    QPointer<QComboBox> combo;
};
