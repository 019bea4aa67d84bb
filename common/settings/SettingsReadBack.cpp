#include "common/settings/SettingsReadBack.h"

#include "common/text/TextCodec.h"
#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlDocument.h"
#include "common/xml/XmlText.h"

#include <utility>
#include <vector>

namespace {

// What windows-1250 keeps of a UTF-8 text.
std::string AsStored(std::string_view text) { return Cp1250ToUtf8(Utf8ToCp1250(text)); }

// The text the reader gives back for a written element's text.
std::string TextAsRead(const CXmlNode& node)
{
    if (node.GetChildCount() > 0)
        return {};
    return std::string(tarvo::xml::TrimView(AsStored(node.GetText())));
}

// The value the reader gives back for a written attribute value.
std::string AttributeAsRead(std::string_view value)
{
    std::string stored = AsStored(value);
    if (stored.find('&') == std::string::npos)
        return stored;
    return std::string(tarvo::xml::TrimView(tarvo::xml::DecodeEntities(stored)));
}

// Keeps the reader's reports of bad tags to itself while it lives: the check below reads our own
// text again, and a text it would refuse is simply not saved, without telling the user twice.
class QuietXmlDiagnostics {
public:
    QuietXmlDiagnostics() : m_previous(SetXmlDiagnosticHandler({})) {}
    ~QuietXmlDiagnostics() { SetXmlDiagnosticHandler(std::move(m_previous)); }
    QuietXmlDiagnostics(const QuietXmlDiagnostics&) = delete;
    QuietXmlDiagnostics& operator=(const QuietXmlDiagnostics&) = delete;

private:
    XmlDiagnosticHandler m_previous;
};

bool SameElement(const CXmlNode& written, const CXmlNode& read)
{
    if (read.GetName() != written.GetName() || read.GetText() != TextAsRead(written) ||
        read.GetChildCount() != written.GetChildCount())
        return false;
    const auto writtenAttributes = written.GetAttributes();
    const auto readAttributes = read.GetAttributes();
    if (readAttributes.size() != writtenAttributes.size())
        return false;
    for (std::size_t i = 0; i < writtenAttributes.size(); ++i)
        if (readAttributes[i].name.View() != writtenAttributes[i].name.View() ||
            readAttributes[i].value.View() != AttributeAsRead(writtenAttributes[i].value))
            return false;
    return true;
}

} // namespace

std::string SettingsTextOf(std::string_view plainCp1250)
{
    const std::size_t zero = plainCp1250.find('\0');
    if (zero != std::string_view::npos)
        plainCp1250 = plainCp1250.substr(0, zero);
    return Cp1250ToUtf8(plainCp1250);
}

bool ReadsBackAs(std::string_view plainCp1250, const CXmlNode& written)
{
    const QuietXmlDiagnostics quiet;
    CXmlDocument reread(true);
    reread.SetXml(SettingsTextOf(plainCp1250));
    if (reread.Parse() != XML_SUCCESS || reread.GetRoot() == nullptr)
        return false;
    // A file read from outside may nest deeply: the trees are walked without recursion.
    std::vector<std::pair<const CXmlNode*, const CXmlNode*>> pending{{&written, reread.GetRoot()}};
    while (!pending.empty()) {
        const auto [expected, actual] = pending.back();
        pending.pop_back();
        if (!SameElement(*expected, *actual))
            return false;
        const XmlNodeList& expectedChildren = expected->GetChildren();
        const XmlNodeList& actualChildren = actual->GetChildren();
        for (std::size_t i = 0; i < expectedChildren.size(); ++i)
            pending.emplace_back(expectedChildren[i], actualChildren[i]);
    }
    return true;
}
