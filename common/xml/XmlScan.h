#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvo::xml {

// The first `c` in [from, end), or null. The reader searches many short spans (a tag, a value, a
// leaf's text); done inline, sixteen bytes at a time, this costs less than a call to memchr.
inline const char* FindByte(const char* from, const char* end, char c)
{
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi8(c);
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, needle)));
        if (mask != 0)
            return from + __builtin_ctz(mask);
        from += 16;
    }
    for (; from < end; ++from)
        if (*from == c)
            return from;
    return nullptr;
#else
    return from < end ? static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from))) : nullptr;
#endif
}

// The first of `a` and `b` in [from, end), or null.
inline const char* FindEither(const char* from, const char* end, char a, char b)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return from + __builtin_ctz(mask);
        from += 16;
    }
#endif
    for (; from < end; ++from)
        if (*from == a || *from == b)
            return from;
    return nullptr;
}

// The first of `a`, `b` and `c` in [from, end), or null.
inline const char* FindAnyOf(const char* from, const char* end, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    const __m128i third = _mm_set1_epi8(c);
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second)),
                                          _mm_cmpeq_epi8(block, third));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return from + __builtin_ctz(mask);
        from += 16;
    }
#endif
    for (; from < end; ++from)
        if (*from == a || *from == b || *from == c)
            return from;
    return nullptr;
}

} // namespace tarvo::xml
