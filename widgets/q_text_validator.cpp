/*
 * Accepts input only when pattern matches all of it; the expression is rebuilt on each call, so a
 * changed pattern applies at once.
 */
#include "widgets/q_text_validator.h"

#include <QRegularExpression>

QTextValidator::QTextValidator(QObject* parent) : QValidator(parent) {}

QValidator::State QTextValidator::validate(QString& input, int&) const
{
    const QRegularExpression exact(QRegularExpression::anchoredPattern(pattern));
    if (!exact.isValid())
        return Invalid;
    return exact.match(input).hasMatch() ? Acceptable : Invalid;
}
