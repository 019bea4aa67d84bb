/*
 * Evaluates slash-separated paths over a CXmlNode tree. Select checks the first step against the
 * root. For each further step, ParseStep splits out the name and predicate, and the children of
 * the current set that pass Matches become the next set, in parent order and then child order.
 * GetResult reads that set by index.
 */
#include "common/xml/XmlQuery.h"

#include "common/xml/XmlDocument.h"
#include "common/xml/XmlText.h"

#include <optional>

using tarvo::xml::EqualsNoCase;

namespace {

struct Step {
    std::string_view name;
    bool hasPredicate = false;
    bool attribute = false;               // "@name" rather than a child name
    std::string_view predicateName;
    std::optional<std::string_view> value; // given with "="
};

// For "item[@id='5']" this gives the name "item", the attribute predicate "id" and the value "5";
// leading quotes are stripped from the value, as are trailing quotes or ']'.
Step ParseStep(std::string_view text)
{
    Step step;
    const std::size_t bracket = text.find('[');
    step.name = text.substr(0, bracket);
    if (bracket == std::string_view::npos)
        return step;
    step.hasPredicate = true;
    std::string_view predicate = text.substr(bracket + 1);
    const std::size_t eq = predicate.find('=');
    if (eq == std::string_view::npos) {
        while (!predicate.empty() && predicate.back() == ']')
            predicate.remove_suffix(1);
        step.predicateName = predicate;
    } else {
        step.predicateName = predicate.substr(0, eq);
        std::string_view value = predicate.substr(eq + 1);
        while (!value.empty() && value.front() == '\'')
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\'' || value.back() == ']'))
            value.remove_suffix(1);
        step.value = value;
    }
    if (!step.predicateName.empty() && step.predicateName.front() == '@') {
        step.attribute = true;
        step.predicateName.remove_prefix(1);
    }
    return step;
}

bool Matches(const CXmlNode& child, const Step& step)
{
    // A "*" step accepts every child, and any predicate on it goes unchecked.
    if (step.name == "*")
        return true;
    if (!EqualsNoCase(child.GetName(), step.name))
        return false;
    if (!step.hasPredicate)
        return true;
    if (step.attribute) {
        const std::string actual = child.GetAttribute(step.predicateName);
        // Without "=" the attribute must be non-empty; with it, the attribute must equal the value
        // ignoring case.
        return step.value ? EqualsNoCase(actual, *step.value) : !actual.empty();
    }
    const CXmlNode* sub = child.FindChild(step.predicateName);
    // The node FindChild returns must exist, and when a value is given its text must match it.
    return sub != nullptr && (!step.value || EqualsNoCase(sub->GetText(), *step.value));
}

} // namespace

CXmlQuery::CXmlQuery(CXmlNode* root) : m_root(root) {}

CXmlQuery::CXmlQuery(const CXmlDocument& document) : m_root(document.GetRoot()) {}

int CXmlQuery::Select(std::string_view path)
{
    m_results.clear();
    const std::size_t slash = path.find('/');
    // For "CFG/a/b" the root must be named CFG, and "a" then "b" are the steps.
    if (m_root == nullptr || slash == std::string_view::npos ||
        !EqualsNoCase(path.substr(0, slash), m_root->GetName()))
        return 0;
    m_results.push_back(m_root);
    std::string_view rest = path.substr(slash + 1);
    for (;;) {
        const std::size_t next = rest.find('/');
        const Step step = ParseStep(rest.substr(0, next));
        std::vector<CXmlNode*> matched;
        for (const CXmlNode* node : m_results)
            for (CXmlNode* child : node->GetChildren())
                if (Matches(*child, step))
                    matched.push_back(child);
        // Each step replaces the set, so only nodes at the path's final depth remain.
        m_results = std::move(matched);
        // An empty set ends the walk with 1, and the later steps are never parsed.
        if (m_results.empty() || next == std::string_view::npos)
            return 1;
        rest.remove_prefix(next + 1);
    }
}

CXmlNode* CXmlQuery::GetResult(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_results.size())
        return nullptr;
    return m_results[static_cast<std::size_t>(index)];
}
