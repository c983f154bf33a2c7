/*
 * Builds the Tier III form into a page and keeps its system code display in step with the network
 * inputs. The constructor lays out the network, timer and two button groups, and init_bindings
 * routes changes of size, number and DMRLA to Tier3SystemCode_Changed. The model's
 * bind_editor_form binds each column by widget kind and sets items and ranges from the default
 * row. While a row is shown, a change of one of these three inputs writes all three into the row
 * copy, resets two ranges and redraws the code as a dotted binary string.
 */
#include "editors/current_tier3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/text_room.h"
#include "widgets/ui_scale.h"
#include "widgets/wheel_guard.h"

namespace {

constexpr int press_columns = 4; // a long press column lies four after its short press column

// The timer rows, in column order 22..37: object name stem and label.
struct TimerRow {
    const char* stem;
    const char* label;
};

// Indexed by column minus t3_col::first_timer, so the entries must stay in column order; the
// embedded line breaks set each label's line count, which timer_label_height sizes for.
const TimerRow timer_rows[] = {
    {"TV_Inactive", "Таймер неактивности в выделенном\nзвуковом канале (TV_Inactive)"},
    {"TD_Inactive", "Таймер неактивности в выделенном\nканале передачи данных (TD_Inactive)"},
    {"Trand_TC", "Таймер попыток (Trand_TC)"},
    {"T_dereg", "Таймер для дерегистрации (T_dereg)"},
    {"TNP_Timer", "Таймер без выделения канала\n(TNP_Timer)"},
    {"TP_Timer", "Таймер для выделения канала\n(TP_Timer)"},
    {"T_Pending", "Таймер на ожидания ответа от вызы-\nваемого абонента (T_Pending)"},
    {"T_AnswerCall", "Таймер  ожидания ответа от вызы-\nваемого абонента при ожидании\nответа (T_AnswerCall)"},
    {"T_Nosig", "Таймер перехода в сканирование при\nпотере контрольного канала (T_Nosig)"},
    {"TV_Item", "Таймер продолжительности голосового\nвызова (TV_Item)"},
    {"TD_Item", "Таймер продолжительности передачи\nданных (TD_Item)"},
    {"T_EMERG_TIMER", "Таймер продолжительности сеанса\nэкстренного вызова (T_EMERG_TIMER)"},
    {"T_PACKET_TIMER", "Таймер продолжительности сеанса\nпередачи данных (T_PACKET_TIMER)"},
    {"T_MS_MS_TIMER", "Таймер продолжительности сеанса\nвызова моб. абон. \u2013 моб. абон.\n(T_MS-MS_TIMER)"},
    {"T_MS_LINE_TIMER", "Таймер продолжительности сеанса\nвызова моб. абон. -линия\n(T_MS-LINE_TIMER)"},
    {"T_DENREG", "Таймер продолжительности хранения\nсписка отклоненных каналов\n(T_DENREG)"},
};

// Label heights of the timer rows: three-line labels are higher, the one-line ones lower.
int timer_label_height(int column)
{
    // Cases 29 and 35 to 37 are the three-line labels (T_AnswerCall and the last three entries);
    // 24 and T_dereg are one line; the rest have two lines.
    switch (column) {
    case 29:
    case 35:
    case 36:
    case 37: return 40;
    case 24:
    case t3_col::t_dereg: return 20;
    default: return 30;
    }
}

// Where the system code marks the location area: the first site digit, by network size; and how
// the network number sits in the code.
struct CodeLayout {
    quint16 mask;
    // In every entry the kept bits end at bit 13 (9 bits from 5, 7 from 7, 4 from 10, 2 from 12),
    // so they never reach the two size bits above.
    int shift;
    // A position in the 16-digit string before any dot is inserted: 16 minus shift, the first
    // digit after the network number, e.g. 11 for shift 5.
    int mark;
};
// Indexed by the network size combo's index, 0 to 3.
constexpr CodeLayout code_layouts[] = {{0x1FF, 5, 11}, {0x7F, 7, 9}, {0xF, 10, 6}, {0x3, 12, 4}};
constexpr int partition_dot = 14; // the site field ends there

} // namespace

