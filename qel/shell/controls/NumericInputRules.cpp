/*
 * Decides, without any widget, what typing one character does to a numeric field. ApplyTypedChar
 * models the edit's own insert or backspace on a UTF-8 text with a byte selection. TypeDecimal
 * screens the character against the text before the change, applies it, then checks the result,
 * returning the unchanged state on refusal. Integer fields only screen the character, using the
 * text with the character appended.
 */
#include "qel/shell/controls/NumericInputRules.h"

#include "qel/shell/controls/ReportCompare.h"

#include <algorithm>

namespace NumericInputRules {

namespace {

bool IsDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

// Encodes one code point as one to four UTF-8 bytes, so a typed character enters the byte-based
// text whole.
std::string EncodeUtf8(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

} // namespace

EditState ApplyTypedChar(const EditState& state, char32_t ch)
{
    const int size = static_cast<int>(state.text.size());
    // The selection may run either way or lie past the text; ordering and clamping it gives a
    // range inside the text, e.g. selStart 7 and selEnd 2 on a 5-byte text become 2 to 5.
    int start = std::clamp(std::min(state.selStart, state.selEnd), 0, size);
    const int end = std::clamp(std::max(state.selStart, state.selEnd), 0, size);
    EditState out = state;
    if (ch == kBackspace) {
        if (start == end) {
            if (start == 0)
                return out;
            // Step back over one whole UTF-8 sequence.
            --start;
            // With a two-byte character before the caret, the first step lands on its continuation
            // byte and the loop moves once more to the lead byte, so both bytes are erased.
            while (start > 0 && (static_cast<unsigned char>(state.text[static_cast<std::size_t>(start)]) & 0xC0) == 0x80)
                --start;
        }
        out.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        out.selStart = out.selEnd = start;
        return out;
    }
    const std::string typed = EncodeUtf8(ch);
    out.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), typed);
    out.selStart = out.selEnd = start + static_cast<int>(typed.size());
    return out;
}

bool DecimalCharPasses(const std::string& savedText, char32_t ch)
{
    if (IsDigit(ch) || ch == kBackspace || ch == U'-')
        return true;
    return DecimalCharOf(ch) == U'.' && savedText.find('.') == std::string::npos;
}

bool DecimalResultAcceptable(const std::string& newText, char32_t ch)
{
    if (ch == U'-' && newText.rfind('-') != 0)
        return false;
    // Example: "12.345" has its last '.' at 2, leaving 6 - 2 - 1 = 3 decimals, so it is refused;
    // "12.34" leaves 2 and passes.
    const auto dot = newText.rfind('.');
    return dot == std::string::npos || newText.size() - dot - 1 <= 2;
}

EditState TypeDecimal(const EditState& state, char32_t typed)
{
    const char32_t ch = DecimalCharOf(typed);
    if (!DecimalCharPasses(state.text, ch))
        return state;
    EditState after = ApplyTypedChar(state, ch);
    return DecimalResultAcceptable(after.text, ch) ? after : state;
}

bool IntegerCharAccepted(const std::string& savedText, bool hasSelection, char32_t ch, int min, int max)
{
    const bool candidate = IsDigit(ch) || ch == kBackspace;
    if (!candidate || !RangeActive(min, max) || hasSelection)
        return candidate;
    // Backspace appended to the text reads as the text's own value.
    std::string probe = savedText;
    if (IsDigit(ch))
        probe += static_cast<char>(ch);
    // Example: with the range 1 to 100 and the text "10", a typed '5' probes "105", which is above
    // 100, so the digit is refused; a typed '0' probes "100" and passes.
    const auto value = LeadingInteger(probe);
    return value >= min && value <= max;
}

EditState TypeInteger(const EditState& state, char32_t ch, int min, int max)
{
    const bool hasSelection = state.selStart != state.selEnd;
    return IntegerCharAccepted(state.text, hasSelection, ch, min, max) ? ApplyTypedChar(state, ch) : state;
}

} // namespace NumericInputRules
