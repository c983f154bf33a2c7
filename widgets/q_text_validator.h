#pragma once
// Validator that accepts only a whole-input match of a regular expression, so a line edit never
// holds a partial value (the DCS code edits use "[0-7]{3}"). Nothing is ever Intermediate.

#include <QString>
#include <QValidator>

class QTextValidator : public QValidator {
public:
    explicit QTextValidator(QObject* parent = nullptr);

    // Regular expression, case-sensitive, matched against the whole input; assigned after
    // construction. A pattern that does not compile accepts nothing.
    QString pattern;

    State validate(QString& input, int& pos) const override;
};
