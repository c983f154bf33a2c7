// Every text of the window reads whole from 800 × 600 up, with the DejaVu fonts: on each page, with a
// full configuration loaded and a row shown in each list editor, no label, button, check box, radio
// button or box title is narrower than its text in its own font, and no spin box, date-time edit or
// combo box is narrower than it needs (a combo: its longest item); where the window is too narrow,
// the page scrolls instead. The call-signal editor stays in place when the tone buttons come and go,
// and the dialogs read whole as well.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "models/analog_signal_model.h"
#include "models/configuration_fixture.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/gps_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/parametr_pages.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace {

// The room a widget's text needs in its own font: a negative width where it has none to show, a
// negative height where only its width counts.
QSize needed_room(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return QSize();
        // A wrapped label needs the height of its text wrapped at its width.
        if (label->wordWrap())
            return QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return QSize();
        // The text and icon with the style's margins; not the wider shape some styles give buttons.
        QStyleOptionButton option;
        option.initFrom(button);
        int width = fm.size(Qt::TextShowMnemonic, button->text()).width();
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        width += style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return QSize(width, -1);
    }
    if (const auto* button = qobject_cast<const QToolButton*>(w)) {
        if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QSize();
        QStyleOptionToolButton option;
        option.initFrom(button);
        const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        return QSize(style->sizeFromContents(QStyle::CT_ToolButton, &option, text, button).width(), -1);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? QSize() : QSize(button->sizeHint().width(), -1);
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return QSize();
        // The title as the box measures it for its own minimum.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QSize title(fm.horizontalAdvance(box->title() + QLatin1Char(' ')), fm.height());
        return QSize(style->sizeFromContents(QStyle::CT_GroupBox, &option, title, box).width(), -1);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Its longest item in its own font, whatever its own size hints say.
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, fm.horizontalAdvance(combo->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        return QSize(style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, fm.height()), combo).width(),
                     -1);
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return QSize(spin->minimumSizeHint().width(), -1);
    return QSize();
}

QString name_of(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return QLatin1Char('"') + label->text() + QLatin1Char('"');
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QLatin1Char('"') + button->text() + QLatin1Char('"');
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return QLatin1Char('"') + box->title() + QLatin1Char('"');
    return QStringLiteral("(no name)");
}

// Every visible widget below `root` that cuts its text: "where: Class name width W, needs N".
QStringList cut_widgets(const QWidget* root, const QString& where)
{
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QSize room = needed_room(w);
        if (room.width() < 0)
            continue;
        const QString what = where + QStringLiteral(": %1 %2 ").arg(QLatin1String(w->metaObject()->className()),
                                                                   name_of(w).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (w->width() < room.width())
            out << what + QStringLiteral("width %1, needs %2").arg(w->width()).arg(room.width());
        if (room.height() >= 0 && w->height() < room.height())
            out << what + QStringLiteral("height %1, needs %2").arg(w->height()).arg(room.height());
    }
    return out;
}

// The failure text for `cut`, with every offender in a message of its own before it: one failure
// text has a length limit.
QString cut_report(const QStringList& cut)
{
    for (const QString& line : cut)
        qWarning("%s", qPrintable(line));
    return QStringLiteral("%1 widgets cut their text (listed above), first: %2").arg(cut.size()).arg(cut.value(0));
}

void click_row(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void settle()
{
    // The section bar is laid out 10 ms after a page change; layouts follow in posted events.
    QTest::qWait(30);
    QApplication::processEvents();
}

const char* const page_names[] = {"Об устройстве", "Параметры", "Параметры Tier 3", "Настройка кнопок",
                                  "Каналы", "Цифр. каналы", "Аналог. каналы", "Сканирование",
                                  "Контакты", "Группы контактов", "Текстовые сообщения",
                                  "Доступ одним нажатием", "ГЛОНАСС+GPS", "Сеть"};

}  // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<MainWindow> window;
    MyUi_MainWindow& ui() { return *window->ui; }

    void add_sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1160x818") << QSize(1160, 818);
    }

    void resize_to(const QSize& size)
    {
        window->resize(size);
        settle();
        QCOMPARE(window->size(), size);
    }

    void show_page(int page)
    {
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        settle();
        QCOMPARE(ui().stacked_widget->currentIndex(), page);
    }

    QStringList cut_on_page(int page, const QString& state = QString())
    {
        QString where = QStringLiteral("page %1 \"%2\"").arg(page).arg(QString::fromUtf8(page_names[page]));
        if (!state.isEmpty())
            where += QStringLiteral(" (") + state + QLatin1Char(')');
        return cut_widgets(ui().stacked_widget->widget(page), where);
    }

    // A manual call signal: one with tone rows.
    QModelIndex manual_signal()
    {
        QAbstractItemModel* model = ui().config_buttons_page->tone_page->model.data();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->rowCount(model->index(row, 0)) > 1)
                return model->index(row, 0);
        return QModelIndex();
    }

    // The call-signal editor's place in the window, with the tone buttons as they are.
    QRect signal_editor_place()
    {
        QWidget* stack = ui().config_buttons_page->tone_page->editor->stackedSignal;
        return QRect(stack->mapTo(window.get(), QPoint(0, 0)), stack->size());
    }

