#pragma once

#include <string>

// The name under which a selected column comes back: for "expression as alias" the alias
// (the text after the last " as ", any case), otherwise the column as written.
[[nodiscard]] std::string ColumnReadName(const std::string& selected);
