/*
 * Keeps a line edit and a combo box of the standard DCS codes showing the same code. set_combo_box
 * fills the combo and wires both directions. Typed text selects the matching entry, or the empty
 * one. A chosen entry other than the empty one becomes the text. Each update blocks the receiver's
 * signals, so no change echoes back.
 */
#include "widgets/q_line_edit_dcs.h"

#include <QSignalBlocker>

namespace {

// The standard DCS codes, octal, ascending.
const char* const dcs_codes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074",
    "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172",
    "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311",
    "315", "331", "343", "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "464", "465", "466", "503", "506", "516", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

} // namespace

QLineEditDCS::QLineEditDCS(QWidget* parent) : QLineEdit(parent) {}

void QLineEditDCS::set_combo_box(QComboBox* new_combo)
{
    // Always, even for the same combo: coupling twice must leave one connection each way.
    disconnect(this, SIGNAL(textChanged(QString)), this, SLOT(on_edtdcs_textChanged(QString)));
    if (combo)
        disconnect(combo, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(on_combodcs_index_changed(int)));

    combo = new_combo;
    if (!combo)
        return;

    // Clearing first keeps entries from piling up when a combo is coupled again; index 0 is the
    // empty entry that stands for any code not in the list.
    combo->clear();
    combo->addItem(QString());
    for (const char* code : dcs_codes)
        combo->addItem(QString::fromLatin1(code));

    connect(this, SIGNAL(textChanged(QString)), this, SLOT(on_edtdcs_textChanged(QString)));
    // The index signal, not currentTextChanged: an editable combo must not write half-typed text.
    connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(on_combodcs_index_changed(int)));
}

void QLineEditDCS::on_edtdcs_textChanged(const QString& text)
{
    if (!combo)
        return;
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QSignalBlocker block(combo);
    // Text not in the list, such as "777" or a half-typed "02", shows the empty entry at index 0.
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void QLineEditDCS::on_combodcs_index_changed(int index)
{
    if (combo)
        on_combodcs_currentIndexChanged(combo->itemText(index)); // "" for -1
}

void QLineEditDCS::on_combodcs_currentIndexChanged(const QString& text)
{
    // The empty entry, or an index of -1, leaves the typed text as it is.
    if (!combo || text.isEmpty())
        return;
    const QSignalBlocker block(this);
    setText(text);
}
