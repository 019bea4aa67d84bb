#pragma once

#include "prinvex/RaportValue.h"
#include "prinvex/ReportDefinition.h"

#include <string>

class CDbParams;

namespace prinvex {

// Converts a caller's value to the declared parameter type; false when it cannot be (a text
// that is no number for a number parameter, a date for an integer, ...). NULL stays NULL.
[[nodiscard]] bool ConvertValue(const RaportValue& in, ParamType type, RaportValue& out);
// A default value written in a definition, read as the declared type.
[[nodiscard]] bool ParseValueText(const std::string& text, ParamType type, RaportValue& out);
// The value as the report's header shows it ("" for NULL): numbers with a decimal comma and
// grouped thousands, whole numbers as written, dates as dd.mm.yyyy, check boxes as Da / Nu.
[[nodiscard]] std::string FormatValue(const RaportValue& value, ParamType type);
// Binds the value under the name as a typed input parameter; a NULL keeps the declared type.
void BindValue(CDbParams& params, const std::string& name, ParamType type, const RaportValue& value);

}  // namespace prinvex
