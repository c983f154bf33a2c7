#pragma once
// The About box: the logo, the program's name and purpose, its version. Fixed size, modal.

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;

// The eight lines of the About box for `version`.
QString about_text(const QString& version);

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int dialog_width = 333;
    static constexpr int dialog_height = 200;
    static constexpr int logo_size = 100;

    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;
    AboutDialog(const AboutDialog&) = delete;
    AboutDialog& operator=(const AboutDialog&) = delete;

    void set_info(const QImage& image, const QString& text);

private slots:
    void on_bOk_clicked();

private:
    struct Form {
        QLabel* lInfo = nullptr;
        QLabel* lIcon = nullptr;
        QPushButton* bOk = nullptr;
    };
    std::unique_ptr<Form> ui;
};
