#pragma once

#include <climits>
#include <initializer_list>
#include <optional>
#include <string>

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

// A whole-number field of an editor and the values its column takes.
struct IntegerFieldRule {
    QLineEdit* edit = nullptr;
    int min = 0;
    int max = INT_MAX;
};
// Reads each field in turn with ReadIntegerField, an empty one as 0; false at the first field
// refused (its message shown, the field focused).
[[nodiscard]] bool CheckIntegerFields(std::initializer_list<IntegerFieldRule> fields);

// Personal and fiscal codes (CNP, CUI) are kept in a number column of 15 whole digits.
inline constexpr int kFiscalCodeDigits = 15;

// Reads a code typed as digits only, at most maxDigits of them, and gives it back as its digits
// without the blanks around them. Any other text is refused as ReadIntegerField refuses one: a
// text that is no whole number with kNotIntegerMessage, a whole number that is negative or too
// long with kIntegerRangeMessage from 0 to the largest code.
[[nodiscard]] std::optional<std::string> ReadCodeField(QLineEdit& edit, int maxDigits = kFiscalCodeDigits);
