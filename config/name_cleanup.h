#pragma once

#include <QString>

// Removes trailing characters that are not graphic (spaces, control characters, U+0000).
// Decided with QChar so that letters of every script count as graphic in every locale.
void trim_trailing_non_graphic(QString& text);

// Removes every U+0000 anywhere in the text, then trims the trailing non-graphic characters.
void clean_name(QString& text);
