// The About box: its fixed form, its text, the logo scaled to its label, and the box as the
// window opens it (modal, one per opening, gone when closed).

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "widgets/messages/message_box.h"
#include "widgets/text_need.h"

namespace {

// Looks for the box among the top-level widgets, since the window opens it without a parent; a
// hidden box, such as one closed but not yet deleted, is skipped, and null means no box is
// showing.
AboutDialog* open_about_dialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AboutDialog") && w->isVisible())
            return qobject_cast<AboutDialog*>(w);
    return nullptr;
}

// A single colour, so any pixel sampled from the scaled logo must show that colour, whatever the
// stretch.
QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Minimum and maximum size are both 333 x 200, so the resize to 500 x 400 after showing has to
    // leave the size as it was.
    void form_is_fixed_and_modal()
    {
        AboutDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("О программе"));
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.minimumSize(), QSize(333, 200));
        QCOMPARE(dialog.maximumSize(), QSize(333, 200));
        QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(500, 400);
        QCOMPARE(dialog.size(), QSize(333, 200));
    }

    // Each row gives a child's object name, its geometry in the box and its text; the icon label
    // has no text.
    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("lInfo") << "lInfo" << QRect(141, 10, 181, 141) << "TextLabel";
        QTest::newRow("lIcon") << "lIcon" << QRect(20, 20, 100, 100) << "";
        QTest::newRow("bOk") << "bOk" << QRect(120, 170, 77, 25) << "Закрыть";
    }

    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        AboutDialog dialog;
        QWidget* w = dialog.findChild<QWidget*>(name);
        QVERIFY(w);
        // The button is wider where its text needs it, and only then.
        if (auto* button = qobject_cast<QPushButton*>(w))
            geometry.setWidth(std::max(geometry.width(), text_need::push_button_width(button)));
        QCOMPARE(w->geometry(), geometry);
        // The rows hold only labels and push buttons, so the cast in the other branch only ever
        // meets bOk.
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QPushButton*>(w)->text(), text);
    }

    void text_lines()
    {
        // Eight lines with the version last; the text has no trailing newline, so splitting yields
        // no empty ninth entry.
        const QStringList lines = about_text("2.4").split('\n');
        QCOMPARE(lines, (QStringList{" ", " ", "\"Конфигуратор ZQ3xx\"  ", " ", "Программа конфигурирования",
                                     "возимых радиостанций \"ZQ3xx\"", " ", "Версия 2.4"}));
        QVERIFY(!about_text("2.4").endsWith('\n'));
        QCOMPARE(about_text("9.9").split('\n').last(), QStringLiteral("Версия 9.9"));
    }

    // The text stays whole in its fixed label whatever the system font.
    void text_fits_its_label()
    {
        AboutDialog dialog;
        dialog.set_info(QImage(), about_text("2.4"));
        auto* info = dialog.findChild<QLabel*>("lInfo");
        QCOMPARE(info->text(), about_text("2.4"));
        const QFontMetrics metrics(info->font());
        // Every line must fit the label's 181-pixel width, and eight line spacings must fit its
        // 141-pixel height.
        for (const QString& line : about_text("2.4").split('\n'))
            QVERIFY2(metrics.horizontalAdvance(line) <= 181, qPrintable(line));
        QVERIFY(metrics.lineSpacing() * 8 <= 141);
    }

    void logo_fills_its_100_square_data()
    {
        QTest::addColumn<QSize>("image_size");
        QTest::newRow("16 x 16") << QSize(16, 16);
        QTest::newRow("256 x 256") << QSize(256, 256);
        QTest::newRow("300 x 40") << QSize(300, 40);
    }

    // Each size, including 300 x 40, must cover the whole 100 x 100 label, because scaled contents
    // stretch the image without keeping its aspect ratio.
    void logo_fills_its_100_square()
    {
        QFETCH(QSize, image_size);
        AboutDialog dialog;
        dialog.set_info(solid(image_size, QColor(200, 30, 60)), "text");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* icon = dialog.findChild<QLabel*>("lIcon");
        QVERIFY(icon->hasScaledContents());
        QCOMPARE(icon->size(), QSize(100, 100));
        const QImage shown = icon->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        for (const QPoint& p : {QPoint(1, 1), QPoint(50, 50), QPoint(98, 98), QPoint(1, 98)})
            QCOMPARE(QColor(shown.pixel(p * ratio)), QColor(200, 30, 60));
    }

    void closes_on_its_button()
    {
        AboutDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.findChild<QPushButton*>("bOk"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    // About_Program: a new modal box with the logo and the text; the main window takes no input
    // while it is open; closing deletes it.
    void window_opens_one_box_per_opening()
    {
        // As in the fixtures, the working directory, port links and message capture exist before
        // the window is made.
        TempWorkDir work;
        TestPorts ports;
        MessageCapture capture;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The clicks go by position: the section buttons are laid out 10 ms after they were made.
        QTRY_VERIFY(window_pages::section_buttons_laid_out(*window.ui));
        // Clicks go through the window handle at the button's centre mapped to window coordinates,
        // so they arrive the way the window system delivers them, and an open modal box can block
        // them.
        auto click_section = [&window](int i) {
            QToolButton* section = window.ui->section_buttons.at(i);
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              section->mapTo(&window, section->rect().center()));
        };
        // Clicks that the window system brings to the window: they work before the box opens.
        click_section(1);
        QTRY_COMPARE(window.ui->stacked_widget->currentIndex(), 1);

        window.ui->action_about->trigger();
        QPointer<AboutDialog> first = open_about_dialog();
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        QCOMPARE(first->parentWidget(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), first.data());
        QCOMPARE(first->findChild<QLabel*>("lInfo")->text(), about_text("2.4"));
        // Both images are converted to ARGB32 so that the comparison is of pixels, not of formats.
        const QImage logo = QImage(":logo.ico").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!logo.isNull());
        QCOMPARE(first->findChild<QLabel*>("lIcon")->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32), logo);

        click_section(2);
        // Well past the delivery of the click, which switched page 1 on at once above.
        QTest::qWait(100);
        // The page is still 1: the modal box kept the click from the section bar.
        QCOMPARE(window.ui->stacked_widget->currentIndex(), 1);

        QTest::mouseClick(first->findChild<QPushButton*>("bOk"), Qt::LeftButton);
        QTRY_VERIFY(first.isNull());
        click_section(2);
        QTRY_COMPARE(window.ui->stacked_widget->currentIndex(), 2);

        // The slot called directly must again open a box of its own, the first being deleted by
        // now.
        window.About_Program();
        QPointer<AboutDialog> second = open_about_dialog();
        QVERIFY(second);
        second->close();
        QTRY_VERIFY(second.isNull());
        // Nothing in the whole sequence may have shown a message box.
        QVERIFY(capture.messages.isEmpty());
    }
};

QTEST_MAIN(AboutDialogTest)
#include "tst_about_dialog.moc"
