#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/QelRecord.h"

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tarvo::test {

// The agent's data access (lookups, coefficients, every filler against a real database) with
// the act operations that this program leaves undone played by a store in memory: loads hand
// out the stored act, saves keep a copy of what they are given and give a new act an id, and
// verification and approval set the stored state.
class ScriptedActAccess : public CAgentDataAccess {
public:
    // The state ids the act list shows as texts.
    static constexpr int kInLucru = 1;
    static constexpr int kVerificat = 2;
    static constexpr int kAprobat = 3;

    // What LoadQel hands out (its id stays the one asked for).
    CQelRecord stored;
    // Copies of every record SaveQel was given, with the mode.
    std::vector<CQelRecord> saved;
    std::vector<int> savedModes;
    int saveResult = 1;
    int nextId = 41;
    std::vector<int> loadedIds;
    // Act id -> state id, as verification, approval and the editor's save leave it.
    std::map<int, int> states;

    int LoadQel(CQelRecord* record) override
    {
        const int id = record->id;
        loadedIds.push_back(id);
        *record = stored;
        record->id = id;
        return 1;
    }

    int SaveQel(CQelRecord* record, int mode) override
    {
        savedModes.push_back(mode);
        if (saveResult != 0 && record->id == -1)
            record->id = nextId++;
        saved.push_back(*record);
        return saveResult;
    }

    int UpdateColumn(const std::string& table, const std::string& column, int value,
                     CCriteriaList* where) override
    {
        if (table != "QEL" || column != "id_tip_stare_document" || where == nullptr)
            return CAgentDataAccess::UpdateColumn(table, column, value, where);
        for (std::size_t i = 0; i < where->size(); ++i)
            if (where->column(i) == "id")
                states[std::get<int>(where->value(i))] = value;
        return 1;
    }

    // Approval of an act (the act list's template 154).
    int ApproveDocument(int id, int templateId) override
    {
        if (templateId != 154)
            return CAgentDataAccess::ApproveDocument(id, templateId);
        states[id] = kAprobat;
        return 1;
    }

    // The seven assortment titles the species list expects (assortments 8 to 12, 14, 17).
    int AppendSortimentColumns(std::vector<std::string>& titles, int, int) override
    {
        for (const char* title : {"G1", "G2", "G3", "M1", "M2", "LS", "M3"})
            titles.emplace_back(title);
        return 1;
    }
};

}  // namespace tarvo::test
