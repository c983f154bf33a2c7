#pragma once
// What the editor tests share: choosing a combo box item as the user does (through its popup, so
// that activated() comes from the combo box itself), finding widgets that are cut off, and
// saving a grab for review when ZQ_SHOTS_DIR names a directory.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QtTest>

// Opens the popup and clicks the item; the combo box emits activated(index) as for a user.
inline bool choose_item(QComboBox* combo, int index)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!view || !view->isVisible() || index < 0 || index >= combo->count())
        return false;
    const QModelIndex item = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    // Away from the popup's edges, where hovering scrolls it; an item wider than a narrow popup
    // (the code combos) is clicked inside the popup.
    view->scrollTo(item, QAbstractItemView::PositionAtCenter);
    const QPoint at = view->visualRect(item).intersected(view->viewport()->rect()).center();
    // The popup ignores a release that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return !view->isVisible() && combo->currentIndex() == index;
}

// Replaces the text of a line edit or spin box by typing, Cyrillic included (keyClicks knows
// ASCII only). A line edit is emptied first (an address edit never selects all of its text).
inline void type_into(QWidget* w, const QString& text)
{
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->clear();
    } else {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The form's visible widgets (those it names; the parts inside Qt's own widgets are theirs) that
// are narrower or lower than their contents need, or that stick out of their parent.
inline QStringList clipped_widgets(QWidget* root)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const bool text_widget = qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                                 qobject_cast<QComboBox*>(w);
        const QSize need = text_widget ? w->sizeHint() : w->minimumSizeHint();
        const bool inside = !w->parentWidget() || w->parentWidget()->rect().contains(w->geometry());
        if (w->width() < need.width() || w->height() < need.height() || !inside)
            out << QString("%1 %2x%3 needs %4x%5")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    return out;
}

inline void save_shot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name));
}
