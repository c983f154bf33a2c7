/*
 * Builds the fixed-size modal About box by hand: a text label, a square logo label and a close
 * button, each placed at fixed coordinates inside the dialog. A caller gets the text from
 * about_text and passes it with a logo image to set_info, which sets a font on the label and fills
 * both labels. The close button reaches on_bOk_clicked only through connectSlotsByName, which
 * pairs the button's object name "bOk" with the slot's name.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "ui/fit_font.h"
#include "widgets/text_room.h"

// The version goes into the last line through %1; the blank lines are single spaces.
QString about_text(const QString& version)
{
    const QStringList lines = {
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("\"Конфигуратор ZQ3xx\"  "),
        QStringLiteral(" "),
        QStringLiteral("Программа конфигурирования"),
        QStringLiteral("возимых радиостанций \"ZQ3xx\""),
        QStringLiteral(" "),
        QStringLiteral("Версия %1").arg(version),
    };
    // Joined with '\n' because set_info splits on the same character, so the eight entries come
    // back as eight lines for the font fitting.
    return lines.join(QLatin1Char('\n'));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AboutDialog"));
    // Minimum and maximum equal to the size keep the dialog from being resized, since every child
    // sits at fixed coordinates inside 333 by 200.
    resize(dialog_width, dialog_height);
    setMinimumSize(dialog_width, dialog_height);
    setMaximumSize(dialog_width, dialog_height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setModal(true);
    setWindowTitle(QStringLiteral("О программе"));

    ui->lInfo = new QLabel(this);
    ui->lInfo->setObjectName(QStringLiteral("lInfo"));
    ui->lInfo->setGeometry(141, 10, 181, 141);
    ui->lInfo->setText(QStringLiteral("TextLabel"));

    ui->lIcon = new QLabel(this);
    ui->lIcon->setObjectName(QStringLiteral("lIcon"));
    ui->lIcon->setGeometry(20, 20, logo_size, logo_size);
    ui->lIcon->setMinimumSize(logo_size, logo_size);
    ui->lIcon->setMaximumSize(logo_size, logo_size);
    ui->lIcon->setScaledContents(true);
    ui->lIcon->setText(QString());

    ui->bOk = new QPushButton(this);
    ui->bOk->setObjectName(QStringLiteral("bOk"));
    ui->bOk->setGeometry(120, 170, 77, 25);
    ui->bOk->setText(QStringLiteral("Закрыть"));
    // Wider than its place where the font needs it.
    keep_text_room(ui->bOk);

    // Must run after bOk has its object name; set earlier or renamed, the slot would stay
    // unconnected and the button would do nothing.
    QMetaObject::connectSlotsByName(this);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::set_info(const QImage& image, const QString& text)
{
    ui->lIcon->setPixmap(QPixmap::fromImage(image));
    // The box keeps its size; a wide font gets smaller rather than cut.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The fitting is given the label's own width and height (181 by 141) and the number of lines,
    // so a longer text is fitted to the same box.
    ui->lInfo->setFont(font_fitting(font(), lines, ui->lInfo->width(), ui->lInfo->height(), lines.size()));
    ui->lInfo->setText(text);
}

void AboutDialog::on_bOk_clicked()
{
    // On this modal dialog close() hides it and ends its modal loop.
    close();
}
