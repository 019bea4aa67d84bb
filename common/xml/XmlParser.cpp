#include "common/xml/XmlParser.h"

#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlResult.h"
#include "common/xml/XmlText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

// The reader's rules are those of the files and peers it serves: an element's end tag is found by
// counting the later start and end tags of the same name, and its content is then read by the same
// rule. Done literally (copying each child's content, searching it again at every level) that costs
// time proportional to depth times size. Here the content of the root is scanned once: every '<'
// is classified as a start or end occurrence of the name that follows it, and start tags are
// paired with end tags per name by a stack, which gives for each start tag the first end tag at
// which the count falls to zero. The walk then works on offsets into the one text, with an
// explicit stack instead of recursion. Two rare shapes fall back to literal counting for one
// element: a name that contains '<', and a start tag that holds another '<' (in a quoted value).
namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

std::size_t FindIn(std::string_view text, char c, std::size_t from, std::size_t to)
{
    if (from >= to)
        return npos;
    const void* hit = std::memchr(text.data() + from, c, to - from);
    return hit == nullptr ? npos : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

void RemoveComments(std::string& text, int& result)
{
    result = XML_SUCCESS;
    std::size_t open = text.find("<!--");
    if (open == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (open != std::string::npos) {
        const std::size_t close = text.find("-->", open + 4);
        if (close == std::string::npos) {
            result = XML_MALFORMED;
            return;
        }
        out.append(text, from, open - from);
        from = close + 3;
        open = text.find("<!--", from);
    }
    out.append(text, from);
    text = std::move(out);
}

int ReadProlog(std::string_view prologText, std::string& encoding)
{
    std::string prolog(TrimView(prologText));
    for (char& c : prolog) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"')
            c = '\'';
    }
    if (prolog.find("<?xml version=") == std::string::npos)
        return XML_MALFORMED;
    const std::size_t key = prolog.find("encoding=");
    if (key == std::string::npos) {
        encoding = "windows-1250";
        return XML_SUCCESS;
    }
    const std::size_t open = prolog.find('\'', key + 9);
    if (open == std::string::npos)
        return XML_MALFORMED;
    const std::size_t close = prolog.find('\'', open + 2);
    if (close == std::string::npos)
        return XML_MALFORMED;
    encoding = prolog.substr(open + 1, close - open - 1);
    return XML_SUCCESS;
}

// Start tags of the root's content paired with their end tags.
class TagIndex {
public:
    TagIndex(std::string_view text, std::size_t from, std::size_t to)
    {
        std::unordered_map<std::string_view, std::vector<std::size_t>> open;
        for (std::size_t q = FindIn(text, '<', from, to); q != npos; q = FindIn(text, '<', q + 1, to)) {
            const std::size_t keyEnd = ScanName(text, q + 1, to);
            if (keyEnd < to && (text[keyEnd] == ' ' || text[keyEnd] == '>')) {
                open[text.substr(q + 1, keyEnd - q - 1)].push_back(m_starts.size());
                m_starts.push_back({q, npos});
            }
            if (q + 1 < to && text[q + 1] == '/') {
                const std::size_t endKeyEnd = ScanName(text, q + 2, to);
                if (endKeyEnd < to && text[endKeyEnd] == '>') {
                    const auto it = open.find(text.substr(q + 2, endKeyEnd - q - 2));
                    if (it != open.end() && !it->second.empty()) {
                        m_starts[it->second.back()].endTag = q;
                        it->second.pop_back();
                    }
                }
            }
        }
    }

    // The end tag paired with the start tag at `q`; npos when there is none. Lookups come in
    // increasing positions (the walk is in document order), so one cursor serves them all.
    std::size_t EndTagOf(std::size_t q)
    {
        while (m_cursor < m_starts.size() && m_starts[m_cursor].pos < q)
            ++m_cursor;
        if (m_cursor < m_starts.size() && m_starts[m_cursor].pos == q)
            return m_starts[m_cursor].endTag;
        return npos;
    }

private:
    // A name runs up to a blank or '>'; one that meets '<' first is left to the literal count.
    static std::size_t ScanName(std::string_view text, std::size_t from, std::size_t to)
    {
        std::size_t k = from;
        while (k < to && text[k] != ' ' && text[k] != '>' && text[k] != '<')
            ++k;
        return k;
    }

    struct Start {
        std::size_t pos;
        std::size_t endTag;
    };
    std::vector<Start> m_starts;
    std::size_t m_cursor = 0;
};

// The literal rule: from `from`, each later "<name" followed by a blank or '>' counts +1 and each
// "</name>" -1, starting at 1; the end tag is the one that brings the count to 0.
std::size_t CountToEndTag(std::string_view text, std::size_t from, std::size_t to, std::string_view name)
{
    int count = 1;
    const std::size_t n = name.size();
    for (std::size_t q = FindIn(text, '<', from, to); q != npos; q = FindIn(text, '<', q + 1, to)) {
        if (q + 1 + n < to && text.compare(q + 1, n, name) == 0 &&
            (text[q + 1 + n] == ' ' || text[q + 1 + n] == '>'))
            ++count;
        if (q + 2 + n < to && text[q + 1] == '/' && text.compare(q + 2, n, name) == 0 &&
            text[q + 2 + n] == '>' && --count == 0)
            return q;
    }
    return npos;
}

void SetLeafText(CXmlNode& node, std::string_view content, bool trimText)
{
    if (content.empty() || content.find('<') != npos)
        return;
    std::string text(trimText ? TrimView(content) : content);
    if (text.find('&') != std::string::npos) {
        text = DecodeEntities(text);
        if (trimText)
            Trim(text);
    }
    node.SetText(std::move(text));
}

struct Frame {
    CXmlNode* node;
    std::unique_ptr<CXmlNode> owned; // null for the root, which the document already holds
    std::size_t contentStart;
    std::size_t pos;
    std::size_t end;
};

int ReadContent(std::string_view text, std::size_t from, std::size_t to, CXmlNode& root,
                bool trimText, int& tagCount)
{
    TagIndex index(text, from, to);
    std::vector<Frame> frames;
    frames.push_back({&root, nullptr, from, from, to});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const std::size_t gt = FindIn(text, '>', frame.pos, frame.end);
        if (gt == npos) {
            if (frame.node->GetChildCount() == 0)
                SetLeafText(*frame.node, text.substr(frame.contentStart, frame.end - frame.contentStart), trimText);
            std::unique_ptr<CXmlNode> done = std::move(frame.owned);
            frames.pop_back();
            if (done)
                frames.back().node->AppendChild(std::move(done));
            continue;
        }
        const std::string_view candidate = text.substr(frame.pos, gt + 1 - frame.pos);
        auto child = std::make_unique<CXmlNode>();
        std::string tag(candidate);
        ++tagCount;
        const int result = ReadStartTag(tag, *child);
        if (result > 0) {
            ReportXmlDiagnostic(std::string(candidate));
            ReportXmlDiagnostic(tag);
            return result;
        }
        if (result < 0) {
            frame.node->AppendChild(std::move(child));
            frame.pos = gt + 1;
            continue;
        }
        const std::string& name = child->GetName();
        const std::size_t lt = FindIn(text, '<', frame.pos, gt);
        const bool literal = name.find('<') != std::string::npos || FindIn(text, '<', lt + 1, gt) != npos;
        std::size_t endTag = literal ? CountToEndTag(text, gt + 1, frame.end, name) : index.EndTagOf(lt);
        if (endTag != npos && endTag + name.size() + 2 >= frame.end)
            endTag = npos;
        if (endTag == npos)
            return XML_MALFORMED;
        frame.pos = endTag + name.size() + 3;
        CXmlNode* node = child.get();
        frames.push_back({node, std::move(child), gt + 1, gt + 1, endTag});
    }
    return XML_SUCCESS;
}

} // namespace

