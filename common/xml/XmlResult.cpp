/*
 * Maps an XmlResult code to its message by indexing a table kept in code order.
 */
#include "common/xml/XmlResult.h"

const char* GetXmlResultText(int result)
{
    static const char* const kTexts[] = {
        "Success",
        "XML-ul nu a fost incarcat",
        "XML malformat",
        "Nu s-a gasit simbolul '<'",
        "Nu s-a gasit simbolul '>'",
        "Nu s-a gasit un apostrof sau o ghilimea",
        "Eroare necunoscuta",
    };
    // A code outside the table gives an empty string, not null.
    if (result < 0 || result >= static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
        return "";
    return kTexts[result];
}
