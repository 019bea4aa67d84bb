#include "common/text/DecimalText.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>

namespace {

// The C locale for strtod_l, made once. glibc hands out its built-in C locale here, which
// needs no memory and cannot fail to load.
class CLocale {
public:
    CLocale() noexcept : handle_(newlocale(LC_ALL_MASK, "C", locale_t{})) {}
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    ~CLocale() { freelocale(handle_); }
    [[nodiscard]] locale_t get() const noexcept { return handle_; }

private:
    locale_t handle_;
};

}  // namespace

std::string FixedDecimalText(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    // The largest double has 309 digits before the point.
    std::string text(320 + static_cast<std::size_t>(decimals), '\0');
    const auto [end, ec] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(ec == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

double LeadingDecimal(std::string_view text, std::size_t* used)
{
    // strtod_l wants a terminated text. The database layer reads every numeric cell here, and
    // numbers are short: those are copied to the stack, not to the heap.
    char shortCopy[64];
    std::string longCopy;
    const char* terminated = shortCopy;
    if (text.size() < sizeof shortCopy) {
        text.copy(shortCopy, text.size());
        shortCopy[text.size()] = '\0';
    } else {
        longCopy.assign(text);
        terminated = longCopy.c_str();
    }
    static const CLocale c;
    char* end = nullptr;
    const double value = strtod_l(terminated, &end, c.get());
    if (used != nullptr)
        *used = static_cast<std::size_t>(end - terminated);
    return value;
}
