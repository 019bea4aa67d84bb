#include "qel/documents/TypedNumber.h"

#include <cctype>
#include <charconv>

namespace documents {

int TextToInt(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    if (begin < text.size() && text[begin] == '+')
        ++begin;
    int value = 0;
    if (std::from_chars(text.data() + begin, text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

}  // namespace documents
