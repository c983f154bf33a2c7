#include "widgets/ip_ctrl.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <array>

namespace {

// Nothing, or 0..255 without leading zeros.
const char octet_pattern[] = "^(0|[1-9]|[1-9][0-9]|1[0-9][0-9]|2([0-4][0-9]|5[0-5]))$";

// Each of the first four dotted parts, spaces removed, as a decimal number kept to 8 bits; a
// missing part or one that is not a number gives 0.
std::array<int, 4> parse_octets(const QString& text)
{
    std::array<int, 4> values = {0, 0, 0, 0};
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        QString part = parts[i];
        part.remove(QLatin1Char(' '));
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        values[size_t(i)] = ok ? (value & 0xFF) : 0;
    }
    return values;
}

QString format_octets(const std::array<int, 4>& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

} // namespace

IPCtrl::IPCtrl(QWidget* parent) : QFrame(parent)
{
    qRegisterMetaType<QLineEdit*>("QLineEdit*");

    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);

    const QRegularExpression octet_re(QString::fromLatin1(octet_pattern));
    for (int i = 0; i < octet_count; ++i) {
        auto* edit = new QLineEdit(this);
        edit->installEventFilter(this);
        layout->addWidget(edit, 1);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        QFont font = edit->font();
        font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
        font.setFixedPitch(true);
        edit->setFont(font);
        edit->setValidator(new QRegularExpressionValidator(octet_re, edit));
        octets_[i] = edit;
        if (i < octet_count - 1)
            layout->addWidget(new QLabel(QStringLiteral("."), this), 0);
    }
    // A view gives its editor the focus: let it land in the first octet, not on the frame.
    setFocusProxy(octets_[0]);

    // Queued, so the check sees the text after the editor has processed the key.
    connect(this, SIGNAL(signalTextChanged(QLineEdit*)), this,
            SLOT(on_octet_text_changed(QLineEdit*)), Qt::QueuedConnection);
}

QString IPCtrl::text() const
{
    std::array<int, 4> values = {0, 0, 0, 0};
    for (int i = 0; i < octet_count; ++i)
        values[size_t(i)] = octets_[i]->text().toInt(); // empty gives 0
    return format_octets(values);
}

void IPCtrl::set_text(const QString& text)
{
    const std::array<int, 4> values = parse_octets(text);
    for (int i = 0; i < octet_count; ++i)
        octets_[i]->setText(QString::number(values[size_t(i)]));
}

QString IPCtrl::normalize_ip_string(const QString& text)
{
    return format_octets(parse_octets(text));
}

int IPCtrl::octet_of(QObject* object) const
{
    for (int i = 0; i < octet_count; ++i) {
        if (octets_[i] == object)
            return i;
    }
    return -1;
}

void IPCtrl::focus_next_octet(int octet)
{
    if (octet < 0 || octet + 1 >= octet_count)
        return;
    QLineEdit* next = octets_[octet + 1];
    next->setFocus(Qt::OtherFocusReason);
    next->setCursorPosition(0);
    next->selectAll();
}

void IPCtrl::focus_previous_octet(int octet)
{
    if (octet <= 0 || octet >= octet_count)
        return;
    QLineEdit* previous = octets_[octet - 1];
    previous->setFocus(Qt::OtherFocusReason);
    previous->setCursorPosition(previous->text().size());
}

bool IPCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const int i = octet_of(watched);
    if (i < 0)
        return QFrame::eventFilter(watched, event);
    QLineEdit* edit = octets_[i];

    if (event->type() == QEvent::FocusOut) {
        if (auto_moved_to_ == i)
            auto_moved_to_ = -1;
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
        // Whoever watches the whole field (an item delegate) must see it lose the focus too.
        auto* focus = static_cast<QFocusEvent*>(event);
        QCoreApplication::postEvent(this, new QFocusEvent(QEvent::FocusOut, focus->reason()));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    const bool just_moved_here = auto_moved_to_ == i;
    // Shift on its own (a comma on some layouts needs it) is no keystroke of its own here.
    const bool modifier_only = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                               key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta ||
                               key->key() == Qt::Key_AltGr;
    if (!modifier_only)
        auto_moved_to_ = -1;
    switch (key->key()) {
    case Qt::Key_0:
        if (text.isEmpty() || text == QLatin1String("0")) {
            edit->setText(QStringLiteral("0"));
            focus_next_octet(i);
            if (i + 1 < octet_count)
                auto_moved_to_ = i + 1;
        }
        emit signalTextChanged(edit);
        return false; // the validator refuses a second 0
    case Qt::Key_Space:
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // "192.168..." typed in full: the dot after 192 must not skip the second octet.
        if (!just_moved_here)
            focus_next_octet(i);
        return false; // the validator refuses the character
    case Qt::Key_Left:
        if (caret == 0)
            focus_previous_octet(i);
        return false;
    case Qt::Key_Right:
        if (text.isEmpty() || caret == text.size())
            focus_next_octet(i);
        return false;
    case Qt::Key_Backspace:
        if (text.isEmpty()) {
            focus_previous_octet(i);
            return true;
        }
        if (caret == 0)
            focus_previous_octet(i);
        return false;
    default:
        emit signalTextChanged(edit);
        return false;
    }
}

void IPCtrl::on_octet_text_changed(QLineEdit* pEdit)
{
    const int i = octet_of(pEdit);
    if (i < 0 || i + 1 >= octet_count)
        return;
    const QString text = pEdit->text();
    if ((text.size() == 3 && pEdit->cursorPosition() == 3) || text == QLatin1String("0")) {
        focus_next_octet(i);
        auto_moved_to_ = i + 1;
    }
}
