#pragma once

#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace prinvex {

// Where a report page stands on a sheet, in the sheet's pixels (origin at its corner). The page
// fills the sheet, kept in proportion and centred (true size on paper of its own size), when its
// printed part, the page less `margin` on every side, then lies within the sheet's `printable`
// area; otherwise the printed part is shrunk into the printable area and centred in it.
[[nodiscard]] QTransform FitPageOnSheet(const QSizeF& page, double margin, const QRectF& sheet,
    const QRectF& printable);

}  // namespace prinvex
