/*
 * Computes the transform that places a report page on a printer sheet, shrinking it instead when
 * the sheet's unprintable edges would clip the printed part.
 */
#include "prinvex/ReportPageFit.h"

#include <algorithm>

namespace prinvex {
namespace {

// Pixels a printed part may stand over the printable area's edge: the sizes come rounded to
// whole pixels.
constexpr double kTolerance = 0.5;

QTransform ScaledAt(double scale, const QPointF& origin)
{
    return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(origin.x(), origin.y());
}

}  // namespace

QTransform FitPageOnSheet(const QSizeF& page, double margin, const QRectF& sheet, const QRectF& printable)
{
    if (page.isEmpty() || sheet.isEmpty() || printable.isEmpty())
        return {};
    // Keeps the page's proportions. Example: a 100×200 page on a 150×250 sheet scales by min(1.5,
    // 1.25) = 1.25, becomes 125×250, and is centred with 12.5 on each side.
    const double scale = std::min(sheet.width() / page.width(), sheet.height() / page.height());
    const QPointF corner = sheet.center() - QPointF(page.width(), page.height()) * scale / 2;
    const QTransform onSheet = ScaledAt(scale, corner);
    const QRectF printed(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
    if (printed.isEmpty() || printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance)
                                 .contains(onSheet.mapRect(printed)))
        return onSheet;
    const double shrunk
        = std::min(printable.width() / printed.width(), printable.height() / printed.height());
    const QPointF printedCorner = printable.center() - QPointF(printed.width(), printed.height()) * shrunk / 2;
    // The centring puts the printed part's corner in place; subtracting the scaled margin moves
    // the origin back to the page's own corner, since the margin lies outside the printed part.
    return ScaledAt(shrunk, printedCorner - QPointF(margin, margin) * shrunk);
}

}  // namespace prinvex
