#include "widgets/added_widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>
#include <QVector>
#include <QWidget>

namespace {

const char watch_name[] = "added_widgets_watch";

using Rule = void (*)(QWidget*);

// Widgets that get no children of a form: the kinds the rules apply to, views and text areas.
bool is_leaf_kind(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w);
}

class AddedWidgetsWatch : public QObject {
public:
    explicit AddedWidgetsWatch(QWidget* widget) : QObject(widget), widget_(widget)
    {
        setObjectName(QLatin1String(watch_name));
        widget->installEventFilter(this);
    }

    static AddedWidgetsWatch* of(QWidget* w)
    {
        if (auto* watch = w->findChild<AddedWidgetsWatch*>(QLatin1String(watch_name), Qt::FindDirectChildrenOnly))
            return watch;
        return new AddedWidgetsWatch(w);
    }

    void add(Rule rule)
    {
        if (!rules_.contains(rule))
            rules_.append(rule);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_)
            return false;
        switch (event->type()) {
        // A child is not yet of its own kind when it is added (its constructor is still running):
        // it is looked at when it is polished, which Qt tells the parent of, also for a child that
        // was polished elsewhere and moved in.
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !added_.contains(child))
                added_.append(child);
            break;
        }
        case QEvent::ChildRemoved:
            added_.removeAll(static_cast<QChildEvent*>(event)->child());
            break;
        case QEvent::ChildPolished: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (added_.removeAll(child) == 0)
                break;
            auto* w = static_cast<QWidget*>(child);
            if (w->isWindow())
                break;
            const QVector<Rule> rules = rules_;
            for (Rule rule : rules)
                rule(w);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget* widget_;
    QVector<Rule> rules_;
    QVector<QObject*> added_;  // children added, not yet polished here
};

void follow_tree(QWidget* w, Rule rule)
{
    AddedWidgetsWatch::of(w)->add(rule);
    for (QObject* child : w->children())
        if (child->isWidgetType()) {
            auto* c = static_cast<QWidget*>(child);
            if (!c->isWindow() && !is_leaf_kind(c))
                follow_tree(c, rule);
        }
}

}  // namespace

void follow_added_widgets(QWidget* form, Rule rule)
{
    if (!form || !rule || is_leaf_kind(form))
        return;
    follow_tree(form, rule);
}
