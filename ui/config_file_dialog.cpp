#include "ui/config_file_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

bool names_a_pattern(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

namespace {

// The extension a name filter's first pattern gives ("*.ZQ3xx": ".ZQ3xx"), or nothing.
QString filter_suffix(const QString& filter)
{
    static const QRegularExpression first_pattern(QStringLiteral("\\*(\\.[^\\s*?;()]+)"));
    const QRegularExpressionMatch match = first_pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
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
    const QFileInfo location(start.isEmpty() ? QStringLiteral(".") : start);
    if (names_a_pattern(start) || location.isDir()) {
        setDirectory(QDir(location.isDir() ? location.filePath() : location.path()).absolutePath());
    } else {
        setDirectory(location.absolutePath());
        selectFile(location.fileName());
    }
}

void ConfigFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    auto* name_field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!chosen.isEmpty() && names_a_pattern(chosen.first())) {
        // The pattern filters the view; the name field waits for a real name.
        const QString pattern = QFileInfo(chosen.first()).fileName();
        QStringList filters = nameFilters();
        if (!filters.contains(pattern))
            filters.prepend(pattern);
        setNameFilters(filters);
        selectNameFilter(pattern);
        if (name_field)
            name_field->clear();
        // The pattern, and the emptied field after it, selected what they matched in the view; a
        // name typed next must stand alone.
        for (const char* view : {"listView", "treeView"})
            if (auto* files = findChild<QAbstractItemView*>(QLatin1String(view)))
                files->clearSelection();
        return;
    }
    // A configuration opened by its name alone: "NAME" opens "NAME.ZQ3xx" where no "NAME" is. The
    // extension is the given filter's: a pattern typed before goes in front of it.
    if (acceptMode() == AcceptOpen && chosen.size() == 1 && !suffix_.isEmpty() && name_field &&
        !name_field->text().isEmpty() && !QFileInfo::exists(chosen.first()) &&
        QFileInfo(chosen.first() + suffix_).isFile())
        name_field->setText(name_field->text() + suffix_);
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
