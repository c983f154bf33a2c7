#pragma once
// The file dialog of the open and save commands. Its start location may be a pattern ("*.ZQ3xx"):
// the dialog then starts in that pattern's folder with an empty name field. A name with a
// wildcard is never returned: pressing Open or Save with one filters the view by it and waits
// for a real name. The open dialog takes a name typed without its filter's extension for the file
// with it, where no file of the bare name is.

#include <QFileDialog>
#include <QString>

class QWidget;

// True when the file name part of `path` holds '*' or '?'.
bool names_a_pattern(const QString& path);

class ConfigFileDialog : public QFileDialog {
public:
    ConfigFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                     AcceptMode mode);

    void accept() override;

private:
    QString suffix_;  // of the filter given: what a bare name opened lacks
};

// Runs the dialog modally: the chosen path, empty when it was closed without one.
QString choose_config_file(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QFileDialog::AcceptMode mode);
