#include "common/xml/XmlParser.h"

#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlResult.h"
#include "common/xml/XmlScan.h"
#include "common/xml/XmlStartTag.h"
#include "common/xml/XmlTagIndex.h"
#include "common/xml/XmlText.h"
#include "common/xml/XmlTreeBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

// The reader's rules are those of the files and peers it serves: an element's end tag is found by
// counting the later start and end tags of the same name, and its content is then read by the same
// rule. Done literally (copying each child's content, searching it again at every level) that costs
// time proportional to depth times size. Here the content of the root is scanned once by the tag
// index, which gives for each start tag its end tag; the walk then works on offsets into the one
// text, with an explicit stack instead of recursion. Two rare shapes fall back to literal counting
// for one element: a name that contains '<', and a start tag that holds another '<' (in a quoted
// value). Finished children wait on one shared stack until their parent ends, so that each
// element's list of children is placed once, at its final size. Nodes, lists and decoded texts
// go to the document's arena; names, values and texts that stand whole in the text are views of it.
namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

using NodeStack = std::vector<CXmlNode*>;

// The first `needle` at or after `from`: a whole-document search, which memmem does far faster
// than a search that stops at every '<' on the way.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from)
{
    if (from > text.size())
        return npos;
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit == nullptr ? npos : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// The text without its comments, kept in the arena; false when a comment is not closed.
bool RemoveComments(std::string_view text, XmlTreeBuilder& builder, std::string_view& out)
{
    char* const start = builder.NewText(text.size());
    char* to = start;
    std::size_t from = 0;
    for (std::size_t open = FindText(text, "<!--", 0); open != npos; open = FindText(text, "<!--", from)) {
        const std::size_t close = FindText(text, "-->", open + 4);
        if (close == npos)
            return false;
        to = std::copy(text.data() + from, text.data() + open, to);
        from = close + 3;
    }
    to = std::copy(text.data() + from, text.data() + text.size(), to);
    out = {start, static_cast<std::size_t>(to - start)};
    return true;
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

void SetLeafText(CXmlNode& node, std::string_view content, bool trimText, XmlTreeBuilder& builder)
{
    const char* const begin = content.data();
    const char* const end = begin + content.size();
    if (content.empty() || FindByte(begin, end, '<') != nullptr)
        return;
    const bool entities = FindByte(begin, end, '&') != nullptr;
    if (trimText)
        content = TrimView(content);
    if (entities) {
        char* decoded = builder.NewText(content.size());
        content = {decoded, DecodeEntitiesInto(content, decoded)};
        if (trimText)
            content = TrimView(content);
    }
    XmlTreeBuilder::SetText(node, content);
}

struct Frame {
    CXmlNode* node;
    std::size_t firstChild; // where its finished children start on the shared stack
    std::size_t contentStart;
    std::size_t pos;
    std::size_t end;
};

int ReadContent(std::string_view text, std::size_t from, TagIndex& index, CXmlNode& root,
                bool trimText, XmlTreeBuilder& builder, int& tagCount)
{
    const std::size_t to = index.ContentEnd();
    StartTagReader reader;
    NodeStack finished;
    std::vector<Frame> frames;
    frames.push_back({&root, 0, from, from, to});
    // Moves the finished nodes from `first` on into the children of `node`.
    const auto adopt = [&](CXmlNode& node, std::size_t first, std::size_t last) {
        builder.SetChildren(node, std::span<CXmlNode* const>(finished.data() + first, last - first));
        finished.resize(first);
    };
    // On a failure the root keeps the children it had finished; open elements are dropped.
    const auto fail = [&](int result) {
        adopt(root, 0, frames.size() > 1 ? frames[1].firstChild : finished.size());
        return result;
    };
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const std::size_t gt = FindIn(text, '>', frame.pos, frame.end);
        if (gt == npos) {
            if (frame.firstChild == finished.size())
                SetLeafText(*frame.node, text.substr(frame.contentStart, frame.end - frame.contentStart), trimText, builder);
            else
                adopt(*frame.node, frame.firstChild, finished.size());
            CXmlNode* done = frame.node;
            frames.pop_back();
            if (!frames.empty())
                finished.push_back(done);
            continue;
        }
        const std::string_view candidate = text.substr(frame.pos, gt + 1 - frame.pos);
        CXmlNode* child = builder.NewNode();
        ++tagCount;
        const int result = reader.Read(candidate, *child, builder);
        if (result > 0) {
            ReportXmlDiagnostic(std::string(candidate));
            ReportXmlDiagnostic(reader.FailedTagText());
            return fail(result);
        }
        if (result < 0) {
            finished.push_back(child);
            frame.pos = gt + 1;
            continue;
        }
        const std::string_view name = child->GetName();
        std::size_t endTag = reader.HoldsAnotherLessThan()
                                 ? CountToEndTag(text, gt + 1, frame.end, name)
                                 : index.EndTagOf(frame.pos + reader.LessThanPosition());
        if (endTag != npos && endTag + name.size() + 2 >= frame.end)
            endTag = npos;
        if (endTag == npos)
            return fail(XML_MALFORMED);
        frame.pos = endTag + name.size() + 3;
        frames.push_back({child, finished.size(), gt + 1, gt + 1, endTag});
    }
    return XML_SUCCESS;
}

// A text with comments is read without them. They are rare, so the text is first read as it
// stands, and the search for "<!--" rides on scans made anyway: the tag index looks at every '<'
// of the root's content, and only what stands before and after it is searched apart. A comment
// found anywhere sends the parse back to the start, on the text without comments.
enum class Comments { Detect, Removed };
constexpr int kMetComment = -100;

int ParseText(std::string_view text, bool trimText, Comments comments, ParseState& state)
{
    const bool detect = comments == Comments::Detect;
    const auto hasComment = [&](std::size_t from, std::size_t to) {
        return detect && FindText(text.substr(0, to), "<!--", from) != npos;
    };
    // Before a result that did not come from a whole scan: a comment anywhere might change it.
    const auto finish = [&](int result) { return hasComment(0, text.size()) ? kMetComment : result; };

    const std::size_t prologEnd = text.find('>');
    if (prologEnd == npos)
        return finish(XML_MALFORMED);
    int result = ReadProlog(text.substr(0, prologEnd + 1), state.encoding);
    if (result != XML_SUCCESS)
        return finish(result);
    const std::size_t rootTagEnd = text.find('>', prologEnd + 1);
    if (rootTagEnd == npos)
        return finish(XML_NO_GREATER_THAN);
    // With no comment up to here, both tags stand where they would in the text without comments.
    if (hasComment(0, rootTagEnd + 1))
        return kMetComment;

    XmlTreeBuilder builder(*state.arena);
    state.root = builder.NewNode();
    ++state.tagCount;
    StartTagReader reader;
    result = reader.Read(text.substr(prologEnd + 1, rootTagEnd - prologEnd), *state.root, builder);
    if (result < 0)
        return finish(XML_SUCCESS);
    if (result != XML_SUCCESS)
        return finish(result);

    TagIndex index(text, rootTagEnd + 1, state.root->GetName(), detect);
    if (index.MetComment())
        return kMetComment;
    const std::size_t contentEnd = index.ContentEnd();
    if (contentEnd == npos)
        return finish(XML_MALFORMED);
    if (hasComment(contentEnd, text.size()))
        return kMetComment;
    return ReadContent(text, rootTagEnd + 1, index, *state.root, trimText, builder, state.tagCount);
}

} // namespace

int ParseXml(std::string_view text, bool trimText, ParseState& state)
{
    state.tagCount = 0;
    if (text.empty())
        return XML_EMPTY;
    const std::string encoding = state.encoding;
    const int result = ParseText(text, trimText, Comments::Detect, state);
    if (result != kMetComment)
        return result;

    state.root = nullptr;
    state.tagCount = 0;
    state.encoding = encoding;
    XmlTreeBuilder builder(*state.arena);
    std::string_view uncommented;
    if (!RemoveComments(text, builder, uncommented))
        return XML_MALFORMED;
    return ParseText(uncommented, trimText, Comments::Removed, state);
}

} // namespace tarvo::xml
