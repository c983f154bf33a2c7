#pragma once
// The file dialog of the open and save commands. Its start location may be a pattern ("*.ZQ3xx"):
// the dialog then starts in that pattern's folder with an empty name field. A name with a
// wildcard is never returned: pressing Open or Save with one filters the view by it and waits
// for a real name. In both dialogs a name typed without a dot stands for the file with the
// filter's extension ("kb5": "kb5.ZQ3xx"). It is Qt's default suffix, so Qt itself checks that file:
// the Open button, the question before it is replaced, while the dialog is up. The suffix is off
// where the dialog's folder holds a folder of the name (Return enters it) and, in the open dialog,
// a file of it ("in" opens "in" beside "in.ZQ3xx").
// Qt adds no suffix to a name with a dot, yet the window saves "kb6.txt" as "kb6.txt.ZQ3xx": the
// open dialog opens that file for such a name when the name has no file of its own. Its Open
// button is enabled exactly for the names that Open or Return would open (or enter): Qt's own
// rule knows neither that file nor a file the filter hides ("in").

#include <QFileDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// True when the file name part of `path` holds '*' or '?'.
bool names_a_pattern(const QString& path);

class ConfigFileDialog : public QFileDialog {
public:
    ConfigFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                     AcceptMode mode);

    void accept() override;

    // The file chosen: what Qt selected, or the file with the extension that the name stands for.
    QString chosen_file() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the name in the field leads, as Qt looks it up: in the dialog's folder, or home for "~".
    QString looked_up(const QString& name) const;
    // The default suffix the name in the field needs in the dialog's current folder.
    QString suffix_for_name() const;
    // Sets that suffix. `checked`: Qt has already checked the name, with the suffix it had.
    void fit_suffix(bool checked);
    // Leaves selected in the view only the file that the name stands for.
    void fit_selection();
    // Open dialog: what Open takes for the name in the field (a file opened, a folder entered),
    // empty for none. False where Qt's own rule stands (no name, a pattern, several names).
    bool open_target(QString& target) const;
    void fit_open_button();

    QString suffix_;                   // of the filter given, as Qt keeps a default suffix
    QString applied_suffix_;           // the default suffix last set here
    QLineEdit* name_field_ = nullptr;  // Qt's own
    QPushButton* open_button_ = nullptr;
    bool fitting_selection_ = false;
    QString mapped_;                   // the file with the extension that accept() took
};

// Runs the dialog modally: the chosen path, empty when it was closed without one.
QString choose_config_file(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QFileDialog::AcceptMode mode);
