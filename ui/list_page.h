#pragma once
// What the nine list pages share: the button row, adding, copying and deleting rows within the
// page's row limit, the buttons' enabled state, following the view's selection into the detail
// editor, and the view's context menu. A page controller lays out its page, names its slots (the
// buttons, the view and the menu entries are connected to those) and forwards each slot here.
//
// The buttons follow row insertions, removals and selection changes only: a model reset (a
// configuration read or opened) leaves them as they were, while the editor empties itself.

#include <QGridLayout>
#include <QGroupBox>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QTableView>

#include <type_traits>
#include <utility>

class MyUi_MainWindow;
class QAbstractItemModel;
class QAbstractItemView;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QWidget;

// A page's row limit and texts. A null copy or delete-empty text: the page has no such button or
// menu entry.
struct ListPageTexts {
    int row_limit;
    const char* warning;
    const char* add_entry;
    const char* copy_entry;
    const char* delete_entry;
    const char* delete_empty_entry;
    const char* clear_entry;
};

// The page's own slots as SLOT() gives them; copy and delete_empty null where the page has none.
struct ListPageSlots {
    const char* add;
    const char* copy;
    const char* delete_row;
    const char* delete_all;
    const char* delete_empty;
    const char* selection;
    const char* menu;
    const char* count;
};

class ListPage : public QObject {
    Q_OBJECT
public:
    ~ListPage() override;
    ListPage(const ListPage&) = delete;
    ListPage& operator=(const ListPage&) = delete;

    int row_limit() const { return texts_.row_limit; }
    QAbstractItemView* item_view() const { return view_; }

    QGridLayout* page_grid = nullptr;
    QHBoxLayout* button_row = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* copy_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* delete_empty_button = nullptr;
    QPushButton* delete_all_button = nullptr;
    QSpacerItem* button_spacer = nullptr;
    QGroupBox* editor_box = nullptr;
    MyUi_MainWindow* ui;

protected:
    // `name` makes the object names of the page's widgets (btnAdd<name>, table<name>, ...).
    ListPage(MyUi_MainWindow* ui, const ListPageTexts& texts, const ListPageSlots& page_slots, const char* name);

    // "Добавить" enabled, the others disabled, then the closing spacer; copy and delete-empty only
    // where the page has them. The row is not placed anywhere.
    QHBoxLayout* make_button_row(QWidget* parent);
    QGroupBox* make_editor_box(QWidget* parent);
    // The grid of a page whose editor stands beside its view: the editor box (at most 300 wide) at
    // the top right, the button row above where the view goes, and a spacer under the box, which
    // is returned. The box is made before the buttons.
    QSpacerItem* lay_out_editor_and_buttons(QWidget* page, int editor_min_width);
    // The page's view: custom context menu, single selection, the window's keys and header.
    void set_view(QAbstractItemView* view);
    // Buttons, the view's selection (or its mouse presses, and Return or Enter on its current row)
    // and menu requests, and the model's row insertions and removals to the page's slots. A model
    // reset is not connected.
    void connect_page(QAbstractItemModel* model, bool follow_presses);
    // Tab from the view goes through the editor box's fields (its Apply last), then the buttons.
    void set_page_tab_route();

    // The slot bodies.
    void add_row();
    void copy_row();
    void delete_row();
    void delete_all_rows();
    void delete_empty_rows();
    void follow_selection();
    void update_buttons();
    // Only for requests of the page's own view; `pos` is in the view's viewport.
    void show_menu(const QPoint& pos);

    // The page's model and editor.
    virtual int row_count() const = 0;
    virtual void model_add_row() = 0;
    virtual void model_create_copy(int row) = 0;
    virtual bool model_remove_row(int row) = 0;
    virtual bool model_remove_all_rows() = 0;
    virtual bool model_remove_empty_rows() = 0;
    virtual void editor_show_row(int row) = 0;

