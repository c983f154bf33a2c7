// The Tier III editor: its form and binding, the ranges of the network number and DMRLA that follow
// the network size, the system code with its location area in red, the commit, choices not yet
// committed that survive a rebuild of their lists, and the model's changes, reset and destruction.

#include <QApplication>
#include <QGridLayout>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "editor_driving.h"
#include "editors/current_tier3.h"
#include "models/tier3_fixture.h"
#include "widgets/model_tester.h"
#include "widgets/ui_scale.h"

using namespace t3_fixture;

// Lets the data-driven tests carry whole sections in their columns.
Q_DECLARE_METATYPE(Tier3Section)

namespace {

// The model order matters: Иван is row 0 and Анна row 1, so the sample's 0x0401 shows Анна, and
// choosing Иван (combo item 3) commits 0x0400. The combos list the same names sorted.
const QStringList sample_contacts = {QStringLiteral("Иван"), QStringLiteral("Анна"), QStringLiteral("Борис")};
const QStringList sample_extendet = {QStringLiteral("Центр"), QStringLiteral("Пульт")};

// The action list of the sample: Откл., АК:Анна, АК:Борис, АК:Иван, ТК:Пульт, ТК:Центр, actions 1..3.
Tier3Section sample_section()
{
    // Size 1, number 100 and DMRLA 4 are shown as "01.1100100.[0000]0.00": the size in two digits,
    // 100 in seven, then a five-digit field whose first four digits are red.
    Tier3Section s;
    s.network_size = 1;
    s.network_number = 100;
    s.dmrla = 4;
    s.category = 1;
    s.incoming_group = 3;
    s.text_coding = 1;
    s.button_codes.fill(0);
    s.button_codes[0] = 0x0401;  // F1 short: Анна
    s.button_codes[5] = 0x0500;  // F2 long: Центр
    s.button_codes[15] = 0x0602; // headset 4 long: action 3
    // Eleven values for the spin columns 22 to 32, at index column - 22. The fourth, 13, belongs
    // to the deregistration column 25, which shows it as 1.3.
    s.timers = {15, 3, 30, 13, 7, 9, 11, 40, 12, 25, 33};
    s.emergency_timer = 2342;
    s.packet_timer = 31;
    s.ms_ms_timer = 1;
    s.ms_line_timer = 4095;
    s.denreg_timer = 1000;
    return s;
}

// The sample with only the three network fields replaced; the data-driven rows below are built
// with it.
Tier3Section network(int size, int number, int dmrla)
{
    Tier3Section s = sample_section();
    s.network_size = quint8(size);
    s.network_number = quint16(number);
    s.dmrla = quint8(dmrla);
    return s;
}

// The system code as shown, with its red digits in brackets: "00.111111111.[000].00".
QString marked_code(QTextEdit* edit)
{
    // Walks every fragment of every block and brackets the text whose foreground is exactly
    // Qt::red, so the brackets show which digits the editor coloured.
    QString out;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const bool red = f.charFormat().foreground().color() == QColor(Qt::red);
            out += red ? QStringLiteral("[%1]").arg(f.text()) : f.text();
        }
    return out;
}

// Labels whose lines do not fit their width or height, and group boxes whose title does not fit.
QStringList clipped_label_texts(QWidget* form)
{
    QStringList out;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        // Lays the text out in a 4000 × 4000 box, so the bounding rect is its natural size with
        // every line break, and compares that with the room inside the label.
        const QRect need =
            l->fontMetrics().boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, l->text());
        const QRect room = l->contentsRect();
        if (room.width() < need.width() || room.height() < need.height())
            out << QString("%1 %2x%3 needs %4x%5")
                       .arg(l->objectName())
                       .arg(room.width())
                       .arg(room.height())
                       .arg(need.width())
                       .arg(need.height());
    }
    // A group box smaller than its minimum size hint cuts its title or its rows.
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        if (g->isVisible() &&
            (g->width() < g->minimumSizeHint().width() || g->height() < g->minimumSizeHint().height()))
            out << QString("%1 %2x%3").arg(g->objectName()).arg(g->width()).arg(g->height());
    return out;
}

} // namespace

// init loads the sample into linked contact, extendet, group and Tier III models, attaches the
// signal log, then builds, binds and shows the editor's page; cleanup releases them in the reverse
// order.
class CurrentTier3Test : public QObject {
    Q_OBJECT

    QWidget window;
    QWidget* page = nullptr;
    QFont small;
    QFont plain;
    std::unique_ptr<LinkedModels> models;
    // Connected before the editor binds, so it sees the model's emissions in the order they leave it.
    std::unique_ptr<Tier3SignalLog> log;
    QSharedPointer<_CurrentTier3> editor;

    _Tier3Model& tier3() { return models->tier3; }
    // These helpers turn a model column into an index in the editor's widget arrays: buttons count
    // from first_button (column 6), timer combos from emergency_timer (33) and timer spins from
    // first_timer (22). Column 25 sits in the spin array but holds a QDoubleSpinBox, hence
    // dereg_spin.
    QComboBox* button(int column) { return editor->button_combos[size_t(column - t3_col::first_button)]; }
    QComboBox* timer_combo(int column) { return editor->timer_combos[size_t(column - t3_col::emergency_timer)]; }
    QSpinBox* timer_spin(int column)
    {
        return qobject_cast<QSpinBox*>(editor->timer_spins[size_t(column - t3_col::first_timer)]);
    }
    QDoubleSpinBox* dereg_spin()
    {
        return qobject_cast<QDoubleSpinBox*>(editor->timer_spins[size_t(t3_col::t_dereg - t3_col::first_timer)]);
    }
    template <class W = QWidget>
    W* named(const char* name)
    {
        return page->findChild<W*>(QLatin1String(name));
    }

    // The Tier III page's inner widget in the page stack's small font, the editor's form on it.
    void build()
    {
        // The page has no parent, so it shows as its own window and cleanup deletes it.
        page = new QWidget();
        page->setObjectName("tier3_page");
        page->setFont(small);
        editor = QSharedPointer<_CurrentTier3>::create(&window, page, small, plain);
    }

