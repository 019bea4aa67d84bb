#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <vector>

class QPaintDevice;

namespace prinvex {

// The lines a text takes in `width` with that font on that device: broken at word boundaries
// (and after hyphens and slashes), inside a word only when the word alone is wider than the
// width; line breaks in the text are kept. At least one line, "" for an empty text.
[[nodiscard]] std::vector<std::string> WrapText(const std::string& text, const QFont& font, QPaintDevice* device,
    double width);

// The font, made smaller when the text is wider than `width` on one line, down to half its size.
[[nodiscard]] QFont FitOnOneLine(const QFont& font, QPaintDevice* device, const QString& text, double width);

}  // namespace prinvex
