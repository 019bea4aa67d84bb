#pragma once

#include <functional>
#include <vector>

class CMultiColumnCombo;
class QObject;

// Sets a reference combo up the way every register dialog does: colours first (only for a
// required combo: light yellow while nothing is chosen, light green once chosen), then one
// column per width.
void SetupReferenceCombo(CMultiColumnCombo& combo, const std::vector<unsigned>& widths,
                         bool coloured);

// Calls `handler` whenever the user ends a choice in the combo (picked from its list, or left
// it), for as long as `context` lives.
void OnSelEndOk(CMultiColumnCombo* combo, QObject* context, std::function<void()> handler);

#include <string>

// Fills a combo whose entries follow the id chosen in another one (the localities of a county)
// with `fill`, unless it already holds the entries of that id: leaving the other combo without
// changing it keeps the choice made in this one. The result of `fill`, or true when it was not
// needed.
bool RefillForKey(CMultiColumnCombo& dependent, int keyId, const std::function<bool()>& fill);

// The first text of the combo's entry with that id (also when the type-ahead has filtered it
// out of the list); empty when no entry has it.
[[nodiscard]] std::string EntryText(const CMultiColumnCombo& combo, int id);
