/*
 * Builds the shared parts of a list page and runs its slot bodies. The controller builds the
 * button row and editor box (make_button_row or lay_out_editor_and_buttons), then calls set_view,
 * then connect_page. connect_page connects the buttons, view and model to the page's slots by
 * their SLOT() strings, so the buttons and view must exist by then. The slot bodies check the row
 * limit and call the subclass's model hooks. After a successful removal, follow_selection re-reads
 * the selection so the editor and buttons match the model.
 */
#include "ui/list_page.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>

#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"
#include "widgets/tab_route.h"
#include "widgets/view_keys.h"

// Null when there is no ui, so message boxes then get no parent.
QWidget* list_page_message_parent(const MyUi_MainWindow* ui)
{
    return ui ? ui->main_window : nullptr;
}

ListPage::ListPage(MyUi_MainWindow* ui, const ListPageTexts& texts, const ListPageSlots& page_slots, const char* name)
    : ui(ui), texts_(texts), slots_(page_slots), name_(QString::fromLatin1(name))
{
}

ListPage::~ListPage() = default;

QString ListPage::object_name(const char* prefix) const
{
    // The prefix followed by the page name, e.g. "btnAdd" and "Groups" give "btnAddGroups".
    return QString::fromLatin1(prefix) + name_;
}

QHBoxLayout* ListPage::make_button_row(QWidget* parent)
{
    button_row = new QHBoxLayout;
    button_row->setSpacing(6);
    // Each button is parented to `parent` and appended to button_row in call order, so the row
    // reads Add, Copy, Delete, Delete empty, Delete all.
    auto button = [&](const char* prefix, const char* text, bool enabled) {
        auto* b = new QPushButton(parent);
        b->setObjectName(object_name(prefix));
        b->setText(QString::fromUtf8(text));
        b->setEnabled(enabled);
        button_row->addWidget(b);
        return b;
    };
    // Only Add starts enabled; the others wait for update_buttons.
    add_button = button("btnAdd", "Добавить", true);
    // The copy button exists only when the page names a copy slot; connect_page,
    // set_page_tab_route and update_buttons all test it for null.
    if (slots_.copy)
        copy_button = button("btnCopy", "Копировать", false);
    delete_button = button("btnDel", "Удалить", false);
    if (slots_.delete_empty)
        delete_empty_button = button("btnDelEmpty", "Удалить пустые", false);
    delete_all_button = button("btnDelAll", "Удалить все", false);
    // The expanding spacer after the buttons keeps them packed to the left.
    button_spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    button_row->addItem(button_spacer);
    return button_row;
}

QGroupBox* ListPage::make_editor_box(QWidget* parent)
{
    editor_box = new QGroupBox(parent);
    editor_box->setObjectName(object_name("groupBox"));
    return editor_box;
}

QSpacerItem* ListPage::lay_out_editor_and_buttons(QWidget* page, int editor_min_width)
{
    // Grid cells: button row at (0,0), editor box at (1,1), spacer at (2,1); column 0 of rows 1
    // and 2 is left for the view.
    page_grid = new QGridLayout(page);
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(0, 0, 0, 0);
    make_editor_box(page);
    editor_box->setMinimumWidth(editor_min_width);
    editor_box->setMaximumWidth(300);
    page_grid->addWidget(editor_box, 1, 1, 1, 1);
    page_grid->addLayout(make_button_row(page), 0, 0, 1, 1);
    auto* spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page_grid->addItem(spacer, 2, 1, 1, 1);
    return spacer;
}

void ListPage::set_view(QAbstractItemView* view)
{
    view_ = view;
    // "table<name>" for a QTableView, "list<name>" for any other view.
    view_->setObjectName(object_name(qobject_cast<QTableView*>(view) ? "table" : "list"));
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // With single selection, current_row and has_selection always concern one row.
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    set_up_view_keys(view_);
}

void ListPage::connect_page(QAbstractItemModel* model, bool follow_presses)
{
    // String connections are checked only at run time: a slot string the page lacks makes Qt warn
    // and leaves the button unconnected.
    connect(add_button, SIGNAL(clicked(bool)), this, slots_.add);
    if (copy_button)
        connect(copy_button, SIGNAL(clicked(bool)), this, slots_.copy);
    connect(delete_button, SIGNAL(clicked(bool)), this, slots_.delete_row);
    connect(delete_all_button, SIGNAL(clicked(bool)), this, slots_.delete_all);
    if (delete_empty_button)
        connect(delete_empty_button, SIGNAL(clicked(bool)), this, slots_.delete_empty);
    // The receive-group list follows mouse presses, not keyboard moves; the keyboard opens a row
    // with Return or Enter (the view's activated).
    if (follow_presses) {
        // pressed fires on mouse presses only, so arrow keys move the current index without
        // reaching the selection slot; activated covers Return and Enter through open_row.
        connect(view_, SIGNAL(pressed(QModelIndex)), this, slots_.selection);
        connect(view_, SIGNAL(activated(QModelIndex)), this, SLOT(open_row(QModelIndex)));
    } else
        connect(view_->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), this,
                slots_.selection);
    connect(view_, SIGNAL(customContextMenuRequested(QPoint)), this, slots_.menu);
    // Inserted and removed rows both reach the count slot, so additions and removals made
    // elsewhere than these slots are followed too.
    connect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), this, slots_.count);
    connect(model, SIGNAL(rowsRemoved(QModelIndex, int, int)), this, slots_.count);
}