int ReadStartTag(std::string& tag, CXmlNode& node)
{
    Trim(tag);
    const std::size_t apostrophe = tag.find('\'');
    const std::size_t doubleQuote = tag.find('"');
    const char quote = apostrophe != std::string::npos && (doubleQuote == std::string::npos || apostrophe < doubleQuote) ? '\'' : '"';

    const std::size_t lt = tag.find('<');
    if (lt == std::string::npos)
        return XML_NO_LESS_THAN;
    std::size_t nameEnd = tag.find(' ', lt + 1);
    const bool blank = nameEnd != std::string::npos;
    if (!blank) {
        nameEnd = tag.find('>', lt + 1);
        if (nameEnd == std::string::npos)
            return XML_NO_GREATER_THAN;
    }
    node.SetName(tag.substr(lt + 1, nameEnd - lt - 1));

    // Values first, each replaced by an empty pair of quotes, so that blanks and '=' inside them
    // do not disturb the names.
    std::vector<std::string> values;
    std::string emptied(tag, 0, nameEnd);
    std::size_t from = nameEnd;
    for (;;) {
        const std::size_t open = tag.find(quote, from);
        if (open == std::string::npos)
            break;
        emptied.append(tag, from, open + 1 - from);
        const std::size_t close = tag.find(quote, open + 1);
        if (close == std::string::npos) {
            emptied.append(tag, open + 1);
            tag = std::move(emptied);
            return XML_NO_QUOTE;
        }
        values.push_back(tag.substr(open + 1, close - open - 1));
        emptied.push_back(quote);
        from = close + 1;
    }
    emptied.append(tag, from);
    tag = std::move(emptied);

    // Each name stands between a blank and the next '='; the next one starts at the first blank
    // after that '='.
    std::vector<std::string> names;
    for (std::size_t b = blank ? nameEnd : std::string::npos; b != std::string::npos;) {
        const std::size_t eq = tag.find('=', b);
        if (eq == std::string::npos)
            break;
        names.push_back(tag.substr(b + 1, eq - b - 1));
        b = tag.find(' ', eq);
    }
    if (names.size() != values.size())
        return XML_UNPAIRED;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string value = std::move(values[i]);
        if (value.find('&') != std::string::npos) {
            value = DecodeEntities(value);
            Trim(value);
        }
        node.AppendAttribute(std::move(names[i]), std::move(value));
    }
    return tag.size() >= 2 && tag.compare(tag.size() - 2, 2, "/>") == 0 ? -1 : XML_SUCCESS;
}

