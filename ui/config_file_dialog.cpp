#include "ui/config_file_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>

bool names_a_pattern(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

namespace {

// The extension a name filter's first pattern gives, without its dot ("*.ZQ3xx": "ZQ3xx"), or nothing.
QString filter_suffix(const QString& filter)
{
    static const QRegularExpression first_pattern(QStringLiteral("\\*\\.([^\\s*?;()]+)"));
    const QRegularExpressionMatch match = first_pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void clear_view_selection(QFileDialog& dialog)
{
    for (const char* view : {"listView", "treeView"})
        if (auto* files = dialog.findChild<QAbstractItemView*>(QLatin1String(view)))
            files->clearSelection();
}

}  // namespace

ConfigFileDialog::ConfigFileDialog(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter, AcceptMode mode)
    : QFileDialog(parent, caption), suffix_(filter_suffix(filter))
{
    // Qt's own dialog on every desktop: it is the one that keeps a pattern out of the name field.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setNameFilter(filter);

    // Qt checks the name (the Open button, the file selected in the view) on the field's
    // textChanged. textEdited comes before it, so a typed name is checked with its own suffix; a
    // name the dialog sets itself (a click in the view, the completion list) is checked again.
    name_field_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name_field_) {
        connect(name_field_, &QLineEdit::textEdited, this, [this] { fit_suffix(false); });
        connect(name_field_, &QLineEdit::textChanged, this, [this] { fit_suffix(true); });
    }
    // Another folder may hold a file of the name typed. Queued: Qt sets up the new folder's view
    // (and the selection it kept there in its history) after the model has told of the folder.
    if (auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::rootPathChanged, this, [this] { fit_suffix(true); },
                Qt::QueuedConnection);

    const QFileInfo location(start.isEmpty() ? QStringLiteral(".") : start);
    if (names_a_pattern(start) || location.isDir()) {
        setDirectory(QDir(location.isDir() ? location.filePath() : location.path()).absolutePath());
    } else {
        setDirectory(location.absolutePath());
        selectFile(location.fileName());
    }
}

QString ConfigFileDialog::suffix_for_name() const
{
    const QString name = name_field_ ? name_field_->text() : QString();
    // A pattern stays as typed ("*", never "*.ZQ3xx"); a quoted list is Qt's choice of several.
    if (suffix_.isEmpty() || name.isEmpty() || names_a_pattern(name) || name.contains(QLatin1Char('"')))
        return QString();
    // Where Qt looks for the name: in the dialog's folder, then with "~" for the home folder.
    QString path = directory().absoluteFilePath(name);
    if (!QFileInfo::exists(path) && (name == QLatin1String("~") || name.startsWith(QLatin1String("~/"))))
        path = QDir::homePath() + name.mid(1);
    const QFileInfo entry(path);
    // A folder's name enters it. Only the open dialog takes a bare file's name for that file: the
    // window saves "NAME" as "NAME.ZQ3xx" all the same.
    if (acceptMode() == AcceptOpen ? entry.exists() : entry.isDir())
        return QString();
    return suffix_;
}

void ConfigFileDialog::fit_suffix(bool checked)
{
    const QString wanted = suffix_for_name();
    if (wanted == defaultSuffix())
        return;
    setDefaultSuffix(wanted);
    if (!checked || !name_field_)
        return;
    // Qt checked the name with the other suffix and may have selected that file in the view. It
    // checks only on textChanged, so the check is made again from the name alone.
    clear_view_selection(*this);
    emit name_field_->textChanged(name_field_->text());
}

void ConfigFileDialog::accept()
{
    // Files may have come or gone in the folder since the name was typed.
    fit_suffix(true);
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && names_a_pattern(chosen.first())) {
        // The pattern filters the view; the name field waits for a real name.
        const QString pattern = QFileInfo(chosen.first()).fileName();
        QStringList filters = nameFilters();
        if (!filters.contains(pattern))
            filters.prepend(pattern);
        setNameFilters(filters);
        selectNameFilter(pattern);
        if (name_field_)
            name_field_->clear();
        // The pattern, and the emptied field after it, selected what they matched in the view; a
        // name typed next must stand alone.
        clear_view_selection(*this);
        return;
    }
    QFileDialog::accept();
}

QString choose_config_file(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QFileDialog::AcceptMode mode)
{
    ConfigFileDialog dialog(parent, caption, start, filter, mode);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // accept() lets no pattern through.
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
