#pragma once

#include <string>

namespace prinvex {

// A new PDF name in the Temp folder of the application folder (created when missing):
// "<dd.mm.yyyy.HH.MM.SS>.pdf", with "_2", "_3", ... added when reports follow within a second.
[[nodiscard]] std::string MakeTempPdfPath();

}  // namespace prinvex