_CurrentTier3::_CurrentTier3(QWidget* main_window, QWidget* page, const QFont& group_font, const QFont& label_font)
    : ModelEditor(main_window, nullptr, t3_col::count, Kind::form, SLOT(destroy_model_tier3()),
                  {{SIGNAL(pre_changed_column(int)), SLOT(pre_changed_column(int))}})
{
    // The number's and DMRLA's ranges follow the copy's network size, which it already holds.
    set_enabling_before_values(true);
    // With no page nothing is built: every widget pointer stays null, column_widget returns null
    // for each column and init_bindings connects nothing.
    if (page) {
        auto* grid = new QGridLayout(page);
        grid->setObjectName(QStringLiteral("gridTier3Page"));
        grid->setSpacing(6);
        grid->setContentsMargins(0, 0, 0, 0);
        build_network_group(page, label_font);
        build_timer_group(page, label_font);
        // The F3 label has no colon.
        groupTier3RadioButtons = build_button_group(
            page, QStringLiteral("Настройка функций кнопок радиостанции:"), "groupTier3RadioButtons",
            {QStringLiteral("F1:"), QStringLiteral("F2:"), QStringLiteral("F3"), QStringLiteral("F4:")},
            t3_col::first_button, group_font, label_font);
        groupTier3HeadsetButtons = build_button_group(
            page, QStringLiteral("Настройка функций кнопок гарнитуры:"), "groupTier3HeadsetButtons",
            {QStringLiteral("Кнопка 1:"), QStringLiteral("Кнопка 2:"), QStringLiteral("Кнопка 3:"),
             QStringLiteral("Кнопка 4:")},
            t3_col::first_headset_short, group_font, label_font);
        // The timers span rows 0 to 2 of column 2, beside the three stacked groups; the spacers at
        // column 3 and row 3 push everything to the top left.
        grid->addWidget(groupTier3Network, 0, 1);
        grid->addWidget(groupTier3Timers, 0, 2, 3, 1);
        grid->addWidget(groupTier3RadioButtons, 1, 1);
        grid->addWidget(groupTier3HeadsetButtons, 2, 1);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
        grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1, 1, 2);
        keep_texts_whole(page);
        keep_wheel_from_values(page);
    }
    init_bindings();
}

// ---- the form ----

