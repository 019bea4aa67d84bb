/*
 * Reads report definition files as XML with a small recursive-descent parser that walks the whole
 * text with one cursor. Document reads an optional byte order mark and prolog, then comments and
 * processing instructions, then exactly one root through Element, which recurses for children and
 * calls Attributes and Entity for tag and character content. Every reader returns false on
 * failure, and only the first error is kept, with a line number counted lazily from the text. The
 * parser holds a reference to the text, so the text must outlive it. XmlElement's lookups compare
 * names ignoring ASCII case and take the first match.
 */
#include "prinvex/DefinitionXml.h"

#include "common/xml/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace prinvex {
namespace {

using tarvo::xml::EqualsNoCase;

// Any byte from 0x80 up is accepted, so a UTF-8 encoded name passes byte by byte without being
// decoded, since lead and continuation bytes are all at least 0x80.
bool IsNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

// Digits, '-' and '.' may follow the first character of a name but may not start it, so "1a" or
// "-x" fail in Name.
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Only the four XML white space characters count; a form feed or a no-break space is ordinary
// text.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The caller passes only 1..0x10FFFF outside the surrogates. For example, 0xE9 is under 0x800 and
// becomes 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // The steps must run in this order: prolog, then Misc, then the root element, then Misc again,
    // then a check for leftover text.
    bool Document(XmlElement& root, std::string& error)
    {
        // The byte order mark is skipped only at the very start; anywhere else its bytes are text.
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            pos_ = 3;
        // The prolog is taken only when "<?xml" is followed by white space. A processing
        // instruction such as "<?xml-stylesheet" falls through to Misc and is skipped there.
        if (Ahead("<?xml") && pos_ + 5 < text_.size() && IsSpace(text_[pos_ + 5]) && !Prolog())
            return Fail(error);
        if (!Misc())
            return Fail(error);
        // An empty file, or one holding only white space and comments, stops here.
        if (!Ahead("<"))
            return Fail(error, pos_, "the file holds no element");
        if (!Element(root) || !Misc())
            return Fail(error);
        // Any non-space text after the root and its trailing comments is refused, and so is a
        // second root element.
        if (pos_ < text_.size())
            return Fail(error, pos_, "text after the end of the root element");
        return true;
    }

private:
    // Copies the first recorded error. Nested readers have already called Error before returning
    // false, so this adds no message of its own.
    bool Fail(std::string& error) const
    {
        error = error_;
        return false;
    }

    bool Fail(std::string& error, size_t at, const std::string& what)
    {
        Error(at, what);
        return Fail(error);
    }

    // Returns false so that callers can write "return Error(...)". A later error never replaces an
    // earlier one, so the message points where reading first went wrong, not at the outer element
    // that gave up.
    bool Error(size_t at, const std::string& what)
    {
        if (error_.empty())
            error_ = "line " + std::to_string(LineAt(at)) + ": " + what;
        return false;
    }

    // Newlines are counted only from the last position asked about. Asking for 100 and then 250
    // scans only 100..250. A position behind the last one, such as an error at the start of an
    // already-counted tag, restarts the count from the beginning.
    int LineAt(size_t at)
    {
        at = std::min(at, text_.size());
        if (at < countedPos_) {
            countedPos_ = 0;
            countedLine_ = 1;
        }
        countedLine_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(countedPos_),
            text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        countedPos_ = at;
        return countedLine_;
    }

    // A literal that runs past the end of the text compares unequal, so at the end every check is
    // false.
    [[nodiscard]] bool Ahead(const char* literal) const { return text_.compare(pos_, std::char_traits<char>::length(literal), literal) == 0; }

