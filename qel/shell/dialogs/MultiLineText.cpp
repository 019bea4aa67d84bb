#include "qel/shell/dialogs/MultiLineText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";       // U+2028
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029
// Non-characters that a text document also takes for paragraph breaks.
constexpr std::string_view kBreakingNonCharacters[] = {"\xEF\xB7\x90", "\xEF\xB7\x91"};

// The line-break forms a stored text may use.
constexpr std::array<std::string_view, 5> kForms = {"\r\n", "\r", "\n", kLineSeparator,
                                                    kParagraphSeparator};

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How a text document reads the start of a stored text: its length, the line-break form it is
// (an index into kForms, -1 for none), and whether the document holds it as a paragraph break.
struct Token {
    std::size_t length = 1;
    int form = -1;
    bool breaks = false;
};

Token NextToken(std::string_view rest)
{
    // "\r\n" is tried before "\r" and "\n": the document reads it as one break.
    for (std::size_t i = 0; i < kForms.size(); ++i)
        if (rest.starts_with(kForms[i]))
            // U+2028 stays a character of its line.
            return {kForms[i].size(), static_cast<int>(i), kForms[i] != kLineSeparator};
    for (const std::string_view c : kBreakingNonCharacters)
        if (rest.starts_with(c))
            return {c.size(), -1, true};
    return {};
}

// A changed stretch of what the field holds, in stored form: each line break ("\n", or U+2028
// typed or pasted) as `lineBreak`.
std::string Typed(std::string_view changed, std::string_view lineBreak)
{
    std::string typed;
    for (std::size_t at = 0; at < changed.size();) {
        if (changed[at] == '\n') {
            typed += lineBreak;
            ++at;
        } else if (changed.substr(at).starts_with(kLineSeparator)) {
            typed += lineBreak;
            at += kLineSeparator.size();
        } else {
            typed += changed[at];
            ++at;
        }
    }
    return typed;
}

// Whether a break that ends `before` and one that starts `after` would read back as a single
// "\r\n" when the two are joined.
bool WouldMerge(std::string_view before, std::string_view after)
{
    return before.ends_with('\r') && after.starts_with('\n');
}

struct FormUse {
    std::size_t count = 0;
    std::size_t first = 0;
};

}  // namespace

MultiLineText::MultiLineText(std::string stored)
    : m_stored(std::move(stored))
    , m_lineBreak("\n")
{
    std::array<FormUse, kForms.size()> uses{};
    const std::string_view text = m_stored;
    m_shown.reserve(text.size());
    m_storedAt.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size();) {
        const Token token = NextToken(text.substr(at));
        if (token.form >= 0) {
            FormUse& use = uses[static_cast<std::size_t>(token.form)];
            if (use.count++ == 0)
                use.first = at;
        }
        if (token.breaks) {
            m_storedAt.push_back(at);
            m_shown += '\n';
        } else {
            for (std::size_t k = 0; k < token.length; ++k) {
                m_storedAt.push_back(at + k);
                m_shown += text[at + k];
            }
        }
        at += token.length;
    }
    m_storedAt.push_back(text.size());

    const FormUse* most = nullptr;
    for (std::size_t i = 0; i < kForms.size(); ++i) {
        const FormUse& use = uses[i];
        if (use.count > 0 && (most == nullptr || use.count > most->count ||
                              (use.count == most->count && use.first < most->first))) {
            most = &use;
            m_lineBreak = kForms[i];
        }
    }
}

std::string MultiLineText::Saved(std::string_view held) const
{
    const std::string_view shown = m_shown;
    if (held == shown)
        return m_stored;

    // The stretch that differs from what was shown, widened to whole characters.
    const std::size_t common = std::min(held.size(), shown.size());
    std::size_t prefix = 0;
    while (prefix < common && held[prefix] == shown[prefix])
        ++prefix;
    // Both texts have the same bytes before `prefix`, so a character that it cuts is cut in both.
    const std::string_view longer = held.size() > shown.size() ? held : shown;
    while (prefix > 0 && prefix < longer.size() && IsContinuationByte(longer[prefix]))
        --prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix && held[held.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && IsContinuationByte(held[held.size() - suffix]))
        --suffix;

    const std::size_t keptEnd = m_storedAt[prefix];
    const std::string_view keptAfter = std::string_view(m_stored).substr(m_storedAt[shown.size() - suffix]);
    std::string saved(m_stored, 0, keptEnd);
    std::string typed = Typed(held.substr(prefix, held.size() - prefix - suffix), m_lineBreak);
    // A "\r" meeting a "\n" at a join would read back as one "\r\n" break, a line lost. There
    // the typed break is written "\r\n", which merges with neither neighbour; where nothing
    // was typed between a kept "\r" and a kept "\n", a "\r" put between them keeps them apart.
    if (WouldMerge(typed, keptAfter))
        typed += '\n';
    if (WouldMerge(saved, typed.empty() ? keptAfter : std::string_view(typed)))
        typed.insert(0, 1, '\r');
    saved += typed;
    saved += keptAfter;
    return saved;
}
