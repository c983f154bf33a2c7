// The rule that keeps a form's texts whole: a widget the form limits grows to what its text needs in
// its own font, also when its text, items, font, range or limits change while it is shown, and is
// never made wider than its text needs or the form gives; only the kinds of widget it sizes are
// kept; a stack is as wide as its widest page before that page is shown; a combo that elides
// shows its text shortened with "…", whole in its tool tip, and opens its list wide.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTableView>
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

    void show_form()
    {
        keep_texts_whole(form.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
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
    }
    void keeps_a_shown_widget_whole()
    {
        QFETCH(QString, change);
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
        show_form();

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
        QTest::qWait(20);
        const QRect before = stack->geometry();
        QVERIFY(stack->width() >= need_of(combo));
        stack->setCurrentIndex(1);
        QTest::qWait(20);
        QCOMPARE(stack->geometry(), before);
        QVERIFY(combo->width() >= need_of(combo));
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
        const QString shown = combo->fontMetrics().elidedText(long_text, Qt::ElideRight, field - 2);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QCOMPARE(image_of(combo), plain_combo_showing(*combo, shown));
        QVERIFY(image_of(combo) != plain_combo_showing(*combo, long_text));

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->width() >= combo->fontMetrics().horizontalAdvance(long_text + " 2"),
                 qPrintable(QStringLiteral("list %1 wide").arg(list->width())));
        combo->hidePopup();

        // With room it shows its longest item whole.
        form->resize(2000, form->height());
        QTRY_VERIFY(combo->width() >= combo->fontMetrics().horizontalAdvance(long_text + " 2"));
    }
};

QTEST_MAIN(TextRoomTest)
#include "tst_text_room.moc"
