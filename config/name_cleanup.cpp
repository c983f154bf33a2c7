/*
 * Cleans names from a configuration: is_graphic rejects spaces, nulls and control, format,
 * unassigned and separator characters, trim_trailing_non_graphic cuts such characters off the end,
 * and clean_name first removes all U+0000.
 */
#include "config/name_cleanup.h"

namespace {

bool is_graphic(QChar c)
{
    if (c.isSpace() || c.isNull())
        return false;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

void trim_trailing_non_graphic(QString& text)
{
    int end = text.size();
    while (end > 0 && !is_graphic(text[end - 1]))
        --end;
    text.truncate(end);
}

void clean_name(QString& text)
{
    text.remove(QChar(0));
    if (!text.isEmpty())
        trim_trailing_non_graphic(text);
}
