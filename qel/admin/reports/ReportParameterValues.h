#pragma once

#include "prinvex/RaportValue.h"

#include <string>
#include <vector>

struct ReportParameter;

// The rules that turn catalogue rows and typed input into report parameter values; no widget.
namespace reports {

// Control kinds of table Parametru (id_tip_parametru).
enum class ParameterKind : int { Date = 1, Text = 2, Number = 3, CheckBox = 5, Combo = 6 };

// A row with a stored default gets no control: its value is that default.
[[nodiscard]] bool HasDefault(const ReportParameter& row);

// A whole number read the way the C library reads one: leading blanks and one sign skipped,
// digits up to the first other character; 0 without digits; clamped to the 32-bit range.
[[nodiscard]] int ParseWholeNumber(const std::string& text);

// The value of a row with a default: a whole number for number edits and check boxes, the
// text itself for every other kind.
[[nodiscard]] RaportValue DefaultValue(const ReportParameter& row);

// The parameter ids a dependent combo reads, from a text like "3,7,": each id is followed by a
// comma; text after the last comma is ignored. Blanks around the ids are trimmed.
[[nodiscard]] std::vector<int> ParseDependsOn(const std::string& text);

// The report file inside the report folder for a catalogue code. A code that is empty or that
// would leave the folder (a path separator, "." or "..") names no file: the result is the
// folder itself, which the report library refuses to open.
[[nodiscard]] std::string ReportFilePath(const std::string& reportFolder, const std::string& code);

}  // namespace reports