    void show_page()
    {
        // At least 778 × 643, larger where the form needs more; waiting for the window to be
        // exposed makes sure the geometry the tests measure is real.
        page->resize(page->sizeHint().expandedTo(QSize(778, 643)));
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }

    void load(const Tier3Section& s, int groups = 5)
    {
        // With the default of 5 groups the incoming-group combo gets six items, its off item
        // included.
        models->load(sample_contacts, sample_extendet, 3, groups, s);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
        small.setPointSize(8);
        small.setWeight(QFont::Normal);
        plain.setWeight(QFont::Normal);
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        models = std::make_unique<LinkedModels>(&window);
        ModelComplaints::attach(&tier3());
        load(sample_section());
        // Created after the first load, so that load's signals are not in it.
        log = std::make_unique<Tier3SignalLog>(&tier3());
        build();
        tier3().bind_editor_form(editor);
        show_page();
    }
    void cleanup()
    {
        // Checked first while the Tier III model still exists; then the editor goes, then the log,
        // then the models, and the parentless page last.
        VERIFY_NO_MODEL_COMPLAINTS();
        editor.reset();
        log.reset();
        models.reset();
        delete page;
        page = nullptr;
    }

    // ---------------------------------------------------------------- the form

    void binding_prepares_every_widget()
    {
        QVERIFY(editor->model() == &tier3());
        QCOMPARE(editor->row_index, 0);
        // Column map checked below: 1 and 2 (number and DMRLA) reapply their ranges; 4 (incoming
        // group) and the button columns 6 to 21 refill their items; 0, 3 to 21 and 33 to 37 are
        // combos; 25 is the only double spin box, and the rest are integer spin boxes.
        for (int c = 0; c < t3_col::count; ++c) {
            const ColumnBinding& b = editor->bindings[c];
            const QString where = QString::number(c);
            QVERIFY2(b.widget && b.widget == editor->column_widget(c), qPrintable(where));
            QVERIFY2(b.set_value && b.get_value, qPrintable(where));
            QCOMPARE(bool(b.reapply_range), c == 1 || c == 2);
            QCOMPARE(bool(b.refill_items), c == 4 || t3_col::is_button(c));
            const bool combo = c == 0 || (c >= 3 && c <= 21) || c >= 33;
            QVERIFY2(bool(qobject_cast<QComboBox*>(b.widget)) == combo, qPrintable(where));
            QVERIFY2(bool(qobject_cast<QDoubleSpinBox*>(b.widget)) == (c == 25), qPrintable(where));
        }
        // Ranges for the sample's network size 1.
        QCOMPARE(editor->spnNetworkNumber->minimum(), 0);
        QCOMPARE(editor->spnNetworkNumber->maximum(), 127);
        QCOMPARE(editor->spnDMRLA->maximum(), 5);
        QCOMPARE(editor->spnNetworkNumber->suffix(), QString());
        // Each entry is a column, its minimum and its maximum.
        const QList<QList<int>> ranges = {{22, 0, 20}, {23, 0, 20}, {24, 2, 60}, {26, 2, 60}, {27, 4, 60}, {28, 2, 60},
                                          {29, 2, 60}, {30, 1, 15}, {31, 10, 60}, {32, 1, 60}};
        for (const QList<int>& r : ranges) {
            QCOMPARE(timer_spin(r[0])->minimum(), r[1]);
            QCOMPARE(timer_spin(r[0])->maximum(), r[2]);
            QCOMPARE(timer_spin(r[0])->suffix(), QString(" сек."));
        }
        QCOMPARE(dereg_spin()->decimals(), 1);
        QCOMPARE(dereg_spin()->minimum(), 0.2);
        QCOMPARE(dereg_spin()->maximum(), 2.0);
        QCOMPARE(dereg_spin()->singleStep(), 0.1);
        QCOMPARE(dereg_spin()->suffix(), QString(" сек."));
        QCOMPARE(editor->comboNetworkSize->count(), 4);
        QCOMPARE(editor->comboSubscriberCategory->count(), 2);
        QCOMPARE(editor->comboIncomingGroup->count(), 6);
        QCOMPARE(editor->comboTextCoding->count(), 2);
        // Nine items each: off, three contacts, two extendet rows and three actions.
        for (int c = t3_col::first_button; c <= t3_col::last_button; ++c)
            QCOMPARE(button(c)->count(), 9);
        // Item counts of the timer combos in column order 33 to 37.
        const QList<int> list_sizes = {2342, 31, 4095, 4095, 1001};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(editor->timer_combos[size_t(i)]->count(), list_sizes[i]);
        QVERIFY(editor->textTier3SystemCode->isReadOnly());
        QCOMPARE(unnamed_widgets(page, {"QAbstractScrollArea"}), QStringList());
    }

