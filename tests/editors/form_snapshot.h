#pragma once
// For the form editors' tests: a shown form whose texts all fit (no label, check box or group box
// title clipped), saved as a PNG when ZQ_SHOTS_DIR names a directory.

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <QtTest>

namespace form_snapshot {

// The texts that do not fit their widget, as "objectName: text".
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

// Widgets of the form without an object name (the inner parts of spin boxes and combos aside).
inline QStringList unnamed_widgets(QWidget* form)
{
    QStringList out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        bool inner = false;
        for (QObject* p = w->parent(); p && p != form; p = p->parent())
            inner = inner || p->inherits("QAbstractSpinBox") || p->inherits("QComboBox");
        if (!inner && w->objectName().isEmpty())
            out << QString::fromLatin1(w->metaObject()->className());
    }
    return out;
}

inline void save_when_asked(QWidget* form, const QString& file_name)
{
    const QString dir = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(form->grab().save(QDir(dir).filePath(file_name)));
}

} // namespace form_snapshot
