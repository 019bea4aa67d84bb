#pragma once

#include "common/base/DateTime.h"

#include <string>
#include <variant>

// A value handed to a report parameter: nothing (NULL), a 32-bit integer, a number, a text or
// a date. The report converts it to the type its definition declares for the parameter.
using RaportValue = std::variant<std::monostate, int, double, std::string, DateTime>;
