/*
 * Answers Qt's lookups from the Romanian table, ignoring disambiguation and count; an empty result
 * leaves Qt's text.
 */
#include "common/qtromanian/RomanianQtTexts.h"

#include "common/qtromanian/RomanianQtTextTable.h"

QString RomanianQtTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
    int /*n*/) const
{
    if (!context || !sourceText)
        return {};
    const char* romanian = FindRomanianQtText(context, sourceText);
    return romanian ? QString::fromUtf8(romanian) : QString();
}