    void the_form_carries_its_texts()
    {
        QCOMPARE(editor->groupTier3Network->title(), QString("Настройки сети:"));
        QCOMPARE(editor->groupTier3Timers->title(), QString("Настройка таймеров:"));
        QCOMPARE(editor->groupTier3RadioButtons->title(), QString("Настройка функций кнопок радиостанции:"));
        QCOMPARE(editor->groupTier3HeadsetButtons->title(), QString("Настройка функций кнопок гарнитуры:"));
        const QList<QPair<const char*, QString>> network_labels = {
            {"lblNetworkSize", "Размер сети:"},
            {"lblNetworkNumber", "Номер сети:"},
            {"lblDMRLA", "Область локализации (DMRLA):"},
            {"lblTier3SystemCode", "Системный код:"},
            {"lblSubscriberCategory", "Категория абонента:"},
            {"lblIncomingGroup", "Группа входящих контактов:"},
            {"lblTextCoding", "Тип кодирования для передачи\nтекстовых сообщений"},
        };
        for (const auto& [name, text] : network_labels)
            QCOMPARE(named<QLabel>(name)->text(), text);
        // Labels at column 0, inputs at column 1, rows 2, 4 and 7 empty.
        auto* grid = editor->groupTier3Network->findChild<QGridLayout*>("gridTier3Network");
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), static_cast<QWidget*>(editor->comboNetworkSize));
        QCOMPARE(grid->itemAtPosition(3, 1)->widget(), static_cast<QWidget*>(editor->spnDMRLA));
        QCOMPARE(grid->itemAtPosition(5, 1)->layout()->itemAt(0)->widget(),
                 static_cast<QWidget*>(editor->textTier3SystemCode));
        QCOMPARE(grid->itemAtPosition(9, 1)->widget(), static_cast<QWidget*>(editor->comboTextCoding));
        // These rows have no widget in either column.
        for (int row : {2, 4, 7})
            QVERIFY(!grid->itemAtPosition(row, 0) && !grid->itemAtPosition(row, 1));

        // The timer labels: quoted exactly (two spaces, the en dash, the hyphenations), 200 wide where
        // their lines fit.
        const QList<QPair<int, QString>> timer_labels = {
            {22, "Таймер неактивности в выделенном\nзвуковом канале (TV_Inactive)"},
            {24, "Таймер попыток (Trand_TC)"},
            {25, "Таймер для дерегистрации (T_dereg)"},
            {28, "Таймер на ожидания ответа от вызы-\nваемого абонента (T_Pending)"},
            {29, "Таймер  ожидания ответа от вызы-\nваемого абонента при ожидании\nответа (T_AnswerCall)"},
            {30, "Таймер перехода в сканирование при\nпотере контрольного канала (T_Nosig)"},
            {35, "Таймер продолжительности сеанса\nвызова моб. абон. \u2013 моб. абон.\n(T_MS-MS_TIMER)"},
            {36, "Таймер продолжительности сеанса\nвызова моб. абон. -линия\n(T_MS-LINE_TIMER)"},
            {37, "Таймер продолжительности хранения\nсписка отклоненных каналов\n(T_DENREG)"},
        };
        auto* timers = editor->groupTier3Timers->findChild<QGridLayout*>("gridTier3Timers");
        // A timer's grid row is its column minus 21, so column 22 sits in row 1 and column 37 in
        // row 16.
        for (const auto& [column, text] : timer_labels)
            QCOMPARE(static_cast<QLabel*>(timers->itemAtPosition(column - 21, 0)->widget())->text(), text);
        // Every timer label has a fixed width and height: minimum equals maximum.
        for (int row = 1; row <= 16; ++row) {
            QWidget* label = timers->itemAtPosition(row, 0)->widget();
            // The width is floored at 200 and raised to the label's size hint where its longest
            // line needs more.
            QCOMPARE(label->minimumWidth(), std::max(200, label->sizeHint().width()));
            QCOMPARE(label->maximumWidth(), label->minimumWidth());
            // The height follows the label's line count: three lines (row 8 is column 29, rows 14
            // to 16 are columns 35 to 37) get 40, one line (columns 24 and 25) gets 20, and two
            // lines get 30.
            const int height = (row == 8 || row >= 14) ? 40 : (row == 3 || row == 4) ? 20 : 30;
            QCOMPARE(label->minimumHeight(), height);
            QCOMPARE(label->maximumHeight(), height);
        }
        QCOMPARE(timers->itemAtPosition(1, 1)->widget(), static_cast<QWidget*>(timer_spin(22)));
        QCOMPARE(timers->itemAtPosition(4, 1)->widget(), static_cast<QWidget*>(dereg_spin()));
        QCOMPARE(timers->itemAtPosition(14, 1)->layout()->itemAt(0)->widget(), static_cast<QWidget*>(timer_combo(35)));
        QCOMPARE(timers->itemAtPosition(16, 1)->widget(), static_cast<QWidget*>(timer_combo(37)));
        // Wider where their items or values need it.
        QVERIFY(timer_combo(37)->minimumWidth() >= std::max(110, timer_combo(37)->sizeHint().width()));
        QVERIFY(timer_combo(33)->minimumWidth() >= std::max(100, timer_combo(33)->sizeHint().width()));
        QCOMPARE(timer_spin(32)->minimumWidth(), std::max(100, timer_spin(32)->minimumSizeHint().width()));

        // The button groups: headers, row labels (F3 without a colon), short and long press combos.
        QCOMPARE(named<QLabel>("groupTier3RadioButtonsShortHeader")->text(), QString("Короткое нажатие"));
        QCOMPARE(named<QLabel>("groupTier3HeadsetButtonsLongHeader")->text(), QString("Длинное нажатие"));
        const QStringList radio = {"F1:", "F2:", "F3", "F4:"};
        const QStringList headset = {"Кнопка 1:", "Кнопка 2:", "Кнопка 3:", "Кнопка 4:"};
        auto* radio_grid = static_cast<QGridLayout*>(editor->groupTier3RadioButtons->layout());
        auto* headset_grid = static_cast<QGridLayout*>(editor->groupTier3HeadsetButtons->layout());
        // The radio grid holds short presses 6 to 9 in column 1 and long presses 10 to 13 in
        // column 2; the headset grid holds 14 to 17 and 18 to 21 the same way.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(static_cast<QLabel*>(radio_grid->itemAtPosition(i + 1, 0)->widget())->text(), radio[i]);
            QCOMPARE(static_cast<QLabel*>(headset_grid->itemAtPosition(i + 1, 0)->widget())->text(), headset[i]);
            QCOMPARE(radio_grid->itemAtPosition(i + 1, 1)->widget(), static_cast<QWidget*>(button(6 + i)));
            QCOMPARE(radio_grid->itemAtPosition(i + 1, 2)->widget(), static_cast<QWidget*>(button(10 + i)));
            QCOMPARE(headset_grid->itemAtPosition(i + 1, 1)->widget(), static_cast<QWidget*>(button(14 + i)));
            QCOMPARE(headset_grid->itemAtPosition(i + 1, 2)->widget(), static_cast<QWidget*>(button(18 + i)));
        }
        // The page: network, timers (three rows high), the two button groups.
        auto* page_grid = static_cast<QGridLayout*>(page->layout());
        QCOMPARE(page_grid->itemAtPosition(0, 1)->widget(), static_cast<QWidget*>(editor->groupTier3Network));
        QCOMPARE(page_grid->itemAtPosition(2, 2)->widget(), static_cast<QWidget*>(editor->groupTier3Timers));
        QCOMPARE(page_grid->itemAtPosition(1, 1)->widget(), static_cast<QWidget*>(editor->groupTier3RadioButtons));
        QCOMPARE(page_grid->itemAtPosition(2, 1)->widget(), static_cast<QWidget*>(editor->groupTier3HeadsetButtons));
        // 400 × 150 at least, larger where its rows need it.
        QCOMPARE(editor->groupTier3RadioButtons->minimumSize(),
                 QSize(400, 150).expandedTo(editor->groupTier3RadioButtons->minimumSizeHint()));

        // Fonts: the button groups take the group font, these the label font; the others inherit the page's.
        QCOMPARE(editor->groupTier3RadioButtons->font().pointSize(), 8);
        // WA_SetFont is set only on a widget given a font of its own, so it tells an explicit font
        // from an inherited one.
        const QList<QWidget*> label_font = {named("lblNetworkSize"), editor->spnNetworkNumber, editor->spnDMRLA,
                                            editor->comboIncomingGroup, named("lblTV_Inactive"), timer_spin(22),
                                            timer_spin(32), button(6), button(21),
                                            named("groupTier3HeadsetButtonsLabel4"),
                                            named("groupTier3RadioButtonsShortHeader")};
        for (QWidget* w : label_font)
            QVERIFY2(w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
        const QList<QWidget*> page_font = {named("lblNetworkNumber"), editor->comboNetworkSize, dereg_spin(),
                                           named("lblTD_Inactive"), timer_combo(33), editor->textTier3SystemCode};
        for (QWidget* w : page_font)
            QVERIFY2(!w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
        QVERIFY(editor->groupTier3HeadsetButtons->testAttribute(Qt::WA_SetFont));
        QVERIFY(!editor->groupTier3Network->testAttribute(Qt::WA_SetFont));
    }

    void sizes_follow_the_screen_scale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("network_width");
        QTest::addColumn<int>("network_height"); // at most, unless the rows need more
        QTest::addColumn<int>("code_height");
        QTest::newRow("96 dpi") << 1.0 << 410 << 220 << 25;
        QTest::newRow("144 dpi") << 1.5 << 615 << 330 << 37;
        // Sizes are truncated, not rounded: 410 × 1.25 = 512.5 becomes 512 and 25 × 1.25 = 31.25
        // becomes 31, and at 1.5 the code height 37.5 becomes 37.
        QTest::newRow("120 dpi, truncated") << 1.25 << 512 << 275 << 31;
    }
    void sizes_follow_the_screen_scale()
    {
        QFETCH(double, scale);
        QFETCH(int, network_width);
        QFETCH(int, network_height);
        QFETCH(int, code_height);
        // ui_scale is read while the form is built, so it is changed only around the constructor
        // and restored at once, before any QCOMPARE can return early and leave it changed for
        // later tests.
        const double saved = ui_scale;
        ui_scale = scale;
        QWidget other_page;
        other_page.setFont(small);
        _CurrentTier3 other(&window, &other_page, small, plain);
        ui_scale = saved;
        QGroupBox* box = other.groupTier3Network;
        // The rows are never cut: in this font they need a little more than 220.
        const int rows = box->minimumSizeHint().height();
        // The minimum width stays 410 at every scale; only the maxima grow.
        QCOMPARE(box->minimumSize(), QSize(410, std::max(220, rows)));
        QCOMPARE(box->maximumWidth(), network_width);
        QCOMPARE(box->maximumHeight(), std::max(network_height, rows));
        QVERIFY(rows < 330);
        QCOMPARE(other.textTier3SystemCode->maximumHeight(), code_height);
        QCOMPARE(other.comboNetworkSize->minimumWidth(), 130);
    }

    void shows_the_record()
    {
        QCOMPARE(editor->comboNetworkSize->currentText(), QString("Маленькая"));
        QCOMPARE(editor->spnNetworkNumber->value(), 100);
        QCOMPARE(editor->spnDMRLA->value(), 4);
        // Size 1 gives seven digits to 100 and five to the site field, of which DMRLA 4 colours
        // the first four.
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("01.1100100.[0000]0.00"));
        QCOMPARE(editor->comboSubscriberCategory->currentText(), QString("Категория Б"));
        // The stored group 3 is shown as "4": groups are numbered from 1.
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("4"));
        QCOMPARE(editor->comboTextCoding->currentText(), QString("Кодирование 3/4"));
        QCOMPARE(button(6)->currentText(), QString("Выбор на 15 с. абонента АК:Анна"));
        QCOMPARE(button(11)->currentText(), QString("Выбор на 15 с. абонента ТК:Центр"));
        QCOMPARE(button(21)->currentText(), QString("Доступ одним нажатием № 3"));
        QCOMPARE(button(7)->currentText(), QString("Откл."));
        QCOMPARE(timer_spin(22)->value(), 15);
        QCOMPARE(timer_spin(32)->value(), 33);
        // The stored 13 is shown in tenths of a second.
        QCOMPARE(dereg_spin()->value(), 1.3);
        QCOMPARE(timer_combo(33)->currentText(), QString("2315 мин."));
        QCOMPARE(timer_combo(34)->currentText(), QString("Бесконечно"));
        QCOMPARE(timer_combo(35)->currentText(), QString("1 сек."));
        QCOMPARE(timer_combo(36)->currentText(), QString("Бесконечно"));
        QCOMPARE(timer_combo(37)->currentText(), QString("10000 сек."));
        for (int c = 0; c < t3_col::count; ++c)
            QVERIFY2(editor->bindings[c].widget->isEnabled(), qPrintable(QString::number(c)));
    }

    // ---------------------------------------------------------------- dependent ranges and the code

    void a_new_size_reapplies_the_ranges_data()
    {
        QTest::addColumn<Tier3Section>("shown");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("dmrla");
        QTest::addColumn<int>("number_max");
        QTest::addColumn<int>("dmrla_max");
        QTest::addColumn<QString>("code");
        // Each row gives the section shown, the size chosen, then the expected number, DMRLA,
        // their maxima and the code. By size 0 to 3 the maxima are 511, 127, 15, 3 for the number
        // and 3, 5, 8, 10 for DMRLA, matching the code's 9+3, 7+5, 4+8 and 2+10 digits; here 200
        // is clamped to 3.
        QTest::newRow("0 to 3 lowers the number") << network(0, 200, 3) << 3 << 3 << 3 << 3 << 10
                                                  << "11.11.[000]0000000.00";
        // DMRLA 10 exceeds the new maximum 3 and is clamped, while the number 2 fits the new
        // maximum 511.
        QTest::newRow("3 to 0 lowers DMRLA") << network(3, 2, 10) << 0 << 2 << 3 << 511 << 3 << "00.000000010.[000].00";
        QTest::newRow("1 to 2 lowers the number") << network(1, 100, 4) << 2 << 15 << 4 << 15 << 8
                                                  << "10.1111.[0000]0000.00";
        QTest::newRow("2 to 1 keeps both") << network(2, 5, 2) << 1 << 5 << 2 << 127 << 5 << "01.0000101.[00]000.00";
        QTest::newRow("3 to 2 raises the maxima only") << network(3, 3, 0) << 2 << 3 << 0 << 15 << 8
                                                       << "10.0011.00000000.00";
    }
    void a_new_size_reapplies_the_ranges()
    {
        QFETCH(Tier3Section, shown);
        QFETCH(int, size);
        QFETCH(int, number);
        QFETCH(int, dmrla);
        QFETCH(int, number_max);
        QFETCH(int, dmrla_max);
        QFETCH(QString, code);
        load(shown);
        QCOMPARE(editor->spnNetworkNumber->value(), int(shown.network_number));
        QVERIFY(choose_item_in_window(editor->comboNetworkSize, size));
        QCOMPARE(editor->spnNetworkNumber->maximum(), number_max);
        QCOMPARE(editor->spnDMRLA->maximum(), dmrla_max);
        QCOMPARE(editor->spnNetworkNumber->value(), number);
        QCOMPARE(editor->spnDMRLA->value(), dmrla);
        QCOMPARE(marked_code(editor->textTier3SystemCode), code);
        // The three reach the row copy at once, the model only with the commit.
        const Tier3Row& copy = *editor->current_row();
        QCOMPARE(int(copy.network_size), size);
        QCOMPARE(int(copy.network_number), number);
        QCOMPARE(int(copy.dmrla), dmrla);
        QCOMPARE(int(tier3().edited_row()->network_size), int(shown.network_size));
        QCOMPARE(int(tier3().edited_row()->network_number), int(shown.network_number));
        log->events.clear();
        editor->commit_to_model();
        // The commit reports the whole row as one data change over columns 0 to 37.
        QCOMPARE(log->events, column_run("data", 0, 37));
        QCOMPARE(int(tier3().edited_row()->network_size), size);
        QCOMPARE(int(tier3().edited_row()->network_number), number);
        QCOMPARE(int(tier3().edited_row()->dmrla), dmrla);
    }

    void the_code_marks_the_location_area_in_red_data()
    {
        QTest::addColumn<Tier3Section>("shown");
        QTest::addColumn<QString>("code");
        // The site field is the last 3, 5, 8 or 10 digits before ".00", and its first DMRLA digits
        // are red; DMRLA 0 colours nothing and size 3 with DMRLA 10 colours all ten.
        QTest::newRow("size 0, 511, DMRLA 3") << network(0, 511, 3) << "00.111111111.[000].00";
        QTest::newRow("size 1, 5, DMRLA 2") << network(1, 5, 2) << "01.0000101.[00]000.00";
        QTest::newRow("size 3, 3, DMRLA 0") << network(3, 3, 0) << "11.11.0000000000.00";
        QTest::newRow("size 3, DMRLA 10: the whole site") << network(3, 1, 10) << "11.01.[0000000000].00";
        QTest::newRow("size 2, 9, DMRLA 1") << network(2, 9, 1) << "10.1001.[0]0000000.00";
        QTest::newRow("size 0, 0, DMRLA 1") << network(0, 0, 1) << "00.000000000.[0]00.00";
    }
    void the_code_marks_the_location_area_in_red()
    {
        QFETCH(Tier3Section, shown);
        QFETCH(QString, code);
        load(shown);
        QCOMPARE(marked_code(editor->textTier3SystemCode), code);
        QString plain_code = code;
        plain_code.remove('[').remove(']');
        QCOMPARE(editor->textTier3SystemCode->toPlainText(), plain_code);
        // No location area: no markup at all.
        QCOMPARE(editor->textTier3SystemCode->toHtml().contains("color"), code.contains('['));
    }

    void the_code_follows_the_number_and_dmrla_as_typed()
    {
        load(network(0, 0, 0));
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("00.000000000.000.00"));
        // Size 0 allows up to 511, and 300 takes nine digits as 100101100.
        type_into(editor->spnNetworkNumber, "300");
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("00.100101100.000.00"));
        QCOMPARE(int(editor->current_row()->network_number), 300);
        // Beyond the maximum the spin box refuses the digit.
        QTest::keyClick(editor->spnNetworkNumber, Qt::Key_9);
        // Appending 9 would make 3009, above the maximum 511.
        QCOMPARE(editor->spnNetworkNumber->value(), 300);
        QTest::keyClick(editor->spnDMRLA, Qt::Key_Up);
        QTest::keyClick(editor->spnDMRLA, Qt::Key_Up);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("00.100101100.[00]0.00"));
        QCOMPARE(int(editor->current_row()->dmrla), 2);
        QTest::keyClick(editor->spnDMRLA, Qt::Key_Up);
        QTest::keyClick(editor->spnDMRLA, Qt::Key_Up); // 3 is the maximum
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("00.100101100.[000].00"));
        // The size through the keyboard: one step down from "Очень маленькая" is "Маленькая".
        editor->comboNetworkSize->setFocus();
        // Size 1 clamps 300 to its new maximum 127 and shortens the number to seven digits; the
        // model still holds 0 because nothing was committed.
        QTest::keyClick(editor->comboNetworkSize, Qt::Key_Down);
        QCOMPARE(editor->comboNetworkSize->currentIndex(), 1);
        QCOMPARE(editor->spnNetworkNumber->value(), 127);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("01.1111111.[000]00.00"));
        QCOMPARE(int(tier3().edited_row()->network_number), 0);
    }

    void showing_a_record_computes_the_code_once()
    {
        QSignalSpy shown(editor->textTier3SystemCode, &QTextEdit::textChanged);
        int number_max_at_code = -1;
        QObject context;
        // Records the number's maximum at the moment the code is redrawn, to show the ranges are
        // applied before the code.
        connect(editor->textTier3SystemCode, &QTextEdit::textChanged, &context,
                [&] { number_max_at_code = editor->spnNetworkNumber->maximum(); });
        // Size 3 caps the number at 3, so a maximum of 3 at the single textChanged proves the code
        // was drawn once, after the ranges.
        load(network(3, 2, 9));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(number_max_at_code, 3);
        QCOMPARE(editor->spnDMRLA->maximum(), 10);
        QCOMPARE(editor->spnDMRLA->value(), 9);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("11.10.[000000000]0.00"));
        shown.clear();
        editor->selection_table_row(0);
        // Selecting the shown row again also redraws the code exactly once.
        QCOMPARE(shown.size(), 1);
    }

    void a_size_changed_in_the_model_reapplies_the_ranges()
    {
        // The model changes only the size to 3. The editor reapplies the ranges, clamping the
        // shown number 100 to 3 in its row copy, while DMRLA 4 fits the new maximum 10.
        QVERIFY(tier3().setData(tier3().index(0, t3_col::network_size), 3));
        QCOMPARE(editor->comboNetworkSize->currentIndex(), 3);
        QCOMPARE(editor->spnNetworkNumber->maximum(), 3);
        QCOMPARE(editor->spnDMRLA->maximum(), 10);
        QCOMPARE(editor->spnNetworkNumber->value(), 3);
        QCOMPARE(editor->spnDMRLA->value(), 4);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("11.11.[0000]000000.00"));
        // The model changed its size only.
        QCOMPARE(int(tier3().edited_row()->network_number), 100);
        QCOMPARE(int(editor->current_row()->network_number), 3);
        // A number from the model is shown within the range of the size shown.
        QVERIFY(tier3().setData(tier3().index(0, t3_col::network_number), 2));
        QCOMPARE(editor->spnNetworkNumber->value(), 2);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("11.10.[0000]000000.00"));
    }

    // ---------------------------------------------------------------- the cycle

    void no_record_disables_the_form_and_keeps_the_code()
    {
        const QString code = editor->textTier3SystemCode->toHtml();
        // Row -1 leaves no row copy to edit.
        editor->selection_table_row(-1);
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        for (int c = 0; c < t3_col::count; ++c)
            QVERIFY2(!editor->bindings[c].widget->isEnabled(), qPrintable(QString::number(c)));
        // The default record's values, not blanks; the code stays as it was.
        QCOMPARE(editor->comboNetworkSize->currentText(), QString("Очень маленькая"));
        QCOMPARE(editor->spnNetworkNumber->value(), 0);
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("Откл."));
        QCOMPARE(timer_spin(31)->value(), 60);
        QCOMPARE(dereg_spin()->value(), 0.8);
        QCOMPARE(timer_combo(33)->currentText(), QString("60 сек."));
        QCOMPARE(timer_combo(37)->currentText(), QString("60 сек."));
        QCOMPARE(editor->textTier3SystemCode->toHtml(), code);
        // Nothing is committed or stored without a record.
        log->events.clear();
        editor->commit_to_model();
        // Called directly: with no record, neither pre_changed_column nor the code slot may emit
        // or redraw the code.
        editor->pre_changed_column(4);
        editor->Tier3SystemCode_Changed();
        QVERIFY(log->events.isEmpty());
        QCOMPARE(editor->textTier3SystemCode->toHtml(), code);
        // Another number shows the default record; 0 the record again.
        editor->selection_table_row(1);
        QCOMPARE(editor->spnNetworkNumber->value(), 0);
        QVERIFY(editor->spnNetworkNumber->isEnabled());
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("00.000000000.000.00"));
        editor->selection_table_row(0);
        QCOMPARE(editor->spnNetworkNumber->value(), 100);
    }

    void commit_stores_the_form()
    {
        QVERIFY(choose_item_in_window(editor->comboSubscriberCategory, 0));
        QVERIFY(choose_item_in_window(editor->comboIncomingGroup, 1));
        QVERIFY(choose_item_in_window(editor->comboTextCoding, 0));
        QVERIFY(choose_item_in_window(button(6), 3));  // Иван
        QVERIFY(choose_item_in_window(button(13), 4)); // Пульт
        QVERIFY(choose_item_in_window(button(21), 0)); // off
        QVERIFY(choose_item_in_window(button(14), 7)); // action 2
        // Spin edits: column 22 typed to 7, column 27 (timers[5]) from 9 up to 10, column 30
        // (timers[8]) from 12 down to 11, and the deregistration spin from 1.3 up to 1.4, stored
        // as 14.
        type_into(timer_spin(22), "7");
        QTest::keyClick(timer_spin(27), Qt::Key_Up);
        QTest::keyClick(timer_spin(30), Qt::Key_Down);
        QTest::keyClick(dereg_spin(), Qt::Key_Up);
        // The long lists through the keyboard; each key is a user's choice (activated).
        QSignalSpy activated(timer_combo(33), QOverload<int>::of(&QComboBox::activated));
        timer_combo(33)->setFocus();
        // Home then Down lands on index 1, and this list stores index + 1, so the commit writes 2
        // and the combo then shows "2 сек.".
        QTest::keyClick(timer_combo(33), Qt::Key_Home);
        QTest::keyClick(timer_combo(33), Qt::Key_Down);
        QCOMPARE(activated.size(), 2);
        timer_combo(35)->setFocus();
        // End selects the last of 4095 items, so the commit stores 4095.
        QTest::keyClick(timer_combo(35), Qt::Key_End);
        timer_combo(37)->setFocus();
        // Home selects index 0, and this list stores its index as it is, so the commit writes 0.
        QTest::keyClick(timer_combo(37), Qt::Key_Home);
        // Nothing reaches the model before the commit.
        QCOMPARE(int(tier3().edited_row()->category), 1);
        QCOMPARE(int(tier3().edited_row()->timers[0]), 15);
        log->events.clear();
        editor->commit_to_model();
        QCOMPARE(log->events, column_run("data", 0, 37));
        const Tier3Row& r = *tier3().edited_row();
        QCOMPARE(int(r.category), 0);
        QCOMPARE(int(r.incoming_group), 0);
        QCOMPARE(int(r.text_coding), 0);
        // Иван is contacts row 0, so 0x0400; Пульт is extendet row 1, so 0x0501; action item 7
        // gives 0x0601 and off gives 0.
        QCOMPARE(int(r.button_codes[0]), 0x0400);
        QCOMPARE(int(r.button_codes[7]), 0x0501);
        QCOMPARE(int(r.button_codes[15]), 0);
        QCOMPARE(int(r.button_codes[8]), 0x0601);
        QCOMPARE(int(r.button_codes[5]), 0x0500); // untouched combos commit what they show
        QCOMPARE(int(r.timers[0]), 7);
        QCOMPARE(int(r.timers[5]), 10);
        QCOMPARE(int(r.timers[8]), 11);
        QCOMPARE(int(r.timers[3]), 14);
        QCOMPARE(int(r.emergency_timer), 2);
        QCOMPARE(int(r.packet_timer), 31);
        QCOMPARE(int(r.ms_ms_timer), 4095);
        QCOMPARE(int(r.denreg_timer), 0);
        QCOMPARE(int(r.network_number), 100);
        // The form shows what was stored.
        QCOMPARE(button(13)->currentText(), QString("Выбор на 15 с. абонента ТК:Пульт"));
        QCOMPARE(timer_combo(33)->currentText(), QString("2 сек."));
    }

    void a_stored_zero_timer_choice_is_written_back()
    {
        Tier3Section s = sample_section();
        // Stored 0 has no item in the emergency and line lists, so both combos show index -1.
        s.emergency_timer = 0;
        s.ms_line_timer = 0;
        load(s);
        QCOMPARE(timer_combo(33)->currentIndex(), -1);
        QCOMPARE(timer_combo(36)->currentIndex(), -1);
        // The commit writes both zeros back unchanged, and the other timers keep their values.
        editor->commit_to_model();
        Tier3Section out;
        tier3().save_to_image(out);
        QCOMPARE(int(out.emergency_timer), 0);
        QCOMPARE(int(out.ms_line_timer), 0);
        QCOMPARE(int(out.packet_timer), 31);
        // A choice made gives it a position.
        timer_combo(33)->setFocus();
        // Down from index -1 moves to index 0, which this list stores as 1.
        QTest::keyClick(timer_combo(33), Qt::Key_Down);
        editor->commit_to_model();
        QCOMPARE(int(tier3().edited_row()->emergency_timer), 1);
    }

    void an_uncommitted_choice_survives_a_rebuild_of_its_list()
    {
        QVERIFY(choose_item_in_window(button(7), 3)); // F2 short: Иван, row 0
        // Inserting a contact at row 0 rebuilds every button list. Each shown choice is first
        // written into the model, which then moves it with its row: Иван goes from row 0 to row 1,
        // so the code becomes 0x0401.
        QVERIFY(models->contacts.insertRows(0, 1));
        QCOMPARE(int(models->code(7)), 0x0401); // written in, then moved with the row
        QCOMPARE(button(7)->currentText(), QString("Выбор на 15 с. абонента АК:Иван"));
        // One item more for the new contact.
        QCOMPARE(button(7)->count(), 10);
        QCOMPARE(button(6)->currentText(), QString("Выбор на 15 с. абонента АК:Анна"));
        // Every button column was written in as it was shown.
        QCOMPARE(int(models->code(11)), 0x0500);
        QVERIFY(choose_item_in_window(button(8), 6)); // F3 short: ТК:Центр after АК:, Анна, Борис, Иван, Пульт
        QCOMPARE(button(8)->currentText(), QString("Выбор на 15 с. абонента ТК:Центр"));
        // Removing Пульт, row 1, leaves Центр at row 0, so column 8 keeps 0x0500.
        QVERIFY(models->extendet.remove_row(1)); // Пульт
        QCOMPARE(int(models->code(8)), 0x0500);
        QCOMPARE(button(8)->currentText(), QString("Выбор на 15 с. абонента ТК:Центр"));
        // Removing the contact chosen clears the choice.
        QVERIFY(models->contacts.remove_row(1));
        QCOMPARE(int(models->code(7)), 0);
        QCOMPARE(button(7)->currentText(), QString("Откл."));

        // The incoming group: a group added at the end keeps the choice, one before it moves it.
        QVERIFY(choose_item_in_window(editor->comboIncomingGroup, 2)); // the second group
        // The stored 1 is the second group. Appending a group keeps 1, inserting one at row 0
        // moves it to 2 (shown "3"), and removing that row 2 sets 255, shown as the off item.
        QVERIFY(models->groups.add_row());
        QCOMPARE(models->incoming_group(), 1);
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("2"));
        QCOMPARE(editor->comboIncomingGroup->count(), 7);
        QVERIFY(models->groups.insertRows(0, 1));
        QCOMPARE(models->incoming_group(), 2);
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("3"));
        QVERIFY(models->groups.remove_row(2));
        QCOMPARE(models->incoming_group(), 255);
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("Откл."));
        QCOMPARE(editor->comboIncomingGroup->count(), 7);
        // The other columns keep their uncommitted edits.
        type_into(timer_spin(23), "9");
        QVERIFY(models->groups.add_row());
        QCOMPARE(timer_spin(23)->value(), 9);
        QCOMPARE(int(tier3().edited_row()->timers[1]), 3);
    }

    void a_model_change_replaces_that_column_only()
    {
        // Column 24 raised to 31 and button 9 set to item 2 stay uncommitted; the setData calls on
        // columns 26 and 12 must rewrite those two widgets only.
        QTest::keyClick(timer_spin(24), Qt::Key_Up);
        QVERIFY(choose_item_in_window(button(9), 2));
        QVERIFY(tier3().setData(tier3().index(0, 26), 50));
        QVERIFY(tier3().setData(tier3().index(0, 12), 6));
        QCOMPARE(timer_spin(26)->value(), 50);
        QCOMPARE(button(12)->currentText(), QString("Доступ одним нажатием № 1"));
        QCOMPARE(timer_spin(24)->value(), 31);
        QCOMPARE(button(9)->currentIndex(), 2);
        // Changes outside the record are ignored.
        editor->data_change(QModelIndex(), QModelIndex());
        // Column 38 lies past the last column, and a contacts index belongs to another model.
        editor->data_change(tier3().index(0, 38), tier3().index(0, 38));
        editor->data_change(models->contacts.index(0, 0), models->contacts.index(0, 0));
        QCOMPARE(timer_spin(24)->value(), 31);
    }

    void a_model_reset_shows_the_new_record()
    {
        QVERIFY(choose_item_in_window(button(6), 2));
        Tier3Section s = network(3, 3, 10);
        s.button_codes[0] = 0x0600;
        s.button_codes[5] = 0x0401; // no contacts any more
        s.incoming_group = 0;
        // Reload with no contacts, one extendet row and one group. The editor stays on row 0,
        // shows size 3 with its ranges and drops the earlier uncommitted choice in button 6.
        models->load({}, {"Т1"}, 1, 1, s);
        QCOMPARE(editor->row_index, 0);
        QCOMPARE(editor->comboNetworkSize->currentIndex(), 3);
        QCOMPARE(editor->spnNetworkNumber->maximum(), 3);
        QCOMPARE(editor->spnDMRLA->value(), 10);
        QCOMPARE(button(6)->currentText(), QString("Доступ одним нажатием № 1"));
        QCOMPARE(button(6)->count(), 3);
        QCOMPARE(button(11)->currentText(), QString("Откл."));
        QCOMPARE(editor->comboIncomingGroup->currentText(), QString("1"));
        QCOMPARE(editor->comboIncomingGroup->count(), 2);
        QCOMPARE(marked_code(editor->textTier3SystemCode), QString("11.11.[0000000000].00"));
    }

    void the_model_destroyed_first()
    {
        const QString code = editor->textTier3SystemCode->toHtml();
        // The models die while the editor lives. The editor forgets them, yet its widgets stay
        // editable and keep the record, and no call afterwards redraws the code or reaches a
        // model.
        models.reset();
        QVERIFY(!editor->model());
        QCOMPARE(editor->spnNetworkNumber->value(), 100);
        QTest::keyClick(editor->spnNetworkNumber, Qt::Key_Up);
        editor->commit_to_model();
        editor->pre_changed_column(6);
        editor->selection_table_row(0);
        editor->reset_state();
        QCOMPARE(editor->spnNetworkNumber->value(), 101);
        QCOMPARE(editor->textTier3SystemCode->toHtml(), code);
        models = std::make_unique<LinkedModels>(&window); // for cleanup()
        // Attached again because cleanup checks the complaints of the model it finds.
        ModelComplaints::attach(&tier3());
    }

    void unbound_editor_does_nothing()
    {
        QWidget bare_page;
        _CurrentTier3 bare(&window, &bare_page, small, plain);
        // Never bound: every call here has no model, so row_index stays -1 and the code is never
        // drawn.
        bare.selection_table_row(0);
        bare.commit_to_model();
        bare.pre_changed_column(4);
        bare.Tier3SystemCode_Changed();
        bare.comboNetworkSize->addItem("x");
        QVERIFY(!bare.model());
        QCOMPARE(bare.row_index, -1);
        QVERIFY(bare.textTier3SystemCode->toPlainText().isEmpty());
        // Without a page there is no form; binding it leaves every entry without a widget.
        auto formless = QSharedPointer<_CurrentTier3>::create(&window, nullptr, small, plain);
        tier3().bind_editor_form(formless);
        // Binding still selects row 0, although there is no widget to fill or commit from.
        QCOMPARE(formless->row_index, 0);
        Tier3Section before;
        tier3().save_to_image(before);
        formless->commit_to_model();
        Tier3Section after;
        tier3().save_to_image(after);
        QCOMPARE(after.network_size, before.network_size);
        QCOMPARE(after.network_number, before.network_number);
        formless->selection_table_row(-1);
        QSharedPointer<_CurrentTier3> none;
        tier3().bind_editor_form(none);
    }

    // The page as the Tier III section shows it, in the page's fonts.
    void screenshot()
    {
        QVERIFY(save_shot(page, "i18-tier3.png"));
        const QStringList clipped = clipped_label_texts(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        // The code's text edit is kept one line high: its line must fit, whatever a text edit's
        // usual minimum.
        const QStringList cut = clipped_widgets(page).filter(QRegularExpression("^(?!textTier3SystemCode )"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        // A text edit's usual minimum height would hide a cut line, so the document itself is
        // measured.
        QTextEdit* code = editor->textTier3SystemCode;
        // The document's full size must fit the viewport in both directions, so the single line is
        // neither cut nor scrolled.
        QVERIFY(code->document()->size().height() <= code->viewport()->height());
        QVERIFY(code->document()->size().width() <= code->viewport()->width());
        // The network box with a location area of three digits, for a look at the red.
        load(network(0, 511, 3));
        QCOMPARE(marked_code(code), QString("00.111111111.[000].00"));
        QVERIFY(save_shot(editor->groupTier3Network, "i18-tier3-network.png"));
    }
};

QTEST_MAIN(CurrentTier3Test)
#include "tst_current_tier3.moc"