void _CurrentTier3::build_network_group(QWidget* page, const QFont& label_font)
{
    groupTier3Network = new QGroupBox(QStringLiteral("Настройки сети:"), page);
    groupTier3Network->setObjectName(QStringLiteral("groupTier3Network"));
    groupTier3Network->setMinimumSize(410, 220);
    // The minimum is in raw pixels and the maximum is scaled, so on a scaled display the box may
    // grow up to the scaled size.
    groupTier3Network->setMaximumSize(scaled_pixels(410), scaled_pixels(220));
    auto* box_layout = new QVBoxLayout(groupTier3Network);
    box_layout->setObjectName(QStringLiteral("layoutTier3Network"));
    box_layout->setSpacing(6);
    box_layout->setContentsMargins(11, 11, 11, 11);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridTier3Network"));
    grid->setSpacing(6);
    grid->setContentsMargins(-1, 0, -1, -1);
    box_layout->addLayout(grid);

    QWidget* box = groupTier3Network;
    QLabel* size_label = make_named_label(box, QStringLiteral("Размер сети:"), QStringLiteral("lblNetworkSize"));
    size_label->setFont(label_font);
    grid->addWidget(size_label, 0, 0);
    comboNetworkSize = new QComboBox(box);
    comboNetworkSize->setObjectName(QStringLiteral("comboNetworkSize"));
    comboNetworkSize->setMinimumWidth(130);
    grid->addWidget(comboNetworkSize, 0, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Номер сети:"), QStringLiteral("lblNetworkNumber")), 1, 0);
    spnNetworkNumber = new QSpinBox(box);
    spnNetworkNumber->setObjectName(QStringLiteral("spnNetworkNumber"));
    spnNetworkNumber->setFont(label_font);
    grid->addWidget(spnNetworkNumber, 1, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Область локализации (DMRLA):"), QStringLiteral("lblDMRLA")), 3, 0);
    spnDMRLA = new QSpinBox(box);
    spnDMRLA->setObjectName(QStringLiteral("spnDMRLA"));
    spnDMRLA->setFont(label_font);
    grid->addWidget(spnDMRLA, 3, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Системный код:"), QStringLiteral("lblTier3SystemCode")), 5, 0);
    auto* code_row = new QHBoxLayout();
    code_row->setObjectName(QStringLiteral("layoutTier3SystemCode"));
    textTier3SystemCode = new QTextEdit(box);
    textTier3SystemCode->setObjectName(QStringLiteral("textTier3SystemCode"));
    // Only Tier3SystemCode_Changed writes here; its font tags make QTextEdit treat the text as
    // rich text.
    textTier3SystemCode->setReadOnly(true);
    textTier3SystemCode->setMaximumHeight(scaled_pixels(25));
    // One line of code: a scroll bar would only cover it.
    textTier3SystemCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textTier3SystemCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    code_row->addWidget(textTier3SystemCode);
    grid->addLayout(code_row, 5, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Категория абонента:"), QStringLiteral("lblSubscriberCategory")), 6,
                    0);
    comboSubscriberCategory = new QComboBox(box);
    comboSubscriberCategory->setObjectName(QStringLiteral("comboSubscriberCategory"));
    grid->addWidget(comboSubscriberCategory, 6, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Группа входящих контактов:"), QStringLiteral("lblIncomingGroup")),
                    8, 0);
    comboIncomingGroup = new QComboBox(box);
    comboIncomingGroup->setObjectName(QStringLiteral("comboIncomingGroup"));
    comboIncomingGroup->setFont(label_font);
    grid->addWidget(comboIncomingGroup, 8, 1);

    grid->addWidget(make_named_label(box, QStringLiteral("Тип кодирования для передачи\nтекстовых сообщений"),
                               QStringLiteral("lblTextCoding")),
                    9, 0);
    comboTextCoding = new QComboBox(box);
    comboTextCoding->setObjectName(QStringLiteral("comboTextCoding"));
    grid->addWidget(comboTextCoding, 9, 1);
}

void _CurrentTier3::build_timer_group(QWidget* page, const QFont& label_font)
{
    groupTier3Timers = new QGroupBox(QStringLiteral("Настройка таймеров:"), page);
    groupTier3Timers->setObjectName(QStringLiteral("groupTier3Timers"));
    auto* box_layout = new QVBoxLayout(groupTier3Timers);
    box_layout->setObjectName(QStringLiteral("layoutTier3Timers"));
    box_layout->setSpacing(6);
    box_layout->setContentsMargins(11, 11, 11, 11);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridTier3Timers"));
    grid->setSpacing(6);
    grid->setContentsMargins(-1, 0, -1, -1);
    box_layout->addLayout(grid);

    QWidget* box = groupTier3Timers;
    // The spin box branch takes columns up to last_timer, and the combo branch takes the rest.
    for (int column = t3_col::first_timer; column <= t3_col::denreg_timer; ++column) {
        const TimerRow& row = timer_rows[column - t3_col::first_timer];
        const QString stem = QLatin1String(row.stem);
        // Grid row 0 stays empty, so the first timer lands in row 1.
        const int grid_row = column - t3_col::first_timer + 1;
        QLabel* label = make_named_label(box, QString::fromUtf8(row.label), QStringLiteral("lbl") + stem);
        label->setFixedWidth(200);
        label->setFixedHeight(timer_label_height(column));
        if (column == t3_col::first_timer)
            label->setFont(label_font);
        grid->addWidget(label, grid_row, 0);

        if (column <= t3_col::last_timer) {
            QAbstractSpinBox* spin = nullptr;
            // T_dereg alone takes a fractional value, hence a QDoubleSpinBox with the dspn prefix
            // and without the label font.
            if (column == t3_col::t_dereg) {
                spin = new QDoubleSpinBox(box);
                spin->setObjectName(QStringLiteral("dspn") + stem);
            } else {
                spin = new QSpinBox(box);
                spin->setObjectName(QStringLiteral("spn") + stem);
                spin->setFont(label_font);
            }
            spin->setMinimumWidth(100);
            timer_spins[size_t(column - t3_col::first_timer)] = spin;
            grid->addWidget(spin, grid_row, 1);
            continue;
        }
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("combo") + stem);
        combo->setMinimumWidth(column == t3_col::denreg_timer ? 110 : 100);
        timer_combos[size_t(column - t3_col::emergency_timer)] = combo;
        // Only the T_MS-MS combo sits in its own horizontal layout inside the grid cell.
        if (column == t3_col::ms_ms_timer) {
            auto* inner = new QHBoxLayout();
            inner->setObjectName(QStringLiteral("layout") + stem);
            inner->addWidget(combo);
            grid->addLayout(inner, grid_row, 1);
        } else {
            grid->addWidget(combo, grid_row, 1);
        }
    }
}

QGroupBox* _CurrentTier3::build_button_group(QWidget* page, const QString& title, const char* name,
                                             const QStringList& labels, int first_short_column,
                                             const QFont& group_font, const QFont& label_font)
{
    auto* box = new QGroupBox(title, page);
    const QString stem = QLatin1String(name);
    box->setObjectName(stem);
    box->setMinimumSize(400, 150);
    box->setFont(group_font);
    auto* grid = new QGridLayout(box);
    grid->setObjectName(QStringLiteral("grid") + stem);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    // add_press_rows asks the lambda for each column's combo, which lands in button_combos at
    // column minus first_button, so the radio and headset groups fill one shared array.
    add_press_rows(grid, box, stem, labels, first_short_column, press_columns, label_font, [&](int column) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("comboTier3Button%1").arg(column));
        combo->setFont(label_font);
        button_combos[size_t(column - t3_col::first_button)] = combo;
        return combo;
    });
    return box;
}

