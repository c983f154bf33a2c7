#include "widgets/text_room.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QVector>
#include <QtMath>
#include <QWidget>

#include <algorithm>

#include "widgets/added_widgets.h"
#include "widgets/elided_combo.h"

namespace {

const char keeper_name[] = "text_room_keeper";
const char watch_name[] = "text_room_watch";

bool limits_its_size(const QWidget* w)
{
    return w->minimumWidth() > 0 || w->minimumHeight() > 0 || w->maximumWidth() < QWIDGETSIZE_MAX ||
           w->maximumHeight() < QWIDGETSIZE_MAX;
}

// The widgets whose room the rule knows; views and text areas scroll their contents themselves.
bool is_sized_kind(const QWidget* w)
{
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) || w->layout();
}

QObject* keeper_object(const QWidget* w)
{
    return w->findChild<QObject*>(QLatin1String(keeper_name), Qt::FindDirectChildrenOnly);
}

bool has_keeper(const QWidget* w)
{
    return keeper_object(w) != nullptr;
}

// The first widget from `w` up, below its window, that is hidden itself: where `w` leaves the view.
const QWidget* first_hidden(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            return w;
    return nullptr;
}

// Item widths by font, screen resolution and text, measured once: the long frequency lists stand in
// several editors and come again with every configuration opened. Bounded: a table that grows past
// its limit starts afresh, and so do all of them when too many fonts come along.
class ItemWidths {
public:
    QHash<QString, int>& table_for(const QWidget* w)
    {
        const QScreen* screen = w->screen();
        QString key = w->font().key();
        key += QStringLiteral("@%1:%2x%3")
                   .arg(screen ? screen->name() : QString())
                   .arg(w->logicalDpiX())
                   .arg(w->logicalDpiY());
        auto found = tables_.find(key);
        if (found == tables_.end()) {
            if (tables_.size() >= max_tables)
                tables_.clear();
            found = tables_.insert(key, QHash<QString, int>());
        } else if (found->size() >= max_texts) {
            found->clear();
        }
        return *found;
    }

private:
    static constexpr int max_tables = 8;
    static constexpr int max_texts = 16384;
    QHash<QString, QHash<QString, int>> tables_;
};

ItemWidths& item_widths()
{
    static ItemWidths widths;
    return widths;
}

// The widest of the combo box's items first..last in its own font (some glyphs reach past their
// advance).
int longest_item(const QComboBox* combo, int first, int last)
{
    QHash<QString, int>& widths = item_widths().table_for(combo);
    const QFontMetrics metrics = combo->fontMetrics();
    const int icon_room = combo->iconSize().width() + 4;
    int longest = 0;
    for (int i = std::max(first, 0); i <= last && i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        auto known = widths.constFind(text);
        if (known == widths.constEnd())
            known = widths.insert(text, std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()));
        int width = *known;
        if (!combo->itemIcon(i).isNull())
            width += icon_room;
        longest = std::max(longest, width);
    }
    return longest;
}

// A combo box as wide as an item of `text_width` in its style, with its frame and arrow. Qt 5.15 can
// keep a combo's minimum size hint from before a font change or before its items, so it is not asked.
int combo_width(const QComboBox* combo, int text_width)
{
    const QFontMetrics metrics = combo->fontMetrics();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.iconSize = combo->iconSize();
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text_width, metrics.height()), combo).width();
}

// A label's text in its own font with its margins. Its own size hint grows with the minimum size
// given to it, so it would never let a label narrow again after a font change.
QSize label_room(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const Qt::Alignment align = label->alignment();
    QSize text;
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        text = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else {
        const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs |
                          (label->buddy() ? int(Qt::TextShowMnemonic) : 0);
        text = metrics.boundingRect(0, 0, 2000, 2000, flags, label->text()).size();
    }
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) - 2 * label->margin();
    const QMargins margins = label->contentsMargins();
    QSize room = text + QSize(2 * label->margin() + margins.left() + margins.right(),
                              2 * label->margin() + margins.top() + margins.bottom());
    if (indent > 0 && (align & (Qt::AlignLeft | Qt::AlignRight)))
        room.rwidth() += indent;
    if (indent > 0 && (align & (Qt::AlignTop | Qt::AlignBottom)))
        room.rheight() += indent;
    return room;
}

// A push button's text and icon with the style's margins and frame; not the wider shape that some
// styles give every button with a text (Fusion: 80 px).
int push_button_width(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    if (button->menu())
        width += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    width += style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    if (button->autoDefault() || button->isDefault())
        width += 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, button);
    return width;
}

// What a widget needs in its own font: at least `least`, and room up to `most` (they differ only for
// a combo that may elide). A negative width for a widget that keeps its size; a height of 0 leaves
// the height to the widget's own size policy.
struct Room {
    QSize least;
    QSize most;
};