int ParseXml(std::string& text, bool trimText, ParseState& state)
{
    state.tagCount = 0;
    if (text.empty())
        return XML_EMPTY;
    int result = XML_SUCCESS;
    RemoveComments(text, result);
    if (result != XML_SUCCESS)
        return result;

    const std::size_t prologEnd = text.find('>');
    if (prologEnd == std::string::npos)
        return XML_MALFORMED;
    result = ReadProlog(std::string_view(text).substr(0, prologEnd + 1), state.encoding);
    if (result != XML_SUCCESS)
        return result;

    const std::size_t rootTagEnd = text.find('>', prologEnd + 1);
    if (rootTagEnd == std::string::npos)
        return XML_NO_GREATER_THAN;
    std::string rootTag = text.substr(prologEnd + 1, rootTagEnd - prologEnd);
    state.root = std::make_unique<CXmlNode>();
    ++state.tagCount;
    result = ReadStartTag(rootTag, *state.root);
    if (result < 0)
        return XML_SUCCESS;
    if (result != XML_SUCCESS)
        return result;

    const std::string endTag = "</" + state.root->GetName() + ">";
    const std::size_t contentEnd = text.find(endTag, rootTagEnd + 1);
    if (contentEnd == std::string::npos)
        return XML_MALFORMED;
    result = ReadContent(text, rootTagEnd + 1, contentEnd, *state.root, trimText, state.tagCount);
    if (result != XML_SUCCESS)
        text.clear();
    return result;
}

} // namespace tarvo::xml