    QString object_name(const char* prefix) const;

private:
    // Row of the selection model's current index, -1 without one.
    int current_row() const;
    bool has_selection() const;
    void warn_limit() const;

private slots:
    // A list that follows presses opens its row on Return or Enter too, as a press on it would.
    void open_row(const QModelIndex& index);

private:
    ListPageTexts texts_;
    ListPageSlots slots_;
    QString name_;
    QAbstractItemView* view_ = nullptr;
};

namespace list_page_detail {
template <class M, class = void>
struct has_create_copy : std::false_type {};
template <class M>
struct has_create_copy<M, std::void_t<decltype(std::declval<M&>().create_copy(0))>> : std::true_type {};
template <class M, class = void>
struct has_remove_empty_rows : std::false_type {};
template <class M>
struct has_remove_empty_rows<M, std::void_t<decltype(std::declval<M&>().remove_empty_rows())>>
    : std::true_type {};
}  // namespace list_page_detail

// The page's model, editor and view types. The controller owns model and editor; the editor goes
// first (the view and the editor follow the model until then).
template <class ModelT, class EditorT, class ViewT = QTableView>
class ListPageOf : public ListPage {
public:
    using Model = ModelT;
    using Editor = EditorT;

    ~ListPageOf() override
    {
        editor.reset();
        model.reset();
    }

    ViewT* table_view = nullptr;
    QSharedPointer<ModelT> model;
    QSharedPointer<EditorT> editor;

protected:
    using ListPage::ListPage;

    ViewT* make_view(QWidget* parent)
    {
        table_view = new ViewT(parent);
        set_view(table_view);
        return table_view;
    }

    // lay_out_editor_and_buttons, then the view (made last) under the buttons, beside the editor.
    QSpacerItem* lay_out_editor_beside_view(QWidget* page, int editor_min_width)
    {
        QSpacerItem* spacer = lay_out_editor_and_buttons(page, editor_min_width);
        page_grid->addWidget(make_view(page), 1, 0, 2, 1);
        return spacer;
    }

    // The editor with the main window as message parent and editor_box as its box.
    void make_editor();

    // Model with the main window as message parent and Qt parent; it attaches itself to the view
    // and binds the editor, which starts empty.
    void make_model(bool follow_presses = false);

    int row_count() const override { return model ? model->rowCount() : 0; }
    void model_add_row() override
    {
        if (model)
            model->add_row();
    }
    void model_create_copy(int row) override
    {
        if constexpr (list_page_detail::has_create_copy<ModelT>::value) {
            if (model)
                model->create_copy(row);
        } else {
            Q_UNUSED(row)
        }
    }
    bool model_remove_row(int row) override { return model && model->remove_row(row); }
    bool model_remove_all_rows() override { return model && model->remove_all_rows(); }
    bool model_remove_empty_rows() override
    {
        if constexpr (list_page_detail::has_remove_empty_rows<ModelT>::value)
            return model && model->remove_empty_rows();
        else
            return false;
    }
    void editor_show_row(int row) override
    {
        if (editor)
            editor->selection_table_row(row);
    }
};

// The main window is the message parent of editor and model; ui/list_page.cpp knows it.
QWidget* list_page_message_parent(const MyUi_MainWindow* ui);

template <class ModelT, class EditorT, class ViewT>
void ListPageOf<ModelT, EditorT, ViewT>::make_editor()
{
    editor = QSharedPointer<EditorT>(new EditorT(list_page_message_parent(ui), editor_box));
}

template <class ModelT, class EditorT, class ViewT>
void ListPageOf<ModelT, EditorT, ViewT>::make_model(bool follow_presses)
{
    QWidget* main_window = list_page_message_parent(ui);
    model = QSharedPointer<ModelT>(new ModelT(main_window, main_window));
    model->setup_table_view(table_view);
    model->bind_editor_form(editor);
    connect_page(model.data(), follow_presses);
    set_page_tab_route();
}
