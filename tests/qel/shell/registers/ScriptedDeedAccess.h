#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/data/FisaProprietateRecord.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo::test {

// The agent's data access with the deed operations that the program leaves at their defaults
// implemented for the tests: deeds are loaded from and stored into a map, owners are read from
// the persons table, and the usage tests answer from tables (0 for an id not listed). Every
// record handed to the save is kept as it came.
class ScriptedDeedAccess : public CAgentDataAccess {
public:
    int LoadFisaProprietate(CFisaProprietateRecord* record) override
    {
        const auto it = deeds.find(record->id);
        if (it == deeds.end())
            return 0;
        *record = it->second;
        return 1;
    }

    int SaveFisaProprietate(CFisaProprietateRecord* record) override
    {
        saved.push_back(*record);
        if (!saveResult)
            return 0;
        if (record->id == -1)
            record->id = nextId++;
        Store(*record);
        if (afterSave)
            afterSave(*record);
        return 1;
    }

    int LoadProprietar(int personId, std::string& name, std::string& kind) override
    {
        ++ownerLoads;
        name = GetScalarString("select denumire from tip_persoana_fj where id = :id", "denumire",
                               personId);
        if (name.empty())
            return 0;
        kind = GetScalarInt("select tip_persoana from tip_persoana_fj where id = :id",
                            "tip_persoana", "", "", "", personId) == 1
                   ? "PF"
                   : "PJ";
        return 1;
    }

    int IsUpUsedInQel(int id) override { return Answer(upUsage, id); }
    int IsUaUsedInQel(int id) override { return Answer(uaUsage, id); }

    std::map<int, CFisaProprietateRecord> deeds;
    std::map<int, int> upUsage;
    std::map<int, int> uaUsage;
    int saveResult = 1;
    int nextId = 5000;
    int ownerLoads = 0;
    std::vector<CFisaProprietateRecord> saved;
    std::function<void(const CFisaProprietateRecord&)> afterSave;

private:
    static int Answer(const std::map<int, int>& answers, int id)
    {
        const auto it = answers.find(id);
        return it == answers.end() ? 0 : it->second;
    }

    // The header always; a list only when it was sent (an empty list leaves the stored one).
    void Store(const CFisaProprietateRecord& record)
    {
        CFisaProprietateRecord& stored = deeds[record.id];
        const CFisaProprietateRecord before = stored;
        stored = record;
        if (record.proprietari.empty())
            stored.proprietari = before.proprietari;
        if (record.parinti.empty())
            stored.parinti = before.parinti;
        if (record.ups.empty() && record.removedUps.empty())
            stored.ups = before.ups;
        for (UpRow& up : stored.ups) {
            if (up.id == -1)
                up.id = nextId++;
            for (UaRow& ua : up.uas)
                if (ua.id == -1)
                    ua.id = nextId++;
            up.state = UpRow::kUnchanged;
            up.removedUaIds.clear();
        }
        stored.removedUps.clear();
    }
};

}  // namespace tarvo::test
