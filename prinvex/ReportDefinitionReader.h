#pragma once

#include "prinvex/ReportDefinition.h"

#include <string>

namespace prinvex {

// Reads a report definition (REPORT-FORMAT.md) from XML text. On failure returns false and
// says what is wrong in `error`; `out` is then unspecified.
[[nodiscard]] bool ReadReportDefinition(const std::string& xml, ReportDefinition& out, std::string& error);
// The same from a file; a file that cannot be read is a failure too.
[[nodiscard]] bool LoadReportDefinition(const std::string& path, ReportDefinition& out, std::string& error);

// Parses a parameter type name ("text", "int", "number", "date", "datetime", "bool").
[[nodiscard]] bool ParseParamType(const std::string& text, ParamType& type);

}  // namespace prinvex
