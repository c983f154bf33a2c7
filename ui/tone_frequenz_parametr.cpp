/*
 * Builds the tone-frequency signal page and drives its buttons. The constructor only lays out
 * widgets: the settings grid holds the signals box at column 0 and the plot at column 1, and the
 * signals box holds a button row above a row shared by the tree and the editor's form.
 * create_model must follow; until then model is null and every Action_ slot returns at once.
 * Selection, row and signal-type changes all end in signal_count_change, which sets the buttons
 * from the row count and the model's tone count.
 */
#include "ui/tone_frequenz_parametr.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>

#include "qcustomplot.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"
#include "widgets/tab_route.h"
#include "widgets/view_keys.h"

namespace {

// Adds a named button to the row, parented to the box, and returns it so the constructor can keep
// the pointer.
QPushButton* add_row_button(QHBoxLayout* row, QWidget* parent, const char* object_name, const QString& text,
                            bool enabled)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(object_name));
    button->setEnabled(enabled);
    row->addWidget(button);
    return button;
}

}  // namespace

// ui may be null; main_window is then null as well, and the plot and editor are built without it.
_ToneFrequenzParametr::_ToneFrequenzParametr(MyUi_MainWindow* ui, QWidget* parent) : ui(ui)
{
    QWidget* main_window = ui ? ui->main_window : nullptr;

    settings_box = new QGroupBox(parent);
    settings_box->setObjectName(QStringLiteral("groupBoxFrecSignalSettings"));
    settings_box->setTitle(QStringLiteral("Настройка генерируемых сигналов:"));
    settings_grid = new QGridLayout(settings_box);
    settings_grid->setSpacing(6);
    settings_grid->setContentsMargins(11, 11, 11, 11);

    plot = QSharedPointer<_CurrentDrawAnalogSignal>(new _CurrentDrawAnalogSignal(main_window, settings_box));
    // The plot takes column 1 of the settings grid; the signals box is added at column 0 last.
    settings_grid->addWidget(plot->custom_plot, 0, 1, 1, 1);

    signals_box = new QGroupBox(settings_box);
    signals_box->setObjectName(QStringLiteral("groupBoxFrecSignals"));
    signals_box->setTitle(QStringLiteral("Сигналы:"));
    signals_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The box grows sideways between 520 and 700 pixels wide, but keeps a fixed height.
    signals_box->setMinimumSize(520, 200);
    signals_box->setMaximumSize(700, QWIDGETSIZE_MAX);
    signals_layout = new QVBoxLayout(signals_box);
    signals_layout->setSpacing(6);
    signals_layout->setContentsMargins(11, 11, 11, 11);

    button_row = new QHBoxLayout;
    button_row->setSpacing(6);
    button_row->setContentsMargins(-1, 0, -1, -1);
    // Copy and delete start disabled because nothing is selected yet; signal_count_change decides
    // their state from then on.
    add_button = add_row_button(button_row, signals_box, "btnAddFrecSignal", QStringLiteral("Добавить"), true);
    copy_button = add_row_button(button_row, signals_box, "btnCopyFrecSignal", QStringLiteral("Копировать"), false);
    delete_button = add_row_button(button_row, signals_box, "btnDelFrecSignal", QStringLiteral("Удалить"), false);
    add_tone_button =
        add_row_button(button_row, signals_box, "btnAddToneFrecSignal", QStringLiteral("Добавить тон"), true);
    copy_tone_button =
        add_row_button(button_row, signals_box, "btnCopyToneFrecSignal", QStringLiteral("Копировать тон"), true);
    copy_tone_button->setMinimumWidth(90);
    delete_tone_button =
        add_row_button(button_row, signals_box, "btnDelToneFrecSignal", QStringLiteral("Удалить тон"), true);
    // Hidden tone buttons keep their room, so that the box and the editor beside the tree stay
    // in place when they come and go.
    for (QPushButton* tone_button : {add_tone_button, copy_tone_button, delete_tone_button}) {
        QSizePolicy policy = tone_button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        tone_button->setSizePolicy(policy);
    }
    // The expanding spacer keeps the buttons packed to the left of the row.
    button_spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    button_row->addItem(button_spacer);
    signals_layout->addLayout(button_row);

    tree_row = new QHBoxLayout;
    tree_row->setSpacing(6);
    tree_row->setContentsMargins(-1, 0, -1, -1);
    table_view = new QTreeView(signals_box);
    table_view->setObjectName(QStringLiteral("treeFrecSignals"));
    table_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table_view->setMinimumSize(0, 0);
    table_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Cells are not edited in place; changes go through the editor beside the tree.
    table_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_view->setProperty("showDropIndicator", QVariant(false));
    table_view->header()->setVisible(true);
    // One selected row at a time, matching the single current index that every slot acts on.
    table_view->setSelectionMode(QAbstractItemView::SingleSelection);
    set_up_view_keys(table_view);
    tree_row->addWidget(table_view);

    // The editor puts its form into the tree row, right of the tree.
    editor = QSharedPointer<_CurrentAnalogSignal>(new _CurrentAnalogSignal(main_window, signals_box, tree_row));

    signals_layout->addLayout(tree_row);
    settings_grid->addWidget(signals_box, 0, 0, 1, 1);
}

