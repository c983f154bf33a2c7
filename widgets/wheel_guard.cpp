#include "widgets/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QList>
#include <QWidget>

#include "widgets/added_widgets.h"

namespace {

const char guard_name[] = "wheel_guard";

class WheelGuard : public QObject {
public:
    explicit WheelGuard(QWidget* box) : QObject(box), box_(box)
    {
        setObjectName(QLatin1String(guard_name));
        box->installEventFilter(this);
        // Qt gives focus to a WheelFocus widget under the pointer before the turn reaches it, which
        // would make it an edit again; StrongFocus keeps click and Tab.
        if (box->focusPolicy() == Qt::WheelFocus)
            box->setFocusPolicy(Qt::StrongFocus);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || event->type() != QEvent::Wheel || box_->hasFocus())
            return false;
        // Handled here but not accepted: QApplication offers the turn to the parents, up to the
        // page's scroll area.
        event->ignore();
        return true;
    }

private:
    QWidget* box_;
};

bool holds_a_value(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

}  // namespace

void keep_wheel_from_values(QWidget* form)
{
    if (!form)
        return;
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* w : widgets)
        if (holds_a_value(w) && !w->findChild<QObject*>(QLatin1String(guard_name), Qt::FindDirectChildrenOnly))
            new WheelGuard(w);
    follow_added_widgets(form, &keep_wheel_from_values);
}