private slots:
    void initTestCase()
    {
        const QString family = QFontInfo(QApplication::font()).family();
        QVERIFY2(family.startsWith(QLatin1String("DejaVu")), qPrintable(QStringLiteral("the font is %1").arg(family)));
        // As the program starts: Qt's own texts in Russian where their translation is installed.
        install_qt_translation(*qApp);
        work = std::make_unique<TempWorkDir>();
        ports = std::make_unique<TestPorts>();
        capture = std::make_unique<MessageCapture>();
        window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Long names in every combo: the full configuration, opened in the shown window as a file
        // load does it, so that every page lays out again.
        ConfigImage image;
        ListVersionBlocks versions;
        versions.set_defaults();
        QVERIFY(window->decode_configuration(
            &image, configuration_fixture::radio_blocks(configuration_fixture::full_configuration()), versions));
        window->apply_configuration(&image);
        settle();
    }

    void cleanupTestCase()
    {
        window.reset();
        QVERIFY(capture->messages.isEmpty());
        capture.reset();
        ports.reset();
        work.reset();
    }

    void every_text_reads_whole_data() { add_sizes(); }
    void every_text_reads_whole()
    {
        QFETCH(QSize, size);
        resize_to(size);
        QStringList cut;
        for (int page = 0; page < ui().stacked_widget->count(); ++page) {
            show_page(page);
            cut << cut_on_page(page);
            // The list editors with a row shown; the scan editor with an analog and a digital group,
            // the extended contact editor with an address line and the IP address input.
            QList<QPair<QAbstractItemView*, int>> rows;
            switch (page) {
            case 4: rows = {{ui().positions_parametr->table_view, 1}}; break;
            case 5: rows = {{ui().digital_channels_parametr->table_view, 1}}; break;
            case 6: rows = {{ui().analog_channels_parametr->table_view, 1}}; break;
            case 7: rows = {{ui().scan_channels_parametr->table_view, 0}, {ui().scan_channels_parametr->table_view, 1}}; break;
            case 9: rows = {{ui().group_contacts_parametr->table_view, 1}}; break;
            case 10: rows = {{ui().text_messages_parametr->table_view, 1}}; break;
            case 11: rows = {{ui().fast_action_parametr->table_view, 1}}; break;
            default: break;
            }
            for (const auto& r : rows) {
                click_row(r.first, r.first->model()->index(r.second, 0));
                settle();
                cut << cut_on_page(page, QStringLiteral("row %1").arg(r.second));
            }
            if (page == 3) {
                QTreeView* tree = ui().config_buttons_page->tone_page->table_view;
                const QModelIndex manual = manual_signal();
                QVERIFY(manual.isValid());
                tree->expand(manual);
                for (const QModelIndex& index : {tree->model()->index(1, 0), manual, manual.model()->index(1, 0, manual)}) {
                    click_row(tree, index);
                    settle();
                    cut << cut_on_page(page, QStringLiteral("signal row %1%2")
                                                 .arg(index.parent().isValid() ? index.parent().row() : index.row())
                                                 .arg(index.parent().isValid() ? QStringLiteral(", tone %1").arg(index.row())
                                                                               : QString()));
                }
            }
            if (page == 8) {
                click_row(ui().contacts_parametr->table_view, ui().contacts_parametr->table_view->model()->index(1, 0));
                settle();
                cut << cut_on_page(page, QStringLiteral("contact row 1"));
                ui().contacts_tab_widget->setCurrentIndex(1);
                QAbstractItemView* view = ui().ex_contacts_parametr->table_view;
                // Row 1 has a telephone number, row 4 an IPv4 address.
                for (const int row : {1, 4}) {
                    click_row(view, view->model()->index(row, 0));
                    settle();
                    cut << cut_on_page(page, QStringLiteral("extended contact row %1").arg(row));
                }
                ui().contacts_tab_widget->setCurrentIndex(0);
            }
            if (page == 12 && !ui().gps_page->chkShowLog->isChecked()) {
                QTest::mouseClick(ui().gps_page->chkShowLog, Qt::LeftButton);
                settle();
                cut << cut_on_page(page, QStringLiteral("log shown"));
            }
        }
        cut << cut_widgets(ui().section_bar, QStringLiteral("section buttons"));
        cut << cut_widgets(ui().tool_bar, QStringLiteral("tool bar"));
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut_report(cut)));
    }

    void tone_buttons_leave_the_signal_editor_in_place_data() { add_sizes(); }
    void tone_buttons_leave_the_signal_editor_in_place()
    {
        QFETCH(QSize, size);
        resize_to(size);
        show_page(3);
        _ToneFrequenzParametr& page = *ui().config_buttons_page->tone_page;
        QTreeView* tree = page.table_view;
        const QModelIndex manual = manual_signal();
        QVERIFY(manual.isValid());
        tree->expand(manual);

        const QModelIndex fixed = tree->model()->index(1, 0);  // a fixed tone: no tone buttons
        click_row(tree, fixed);
        settle();
        QVERIFY(!page.add_tone_button->isVisible());
        const QRect without = signal_editor_place();
        click_row(tree, manual.model()->index(1, 0, manual));  // a tone: all three
        settle();
        QVERIFY(page.delete_tone_button->isVisible());
        QCOMPARE(signal_editor_place(), without);
        click_row(tree, fixed);
        settle();
        QVERIFY(!page.add_tone_button->isVisible());
        QCOMPARE(signal_editor_place(), without);
    }

    void dialogs_read_whole()
    {
        window->About_Program();
        settle();
        QDialog* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("AboutDialog"))
                about = qobject_cast<QDialog*>(w);
        QVERIFY(about);
        QStringList cut = cut_widgets(about, QStringLiteral("About box"));
        about->close();

        QVERIFY(ports->add(3));
        QVERIFY(ports->add(12));
        on_next_modal_dialog([&cut](QDialog* dialog) {
            cut << cut_widgets(dialog, QStringLiteral("port chooser"));
            dialog->reject();
        });
        window->on_actionCOM_triggered();
        ports->remove_all();
        QVERIFY2(cut.isEmpty(), qPrintable(cut_report(cut)));
    }
};

QTEST_MAIN(WindowSizesTest)
#include "tst_window_sizes.moc"
