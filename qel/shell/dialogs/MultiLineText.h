#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A stored text of several lines (UTF-8) and what a text field shows of it. A text field's
// document holds each line break as a paragraph of its own: "\r\n", a lone "\r", "\n", U+2029
// and U+FDD0 / U+FDD1 all come back from it as one and the same break. The field is given
// Shown(), where each of these is a "\n" and everything else is as stored, and Saved() turns
// what it holds back into the text to store:
// - a text the clerk left as shown is saved as stored, byte for byte;
// - a changed text keeps, before and after the stretch that differs from what was shown, the
//   stored bytes, each line break in its own form; in the changed stretch every line break
//   ("\n", or U+2028 typed or pasted) takes the text's line-break form, LineBreak();
// - where a "\r" would meet a "\n" at either end of the changed stretch, which would read back
//   as one "\r\n" break, the typed break there is written "\r\n" instead; where nothing is
//   left between a kept "\r" and a kept "\n", a "\r" is put between them. The saved text thus
//   shows the lines the field held, and the kept bytes stay as stored.
// The line-break form is the one the stored text uses most ("\r\n", "\r", "\n", U+2028 or
// U+2029; of two used as often, the one that comes first); "\n" for a text without line breaks,
// so a new text is saved with "\n".
class MultiLineText {
public:
    explicit MultiLineText(std::string stored = {});

    [[nodiscard]] const std::string& Stored() const { return m_stored; }
    [[nodiscard]] const std::string& Shown() const { return m_shown; }
    [[nodiscard]] const std::string& LineBreak() const { return m_lineBreak; }

    // The text to store for what the field holds, in the field's form: each line break a "\n"
    // or U+2028.
    [[nodiscard]] std::string Saved(std::string_view held) const;

private:
    std::string m_stored;
    std::string m_shown;
    // The position in the stored text of each byte of the shown text, and of its end.
    std::vector<std::size_t> m_storedAt;
    std::string m_lineBreak;
};
