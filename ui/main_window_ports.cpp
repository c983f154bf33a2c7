// The serial port of the main window: the chooser, opening and closing, the protocol's port signals.

#include "ui/main_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

#include "link/zq374_com_protocol.h"
#include "ui/com_port_source.h"
#include "ui/my_ui_main_window.h"
#include "widgets/messages/message_box.h"

namespace {

const QString& port_error_title()
{
    static const QString title = QStringLiteral("Ошибка COM порта");
    return title;
}

}  // namespace

void MainWindow::on_actionCOM_triggered()
{
    const QString title = QStringLiteral("Выбор COM порта");
    const std::vector<ComPortEntry> ports = com_port_source().list();
    if (ports.empty()) {
        show_message(MessageKind::Information, this, title, QStringLiteral("COM портов нет в наличии"));
        EnDisCOMPort(false);
        return;
    }

    QDialog dialog(this);
    dialog.setModal(true);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    const int selected = ui->selected_port.number;
    std::vector<QRadioButton*> choices;
    bool any_checked = false;
    for (const ComPortEntry& port : ports) {
        auto* choice = new QRadioButton(QStringLiteral("COM%1").arg(port.number), &dialog);
        choice->setChecked(port.number == selected);
        any_checked = any_checked || choice->isChecked();
        layout->addWidget(choice);
        choices.push_back(choice);
    }
    // The remembered port that the PC does not list now: shown, but it cannot be chosen again.
    if (!any_checked && selected >= first_com_port && selected <= last_com_port) {
        auto* remembered = new QRadioButton(QStringLiteral("COM%1").arg(selected), &dialog);
        remembered->setChecked(true);
        remembered->setEnabled(false);
        layout->addWidget(remembered);
    }
    auto* buttons = new QHBoxLayout;
    auto* set_button = new QPushButton(QStringLiteral("Установить"), &dialog);
    auto* cancel_button = new QPushButton(QStringLiteral("Отменить"), &dialog);
    buttons->addWidget(set_button);
    buttons->addWidget(cancel_button);
    layout->addLayout(buttons);
    connect(set_button, SIGNAL(clicked()), &dialog, SLOT(accept()));
    connect(cancel_button, SIGNAL(clicked()), &dialog, SLOT(reject()));

    if (dialog.exec() != QDialog::Accepted)
        return;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i]->isChecked()) {
            ui->select_com_port(ports[i]);
            EnDisCOMPort(true);
            return;
        }
    }
}

void MainWindow::EnDisCOMPort(bool state)
{
    if (state) {
        open_com_port();
        // A failure comes back as ErrorOpenComPort, which closes the controls again.
        protocol->open_port(ui->selected_port.name);
    } else {
        close_com_port();
        protocol->close_port_if_open(true);
    }
}

void MainWindow::open_com_port()
{
    ui->set_port_ui_enabled(true);
    ui->enable_polling_controls();
}

void MainWindow::close_com_port()
{
    // A running read, write or clone ends with the port.
    if (progress_dialog && progress_dialog->isVisible())
        progress_dialog->cancel();
    ui->set_port_ui_enabled(false);
    ui->disable_polling_controls();
}

void MainWindow::error_open_com_port()
{
    if (show_port_errors)
        show_message(MessageKind::Information, this, port_error_title(),
                     QStringLiteral("Ошибка открытия COM порта"));
    close_com_port();
}

void MainWindow::error_work_com_port()
{
    // Closing the port follows from the protocol; a port that fails while nothing uses it goes quietly.
    if (!show_port_errors)
        return;
    if (!transfer_busy && !ui->is_polling_active())
        return;
    show_message(MessageKind::Information, this, port_error_title(), QStringLiteral("Ошибка при работе COM порта"));
}
