// The radio commands of the main window (read, write, clone) and the steps they share with the
// file commands: decoding blocks into a scratch image, handing it to the models, and encoding the
// models after the form editors have committed.
//
// Each command runs to its end inside its slot under a modal progress dialog; the transfer object
// processes events while it waits for the radio. The final box of a command is shown only after
// the dialog is gone.

#include "ui/main_window.h"

#include <QLineEdit>
#include <QProgressDialog>

#include <memory>

#include "config/config_image.h"
#include "editors/current_config_net.h"
#include "editors/current_general_parametr.h"
#include "editors/current_hardware_info.h"
#include "editors/current_sound_event.h"
#include "editors/current_tier3.h"
#include "link/zq374_com_protocol.h"
#include "ui/clock_monitoring.h"
#include "ui/my_ui_main_window.h"
#include "ui/parametr_pages.h"
#include "widgets/messages/message_box.h"

namespace {

// The box a command ends with, shown once its dialog is gone; none when `text` is empty.
struct FinalMessage {
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;

    static FinalMessage none() { return {}; }
    static FinalMessage warning(const QString& title, const QString& text)
    {
        return {MessageKind::Warning, title, text};
    }
    static FinalMessage information(const QString& title, const QString& text)
    {
        return {MessageKind::Information, title, text};
    }
    void show(QWidget* parent) const
    {
        if (!text.isEmpty())
            show_message(kind, parent, title, text);
    }
};

const QString& no_answer_text()
{
    static const QString text = QStringLiteral("Устройство не отвечает");
    return text;
}

// Write and clone are one road with these differences.
struct WriteRoad {
    const char* dialog_title;
    const char* title;
    bool clone;
};

const WriteRoad write_road{"Запись данных в ZQ3xx", "Запись данных", false};
const WriteRoad clone_road{"Клонирование данных в ZQ3xx", "Клонирование данных", true};

// The common start: nothing without a usable port; polling off, the dialog shown, busy.
QProgressDialog* begin_road(MainWindow& window, const QString& title)
{
    if (!window.protocol->port_open() || window.protocol->port_error())
        return nullptr;
    window.ui->stop_polling();
    auto* progress = new QProgressDialog;
    progress->setMaximum(100);
    progress->setMinimum(0);
    progress->setWindowTitle(title);
    progress->setMinimumWidth(280);
    progress->setValue(0);
    progress->setModal(true);
    progress->show();
    window.progress_dialog = progress;
    window.transfer_busy = true;
    return progress;
}

void end_road(MainWindow& window)
{
    delete window.progress_dialog.data();
    window.progress_dialog = nullptr;
    window.transfer_busy = false;
}

FinalMessage read_configuration(MainWindow& window, QProgressDialog* progress)
{
    MyUi_MainWindow& ui = *window.ui;
    if (!ui.identify_device(progress)) {
        if (progress->wasCanceled())
            return FinalMessage::none();
        return FinalMessage::warning(QStringLiteral("Чтение конфигурации"), no_answer_text());
    }
    // A clock that cannot be read is reported by the clock box and does not stop the read.
    if (ui.parametr_page && ui.parametr_page->clock && !ui.parametr_page->clock->read_radio_clock(progress))
        return FinalMessage::none();
    if (!ui.read_firmware_version(progress))
        return FinalMessage::none();

    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    BlockDataList blocks;
    if (!window.transfer.read_all(window.protocol, progress, blocks, versions))
        return FinalMessage::none();
    // A fresh image: a block that fails to decode leaves the models as they were.
    auto image = std::make_unique<ConfigImage>();
    if (!window.decode_configuration(image.get(), blocks, versions))
        return FinalMessage::none();

    window.block_versions = versions;
    window.apply_configuration(image.get());
    return FinalMessage::information(
        QStringLiteral("Чтение данных"),
        image->power_coefficients_changed()
            ? QStringLiteral("Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")
            : QStringLiteral("Данные успешно считаны"));
}

FinalMessage write_configuration(MainWindow& window, QProgressDialog* progress, const WriteRoad& road)
{
    MyUi_MainWindow& ui = *window.ui;
    const QString title = QString::fromUtf8(road.title);
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    if (!ui.identify_device(progress) || !window.transfer.read_structure(window.protocol, progress, versions)) {
        if (progress->wasCanceled())
            return FinalMessage::none();
        return FinalMessage::warning(title, no_answer_text());
    }
    // The radio's band from its structure against the band of the configuration held.
    if (window.transfer.band != ui.band) {
        if (window.protocol->port_open() && !window.protocol->port_error())
            show_warning(progress, title, QStringLiteral("Тип устройства не соответствует конфигурации"));
        return FinalMessage::none();
    }

    auto image = std::make_unique<ConfigImage>();
    EncodedBlockList blocks;
    if (!window.encode_configuration(image.get(), blocks, versions, road.clone))
        return FinalMessage::none();
    if (!window.transfer.write_all(window.protocol, progress, blocks, versions, title))
        return FinalMessage::none();

    window.protocol->send_write_finished();
    progress->setValue(100);
    window.block_versions = versions;
    return FinalMessage::information(title, QStringLiteral("Данные успешно записаны"));
}

void run_write_road(MainWindow& window, const WriteRoad& road)
{
    QProgressDialog* progress = begin_road(window, QString::fromUtf8(road.dialog_title));
    if (!progress)
        return;
    const FinalMessage message = write_configuration(window, progress, road);
    end_road(window);
    message.show(&window);
}

}  // namespace

