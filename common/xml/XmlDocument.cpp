#include "common/xml/XmlDocument.h"

#include "common/text/FileBytes.h"
#include "common/xml/XmlArena.h"
#include "common/xml/XmlParser.h"
#include "common/xml/XmlWriter.h"

CXmlDocument::CXmlDocument(bool trimText) : m_trimText(trimText) {}

CXmlDocument::~CXmlDocument() { DropTree(); }

void CXmlDocument::DropTree()
{
    // A read tree none of whose nodes took storage from the heap owns nothing but the arena's
    // blocks: it goes with them, unvisited. Otherwise every node is visited, to free its copies.
    if (m_arena != nullptr && !m_arena->HasHeapStorage())
        m_top.Forget();
    else
        m_top.Clear();
    m_arena.reset();
    m_treeText.reset();
}

int CXmlDocument::SetXml(std::string text)
{
    // The source text is also the text to parse and what the tree read from it views: one copy
    // serves all three.
    m_source = std::make_shared<const std::string>(std::move(text));
    m_loaded.reset();
    m_parseSource = true;
    return 1;
}

int CXmlDocument::LoadFile(const std::string& path)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes) == 0)
        return 0;
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    m_loaded = std::make_shared<const std::string>(std::move(bytes));
    m_parseSource = false;
    return 1;
}

int CXmlDocument::Parse()
{
    // The text is consumed: a second Parse finds nothing to read, as after Clear.
    SharedText text = m_parseSource ? m_source : std::move(m_loaded);
    m_loaded.reset();
    m_parseSource = false;
    const std::string_view view = text ? std::string_view(*text) : std::string_view();

    tarvo::xml::ParseState state;
    state.encoding = std::move(m_encoding);
    const int result = tarvo::xml::ParseXml(view, m_trimText, state);
    m_encoding = std::move(state.encoding);
    m_tagCount = state.tagCount;
    if (state.root != nullptr) {
        DropTree();
        m_treeText = std::move(text);
        m_arena = std::move(state.arena);
        CXmlNode** top = m_arena->AllocateArray<CXmlNode*>(1);
        *top = state.root;
        m_top.Borrow(top, 1);
    }
    return result;
}

CXmlNode* CXmlDocument::CreateRoot(std::string_view name)
{
    if (!m_top.empty())
        return nullptr;
    m_modified = 1;
    return m_top.Append(std::make_unique<CXmlNode>(name));
}

std::string CXmlDocument::GetXml()
{
    m_modified = 0;
    if (m_top.empty())
        return {};
    std::string out = m_encoding.empty() ? "<?xml version='1.0'?>\n"
                                         : "<?xml version='1.0' encoding='" + m_encoding + "'?>\n";
    tarvo::xml::WriteElement(*GetRoot(), out);
    return out;
}

int CXmlDocument::SaveFile(const std::string& path)
{
    if (m_top.empty())
        return 0;
    const bool modified = m_modified != 0;
    const std::string text = GetXml();
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    if (WriteFileAtomically(path, crlf, 0644) == 0) {
        m_modified = modified ? 1 : 0;
        return 0;
    }
    return 1;
}

void CXmlDocument::Clear()
{
    DropTree();
    m_loaded.reset();
    m_parseSource = false;
    m_encoding.clear();
}