Room room_of(QWidget* w, int combo_need, int combo_least)
{
    const auto same = [](QSize s) { return Room{s, s}; };
    if (qobject_cast<QComboBox*>(w))
        return Room{QSize(combo_least, 0), QSize(combo_need, 0)};
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return same(QSize(spin->minimumSizeHint().width(), 0));
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return same(QSize(-1, -1));
        // A wrapped label: its height follows its width in the layout.
        return same(label->wordWrap() ? QSize(0, 0) : label_room(label));
    }
    if (auto* push = qobject_cast<QPushButton*>(w))
        return same(push->text().isEmpty() ? QSize(-1, -1) : QSize(push_button_width(push), 0));
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return same(button->text().isEmpty() ? QSize(-1, -1) : QSize(button->sizeHint().width(), 0));
    if (w->layout() || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w))
        return same(w->minimumSizeHint().expandedTo(QSize(0, 0)));
    return same(QSize(-1, -1));
}

class TextRoomKeeper;

// A new text, item list, range or limit of a widget reaches its parent as a layout request, not the
// widget itself: the parent's watch hands it on to the keepers of its children.
class ParentWatch : public QObject {
public:
    explicit ParentWatch(QWidget* parent) : QObject(parent)
    {
        setObjectName(QLatin1String(watch_name));
        parent->installEventFilter(this);
    }

    static ParentWatch* of(QWidget* parent)
    {
        if (!parent)
            return nullptr;
        if (auto* watch = parent->findChild<ParentWatch*>(QLatin1String(watch_name), Qt::FindDirectChildrenOnly))
            return watch;
        return new ParentWatch(parent);
    }

