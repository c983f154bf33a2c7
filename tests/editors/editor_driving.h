#pragma once
// What the editor tests share: a combo box's items; choosing one of them as the user does (through
// its popup or its arrow keys, so that activated() comes from the combo box itself), clicking a
// check box and a table row; picking a member by keyboard, by Tab and by Shift+Tab; typing; finding
// widgets that are cut off, texts that do not fit and widgets without an object name; and saving a
// grab for review when ZQ_SHOTS_DIR names a directory.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "widgets/focus_keys.h"
#include "widgets/messages/message_box.h"
#include "widgets/settled_layout.h"
#include "widgets/text_need.h"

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
    // The popup ignores a release that follows its opening (or an earlier click) within the
    // double-click interval: a time to let pass, not an event to wait for.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return !view->isVisible() && combo->currentIndex() == index;
}

// choose_item with the combo's window made active first, as a user's click makes it.
inline bool choose_item_in_window(QComboBox* combo, int index)
{
    QApplication::setActiveWindow(combo->window());
    return choose_item(combo, index);
}

// A keyboard user's choice: the combo's arrow keys, which emit activated(). No item is further
// away than the combo's count of presses.
inline void key_to_item(QComboBox* combo, int index)
{
    for (int guard = 0; combo->currentIndex() < index && guard < combo->count(); ++guard)
        QTest::keyClick(combo, Qt::Key_Down);
    for (int guard = 0; combo->currentIndex() > index && guard < combo->count(); ++guard)
        QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), index);
}

// Clicks a check box on its box, as the user does.
inline void click_check(QCheckBox* check)
{
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

// The combo box's item texts, in order.
inline QStringList items_of(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Clicks the first cell of `row` as the user does, scrolled into view first.
inline void click_row(QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// A keyboard user adding a picker's second row to an empty member list: from "<< Добавить" Tab into
// the picker, which chooses its first row; Shift+Tab back to the empty member list, which shows its
// focus; Tab to the picker again, Down to the second row, Shift+Tab to "<< Добавить", Space.
inline void add_second_row_by_keyboard(QAbstractItemView* members, QAbstractButton* add, QAbstractItemView* picker)
{
    QVERIFY(!picker->selectionModel()->hasSelection());
    add->setFocus(Qt::OtherFocusReason);
    QVERIFY(focus_keys::tab_to(picker));
    QCOMPARE(picker->currentIndex().row(), 0);
    QCOMPARE(picker->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(picker->selectionModel()->selectedRows().first().row(), 0);
    QVERIFY(focus_keys::tab_to(members, true));
    QCOMPARE(members->model()->rowCount(), 0);
    QVERIFY(focus_keys::shows_focus(members));
    QVERIFY(focus_keys::tab_to(picker));
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(picker->selectionModel()->selectedRows().first().row(), 1);
    QVERIFY(focus_keys::tab_to(add, true));
    QTest::keyClick(add, Qt::Key_Space);
}

// A keyboard user coming back into the view named `view` with one Shift+Tab from the stop after it
// (`from`), with none of its rows selected: that press alone selects its first row, read before
// anything gives it the focus again. Then on to the button named `button` (by Shift+Tab when
// `backwards`) and Space; no message shows meanwhile. All in `window`, made active first.
inline void press_for_row_selected_by_shift_tab(QWidget* window, const QString& view, const QString& from,
                                                const QString& button, bool backwards)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* entered = window->findChild<QAbstractItemView*>(view);
    auto* left = window->findChild<QWidget*>(from);
    auto* pressed = window->findChild<QAbstractButton*>(button);
    QVERIFY(entered && left && pressed);
    MessageCapture capture;
    QVERIFY(!entered->selectionModel()->hasSelection());
    left->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), left);
    focus_keys::press_tab(left, true);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entered));
    const QModelIndexList rows = entered->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row(), 0);
    QVERIFY(focus_keys::tab_to(pressed, backwards));
    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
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
        QSize need = text_widget ? w->sizeHint() : w->minimumSizeHint();
        // A push button needs its text, not the style's wider shape; an eliding combo its least text.
        if (auto* button = qobject_cast<QPushButton*>(w))
            need.setWidth(text_need::push_button_width(button));
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo_elides(combo))
            need.setWidth(text_need::combo_width(combo));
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

// The texts that do not fit their widget (labels, buttons, group box titles), as "objectName: text".
inline QStringList clipped_texts(QWidget* form)
{
    QStringList out;
    const auto check = [&out](QWidget* w, const QString& text, int needed) {
        if (w->isVisible() && w->width() < needed)
            out << QString("%1: %2 (%3 < %4)").arg(w->objectName(), text).arg(w->width()).arg(needed);
    };
    for (QLabel* l : form->findChildren<QLabel*>())
        if (!l->text().isEmpty() && !l->wordWrap()) {
            const QMargins m = l->contentsMargins();
            check(l, l->text(),
                  l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + m.left() + m.right());
        }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        check(b, b->text(), b->sizeHint().width());
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        check(g, g->title(), g->minimumSizeHint().width());
    return out;
}

// Widgets of the form without an object name, beside the inner parts of spin boxes, combos and the
// further classes given (e.g. "QAbstractScrollArea" for a text edit's own scroll bars).
inline QStringList unnamed_widgets(QWidget* form, const QStringList& more_inner_classes = {})
{
    QStringList inner_classes = {QStringLiteral("QAbstractSpinBox"), QStringLiteral("QComboBox")};
    inner_classes += more_inner_classes;
    QStringList out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        bool inner = false;
        for (QObject* p = w->parent(); p && p != form; p = p->parent())
            for (const QString& name : inner_classes)
                inner = inner || p->inherits(name.toLatin1().constData());
        if (!inner && w->objectName().isEmpty())
            out << QString::fromLatin1(w->metaObject()->className());
    }
    return out;
}

// Saves a grab of the widget under `name` when ZQ_SHOTS_DIR names a directory; false only when
// the saving failed.
inline bool save_shot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    return settled_layout::settle() && window->grab().save(QDir(dir).filePath(name));
}
