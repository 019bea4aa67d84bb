#pragma once

#include "common/xml/XmlNode.h"

#include <string_view>
#include <vector>

class CXmlDocument;

// A path query: "ROOT/child/child[pred]/..." where the first step names the root and each further
// step is a name, "*", or a name with one predicate: [child], [child='v'], [@attr] (a non-empty
// value) or [@attr='v']. Names and values compare ignoring case. Results are valid while the tree
// is unchanged; the query owns none of them.
class CXmlQuery {
public:
    // Queries the root the node is at this moment (null: every query gives 0).
    explicit CXmlQuery(CXmlNode* root);
    explicit CXmlQuery(const CXmlDocument& document);

    // 1 when the path was evaluated (results may be empty); 0 without a root, without a '/', or
    // when the first step is not the root's name. The results replace those of the last call.
    int Select(std::string_view path);

    [[nodiscard]] CXmlNode* GetResult(int index) const;
    [[nodiscard]] int GetResultCount() const { return static_cast<int>(m_results.size()); }

private:
    CXmlNode* m_root;
    std::vector<CXmlNode*> m_results;
};
