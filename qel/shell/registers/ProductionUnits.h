#pragma once

#include "qel/data/FisaProprietateRecord.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What the deed and production-unit editors do to a deed's UPs and to a UP's UAs, without a
// window: the UP list's "UA" column, removals that an act may refuse, and the state a UP gets
// from an edit.
namespace production_units {

inline constexpr char kUpInUseMessage[] =
    "Up-ul selectat nu se poate sterge. Este deja asociat unui qel !";
inline constexpr char kUaInUseMessage[] =
    "Ua-ul selectat nu se poate sterge. Este deja asociat unui qel !";
// A usage test that could not answer keeps the UP or UA: an act may still use it.
inline constexpr char kUpCheckFailedMessage[] =
    "Nu am putut verifica daca up-ul selectat este asociat unui qel !";
inline constexpr char kUaCheckFailedMessage[] =
    "Nu am putut verifica daca ua-ul selectat este asociat unui qel !";

// Widest "UA" cell of the deed editor's UP list, in characters, before "..." cuts it.
inline constexpr std::size_t kUaColumnLength = 50;

// The UP's UA summary, cut to its first 50 characters followed by "..." when longer.
[[nodiscard]] std::string UaColumnText(const UpRow& up);

// A UA's surface or slope as the UP editor shows it: "%.2f".
[[nodiscard]] std::string FormatUaNumber(double value);

// The usage test of a stored UP or UA: 1 used by an act, 0 not used, anything else failed.
using UsageTest = std::function<int(int id)>;

enum class Removal {
    Removed,
    InUse,        // an act uses it: nothing changed
    CheckFailed,  // the usage test failed: nothing changed
    NoSuchRow,
};

// Removes the UP at the index from the current UPs. A stored UP (id not -1) is tested first and
// removed only when no act uses it; a copy then goes to the removed UPs, for the save to delete.
Removal RemoveUp(std::vector<UpRow>& current, std::vector<UpRow>& removed, std::size_t index,
                 const UsageTest& isUsed);

// Removes the UA at the index from the UP's UAs, under the same test; a stored UA's id goes to
// the UP's removed UA ids.
Removal RemoveUa(UpRow& up, std::size_t index, const UsageTest& isUsed);

// After "&Salveaza" of the UP editor: a stored UP becomes modified; a UP not stored yet keeps
// its state, so that the save still inserts it.
void MarkEdited(UpRow& up);

// After "&Modifica" of a UA: likewise, a stored UA becomes modified (2) and one not stored yet
// stays added (1).
void MarkEdited(UaRow& ua);

}  // namespace production_units
