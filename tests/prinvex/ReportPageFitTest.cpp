#include "prinvex/ReportPageFit.h"

#include <gtest/gtest.h>

#include <cmath>

using prinvex::FitPageOnSheet;

namespace {

// Pixels at 300 dpi.
double Mm(double mm) { return mm * 300 / 25.4; }

const QSizeF kA4(2480, 3508);
const QSizeF kA4Landscape(3508, 2480);
const double kMargin = Mm(12);

QRectF Sheet(QSizeF size) { return QRectF(QPointF(0, 0), size); }
QRectF Printable(QSizeF size, double left, double top, double right, double bottom)
{
    return QRectF(Mm(left), Mm(top), size.width() - Mm(left + right), size.height() - Mm(top + bottom));
}

struct FitCase {
    const char* name;
    QSizeF page;
    QRectF sheet;
    QRectF printable;
    double scale;
    QPointF pageCorner;   // where the page's corner lands on the sheet
};

class FitPageOnSheetTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPageOnSheetTest, PlacesThePage)
{
    const FitCase& c = GetParam();
    const QTransform t = FitPageOnSheet(c.page, kMargin, c.sheet, c.printable);
    EXPECT_NEAR(t.m11(), c.scale, 1e-3);
    EXPECT_NEAR(t.m22(), c.scale, 1e-3);
    EXPECT_DOUBLE_EQ(t.m12(), 0.0);
    EXPECT_DOUBLE_EQ(t.m21(), 0.0);
    const QPointF corner = t.map(QPointF(0, 0));
    EXPECT_NEAR(corner.x(), c.pageCorner.x(), 1.0);
    EXPECT_NEAR(corner.y(), c.pageCorner.y(), 1.0);
    // Whatever the placement, the printed part of the page stays in the printable area.
    const QRectF printed = t.mapRect(QRectF(kMargin, kMargin, c.page.width() - 2 * kMargin,
        c.page.height() - 2 * kMargin));
    EXPECT_TRUE(c.printable.adjusted(-1, -1, 1, 1).contains(printed)) << "printed part " << printed.left() << ","
                                                                     << printed.top() << " " << printed.width()
                                                                     << "x" << printed.height();
}

const double kShrunkByWideMargins = (2480 - Mm(40)) / (2480 - 2 * kMargin);

INSTANTIATE_TEST_SUITE_P(Sheets, FitPageOnSheetTest,
    ::testing::Values(
        // A4 with the print-to-file printer's margins of 10 pt, or a laser's 4-6 mm: true size.
        FitCase{"A4OnA4", kA4, Sheet(kA4), Printable(kA4, 3.53, 3.53, 3.53, 3.53), 1.0, {0, 0}},
        FitCase{"A4OnA4UnevenMargins", kA4, Sheet(kA4), Printable(kA4, 4, 6, 5, 11), 1.0, {0, 0}},
        FitCase{"LandscapeOnLandscape", kA4Landscape, Sheet(kA4Landscape),
            Printable(kA4Landscape, 5, 5, 5, 5), 1.0, {0, 0}},
        // A landscape page on a portrait sheet: the width fits, the page stands in the middle.
        FitCase{"LandscapeOnPortrait", kA4Landscape, Sheet(kA4), Printable(kA4, 5, 5, 5, 5), 2480.0 / 3508,
            {0, (3508 - 2480 * 2480.0 / 3508) / 2}},
        // Paper of another size: the page fills it, kept in proportion.
        FitCase{"A4OnA3", kA4, Sheet(QSizeF(3508, 4961)), Printable(QSizeF(3508, 4961), 5, 5, 5, 5), 3508.0 / 2480,
            {0, (4961 - 3508 * 3508.0 / 2480) / 2}},
        FitCase{"A4OnLetter", kA4, Sheet(QSizeF(2550, 3300)), Printable(QSizeF(2550, 3300), 5, 5, 5, 5),
            3300.0 / 3508, {(2550 - 2480 * 3300.0 / 3508) / 2, 0}},
        // Margins wider than the report's own: the printed part shrinks into the printable area.
        FitCase{"WideMargins", kA4, Sheet(kA4), Printable(kA4, 20, 20, 20, 20), kShrunkByWideMargins,
            {Mm(20) - kMargin * kShrunkByWideMargins,
                Mm(20) + (3508 - Mm(40) - (3508 - 2 * kMargin) * kShrunkByWideMargins) / 2
                    - kMargin * kShrunkByWideMargins}}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(FitPageOnSheet, EmptySizesLeaveThePageWhereItIs)
{
    EXPECT_TRUE(FitPageOnSheet(QSizeF(), kMargin, Sheet(kA4), Sheet(kA4)).isIdentity());
    EXPECT_TRUE(FitPageOnSheet(kA4, kMargin, QRectF(), QRectF()).isIdentity());
}

}  // namespace
