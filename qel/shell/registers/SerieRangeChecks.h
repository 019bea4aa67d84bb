#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/shell/dialogs/NumberField.h"

#include <optional>
#include <string>
#include <vector>

// The checks of a range of transport-note numbers that need no window.
namespace serie_range {

using ::kNotIntegerMessage;
inline constexpr char kReversedMessage[] =
    "Numarul de inceput nu poate fi mai mare decat numarul de sfarsit !";
inline constexpr char kNotDeclaredMessage[] =
    "Gruparea serie si numar nu se afla printre seriile declarate ! ";

// Counts the declared series ranges (of every owner) of a series that hold both numbers. Every
// value is a bound parameter, each named once.
inline constexpr char kDeclaredCountSql[] =
    "select count(*) from avize_insotire_serii where serie = :serie "
    "and numar_inceput <= :inceput_min and numar_sfarsit >= :inceput_max "
    "and numar_inceput <= :sfarsit_min and numar_sfarsit >= :sfarsit_max";

// A whole number typed in a number field (blanks around it allowed); nothing for an empty
// text, other characters or a value beyond the 4-byte range.
[[nodiscard]] std::optional<int> ParseInteger(const std::string& text);

// The parameters of kDeclaredCountSql.
[[nodiscard]] std::vector<NamedValue> DeclaredCountValues(const std::string& serie, int first,
                                                          int last);

}  // namespace serie_range
