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
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QtMath>
#include <QWidget>

#include <algorithm>

namespace {

const char keeper_name[] = "text_room_keeper";

bool limits_its_size(const QWidget* w)
{
    return w->minimumWidth() > 0 || w->minimumHeight() > 0 || w->maximumWidth() < QWIDGETSIZE_MAX ||
           w->maximumHeight() < QWIDGETSIZE_MAX;
}

// Item widths by font and text, measured once: the long frequency lists stand in several editors
// and come again with every configuration opened.
QHash<QString, int>& item_widths(const QFont& font)
{
    static QHash<QString, QHash<QString, int>> widths_by_font;
    return widths_by_font[font.key()];
}

// The widest of the combo box's items first..last in its own font (some glyphs reach past their
// advance).
int longest_item(const QComboBox* combo, int first, int last)
{
    QHash<QString, int>& widths = item_widths(combo->font());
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

// What the widget needs in its own font; a negative width for a widget that keeps its size. A
// height of 0 leaves the height to the widget's own size policy.
QSize text_room_of(QWidget* w, int combo_need)
{
    if (qobject_cast<QAbstractScrollArea*>(w))
        return QSize(-1, -1);
    if (qobject_cast<QComboBox*>(w))
        return QSize(combo_need, 0);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return QSize(spin->minimumSizeHint().width(), 0);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return QSize(-1, -1);
        // A wrapped label: its height follows its width in the layout.
        return label->wordWrap() ? QSize(0, 0) : label_room(label);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text().isEmpty() ? QSize(-1, -1) : QSize(button->sizeHint().width(), 0);
    if (w->layout() || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w))
        return w->minimumSizeHint().expandedTo(QSize(0, 0));
    return QSize(-1, -1);
}

class TextRoomKeeper : public QObject {
public:
    explicit TextRoomKeeper(QWidget* widget)
        : QObject(widget), widget_(widget), form_minimum_(widget->minimumSize()), form_maximum_(widget->maximumSize()),
          applied_minimum_(form_minimum_), applied_maximum_(form_maximum_)
    {
        setObjectName(QLatin1String(keeper_name));
        widget->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A list filled item by item is measured item by item: each new item once.
            QAbstractItemModel* model = combo->model();
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            widen_for_items(first, last);
                    });
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& top_left, const QModelIndex& bottom_right) {
                        if (!top_left.parent().isValid())
                            widen_for_items(top_left.row(), bottom_right.row());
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
            } else if (!remeasure_pending_) {
                remeasure_pending_ = true;
                QMetaObject::invokeMethod(this, [this] { remeasure(); }, Qt::QueuedConnection);
            }
            break;
        // A box's contents changed; a label's text may have changed while it was hidden.
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::Show:
            if (items_pending_)
                measure_items();
            else
                refit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget_); }

    void remeasure()
    {
        remeasure_pending_ = false;
        if (qobject_cast<QComboBox*>(widget_))
            measure_items();
        else
            refit();
    }

    // On a page or tab that is not shown, a combo box is measured when it comes into view: the
    // long lists of the channel editors are refilled with every configuration opened.
    bool out_of_view() const { return !widget_->isVisibleTo(widget_->window()); }

    void measure_items()
    {
        items_pending_ = out_of_view();
        if (items_pending_)
            return;
        longest_item_ = longest_item(combo(), 0, combo()->count() - 1);
        combo_need_ = combo_width(combo(), longest_item_);
        refit();
    }

    void widen_for_items(int first, int last)
    {
        if (items_pending_ || out_of_view()) {
            items_pending_ = true;
            return;
        }
        const int longest = longest_item(combo(), first, last);
        if (longest <= longest_item_)
            return;
        longest_item_ = longest;
        combo_need_ = combo_width(combo(), longest_item_);
        refit();
    }

    void refit()
    {
        const QSize need = text_room_of(widget_, combo_need_);
        if (need.width() < 0)
            return;
        // A limit that the form has set again since is the form's new limit.
        adopt_change(widget_->minimumSize(), applied_minimum_, form_minimum_);
        adopt_change(widget_->maximumSize(), applied_maximum_, form_maximum_);
        applied_minimum_ = form_minimum_.expandedTo(need);
        applied_maximum_ = form_maximum_.expandedTo(need);
        widget_->setMinimumSize(applied_minimum_);
        widget_->setMaximumSize(applied_maximum_);
    }

    static void adopt_change(const QSize& now, const QSize& applied, QSize& form)
    {
        if (now.width() != applied.width())
            form.setWidth(now.width());
        if (now.height() != applied.height())
            form.setHeight(now.height());
    }

    QWidget* widget_;
    QSize form_minimum_;
    QSize form_maximum_;
    QSize applied_minimum_;
    QSize applied_maximum_;
    int longest_item_ = 0;
    int combo_need_ = 0;
    bool remeasure_pending_ = false;
    bool items_pending_ = false;  // items changed while out of view
};

}  // namespace

void keep_text_room(QWidget* widget)
{
    if (!widget || widget->findChild<QObject*>(QLatin1String(keeper_name), Qt::FindDirectChildrenOnly))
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
            (qobject_cast<QComboBox*>(w) || limits_its_size(w)))
            keep_text_room(w);
}
