/*
 * Makes owned copies: non-empty text goes into an uninitialized buffer that m_data then points at,
 * and empty text allocates nothing.
 */
#include "common/xml/XmlString.h"

#include <cstring>

XmlString XmlString::Copy(std::string_view text)
{
    XmlString out;
    if (text.empty())
        return out;
    out.m_owned = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(out.m_owned.get(), text.data(), text.size());
    out.m_data = out.m_owned.get();
    out.m_size = text.size();
    return out;
}
