#pragma once
// The file dialog of the open and save commands. Its start location may be a pattern ("*.ZQ3xx"):
// the dialog then starts in that pattern's folder with an empty name field. A name with a
// wildcard is never returned: pressing Open or Save with one filters the view by it and waits
// for a real name. In both dialogs a name typed without a dot stands for the file with the
// filter's extension ("kb5": "kb5.ZQ3xx"). It is Qt's default suffix, so Qt itself checks that file:
// the Open button, the question before it is replaced, while the dialog is up. The suffix is off
// where the dialog's folder holds a folder of the name (Return enters it) and, in the open dialog,
// a file of it ("in" opens "in" beside "in.ZQ3xx").

#include <QFileDialog>
#include <QString>

class QLineEdit;
class QWidget;

// True when the file name part of `path` holds '*' or '?'.
bool names_a_pattern(const QString& path);

class ConfigFileDialog : public QFileDialog {
public:
    ConfigFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                     AcceptMode mode);

    void accept() override;

private:
    // The default suffix the name in the field needs in the dialog's current folder.
    QString suffix_for_name() const;
    // Sets that suffix. `checked`: Qt has already checked the name, with the suffix it had.
    void fit_suffix(bool checked);

    QString suffix_;                   // of the filter given, without its dot
    QLineEdit* name_field_ = nullptr;  // Qt's own
};

// Runs the dialog modally: the chosen path, empty when it was closed without one.
QString choose_config_file(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QFileDialog::AcceptMode mode);
