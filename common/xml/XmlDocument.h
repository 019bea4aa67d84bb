#pragma once

#include "common/xml/XmlNode.h"
#include "common/xml/XmlResult.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvo::xml {
class XmlArena;
}

// An XML document read from or written to text or a file: prolog encoding, root element, and a
// modified flag that only CreateRoot sets (changes made through nodes leave it alone). A tree read
// from text lives in blocks the document owns and views the text it was read from, which the
// document keeps with it until the tree goes.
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
    CXmlNode* CreateRoot(std::string_view name);
    // The whole document as text; empty without a root. Clears the modified flag.
    [[nodiscard]] std::string GetXml();
    // Writes GetXml's text with CR LF line ends, through a temporary file renamed into place;
    // 0 without a root or when the file cannot be written. Clears the modified flag on success.
    [[nodiscard]] int SaveFile(const std::string& path);
    // Destroys the tree and forgets the text to parse and the encoding.
    void Clear();

    [[nodiscard]] CXmlNode* GetRoot() const { return m_top.empty() ? nullptr : m_top[0]; }
    [[nodiscard]] const std::string& GetEncoding() const { return m_encoding; }
    [[nodiscard]] std::string GetSourceText() const { return m_source ? *m_source : std::string(); }
    // Start tags read by the last parse.
    [[nodiscard]] int GetTagCount() const { return m_tagCount; }
    [[nodiscard]] int IsModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    [[nodiscard]] bool TrimsText() const { return m_trimText; }

private:
    using SharedText = std::shared_ptr<const std::string>;

    // Lets the tree go, with the arena and text a read tree lives in.
    void DropTree();

    int m_modified = 0;
    int m_tagCount = 0;
    SharedText m_source;        // given by SetXml; a tree read from it views it
    SharedText m_loaded;        // a loaded file's text, until it is parsed
    bool m_parseSource = false; // the text to parse is m_source
    std::string m_encoding;
    bool m_trimText;
    // What the tree read last views and lives in; declared before the root so that they go after it.
    SharedText m_treeText;
    std::unique_ptr<tarvo::xml::XmlArena> m_arena;
    XmlNodeList m_top; // the root, held as a list of one so that it is torn down as children are
};
