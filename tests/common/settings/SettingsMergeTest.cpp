#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsMerge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Value = std::optional<std::string>; // nothing: the key is missing

// A document holding DB/server (when given) and a key of its own that marks whose it is.
void Fill(CSettingsFile& settings, const Value& server, const char* ownKey)
{
    ASSERT_EQ(settings.Load("TARVO", ""), 1);
    if (server) {
        ASSERT_EQ(settings.SetString("DB", "server", *server), 1);
    }
    ASSERT_EQ(settings.SetString("PERSOANA", ownKey, "1"), 1);
}

// A value this save changed is set again on another program's save where the other left it as
// both read it; a value the other changed or removed stays as the other left it, and so does
// everything else the other saved.
TEST(SettingsMergeTest, SetsAgainOnlyWhatTheOtherLeftAsBothReadIt)
{
    struct Case {
        const char* name;
        Value base, ours, theirs, merged;
    };
    const Case cases[] = {
        {"changed here, left there", "srv-1", "srv-2", "srv-1", "srv-2"},
        {"added here", std::nullopt, "srv-2", std::nullopt, "srv-2"},
        {"changed in both", "srv-1", "srv-2", "srv-3", "srv-3"},
        {"added in both", std::nullopt, "srv-2", "srv-3", "srv-3"},
        {"changed there only", "srv-1", "srv-1", "srv-3", "srv-3"},
        {"removed there", "srv-1", "srv-2", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsFile base;
        CSettingsFile ours;
        CSettingsFile theirs;
        Fill(base, c.base, "citit");
        Fill(ours, c.ours, "citit");
        Fill(theirs, c.theirs, "al_lor");
        SetChangesAgain(base, ours, theirs);
        EXPECT_EQ(theirs.GetString("DB", "server", "<none>"), c.merged.value_or("<none>"));
        EXPECT_EQ(theirs.GetString("PERSOANA", "al_lor", ""), "1");
    }
}

} // namespace
