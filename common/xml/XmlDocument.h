#pragma once

#include "common/xml/XmlNode.h"
#include "common/xml/XmlResult.h"

#include <memory>
#include <string>

// An XML document read from or written to text or a file: prolog encoding, root element, and a
// modified flag that only CreateRoot sets (changes made through nodes leave it alone).
class CXmlDocument {
public:
    // With `trimText`, element texts lose leading and trailing white space on reading.
    explicit CXmlDocument(bool trimText = false);
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // The text to parse; it is also kept as the source text. Returns 1.
    int SetXml(std::string text);
    // Reads the file, up to its first zero byte, as the text to parse; 0 when it cannot be read.
    [[nodiscard]] int LoadFile(const std::string& path);
    // Builds the tree from the text given last; an XmlResult code. A root read before a failure
    // stays in the document with what was read into it. A bad child tag is also reported through
    // the XML diagnostic handler.
    [[nodiscard]] int Parse();

    // A new root; null, with nothing changed, when there is one already. Sets the modified flag.
    CXmlNode* CreateRoot(std::string name);
    // The whole document as text; empty without a root. Clears the modified flag.
    [[nodiscard]] std::string GetXml();
    // Writes GetXml's text with CR LF line ends, through a temporary file renamed into place;
    // 0 without a root or when the file cannot be written. Clears the modified flag on success.
    [[nodiscard]] int SaveFile(const std::string& path);
    // Destroys the tree and forgets the text to parse and the encoding.
    void Clear();

    [[nodiscard]] CXmlNode* GetRoot() const { return m_root.get(); }
    [[nodiscard]] const std::string& GetEncoding() const { return m_encoding; }
    [[nodiscard]] std::string GetSourceText() const { return m_source; }
    // Start tags read by the last parse.
    [[nodiscard]] int GetTagCount() const { return m_tagCount; }
    [[nodiscard]] int IsModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    [[nodiscard]] bool TrimsText() const { return m_trimText; }

private:
    int m_modified = 0;
    int m_tagCount = 0;
    std::unique_ptr<CXmlNode> m_root;
    std::string m_source;
    std::string m_working;     // a loaded file's text, until it is parsed
    bool m_parseSource = false; // the text to parse is m_source (given by SetXml)
    std::string m_encoding;
    bool m_trimText;
};
