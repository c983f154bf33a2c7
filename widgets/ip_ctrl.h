#pragma once
// Input for an IPv4 address: four octet line edits separated by dots that behave like one field.
// The caret moves on after three digits or a lone 0; dot, comma and space jump to the next octet;
// the arrow keys and Backspace cross octet borders.

#include <QFrame>
#include <QString>

class QLineEdit;

class IPCtrl : public QFrame {
    Q_OBJECT
public:
    explicit IPCtrl(QWidget* parent = nullptr);

    // "%1.%2.%3.%4" of the octets, an empty octet giving 0 (for example 10.0.0.1).
    QString text() const;
    // Fills the octets from dotted text; missing or non-numeric parts give 0.
    void set_text(const QString& text);
    // The same parse as set_text, formatted as "%1.%2.%3.%4".
    static QString normalize_ip_string(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Emitted with the octet editor that received a key; checked once the key has been processed.
    void signalTextChanged(QLineEdit* pEdit);

private slots:
    void on_octet_text_changed(QLineEdit* pEdit);

private:
    static constexpr int octet_count = 4;

    int octet_of(QObject* object) const;
    void focus_next_octet(int octet);
    void focus_previous_octet(int octet);

    QLineEdit* octets_[octet_count] = {};
    // The octet the caret moved to by itself (after three digits or a lone 0), until the next key
    // there: a separator typed right after such a move is taken as already done.
    int auto_moved_to_ = -1;
};