    void SkipSpaces()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }

    // Moves past the next `end`; false when the text ends first.
    bool SkipPast(const char* end, size_t start, const std::string& what)
    {
        // A missing end is reported at the start of the construct, because the end of the file
        // says nothing useful.
        const size_t at = text_.find(end, pos_);
        if (at == std::string::npos)
            return Error(start, what);
        pos_ = at + std::char_traits<char>::length(end);
        return true;
    }

    // The pseudo-attributes of the prolog go through the ordinary attribute reader into a
    // throwaway element named "xml". Only encoding is checked; version and standalone are read and
    // ignored.
    bool Prolog()
    {
        const size_t start = pos_;
        XmlElement prolog;
        prolog.name = "xml";
        pos_ += 5;
        if (!Attributes(prolog, "?>", start))
            return false;
        // Attributes stops with "?>" still at pos_, so it is stepped over here.
        pos_ += 2;
        // A prolog with no encoding is accepted as UTF-8. Comparison ignores case, so "UTF-8"
        // passes and "windows-1250" fails.
        if (prolog.HasAttribute("encoding")) {
            const std::string encoding = prolog.Attribute("encoding");
            if (!EqualsNoCase(encoding, "utf-8") && !EqualsNoCase(encoding, "utf8"))
                return Error(start, "the file must be written in UTF-8, not " + Quote(encoding));
        }
        return true;
    }

    // White space, comments and processing instructions around the root element.
    bool Misc()
    {
        for (;;) {
            SkipSpaces();
            const size_t start = pos_;
            // "<!--" must be tested before "<!", which would otherwise take every comment for a
            // document type declaration.
            if (Ahead("<!--")) {
                if (!SkipPast("-->", start, "a comment is not closed"))
                    return false;
            } else if (Ahead("<?")) {
                if (!SkipPast("?>", start, "a processing instruction is not closed"))
                    return false;
            } else if (Ahead("<!")) {
                // Document type declarations are refused outright, so no entities beyond the
                // built-in ones can ever be declared.
                return Error(start, "document type declarations are not read");
            } else {
                // An element's '<', stray text or the end of the text all end the loop; the caller
                // decides which of these is an error.
                return true;
            }
        }
    }

    bool Name(std::string& name)
    {
        if (pos_ >= text_.size() || !IsNameStart(text_[pos_]))
            return Error(pos_, "a name is expected");
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        name = text_.substr(start, pos_ - start);
        return true;
    }

    // An entity reference at pos_ ('&'), decoded onto `out`.
    bool Entity(std::string& out)
    {
        // The ';' must come within 12 characters of the '&'. This stops a bare '&' in text from
        // swallowing everything up to some distant ';'. "&#x10FFFF;" has its ';' 9 characters on
        // and is read.
        const size_t start = pos_;
        const size_t semicolon = text_.find(';', pos_);
        if (semicolon == std::string::npos || semicolon - pos_ > 12)
            return Error(start, "an '&' that starts no entity (write &amp;)");
        const std::string name = text_.substr(pos_ + 1, semicolon - pos_ - 1);
        pos_ = semicolon + 1;
        static const std::pair<const char*, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        // Named entities compare case-sensitively, so "&AMP;" is unknown.
        for (const auto& [entity, c] : named) {
            if (name == entity) {
                out.push_back(c);
                return true;
            }
        }
        // "&#65;" and "&#x41;" both give 'A'. Only a lowercase 'x' marks hex, so "&#X41;" fails
        // parsing and is reported as an unknown entity. Empty digits, trailing characters, zero,
        // surrogates, values above 0x10FFFF and overflow are refused.
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const char* first = name.data() + (hex ? 2 : 1);
            const char* last = name.data() + name.size();
            std::uint32_t code = 0;
            const auto [end, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
            if (first != last && ec == std::errc() && end == last && code > 0 && code <= 0x10FFFF
                && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(out, code);
                return true;
            }
        }
        return Error(start, "unknown entity " + Quote("&" + name + ";"));
    }

    // Attributes up to `end` (">", "/>" or "?>"), which is left at pos_.
    bool Attributes(XmlElement& element, const char* end, size_t tagStart)
    {
        // Each pass reads one attribute or stops at the end marker, which stays at pos_ for the
        // caller.
        for (;;) {
            const size_t before = pos_;
            SkipSpaces();
            if (pos_ >= text_.size())
                return Error(tagStart, "the tag " + Quote(element.name) + " is not closed");
            // With ">" as the end, "/>" also stops the loop, so Element can tell an empty element
            // from one with content.
            if (Ahead(end) || (end[0] == '>' && Ahead("/>")))
                return true;
            // If no white space was skipped, two attributes are run together ('<a x="1"y="2">'
            // fails at y) or junk follows the name.
            if (pos_ == before)
                return Error(pos_, "white space is expected before an attribute of " + Quote(element.name));
            const size_t start = pos_;
            std::string key;
            if (!Name(key))
                return Error(start, "a malformed attribute in the tag " + Quote(element.name));
            SkipSpaces();
            if (pos_ >= text_.size() || text_[pos_] != '=')
                return Error(start, "the attribute " + Quote(key) + " has no value");
            ++pos_;
            SkipSpaces();
            // The value may be quoted with either kind of quote; the other kind inside it is plain
            // text.
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
                return Error(start, "the value of the attribute " + Quote(key) + " is not in quotes");
            const char quote = text_[pos_++];
            std::string value;
            for (;;) {
                if (pos_ >= text_.size())
                    return Error(start, "the value of the attribute " + Quote(key) + " is not closed");
                const char c = text_[pos_];
                if (c == quote) {
                    ++pos_;
                    break;
                }
                if (c == '<')
                    return Error(start, "the value of the attribute " + Quote(key)
                            + " holds a '<' (write &lt;) or is not closed");
                // Entity advances pos_ itself, so the loop continues without the ++pos_ below.
                if (c == '&') {
                    if (!Entity(value))
                        return false;
                    continue;
                }
                // Tabs and newlines inside a value are kept as they are; no white space
                // normalisation is done.
                value.push_back(c);
                ++pos_;
            }
            // Duplicates are found ignoring case, so a="1" together with A="2" is refused.
            if (element.HasAttribute(key))
                return Error(start, "the attribute " + Quote(key) + " is written twice");
            element.attributes.emplace_back(std::move(key), std::move(value));
        }
    }

    // Entered with pos_ on '<'. The line is recorded before anything else so that later errors can
    // name it.
    bool Element(XmlElement& element)
    {
        const size_t start = pos_;
        element.line = LineAt(start);
        ++pos_;  // '<'
        if (!Name(element.name) || !Attributes(element, ">", start))
            return false;
        if (Ahead("/>")) {
            pos_ += 2;
            return true;
        }
        // All direct character data of the element is joined into text, apart from its children.
        // For example, <a>x<b/>y</a> gives a.text "xy", and where the text stood among the
        // children is lost.
        ++pos_;  // '>'
        for (;;) {
            if (pos_ >= text_.size())
                return Error(start, "the element " + Quote(element.name) + " is not closed");
            const size_t at = pos_;
            const char c = text_[pos_];
            if (c == '&') {
                if (!Entity(element.text))
                    return false;
            } else if (c != '<') {
                element.text.push_back(c);
                ++pos_;
            } else if (Ahead("</")) {
                pos_ += 2;
                std::string name;
                if (!Name(name))
                    return false;
                SkipSpaces();
                // The end tag must match the start tag exactly, including case, although lookups
                // ignore case. White space is allowed before its '>'.
                if (name != element.name || pos_ >= text_.size() || text_[pos_] != '>')
                    return Error(at, "the end tag " + Quote(name) + " does not close the element "
                        + Quote(element.name) + " of line " + std::to_string(element.line));
                ++pos_;
                return true;
            } else if (Ahead("<!--")) {
                // Comments and processing instructions inside content are dropped and add nothing
                // to text.
                if (!SkipPast("-->", at, "a comment is not closed"))
                    return false;
            } else if (Ahead("<![CDATA[")) {
                // CDATA content is appended raw, with no entity decoding.
                pos_ += 9;
                const size_t close = text_.find("]]>", pos_);
                if (close == std::string::npos)
                    return Error(at, "a CDATA section is not closed");
                element.text.append(text_, pos_, close - pos_);
                pos_ = close + 3;
            } else if (Ahead("<?")) {
                if (!SkipPast("?>", at, "a processing instruction is not closed"))
                    return false;
            } else if (Ahead("<!")) {
                return Error(at, "document type declarations are not read");
            } else {
                // The root is read at depth 0, so it may have at most 64 levels of descendants
                // below it; the next level is refused before any recursion.
                if (depth_ >= kMaxDepth)
                    return Error(at, "elements nested deeper than " + std::to_string(kMaxDepth));
                XmlElement child;
                ++depth_;
                const bool read = Element(child);
                // depth_ is restored before the failure check, so it stays balanced on every path.
                --depth_;
                if (!read)
                    return false;
                element.children.push_back(std::move(child));
            }
        }
    }

    // A definition is a few levels deep; the limit keeps a broken file from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // A reference, not a copy: the caller's string must stay alive while the parser runs.
    const std::string& text_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
    // countedPos_ and countedLine_ are the cache for LineAt: the last position counted and the
    // line it lies on.
    size_t countedPos_ = 0;
    int countedLine_ = 1;
};

}  // namespace

bool XmlElement::HasAttribute(const std::string& key) const
{
    // The scan is linear and compares names ignoring ASCII case.
    return std::any_of(attributes.begin(), attributes.end(),
        [&](const auto& attribute) { return EqualsNoCase(attribute.first, key); });
}

std::string XmlElement::Attribute(const std::string& key) const
{
    // The first match wins. A missing attribute and an empty one both give "", so HasAttribute
    // tells them apart.
    for (const auto& [attributeName, value] : attributes)
        if (EqualsNoCase(attributeName, key))
            return value;
    return {};
}

const XmlElement* XmlElement::Child(const std::string& key) const
{
    // The first child of that name in document order wins; later ones are reached only through
    // children.
    for (const XmlElement& child : children)
        if (EqualsNoCase(child.name, key))
            return &child;
    return nullptr;
}

bool ParseDefinitionXml(const std::string& text, XmlElement& root, std::string& error)
{
    // root is reset first so that nothing from an earlier call survives. On failure it may still
    // hold the partly read tree.
    root = XmlElement();
    // A temporary parser lives only for this call, while text is still in scope.
    return Parser(text).Document(root, error);
}

}  // namespace prinvex
