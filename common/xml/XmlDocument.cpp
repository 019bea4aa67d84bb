#include "common/xml/XmlDocument.h"

#include "common/text/FileBytes.h"
#include "common/xml/XmlParser.h"
#include "common/xml/XmlWriter.h"

CXmlDocument::CXmlDocument(bool trimText) : m_trimText(trimText) {}

CXmlDocument::~CXmlDocument() = default;

int CXmlDocument::SetXml(std::string text)
{
    // The source text is also the text to parse: one copy serves both.
    m_source = std::move(text);
    m_working.clear();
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
    m_working = std::move(bytes);
    m_parseSource = false;
    return 1;
}

int CXmlDocument::Parse()
{
    tarvo::xml::ParseState state;
    state.encoding = std::move(m_encoding);
    const int result = tarvo::xml::ParseXml(m_parseSource ? m_source : m_working, m_trimText, state);
    m_encoding = std::move(state.encoding);
    m_tagCount = state.tagCount;
    if (state.root)
        m_root = std::move(state.root);
    // The text has been consumed: a second Parse finds nothing to read, as after Clear. Keep no
    // second copy of a large document.
    m_parseSource = false;
    m_working.clear();
    m_working.shrink_to_fit();
    return result;
}

CXmlNode* CXmlDocument::CreateRoot(std::string name)
{
    if (m_root)
        return nullptr;
    m_root = std::make_unique<CXmlNode>(std::move(name));
    m_modified = 1;
    return m_root.get();
}

std::string CXmlDocument::GetXml()
{
    m_modified = 0;
    if (!m_root)
        return {};
    std::string out = m_encoding.empty() ? "<?xml version='1.0'?>\n"
                                         : "<?xml version='1.0' encoding='" + m_encoding + "'?>\n";
    tarvo::xml::WriteElement(*m_root, out);
    return out;
}

int CXmlDocument::SaveFile(const std::string& path)
{
    if (!m_root)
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
    m_root.reset();
    m_working.clear();
    m_parseSource = false;
    m_encoding.clear();
}
