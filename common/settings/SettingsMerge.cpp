/*
 * Carries one program's changed settings values onto a file that another program saved meanwhile.
 * A value counts as changed where ours differs from base, and it is set on theirs only where
 * theirs still holds base's value.
 */
#include "common/settings/SettingsMerge.h"

#include "common/settings/SettingsFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// The text of section/key (names ignore case), or nothing.
std::optional<std::string_view> ValueOf(const CSettingsFile& settings, std::string_view section, std::string_view key)
{
    const CXmlNode* root = settings.GetDocument().GetRoot();
    const CXmlNode* sectionNode = root != nullptr ? root->FindChild(section) : nullptr;
    const CXmlNode* keyNode = sectionNode != nullptr ? sectionNode->FindChild(key) : nullptr;
    return keyNode != nullptr ? std::optional(keyNode->GetText()) : std::nullopt;
}

} // namespace

void SetChangesAgain(const CSettingsFile& base, const CSettingsFile& ours, CSettingsFile& theirs)
{
    const CXmlNode* ourRoot = ours.GetDocument().GetRoot();
    for (int s = 0; ourRoot != nullptr && s < ourRoot->GetChildCount(); ++s) {
        const CXmlNode* section = ourRoot->GetChild(s);
        for (int k = 0; k < section->GetChildCount(); ++k) {
            const CXmlNode* key = section->GetChild(k);
            const std::optional<std::string_view> before = ValueOf(base, section->GetName(), key->GetName());
            // An absent key compares as nothing, so a key that base lacks and ours has counts as a
            // change, and it is set when theirs lacks it too. Example: base 1, ours 2 and theirs 1
            // leave theirs at 2, while theirs 3 stays 3.
            if (before != key->GetText() && ValueOf(theirs, section->GetName(), key->GetName()) == before)
                theirs.SetString(section->GetName(), key->GetName(), std::string(key->GetText()));
        }
    }
}
