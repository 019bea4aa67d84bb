#pragma once

#include <climits>
#include <optional>

class QLineEdit;

// The framework's messages for a number field whose text it cannot take.
inline constexpr char kNotIntegerMessage[] = "Introduceti un numar intreg.";
// "%1" and "%2" stand for the bounds.
inline constexpr char kIntegerRangeMessage[] = "Introduceti un numar intreg intre %1 si %2.";

// Reads the whole number of a dialog's edit. An empty edit gives `emptyValue` when one is given.
// A text that is not a whole number, or a number outside min..max, is refused: the message is
// shown at the edit's centre, the edit gets the focus with its text selected, and nothing is
// returned.
[[nodiscard]] std::optional<int> ReadIntegerField(QLineEdit& edit, std::optional<int> emptyValue,
                                                  int min = INT_MIN, int max = INT_MAX);
