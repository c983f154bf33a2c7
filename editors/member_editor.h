#pragma once
// What the two member editors (receive groups, scan groups) share: the form's left half (the member
// list view and the column of "<< Добавить" and ">> Удалить" beside it), the member list model they
// own, the buttons enabled by the member count, and the emptied state (no row copy, the box hidden,
// the list empty). A member is added or removed at once through the member list; there is no Apply,
// and the editor's row copy only follows the model.

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QSharedPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "editors/detail_editor.h"
#include "widgets/view_keys.h"

template <class Model, class List>
class MemberEditor : public ModelEditor<Model> {
public:
    List* member_list() const { return member_list_.data(); }

protected:
    // `columns`: the group model's columns (none is bound to a widget; the changes of each reach
    // apply_changed_column); `member_limit`: the members a group holds at most.
    MemberEditor(QWidget* message_parent, QGroupBox* box, int columns, const char* destroy_slot, int member_limit)
        : ModelEditor<Model>(message_parent, box, columns, DetailEditor::Kind::list, destroy_slot),
          member_limit_(member_limit)
    {
    }

    // Object names of the left half's layouts and widgets.
    struct FormNames {
        const char* layout;
        const char* member_view;
        const char* buttons_layout;
        const char* add_button;
        const char* remove_button;
    };
    struct Form {
        QHBoxLayout* layout = nullptr; // the box's layout; the editor adds its right half
        QListView* member_view = nullptr;
        QPushButton* add_button = nullptr;
        QPushButton* remove_button = nullptr;
    };

    // The box's row layout (spacing 6, margins 11) with the member list view (single selection, not
    // edited) and the button column between two spacers; both buttons of fixed size and off.
    Form build_member_form(const FormNames& names)
    {
        Form form;
        QGroupBox* box = this->box();
        form.layout = new QHBoxLayout(box);
        form.layout->setObjectName(QLatin1String(names.layout));
        form.layout->setSpacing(6);
        form.layout->setContentsMargins(11, 11, 11, 11);

        form.member_view = new QListView(box);
        form.member_view->setObjectName(QLatin1String(names.member_view));
        form.member_view->setSelectionMode(QAbstractItemView::SingleSelection);
        form.member_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        set_up_view_keys(form.member_view);
        // ">> Удалить" takes the selected member.
        select_current_row_on_keyboard_focus(form.member_view);
        form.layout->addWidget(form.member_view);

        auto* buttons = new QVBoxLayout();
        buttons->setObjectName(QLatin1String(names.buttons_layout));
        buttons->setSpacing(6);
        buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        form.add_button = new QPushButton(QStringLiteral("<< Добавить"), box);
        form.add_button->setObjectName(QLatin1String(names.add_button));
        form.remove_button = new QPushButton(QStringLiteral(">> Удалить"), box);
        form.remove_button->setObjectName(QLatin1String(names.remove_button));
        for (QPushButton* button : {form.add_button, form.remove_button}) {
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            button->setEnabled(false);
            buttons->addWidget(button);
        }
        buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        form.layout->addLayout(buttons);

        member_view_ = form.member_view;
        add_button_ = form.add_button;
        remove_button_ = form.remove_button;
        return form;
    }

    // The member list (owner: the message parent; Qt parent: the editor, so it lives exactly as
    // long as the editor), shown in the member view.
    void create_member_list()
    {
        member_list_ = QSharedPointer<List>::create(this->message_parent(), this);
        member_list_->setup_table_view(member_view_);
    }

    // "<< Добавить" while the list shows fewer lines than a group may hold, ">> Удалить" while it
    // shows one or more.
    void enable_buttons_by_count()
    {
        const int lines = member_list_->rowCount();
        add_button_->setEnabled(lines < member_limit_);
        remove_button_->setEnabled(lines >= 1);
    }

    // No row copy, the box hidden, the list empty.
    void clear_member_form()
    {
        this->drop_row_copy();
        if (this->box())
            this->box()->hide();
        member_list_->reset_entries();
    }

    // The selected row of a view, or -1.
    static int selected_row(const QAbstractItemView* view)
    {
        const QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
        if (!selection)
            return -1;
        const QModelIndexList rows = selection->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    QSharedPointer<List> member_list_;

private:
    const int member_limit_;
    QListView* member_view_ = nullptr;
    QPushButton* add_button_ = nullptr;
    QPushButton* remove_button_ = nullptr;
};
