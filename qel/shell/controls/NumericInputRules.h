#pragma once

#include <string>

// The input rules of the numeric edits. They judge typed characters only: text that a dialog
// sets or that is pasted from the context menu is never filtered.
namespace NumericInputRules {

inline constexpr char32_t kBackspace = 8;

// An edit's text with its selection (byte offsets; start == end is the caret).
struct EditState {
    std::string text;
    int selStart = 0;
    int selEnd = 0;
    bool operator==(const EditState&) const = default;
};

// The edit control's own handling of a typed character: backspace removes the selection, or
// the character before the caret; any other character replaces the selection.
[[nodiscard]] EditState ApplyTypedChar(const EditState& state, char32_t ch);

// Decimal fields take a typed ',' as the decimal point: the clerk's decimal comma goes into the
// text as '.', so that every reader of the field sees one kind of point.
[[nodiscard]] constexpr char32_t DecimalCharOf(char32_t ch) { return ch == U',' ? U'.' : ch; }
// Decimal fields: digits, backspace and '-' go on to the edit; '.' (or ',') only while the text
// has no point.
[[nodiscard]] bool DecimalCharPasses(const std::string& savedText, char32_t ch);
// After the edit applied the character: a '-' must be the only one and stand first, and at
// most two characters may follow the last '.'.
[[nodiscard]] bool DecimalResultAcceptable(const std::string& newText, char32_t ch);
// Both steps, a ',' typed as '.': the state the field ends in after typing ch.
[[nodiscard]] EditState TypeDecimal(const EditState& state, char32_t ch);

// A range is active only when neither bound is -1.
[[nodiscard]] constexpr bool RangeActive(int min, int max) { return min != -1 && max != -1; }
// Integer fields: only digits and backspace. With a range, the value of the saved text with
// the character appended (wherever the caret is) must lie in it, unless text is selected.
[[nodiscard]] bool IntegerCharAccepted(const std::string& savedText, bool hasSelection, char32_t ch, int min,
                                       int max);
[[nodiscard]] EditState TypeInteger(const EditState& state, char32_t ch, int min, int max);

} // namespace NumericInputRules