// ---- shared steps ----

bool MainWindow::decode_configuration(ConfigImage* image, const BlockDataList& blocks, ListVersionBlocks& versions)
{
    if (!image)
        return false;
    QString error;
    if (!image->decode_blocks(models, blocks, error, versions)) {
        show_warning(this, QStringLiteral("Ошибка декодирования"), error);
        return false;
    }
    return true;
}

bool MainWindow::encode_configuration(ConfigImage* image, EncodedBlockList& blocks, const ListVersionBlocks& versions,
                                      bool clone)
{
    if (!image)
        return false;
    ui->commit_editors();
    QString error;
    if (!image->encode_blocks(models, blocks, error, versions, clone)) {
        show_warning(this, QStringLiteral("Ошибка кодирования"), error);
        return false;
    }
    return true;
}

void MainWindow::apply_configuration(const ConfigImage* image)
{
    if (!image)
        return;
    ui->set_band(image->hardware_info.band);
    image->load_into_models(models);
}

void MyUi_MainWindow::commit_editors()
{
    if (hardware_info_editor)
        hardware_info_editor->commit_to_model();
    if (general_parametr_editor)
        general_parametr_editor->commit_to_model();
    if (parametr_page && parametr_page->sound_event_editor)
        parametr_page->sound_event_editor->commit_to_model();
    if (tier3_page && tier3_page->editor)
        tier3_page->editor->commit_to_model();
    if (config_net_editor)
        config_net_editor->commit_to_model();
}

bool MyUi_MainWindow::identify_device(QProgressDialog* progress)
{
    return main_window->transfer.check_identity(main_window->protocol, progress);
}

bool MyUi_MainWindow::read_firmware_version(QProgressDialog* progress)
{
    QString version;
    const bool read = main_window->transfer.read_version(main_window->protocol, progress, version);
    if (read && hardware_info_editor && hardware_info_editor->firmware_version_edit)
        hardware_info_editor->firmware_version_edit->setText(version);
    return read;
}

// ---- the radio commands ----

void MainWindow::on_action_read_triggered()
{
    QProgressDialog* progress = begin_road(*this, QStringLiteral("Чтение данных из ZQ3xx"));
    if (!progress)
        return;
    const FinalMessage message = read_configuration(*this, progress);
    end_road(*this);
    message.show(this);
}

void MainWindow::on_action_write_triggered()
{
    run_write_road(*this, write_road);
}

void MainWindow::Write_Clone_triggered()
{
    run_write_road(*this, clone_road);
}