    void add(TextRoomKeeper* keeper) { keepers_.append(keeper); }
    void remove(TextRoomKeeper* keeper) { keepers_.removeOne(keeper); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<TextRoomKeeper*> keepers_;
};

class TextRoomKeeper : public QObject {
public:
    explicit TextRoomKeeper(QWidget* widget)
        : QObject(widget), widget_(widget), form_minimum_(widget->minimumSize()), form_maximum_(widget->maximumSize()),
          applied_minimum_(form_minimum_), applied_maximum_(form_maximum_)
    {
        setObjectName(QLatin1String(keeper_name));
        widget->installEventFilter(this);
        watch_parent();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A list filled item by item is measured item by item: each new item once.
            QAbstractItemModel* model = combo->model();
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            follow_items(first, last, false);
                    });
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& top_left, const QModelIndex& bottom_right) {
                        if (!top_left.parent().isValid())
                            follow_items(top_left.row(), bottom_right.row(), true);
                    });
            const auto remeasure = [this] { measure_items(); };
            connect(model, &QAbstractItemModel::rowsRemoved, this, remeasure);
            connect(model, &QAbstractItemModel::modelReset, this, remeasure);
            connect(model, &QAbstractItemModel::layoutChanged, this, remeasure);
            measure_items();
            return;
        }
        refit();
    }

    ~TextRoomKeeper() override
    {
        if (watch_)
            watch_->remove(this);
    }

    // The widget's text, items, range or limits may have changed.
    void refresh()
    {
        // A stack's hidden pages count as in view: they are measured in their polished style and
        // font, as the shown one, and with their layouts up to date (Qt lays out only what is shown).
        if (auto* stack = qobject_cast<QStackedWidget*>(widget_); stack && stack->isVisible())
            for (int i = 0; i < stack->count(); ++i) {
                QWidget* page = stack->widget(i);
                page->ensurePolished();
                if (page->isHidden() && page->layout())
                    page->layout()->activate();
            }
        if (items_pending_)
            measure_items();
        else
            refit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_)
            return false;
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // Combo boxes and labels are measured here, in their new font; the other widgets drop
            // their own size hints only after this filter has seen the event.
            if (qobject_cast<QComboBox*>(widget_)) {
                measure_items();
            } else if (qobject_cast<QLabel*>(widget_)) {
                refit();
            } else {
                remeasure_later();
            }
            break;
        case QEvent::ParentChange:
            watch_parent();
            refresh();
            break;
        // Qt asks no layout of a widget fixed in width and height when its own text changes: its
        // repaint tells, and the new need is taken after the paint.
        case QEvent::Paint:
            if (is_fixed() && !refit_pending_ && looks() != fitted_looks_) {
                refit_pending_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        refit_pending_ = false;
                        refresh();
                    },
                    Qt::QueuedConnection);
            }
            break;
        // A box's contents changed; a text may have changed while the widget was hidden.
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::Show:
            refresh();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget_); }

    void watch_parent()
    {
        if (watch_)
            watch_->remove(this);
        watch_ = widget_->isWindow() ? nullptr : ParentWatch::of(widget_->parentWidget());
        if (watch_)
            watch_->add(this);
    }

    void remeasure_later()
    {
        if (remeasure_pending_)
            return;
        remeasure_pending_ = true;
        QMetaObject::invokeMethod(this, [this] { remeasure(); }, Qt::QueuedConnection);
    }

    void remeasure()
    {
        remeasure_pending_ = false;
        if (qobject_cast<QComboBox*>(widget_))
            measure_items();
        else
            refit();
    }

    // On a page or tab that is not shown, a combo box is measured when it comes into view: the
    // long lists of the channel editors are refilled with every configuration opened. A page of a
    // stack that the rule sizes counts as in view: that stack's room is the room of all its pages.
    bool out_of_view() const
    {
        for (const QWidget* w = first_hidden(widget_); w; w = first_hidden(w->parentWidget())) {
            const QWidget* stack = w->parentWidget();
            if (!qobject_cast<const QStackedWidget*>(stack) || !has_keeper(stack))
                return true;
        }
        return false;
    }

    void measure_items()
    {
        items_pending_ = out_of_view();
        if (items_pending_)
            return;
        longest_item_ = longest_item(combo(), 0, combo()->count() - 1);
        update_combo_need();
        refit();
    }

    // Items first..last are new, or have new texts (`replaced`). A longer one widens the combo at
    // once. New texts all shorter than the longest item may have replaced it: the whole list is
    // measured again once the changes of this turn are in, so that the combo narrows as well.
    void follow_items(int first, int last, bool replaced)
    {
        if (items_pending_ || out_of_view()) {
            items_pending_ = true;
            return;
        }
        const int longest = longest_item(combo(), first, last);
        if (longest > longest_item_) {
            longest_item_ = longest;
            update_combo_need();
            refit();
        } else if (replaced && longest < longest_item_) {
            remeasure_later();
        }
    }

    void update_combo_need()
    {
        combo_need_ = combo_width(combo(), longest_item_);
        combo_least_ = combo_elides(combo())
                           ? combo_width(combo(), std::min(longest_item_, elided_combo_least_text(combo())))
                           : combo_need_;
        set_elided_combo_text_width(combo(), longest_item_);
    }

    bool is_fixed() const
    {
        return widget_->minimumSize() == widget_->maximumSize();
    }

    // What the need of a fixed widget follows, cheap to compare at each paint: its text, or a
    // spin box's own least size (Qt keeps it until its range, affixes or font change).
    QString looks() const
    {
        if (auto* label = qobject_cast<QLabel*>(widget_))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget_))
            return button->text();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget_))
            return QString::number(spin->minimumSizeHint().width());
        return QString();
    }

    void refit()
    {
        fitted_looks_ = looks();
        const Room need = room_of(widget_, combo_need_, combo_least_);
        if (need.least.width() < 0)
            return;
        // A limit that the form has set again since is the form's new limit.
        adopt_change(widget_->minimumSize(), applied_minimum_, form_minimum_);
        adopt_change(widget_->maximumSize(), applied_maximum_, form_maximum_);
        applied_minimum_ = form_minimum_.expandedTo(need.least);
        applied_maximum_ = form_maximum_.expandedTo(need.most);
        if (widget_->minimumSize() == applied_minimum_ && widget_->maximumSize() == applied_maximum_)
            return;
        widget_->setMinimumSize(applied_minimum_);
        widget_->setMaximumSize(applied_maximum_);
        // A hidden page does not tell its stack of a change: the stack is told here.
        if (TextRoomKeeper* stack = hidden_page_stack())
            stack->refresh();
    }

    static TextRoomKeeper* keeper_of(const QWidget* w)
    {
        return static_cast<TextRoomKeeper*>(keeper_object(w));
    }

    // The keeper of the stack whose hidden page holds the widget, if the rule keeps that stack.
    TextRoomKeeper* hidden_page_stack() const
    {
        const QWidget* page = first_hidden(widget_);
        const auto* stack = page ? qobject_cast<const QStackedWidget*>(page->parentWidget()) : nullptr;
        return stack ? keeper_of(stack) : nullptr;
    }

    static void adopt_change(const QSize& now, const QSize& applied, QSize& form)
    {
        if (now.width() != applied.width())
            form.setWidth(now.width());
        if (now.height() != applied.height())
            form.setHeight(now.height());
    }

    QWidget* widget_;
    QPointer<ParentWatch> watch_;
    QSize form_minimum_;
    QSize form_maximum_;
    QSize applied_minimum_;
    QSize applied_maximum_;
    int longest_item_ = 0;
    int combo_need_ = 0;
    int combo_least_ = 0;
    QString fitted_looks_;  // looks() when last fitted
    bool remeasure_pending_ = false;
    bool refit_pending_ = false;
    bool items_pending_ = false;  // items changed while out of view
};

bool ParentWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::LayoutRequest) {
        // A keeper's new limits ask for another layout pass, not for a change of this list.
        const QVector<TextRoomKeeper*> keepers = keepers_;
        for (TextRoomKeeper* keeper : keepers)
            keeper->refresh();
    }
    return false;
}

}  // namespace

void keep_text_room(QWidget* widget)
{
    if (!widget || !is_sized_kind(widget) || has_keeper(widget))
        return;
    new TextRoomKeeper(widget);
}

void keep_texts_whole(QWidget* form)
{
    if (!form)
        return;
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* w : widgets)
        // Qt's own parts of its widgets (a scroll area's bar container) keep their sizes.
        if (w->window() == form->window() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            is_sized_kind(w) && (qobject_cast<QComboBox*>(w) || limits_its_size(w)))
            keep_text_room(w);
    follow_added_widgets(form, &keep_texts_whole);
}
