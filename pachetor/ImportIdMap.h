#pragma once

#include <string>
#include <utility>
#include <vector>

// The new id last given to a row of each central table during the import of one root element;
// references to that table are remapped to it.
class CImportIdMap {
public:
    virtual ~CImportIdMap() = default;

    // Replaces the id of a known table or adds the pair.
    void SetAt(const std::string& table, int id);
    // The id recorded for the table, -1 when none.
    [[nodiscard]] int Lookup(const std::string& table) const;
    void RemoveAll() { pairs_.clear(); }
    [[nodiscard]] bool IsEmpty() const { return pairs_.empty(); }

private:
    std::vector<std::pair<std::string, int>> pairs_;
};