// Drops the page's references in a fixed order: plot, editor, then model. Each object goes only if
// nothing else still holds it.
_ToneFrequenzParametr::~_ToneFrequenzParametr()
{
    plot.reset();
    editor.reset();
    model.reset();
}

void _ToneFrequenzParametr::create_model()
{
    QWidget* main_window = ui ? ui->main_window : nullptr;
    // main_window is both the model's first argument and its QObject parent, so the model does not
    // depend on this page's widgets.
    model = QSharedPointer<_AnalogSignalModel>(new _AnalogSignalModel(main_window, main_window));
    model->setup_table_view(table_view);
    // Binding the editor and the plot lets a selected row show its data in both.
    model->bind_editor_form(editor);
    model->bind_plot_form(plot);

    connect(add_button, SIGNAL(clicked(bool)), this, SLOT(Action_Add_FrecSignal()));
    connect(copy_button, SIGNAL(clicked(bool)), this, SLOT(Action_Create_Copy_FrecSignal()));
    connect(delete_button, SIGNAL(clicked(bool)), this, SLOT(Action_Del_FrecSignal()));
    connect(add_tone_button, SIGNAL(clicked(bool)), this, SLOT(Action_Add_Tone_FrecSignal()));
    connect(copy_tone_button, SIGNAL(clicked(bool)), this, SLOT(Action_Create_Copy_Tone_FrecSignal()));
    connect(delete_tone_button, SIGNAL(clicked(bool)), this, SLOT(Action_Del_Tone_FrecSignal()));

    // The selection model is taken only after setup_table_view has run.
    connect(table_view->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), this,
            SLOT(SelectionChangedAnalogSignal()));
    // Tab from the tree goes through the editor's fields, then the buttons above the tree.
    set_list_route(table_view, editor->stackedSignal,
                   {add_button, copy_button, delete_button, add_tone_button, copy_tone_button, delete_tone_button});
    connect(table_view, SIGNAL(customContextMenuRequested(QPoint)), this,
            SLOT(on_treeFrecSignals_customContextMenuRequested(QPoint)));

    // Inserts and removals both recount, so the add and copy buttons follow the signal limit.
    connect(model.data(), SIGNAL(rowsInserted(QModelIndex, int, int)), this,
            SLOT(signal_count_change(QModelIndex, int, int)));
    connect(model.data(), SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
            SLOT(signal_count_change(QModelIndex, int, int)));
    // An applied signal may have turned from a fixed tone to a manual one or back.
    connect(editor.data(), SIGNAL(change_typed_signal(QModelIndex, int, int)), this,
            SLOT(signal_count_change(QModelIndex, int, int)));

    // The tone buttons stay hidden until signal_count_change finds a manual signal current.
    add_tone_button->hide();
    copy_tone_button->hide();
    delete_tone_button->hide();
}

QModelIndex _ToneFrequenzParametr::current_index() const
{
    // Uses the current index, not the selection; without a selection model the index is invalid.
    return table_view->selectionModel() ? table_view->selectionModel()->currentIndex() : QModelIndex();
}

int _ToneFrequenzParametr::signal_count() const
{
    // Zero until create_model has run.
    return model ? model->rowCount() : 0;
}

void _ToneFrequenzParametr::warn_limit() const
{
    show_warning(ui ? ui->main_window : nullptr, QStringLiteral("Ошибка"),
                 QStringLiteral("Достигнуто максимальное количество сигналов"));
}

void _ToneFrequenzParametr::Action_Add_FrecSignal()
{
    // With n equal to max_signals the add button is already disabled, but the context menu and
    // other callers still reach this check and get the warning.
    if (!model)
        return;
    // The page warns before the model would.
    if (signal_count() < max_signals)
        model->add_row();
    else
        warn_limit();
}

void _ToneFrequenzParametr::Action_Create_Copy_FrecSignal()
{
    const QModelIndex c = current_index();
    // An invalid current index means no signal is chosen; the slot then does nothing, with no
    // message.
    if (!model || !c.isValid())
        return;
    if (signal_count() < max_signals)
        model->create_copy(c);
    else
        warn_limit();
}

void _ToneFrequenzParametr::Action_Del_FrecSignal()
{
    const QModelIndex c = current_index();
    if (!model || !c.isValid())
        return;
    // After a removal the current index moves, so the editor, plot and buttons are refreshed from
    // it.
    if (model->remove_row(c))
        SelectionChangedAnalogSignal();
}

