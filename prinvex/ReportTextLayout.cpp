/*
 * Measures text with Qt's text layout on the target device. WrapText splits a text into paragraphs
 * and lets QTextLayout break each one into lines of the width. FitOnOneLine scales a font's point
 * size down so a single line fits.
 */
#include "prinvex/ReportTextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace prinvex {

std::vector<std::string> WrapText(const std::string& text, const QFont& font, QPaintDevice* device, double width)
{
    std::vector<std::string> lines;
    QString all = QString::fromStdString(text);
    // This makes each "\r\n" split paragraphs exactly as a lone "\n" does.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A zero or negative width is raised to 1, so every line gets a positive width.
            line.setLineWidth(std::max(width, 1.0));
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.push_back(part.toStdString());
            any = true;
        }
        layout.endLayout();
        // A paragraph that produced no line still adds an empty entry, so blank lines are kept.
        if (!any)
            lines.emplace_back();
    }
    return lines;
}

QFont FitOnOneLine(const QFont& font, QPaintDevice* device, const QString& text, double width)
{
    const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
    if (advance <= width || advance <= 0.0)
        return font;
    QFont smaller = font;
    // The ratio of width to measured advance, less 2%, is floored at one half. For example, a text
    // 200 wide in 150 gets 0.735 of the size.
    smaller.setPointSizeF(font.pointSizeF() * std::max(0.5, width / advance * 0.98));
    return smaller;
}

}  // namespace prinvex