void _CurrentTier3::init_bindings()
{
    // All three signals lead to the same slot, which rereads all three inputs, so any one change
    // recomputes the whole code.
    if (comboNetworkSize)
        connect(comboNetworkSize, SIGNAL(currentIndexChanged(int)), this, SLOT(Tier3SystemCode_Changed()));
    if (spnNetworkNumber)
        connect(spnNetworkNumber, SIGNAL(valueChanged(int)), this, SLOT(Tier3SystemCode_Changed()));
    if (spnDMRLA)
        connect(spnDMRLA, SIGNAL(valueChanged(int)), this, SLOT(Tier3SystemCode_Changed()));
}

// Network columns are named one by one; button and timer columns are found by offset into their
// arrays; any other column yields null.
QWidget* _CurrentTier3::column_widget(int column) const
{
    using namespace t3_col;
    switch (column) {
    case network_size: return comboNetworkSize;
    case network_number: return spnNetworkNumber;
    case dmrla: return spnDMRLA;
    case category: return comboSubscriberCategory;
    case incoming_group: return comboIncomingGroup;
    case text_coding: return comboTextCoding;
    default: break;
    }
    if (is_button(column))
        return button_combos[size_t(column - first_button)];
    if (column >= first_timer && column <= last_timer)
        return timer_spins[size_t(column - first_timer)];
    if (column >= emergency_timer && column <= denreg_timer)
        return timer_combos[size_t(column - emergency_timer)];
    return nullptr;
}

// ---- the cycle ----

void _CurrentTier3::show_row(int index)
{
    if (!model())
        return;
    // With no row to show, the signals are not blocked and no code is computed.
    if (index == -1) {
        ModelEditor::show_row(index);
        return;
    }
    {
        const QSignalBlocker size_quiet(comboNetworkSize);
        const QSignalBlocker number_quiet(spnNetworkNumber);
        const QSignalBlocker dmrla_quiet(spnDMRLA);
        ModelEditor::show_row(index);
    }
    Tier3SystemCode_Changed();
}

void _CurrentTier3::clear_current_row()
{
    ModelEditor::clear_current_row();
    // The slot returns at once when no row is shown, so the code text is left unchanged.
    Tier3SystemCode_Changed();
}

// ---- slots ----

void _CurrentTier3::destroy_model_tier3()
{
    forget_model();
}

void _CurrentTier3::pre_changed_column(int column)
{
    store_choice_before_list_change(column);
}