void ListPage::set_page_tab_route()
{
    QList<QWidget*> buttons;
    // Buttons this page does not have are left out, so the route holds only existing buttons, in
    // row order.
    for (QWidget* b : {add_button, copy_button, delete_button, delete_empty_button, delete_all_button})
        if (b)
            buttons << b;
    set_list_route(view_, editor_box, buttons);
}

int ListPage::current_row() const
{
    // -1 also before set_view, when there is no view or selection model yet.
    if (!view_ || !view_->selectionModel())
        return -1;
    return view_->selectionModel()->currentIndex().row();
}

bool ListPage::has_selection() const
{
    return view_ && view_->selectionModel() && !view_->selectionModel()->selection().isEmpty();
}

void ListPage::warn_limit() const
{
    show_warning(list_page_message_parent(ui), QStringLiteral("Ошибка"), QString::fromUtf8(texts_.warning));
}

void ListPage::add_row()
{
    // With a limit of 32, a page of 31 rows gets a new row and one of 32 gets the warning; no
    // refresh happens here, the count slot reacts to the insertion.
    if (row_count() < texts_.row_limit)
        model_add_row();
    else
        warn_limit();
}

void ListPage::copy_row()
{
    // The limit is checked first, so a full page warns even without a current row.
    if (row_count() >= texts_.row_limit) {
        warn_limit();
        return;
    }
    const int row = current_row();
    // Without a current row the copy does nothing, silently.
    if (row != -1)
        model_create_copy(row);
}

void ListPage::delete_row()
{
    // A -1 from current_row is passed on; only a true result refreshes the editor and buttons.
    if (model_remove_row(current_row()))
        follow_selection();
}

void ListPage::delete_all_rows()
{
    if (model_remove_all_rows())
        follow_selection();
}

void ListPage::delete_empty_rows()
{
    if (model_remove_empty_rows())
        follow_selection();
}

void ListPage::follow_selection()
{
    // A current index with no selected rows gives -1, which empties the editor.
    const int row = has_selection() ? view_->currentIndex().row() : -1;
    editor_show_row(row);
    update_buttons();
}

void ListPage::open_row(const QModelIndex& index)
{
    QItemSelectionModel* selection = view_ ? view_->selectionModel() : nullptr;
    if (!selection || !index.isValid())
        return;
    // Chosen as a press chooses it, then followed as a press is.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    follow_selection();
}

void ListPage::update_buttons()
{
    // The menu asks whether the view has a selection; the buttons look at the current index.
    const int n = row_count();
    const int c = current_row();
    const int limit = texts_.row_limit;
    add_button->setEnabled(n < limit);
    if (copy_button)
        copy_button->setEnabled(c != -1 && n > 0 && n < limit);
    delete_button->setEnabled(c != -1 && n > 0);
    delete_all_button->setEnabled(n > 0);
    if (delete_empty_button)
        delete_empty_button->setEnabled(n > 0);
}

void ListPage::show_menu(const QPoint& pos)
{
    // sender() is null on a direct call, so only signals from this page's view open the menu.
    if (!view_ || sender() != view_)
        return;
    const QPoint global = view_->viewport()->mapToGlobal(pos);
    const int n = row_count();
    const int limit = texts_.row_limit;
    const bool selected = has_selection();

    // exec blocks until the menu closes; the actions are children of the menu and go with it.
    QMenu menu;
    auto entry = [&](const char* text, const char* slot) {
        auto* action = new QAction(QString::fromUtf8(text), &menu);
        connect(action, SIGNAL(triggered(bool)), this, slot);
        menu.addAction(action);
    };
    // Entries mirror the buttons' rules, except that copy and delete need a selection rather than
    // a current row.
    if (n < limit)
        entry(texts_.add_entry, slots_.add);
    if (slots_.copy && selected && n < limit)
        entry(texts_.copy_entry, slots_.copy);
    if (selected)
        entry(texts_.delete_entry, slots_.delete_row);
    if (slots_.delete_empty && n > 0)
        entry(texts_.delete_empty_entry, slots_.delete_empty);
    if (n > 0)
        entry(texts_.clear_entry, slots_.delete_all);
    menu.exec(global);
}
