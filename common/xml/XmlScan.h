#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvo::xml {

// The first of `chars` in [from, end), or null. The reader searches many short spans (a tag, a
// value, a leaf's text) for one to three bytes; done inline, sixteen bytes at a time, this costs
// less than a call to memchr.
template <typename... Chars>
inline const char* FindAnyOf(const char* from, const char* end, Chars... chars)
{
    static_assert(sizeof...(Chars) > 0);
#if defined(__SSE2__)
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = (... | _mm_cmpeq_epi8(block, _mm_set1_epi8(chars)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return from + __builtin_ctz(mask);
        from += 16;
    }
#endif
    for (; from < end; ++from)
        if (((*from == chars) || ...))
            return from;
    return nullptr;
}

// The first `c` in [from, end), or null.
inline const char* FindByte(const char* from, const char* end, char c) { return FindAnyOf(from, end, c); }

// The index of the first `c` in text[from, to), or npos.
inline std::size_t FindIn(std::string_view text, char c, std::size_t from, std::size_t to)
{
    if (from >= to)
        return std::string_view::npos;
    const char* hit = FindByte(text.data() + from, text.data() + to, c);
    return hit == nullptr ? std::string_view::npos : static_cast<std::size_t>(hit - text.data());
}

} // namespace tarvo::xml