// The model keeps the tone limits itself (16 tones, 60 s in all).
void _ToneFrequenzParametr::Action_Add_Tone_FrecSignal()
{
    const QModelIndex c = current_index();
    if (model && c.isValid())
        model->add_tone_element(c);
}

void _ToneFrequenzParametr::Action_Create_Copy_Tone_FrecSignal()
{
    const QModelIndex c = current_index();
    if (model && c.isValid())
        model->copy_tone_element(c);
}

void _ToneFrequenzParametr::Action_Del_Tone_FrecSignal()
{
    const QModelIndex c = current_index();
    if (!model || !c.isValid())
        return;
    // A removed tone refreshes the same way as a removed signal.
    if (model->remove_tone_element(c))
        SelectionChangedAnalogSignal();
}

void _ToneFrequenzParametr::SelectionChangedAnalogSignal()
{
    // The editor and plot show the current index, even when it is invalid; the button pass then
    // runs with dummy arguments.
    const QModelIndex c = current_index();
    editor->selection_signal(c);
    plot->selection_signal(c);
    signal_count_change(c, 0, 0);
}

void _ToneFrequenzParametr::signal_count_change(const QModelIndex&, int, int)
{
    // tone_element_count returns the tone count t for the current index and fills manual and
    // on_tone. Without a model, t is 0 and manual false, so all three tone buttons are hidden.
    const QModelIndex c = current_index();
    const int n = signal_count();
    bool manual = false;
    bool on_tone = false;
    const int t = model ? model->tone_element_count(c, manual, on_tone) : 0;

    add_button->setEnabled(n < max_signals);
    // Copy needs a chosen signal and room for one more. For example, with n equal to max_signals,
    // add and copy are off and only delete stays on.
    copy_button->setEnabled(c.isValid() && n > 0 && n < max_signals);
    delete_button->setEnabled(c.isValid() && n > 0);
    add_tone_button->setVisible(manual);
    // With manual true and t = 0, only the add-tone button shows; copy and delete appear once a
    // tone exists.
    copy_tone_button->setVisible(manual && t > 0);
    delete_tone_button->setVisible(manual && t > 0);
    // Hidden tone buttons keep their enabled state.
    if (manual) {
        // on_tone gates copy and delete of a tone; add tone only needs t below max_tones.
        add_tone_button->setEnabled(t < max_tones);
        copy_tone_button->setEnabled(on_tone && t > 0 && t < max_tones);
        delete_tone_button->setEnabled(on_tone && t > 0);
    }
}

void _ToneFrequenzParametr::on_treeFrecSignals_customContextMenuRequested(const QPoint& pos)
{
    // Only requests from the tree are handled.
    if (sender() != table_view)
        return;
    const QPoint global = table_view->viewport()->mapToGlobal(pos);
    // The entries follow the current index, not the point clicked.
    const QModelIndex c = current_index();
    // The same counts as in signal_count_change decide which entries the menu offers.
    const int n = signal_count();
    bool manual = false;
    bool on_tone = false;
    const int t = model ? model->tone_element_count(c, manual, on_tone) : 0;

    QMenu menu;
    // Each action is owned by the stack menu and is freed with it when this method returns.
    auto entry = [&](const QString& text, const char* slot) {
        auto* action = new QAction(text, &menu);
        connect(action, SIGNAL(triggered(bool)), this, slot);
        menu.addAction(action);
    };
    // On a tone, only tone entries appear: add and copy while t is below max_tones, delete always.
    // Elsewhere the signal entries follow the signal limit, plus add-tone on a manual signal.
    if (on_tone) {
        if (t < max_tones) {
            entry(QStringLiteral("Добавить тон"), SLOT(Action_Add_Tone_FrecSignal()));
            entry(QStringLiteral("Копировать тон"), SLOT(Action_Create_Copy_Tone_FrecSignal()));
        }
        entry(QStringLiteral("Удалить тон"), SLOT(Action_Del_Tone_FrecSignal()));
    } else {
        if (n < max_signals)
            entry(QStringLiteral("Добавить сигнал"), SLOT(Action_Add_FrecSignal()));
        if (c.isValid()) {
            if (n < max_signals)
                entry(QStringLiteral("Создать копию сигнала"), SLOT(Action_Create_Copy_FrecSignal()));
            entry(QStringLiteral("Удалить выбранный сигнал"), SLOT(Action_Del_FrecSignal()));
            if (manual && t < max_tones)
                entry(QStringLiteral("Добавить тон"), SLOT(Action_Add_Tone_FrecSignal()));
        }
    }
    // exec blocks until the menu closes; a chosen entry's slot runs before it returns, while the
    // menu and its actions still exist.
    menu.exec(global);
}
