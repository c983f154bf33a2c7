// The rule that keeps a form's texts whole: a widget the form limits grows to what its text needs in
// its own font, also when its text, items, font, range or limits change while it is shown, and is
// never made wider than its text needs or the form gives; only the kinds of widget it sizes are
// kept; a stack is as wide as its widest page before that page is shown; a combo that elides
// shows its text shortened with "…", whole in its tool tip, and opens its list wide.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <memory>

#include "widgets/elided_combo.h"
#include "widgets/text_need.h"
#include "widgets/text_room.h"

namespace {

const QString long_text = QStringLiteral("Выбор на 15 с. абонента АК:ЖЩШМЮЖЩШМЮЖЩШ001");

// What the widget's text needs, measured here: the width for a label, button, check box, spin box
// or combo box.
int need_of(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->fontMetrics().boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft, label->text()).width();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return text_need::push_button_width(button);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return text_need::combo_width(combo);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->minimumSizeHint().width();
    return w->sizeHint().width();
}

// The text of a combo's field as Qt draws it, for a plain combo of the same size showing `text`.
QImage plain_combo_showing(const QComboBox& like, const QString& text)
{
    QComboBox plain;
    plain.setFont(like.font());
    plain.addItem(text);
    plain.setFixedSize(like.size());
    return plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage image_of(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TextRoomTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> form;
    QGridLayout* grid = nullptr;

    template <class W>
    W* add(W* w, int max_width)
    {
        w->setMaximumWidth(max_width);
        grid->addWidget(w, grid->rowCount(), 0);
        return w;
    }

    // Until no layout request is left: what is checked then is what stays.
    static void settle_layouts()
    {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    void show_form() { show_kept(form.get()); }

    static void show_kept(QWidget* w)
    {
        keep_texts_whole(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // An eliding combo on the second of two tabs put into `layout`, at its own width: the page gives
    // it no more than it asks for.
    static QComboBox* eliding_combo_on_a_tab(QLayout* layout, QTabWidget** tabs_out = nullptr)
    {
        auto* tabs = new QTabWidget;
        tabs->addTab(new QLabel("Ок"), "1");
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        auto* combo = new QComboBox;
        let_combo_elide(combo);
        row->addWidget(combo);
        row->addStretch(1);
        tabs->addTab(page, "2");
        tabs->setCurrentIndex(1);
        layout->addWidget(tabs);
        if (tabs_out)
            *tabs_out = tabs;
        return combo;
    }

private slots:
    void init()
    {
        form = std::make_unique<QWidget>();
        grid = new QGridLayout(form.get());
        grid->setColumnStretch(1, 1);
    }
    void cleanup() { form.reset(); }

    // Each widget is given 40 px by its form and a text that needs more once it is shown.
    void keeps_a_shown_widget_whole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("label text") << "label text";
        QTest::newRow("label limit set again") << "label limit";
        QTest::newRow("button text") << "button text";
        QTest::newRow("check box text") << "check text";
        QTest::newRow("combo items") << "combo items";
        QTest::newRow("combo font") << "combo font";
        QTest::newRow("spin range") << "spin range";
        // Fixed in width and height, a widget whose text changes asks for no layout.
        QTest::newRow("fixed label text") << "fixed label text";
        QTest::newRow("fixed button text") << "fixed button text";
        QTest::newRow("fixed spin range") << "fixed spin range";
        // Its repaint tells of every change, not only the first: a longer text a second time.
        QTest::newRow("fixed label text twice") << "fixed label text twice";
        QTest::newRow("fixed button text twice") << "fixed button text twice";
        QTest::newRow("fixed spin range twice") << "fixed spin range twice";
    }
    void keeps_a_shown_widget_whole()
    {
        QFETCH(QString, change);
        const bool fixed = change.startsWith("fixed ");
        if (fixed)
            change.remove(0, 6);
        const bool twice = change.endsWith(" twice");
        if (twice)
            change.chop(6);
        QWidget* w = nullptr;
        if (change.startsWith("label"))
            w = add(new QLabel("Ок"), 40);
        else if (change == "button text")
            w = add(new QPushButton("Ок"), 40);
        else if (change == "check text")
            w = add(new QCheckBox("Ок"), 40);
        else if (change.startsWith("combo"))
            w = add(new QComboBox, 40);
        else
            w = add(new QSpinBox, 40);
        const int given = std::max(40, need_of(w));
        if (fixed)
            w->setFixedSize(given, w->sizeHint().height());
        show_form();
        if (fixed)
            QTRY_COMPARE(w->width(), given);

        if (twice) {
            // Longer than the given room, shorter than the text that comes next.
            if (change == "label text")
                static_cast<QLabel*>(w)->setText(long_text.left(20));
            if (change == "button text")
                static_cast<QPushButton*>(w)->setText(long_text.left(20));
            if (change == "spin range")
                static_cast<QSpinBox*>(w)->setRange(0, 99999);
            QTRY_VERIFY2(w->width() > given && w->width() >= need_of(w),
                         qPrintable(QStringLiteral("first change: %1 wide, needs %2, given %3")
                                        .arg(w->width()).arg(need_of(w)).arg(given)));
        }
        const int before = w->width();
        if (change == "label text")
            static_cast<QLabel*>(w)->setText(long_text);
        if (change == "label limit") {
            static_cast<QLabel*>(w)->setText(long_text);
            QTRY_VERIFY(w->width() >= need_of(w));
            w->setMaximumWidth(30); // the form sets its limit again
        }
        if (change == "button text")
            static_cast<QPushButton*>(w)->setText(long_text);
        if (change == "check text")
            static_cast<QCheckBox*>(w)->setText(long_text);
        if (change == "combo items")
            static_cast<QComboBox*>(w)->addItems({"1", long_text});
        if (change == "combo font") {
            static_cast<QComboBox*>(w)->addItem("Большая сеть");
            QTRY_VERIFY(w->width() >= need_of(w));
            QFont big = w->font();
            big.setPointSize(big.pointSize() * 2);
            w->setFont(big);
        }
        if (change == "spin range")
            static_cast<QSpinBox*>(w)->setRange(0, 2147483647);
        QVERIFY(need_of(w) > before);
        QTRY_VERIFY2(w->width() >= need_of(w), qPrintable(QStringLiteral("%1 wide, needs %2").arg(w->width()).arg(need_of(w))));
    }

    // The form's limit holds where the text fits, and the text's need holds no longer than the text.
    void never_wider_than_its_text_or_its_form()
    {
        auto* label = add(new QLabel(long_text), 40);
        auto* roomy = add(new QLabel("Ок"), 200);
        roomy->setMinimumWidth(200);
        show_form();
        QTRY_COMPARE(label->maximumWidth(), need_of(label));
        QCOMPARE(roomy->width(), 200);
        label->setText("Ок");
        QTRY_COMPARE(label->maximumWidth(), 40);
        QCOMPARE(roomy->minimumWidth(), 200);
        QCOMPARE(roomy->maximumWidth(), 200);
    }

    // A push button needs its text with the style's margins, not the style's wider shape: a given
    // size that holds the text stays.
    void a_button_keeps_its_given_width_where_its_text_fits()
    {
        QWidget dialog;
        auto* button = new QPushButton("Ок", &dialog);
        button->setGeometry(10, 10, need_of(button) + 2, 25);
        auto* wide = new QPushButton(long_text, &dialog);
        wide->setGeometry(10, 40, 77, 25);
        keep_text_room(button);
        keep_text_room(wide);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(button->width(), need_of(button) + 2);
        QVERIFY(button->width() < button->sizeHint().width()); // Fusion's least button is wider
        QTRY_VERIFY(wide->width() >= need_of(wide));
    }

    // Item widths are known per font: the same items in another font are measured in that font.
    void combos_in_two_fonts()
    {
        auto* small = add(new QComboBox, 40);
        auto* big = add(new QComboBox, 40);
        QFont font = big->font();
        font.setPointSize(font.pointSize() * 2);
        big->setFont(font);
        show_form();
        for (QComboBox* combo : {small, big})
            combo->addItems({"Малая", long_text});
        QTRY_VERIFY(small->width() >= need_of(small));
        QTRY_VERIFY(big->width() >= need_of(big));
        QVERIFY(big->width() > small->width());
    }

    // Views, line edits and progress bars scroll or cut their contents themselves: no keeper.
    void only_the_kinds_it_sizes_are_kept()
    {
        auto* label = add(new QLabel("Ок"), 40);
        auto* combo = add(new QComboBox, 40);
        auto* edit = add(new QLineEdit, 40);
        auto* bar = add(new QProgressBar, 40);
        auto* view = add(new QTableView, 40);
        show_form();
        const auto kept = [](QWidget* w) {
            return w->findChild<QObject*>("text_room_keeper", Qt::FindDirectChildrenOnly) != nullptr;
        };
        QVERIFY(kept(label));
        QVERIFY(kept(combo));
        QVERIFY(!kept(edit));
        QVERIFY(!kept(bar));
        QVERIFY(!kept(view));
    }

    // A stack is as wide as its widest page before that page is shown, so that switching pages
    // moves nothing.
    void a_stack_takes_the_room_of_every_page()
    {
        auto* stack = add(new QStackedWidget, 40);
        auto* first = new QWidget;
        (new QVBoxLayout(first))->addWidget(new QLabel("Ок"));
        auto* second = new QWidget;
        auto* combo = new QComboBox;
        (new QVBoxLayout(second))->addWidget(combo);
        stack->addWidget(first);
        stack->addWidget(second);
        show_form();
        combo->addItems({"1", long_text});
        QTRY_VERIFY(stack->width() >= need_of(combo));
        settle_layouts();
        const QRect before = stack->geometry();
        stack->setCurrentIndex(1);
        settle_layouts();
        QCOMPARE(stack->geometry(), before);
        QVERIFY(combo->width() >= need_of(combo));
    }

    // Widgets that a form gets after the rule was applied are kept as well, also inside a box
    // that came with them.
    void keeps_widgets_added_later_data()
    {
        QTest::addColumn<bool>("in_new_box");
        QTest::newRow("added to the form") << false;
        QTest::newRow("inside a box added to the form") << true;
    }
    void keeps_widgets_added_later()
    {
        QFETCH(bool, in_new_box);
        add(new QLabel("Ок"), 40);
        show_form();
        QWidget* parent = form.get();
        QGridLayout* target = grid;
        if (in_new_box) {
            parent = new QGroupBox("Новое");
            target = new QGridLayout(parent);
        }
        auto* label = new QLabel(long_text, parent);
        label->setMaximumWidth(40);
        auto* combo = new QComboBox(parent);
        combo->setMaximumWidth(40);
        combo->addItems({"1", long_text});
        target->addWidget(label, 0, 0);
        target->addWidget(combo, 1, 0);
        if (in_new_box)
            grid->addWidget(parent, grid->rowCount(), 0);
        QTRY_VERIFY2(label->width() >= need_of(label), qPrintable(QString::number(label->width())));
        QTRY_VERIFY2(combo->width() >= need_of(combo), qPrintable(QString::number(combo->width())));
    }

    // Narrower than its longest item, an eliding combo draws its text shortened with "…", holds
    // the whole text in its tool tip and still opens its list as wide as its longest item.
    void an_eliding_combo_marks_what_it_cuts()
    {
        auto* combo = new QComboBox;
        combo->addItems({"Откл.", long_text, long_text + " 2"});
        let_combo_elide(combo);
        combo->setCurrentIndex(1);
        grid->addWidget(combo, 0, 0);
        show_form();
        const int least = need_of(combo);
        QComboBox whole;
        whole.setFont(combo->font());
        whole.addItems({long_text + " 2"});
        QVERIFY(least < text_need::combo_width(&whole));
        form->resize(least + 4, form->height()); // room for the least width only
        QTRY_COMPARE(combo->width(), least);
        QCOMPARE(combo->minimumWidth(), least);

        QCOMPARE(combo->toolTip(), long_text);
        combo->setCurrentIndex(2);
        QCOMPARE(combo->toolTip(), long_text + " 2");
        combo->setCurrentIndex(0);
        QCOMPARE(combo->toolTip(), QString("Откл."));
        combo->setCurrentIndex(1);

        QStyleOptionComboBox option;
        option.initFrom(combo);
        const int field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        // Shortened in the middle: the end, which tells one contact from the next, stays.
        const QString shown = combo->fontMetrics().elidedText(long_text, Qt::ElideMiddle, field - 2);
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.endsWith(long_text.right(3)));
        QCOMPARE(image_of(combo), plain_combo_showing(*combo, shown));
        QVERIFY(image_of(combo) != plain_combo_showing(*combo, long_text));

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->width() >= combo->fontMetrics().horizontalAdvance(long_text + " 2"),
                 qPrintable(QStringLiteral("list %1 wide").arg(list->width())));
        combo->hidePopup();

        // With room it shows its longest item whole, and it widens when longer items come (a
        // configuration opened with longer names).
        form->resize(2000, form->height());
        QTRY_VERIFY(combo->width() >= combo->fontMetrics().horizontalAdvance(long_text + " 2"));
        const QString longer = long_text + long_text;
        combo->clear();
        combo->addItems({"Откл.", longer});
        QTRY_VERIFY2(combo->width() >= text_need::combo_width(combo),
                     qPrintable(QStringLiteral("%1 wide, needs %2").arg(combo->width()).arg(text_need::combo_width(combo))));
        QVERIFY(combo->width() < 2000);
    }

    // An eliding combo follows its items both ways: once its long items are replaced by shorter
    // ones (a configuration with short names opened after one with long names), also while it is
    // out of view, it is as wide as a combo that only ever had the short ones.
    void an_eliding_combo_narrows_with_its_items_data()
    {
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("out_of_view");
        QTest::newRow("emptied and filled again") << "refill" << false;
        QTest::newRow("item texts set") << "set texts" << false;
        QTest::newRow("long items removed") << "remove" << false;
        QTest::newRow("filled again out of view") << "refill" << true;
        QTest::newRow("item texts set out of view") << "set texts" << true;
    }
    void an_eliding_combo_narrows_with_its_items()
    {
        QFETCH(QString, replace);
        QFETCH(bool, out_of_view);
        const QStringList short_items = {"Откл.", "Цифровой 1", "Цифровой 2"};
        QTabWidget* tabs = nullptr;
        QComboBox* combo = eliding_combo_on_a_tab(grid, &tabs);
        combo->addItems(replace == "remove" ? short_items + QStringList{long_text + " 1", long_text + " 2"}
                                            : QStringList{"Откл.", long_text + " 1", long_text + " 2"});
        show_form();
        form->resize(2000, form->height());
        QTRY_VERIFY(combo->width() >= combo->fontMetrics().horizontalAdvance(long_text + " 2"));

        if (out_of_view)
            tabs->setCurrentIndex(0);
        if (replace == "refill") {
            combo->clear();
            combo->addItems(short_items);
        } else if (replace == "set texts") {
            for (int i = 0; i < short_items.size(); ++i)
                combo->setItemText(i, short_items[i]);
        } else {
            combo->removeItem(4);
            combo->removeItem(3);
        }
        if (out_of_view)
            tabs->setCurrentIndex(1);

        QWidget fresh_form;
        auto* fresh_grid = new QGridLayout(&fresh_form);
        fresh_grid->setColumnStretch(1, 1);
        QComboBox* fresh = eliding_combo_on_a_tab(fresh_grid);
        fresh->addItems(short_items);
        show_kept(&fresh_form);
        fresh_form.resize(2000, fresh_form.height());
        QTRY_VERIFY(fresh->width() >= text_need::combo_width(fresh));
        QVERIFY(fresh->width() < combo->fontMetrics().horizontalAdvance(long_text));
        QTRY_VERIFY2(combo->width() == fresh->width(),
                     qPrintable(QStringLiteral("%1 wide, a fresh one %2").arg(combo->width()).arg(fresh->width())));
        QCOMPARE(combo->minimumWidth(), fresh->minimumWidth());
        QCOMPARE(combo->sizeHint(), fresh->sizeHint());
    }

    // Two combos as wide as each other whose texts differ only at their ends read differently.
    void eliding_combos_naming_different_contacts_differ()
    {
        QComboBox* combos[2];
        for (int i = 0; i < 2; ++i) {
            combos[i] = new QComboBox;
            combos[i]->addItems({"Откл.", long_text.chopped(1) + QString::number(i + 1)});
            let_combo_elide(combos[i]);
            combos[i]->setCurrentIndex(1);
            grid->addWidget(combos[i], i, 0);
        }
        show_form();
        const int least = need_of(combos[0]);
        form->resize(least + 4, form->height());
        QTRY_COMPARE(combos[0]->width(), least);
        QTRY_COMPARE(combos[1]->width(), least);
        QVERIFY(text_need::combo_shortens(combos[0]) && text_need::combo_shortens(combos[1]));
        QVERIFY(image_of(combos[0]) != image_of(combos[1]));
    }

    // The tool tip shows the current text, also after an index set with signals blocked.
    void an_eliding_combo_tells_its_text_when_asked()
    {
        auto* combo = new QComboBox;
        combo->addItems({"Откл.", long_text, long_text + " 2"});
        let_combo_elide(combo);
        grid->addWidget(combo, 0, 0);
        show_form();
        for (int index : {1, 2, 0}) {
            {
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(index);
            }
            QHelpEvent ask(QEvent::ToolTip, combo->rect().center(), combo->mapToGlobal(combo->rect().center()));
            QApplication::sendEvent(combo, &ask);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), combo->currentText());
            QToolTip::hideText();
        }
    }
};

QTEST_MAIN(TextRoomTest)
#include "tst_text_room.moc"
