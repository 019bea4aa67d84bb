/*
 * Turns a number field's text into an int, giving 0 when the text does not parse as a whole
 * number.
 */
#include "qel/documents/TypedNumber.h"

#include "common/text/NumberParse.h"

namespace documents {

int TextToInt(const std::string& text)
{
    return ParseWholeNumber(text).value_or(0);
}

}  // namespace documents
