#include "ui/config_file_dialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

bool names_a_pattern(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

namespace {

// The extension a name filter's first pattern gives, without its dot ("*.ZQ3xx": "ZQ3xx"), or
// nothing; as QFileDialog keeps a default suffix, which drops one more leading dot.
QString filter_suffix(const QString& filter)
{
    static const QRegularExpression first_pattern(QStringLiteral("\\*\\.([^\\s*?;()]+)"));
    const QRegularExpressionMatch match = first_pattern.match(filter);
    QString suffix = match.hasMatch() ? match.captured(1) : QString();
    if (suffix.size() > 1 && suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

// Names that get no default suffix: none, a pattern (it filters the view), several quoted names.
bool takes_no_suffix(const QString& name)
{
    return name.isEmpty() || names_a_pattern(name) || name.contains(QLatin1Char('"'));
}

// Names that Qt's dialog reads in a way of its own: those, a network path, a variable.
bool read_by_qt_alone(const QString& name)
{
    return takes_no_suffix(name) || name.startsWith(QLatin1String("//")) || name.startsWith(QLatin1Char('\\')) ||
           name.startsWith(QLatin1Char('$'));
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
        connect(name_field_, &QLineEdit::textChanged, this, [this] {
            fit_suffix(true);
            fit_selection();
            fit_open_button();
        });
    }
    // Another folder may hold a file of the name typed. Queued: Qt sets up the new folder's view
    // (and the selection it kept there in its history) after the model has told of the folder.
    if (auto* files = findChild<QFileSystemModel*>()) {
        connect(files, &QFileSystemModel::rootPathChanged, this, [this] {
            fit_suffix(true);
            fit_open_button();
        }, Qt::QueuedConnection);
        // A file of the name may come or go while the name stands.
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] { fit_open_button(); });
        connect(files, &QAbstractItemModel::rowsInserted, this, [this] { fit_open_button(); });
        connect(files, &QAbstractItemModel::rowsRemoved, this, [this] { fit_open_button(); });
    }
    // Qt sets the Open button's state from its own rule at many points; each change is met here.
    if (mode == QFileDialog::AcceptOpen)
        if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            open_button_ = buttons->button(QDialogButtonBox::Open);
            if (open_button_)
                open_button_->installEventFilter(this);
        }

    const QFileInfo location(start.isEmpty() ? QStringLiteral(".") : start);
    if (names_a_pattern(start) || location.isDir()) {
        setDirectory(QDir(location.isDir() ? location.filePath() : location.path()).absolutePath());
    } else {
        setDirectory(location.absolutePath());
        selectFile(location.fileName());
    }
}

QString ConfigFileDialog::looked_up(const QString& name) const
{
    // In the dialog's folder, then with "~" for the home folder.
    const QString path = directory().absoluteFilePath(name);
    if (!QFileInfo::exists(path) && (name == QLatin1String("~") || name.startsWith(QLatin1String("~/"))))
        return QDir::homePath() + name.mid(1);
    return path;
}

QString ConfigFileDialog::suffix_for_name() const
{
    const QString name = name_field_ ? name_field_->text() : QString();
    // A pattern stays as typed ("*", never "*.ZQ3xx"); a quoted list is Qt's choice of several.
    if (suffix_.isEmpty() || takes_no_suffix(name))
        return QString();
    const QFileInfo entry(looked_up(name));
    // A folder's name enters it. Only the open dialog takes a bare file's name for that file: the
    // window saves "NAME" as "NAME.ZQ3xx" all the same.
    if (acceptMode() == AcceptOpen ? entry.exists() : entry.isDir())
        return QString();
    return suffix_;
}

void ConfigFileDialog::fit_suffix(bool checked)
{
    // Compared with what was set here, not with Qt's copy: Qt may keep it otherwise, and the
    // check made again below comes back here.
    const QString wanted = suffix_for_name();
    if (wanted == applied_suffix_)
        return;
    applied_suffix_ = wanted;
    setDefaultSuffix(wanted);
    if (!checked || !name_field_)
        return;
    // Qt checked the name with the other suffix and may have selected that file in the view. It
    // checks only on textChanged, so the check is made again from the name alone.
    clear_view_selection(*this);
    emit name_field_->textChanged(name_field_->text());
}

void ConfigFileDialog::fit_selection()
{
    // Qt takes the view's selection before the name. Qt leaves a file selected that the name no
    // longer stands for where the field was changed from elsewhere (moving through the completion
    // list): it would be opened or written in place of the file named.
    auto* files = findChild<QAbstractItemView*>(QStringLiteral("listView"));
    const QString name = name_field_ ? name_field_->text() : QString();
    if (fitting_selection_ || !files || !files->selectionModel() || read_by_qt_alone(name) ||
        !files->selectionModel()->hasSelection())
        return;
    const QString named = QDir::cleanPath(looked_up(name));
    const QStringList chosen = selectedFiles();
    if (chosen.size() == 1) {
        const QString file = QDir::cleanPath(chosen.first());
        if (file == named || (!applied_suffix_.isEmpty() && file == named + QLatin1Char('.') + applied_suffix_))
            return;
    }
    // Qt selects the file of the name again as it checks the name.
    fitting_selection_ = true;
    clear_view_selection(*this);
    emit name_field_->textChanged(name);
    fitting_selection_ = false;
}

bool ConfigFileDialog::open_target(QString& target) const
{
    const QString name = name_field_ ? name_field_->text() : QString();
    if (acceptMode() != AcceptOpen || read_by_qt_alone(name))
        return false;
    // The name's own file or folder; else the file with the extension, which Qt finds itself
    // for a name without a dot and is found here for one with a dot ("kb6.txt"). Qt adds its
    // default suffix to a name without a dot only: such a name enters a folder NAME.ZQ3xx.
    const QString path = looked_up(name);
    if (QFileInfo::exists(path)) {
        target = path;
        return true;
    }
    const QFileInfo with_suffix(path + QLatin1Char('.') + suffix_);
    const bool entered = with_suffix.isDir() && !name.contains(QLatin1Char('.'));
    target = !suffix_.isEmpty() && (with_suffix.isFile() || entered) ? with_suffix.filePath() : QString();
    return true;
}

void ConfigFileDialog::fit_open_button()
{
    QString target;
    if (!open_button_ || !open_target(target))
        return;
    // Set only where it differs: the change comes back here through the event filter.
    const bool enabled = !target.isEmpty();
    if (open_button_->isEnabled() != enabled)
        open_button_->setEnabled(enabled);
}

bool ConfigFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == open_button_ && event->type() == QEvent::EnabledChange)
        fit_open_button();
    return QFileDialog::eventFilter(watched, event);
}

QString ConfigFileDialog::chosen_file() const
{
    if (!mapped_.isEmpty())
        return mapped_;
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void ConfigFileDialog::accept()
{
    // Files may have come or gone in the folder since the name was typed.
    fit_suffix(true);
    const QStringList chosen = selectedFiles();
    QString target;
    if (open_target(target) && QFileInfo(target).isFile() && !QFileInfo::exists(chosen.value(0))) {
        // The file with the extension that Qt does not add to this name: Qt would not find it.
        // A folder is Qt's to enter, never a file for the window to load.
        mapped_ = target;
        QDialog::accept();
        return;
    }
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
    return dialog.chosen_file();
}