void _CurrentTier3::Tier3SystemCode_Changed()
{
    // Without a form there is nothing to read the size from.
    if (!showing_row() || !comboNetworkSize)
        return;
    // The size goes into the row copy first, so setup_spin_editor below reads the new size when it
    // sets the two ranges.
    const int size = comboNetworkSize->currentIndex();
    current_row()->set_column(t3_col::network_size, size, Qt::EditRole);
    for (int column : {int(t3_col::network_number), int(t3_col::dmrla)}) {
        const ColumnBinding& entry = bindings[column];
        // A value above the new maximum is lowered by the spin box, which runs this slot again.
        if (entry.reapply_range)
            current_row()->setup_spin_editor(column, qobject_cast<QSpinBox*>(entry.widget));
        // Stores the spin's value into the row copy, after any lowering to the new range.
        store_entry(column);
    }
    if (!textTier3SystemCode)
        return;
    // An empty size combo gives -1, which is no size either.
    if (quint32(size) > 3) {
        textTier3SystemCode->setText(QString());
        return;
    }
    // Example: size 1 gives mask 0x7F, shift 7, mark 9; network number 5 gives 1<<14 | 5<<7 =
    // 17024, i.e. 0100001010000000, which becomes 01000010100000.00 once the dot is in.
    const CodeLayout& layout = code_layouts[size];
    const Tier3Row& r = *current_row();
    const quint16 code = quint16(size << 14 | (r.network_number & layout.mask) << layout.shift);
    QString text = QString::number(code, 2).rightJustified(16, QLatin1Char('0'));
    text.insert(partition_dot, QLatin1Char('.'));
    // The location area: the first DMRLA digits of the site field, in red.
    const quint16 dmrla = r.dmrla;
    // The inserts go right to left, so each earlier position stays valid. With DMRLA 2, the
    // closing tag goes at min(9+2, 14) = 11 and the opening tag at 9; the min keeps the red span
    // from crossing the dot. DMRLA 0 marks nothing.
    if (dmrla != 0) {
        text.insert(std::min(layout.mark + int(dmrla), partition_dot), QStringLiteral("</font>"));
        text.insert(layout.mark, QStringLiteral("<font color=red>"));
    }
    // The dot at mark lands before the opening tag. With the dot at 2 the example reads
    // 01.0000101.<font color=red>00</font>000.00: size bits, network number, site field with the
    // area in red, and the last two digits.
    text.insert(layout.mark, QLatin1Char('.'));
    text.insert(2, QLatin1Char('.'));
    textTier3SystemCode->setText(text);
}

// ---- the model's binding of the form ----

void _Tier3Model::bind_editor_form(QSharedPointer<_CurrentTier3>& editor)
{
    if (!editor)
        return;
    using E = _CurrentTier3;
    using namespace t3_col;
    E& e = *editor;
    e.set_model(this);
    // All other columns are spin boxes except T_dereg, which is a double spin box.
    const auto is_combo = [](int c) {
        return c == network_size || (c >= category && c <= last_button) || c >= emergency_timer;
    };
    for (int c = 0; c < count; ++c) {
        QWidget* widget = e.column_widget(c);
        ColumnBinding b;
        if (is_combo(c)) {
            b = E::combo_binding(qobject_cast<QComboBox*>(widget));
            // Only the incoming group and the button combos get refill_items; only the number and
            // DMRLA get reapply_range, which Tier3SystemCode_Changed checks.
            b.refill_items = c == incoming_group || is_button(c) ? 1 : 0;
        } else if (c == t_dereg) {
            b = E::double_spin_binding(qobject_cast<QDoubleSpinBox*>(widget));
        } else {
            b = E::spin_binding(qobject_cast<QSpinBox*>(widget));
            b.reapply_range = c == network_number || c == dmrla ? 1 : 0;
        }
        e.bindings[c] = b;
    }

    // The widgets' items and ranges, from the default record, in column order; the big timer lists
    // are filled here once.
    const Tier3Row& d = *default_row();
    // This second pass runs after every binding exists, so each setup call finds its widget. The
    // number's and DMRLA's ranges set here from the default size are redone when a row's size
    // applies.
    for (int c = 0; c < count; ++c) {
        QWidget* widget = e.bindings[c].widget;
        if (is_combo(c))
            d.setup_combo_editor(c, qobject_cast<QComboBox*>(widget));
        else if (c == t_dereg)
            d.setup_double_spin_editor(c, qobject_cast<QDoubleSpinBox*>(widget));
        else
            d.setup_spin_editor(c, qobject_cast<QSpinBox*>(widget));
    }
    // Row 0 is selected at once, so the form shows a record as soon as it is bound.
    e.selection_table_row(0);
}
