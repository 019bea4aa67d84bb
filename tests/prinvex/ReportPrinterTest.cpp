/*
 * Tests PrintReport against WriteReportPdf: the same definition and content are written as the
 * report's own PDF and printed through a QPrinter that writes a PDF file. Every printed page must
 * hold the text of the chosen report page and lie on a sheet of the expected orientation. The file
 * must stay small in bytes and, where the sheet matches, look nearly identical at 50 dpi. Each
 * case sets the printer as the print dialog would: page ranges, orientation, copies, collation and
 * reverse order.
 */
#include "ReportTestSupport.h"

#include "prinvex/ReportPdfWriter.h"
#include "prinvex/ReportPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace prinvex;
using prinvex::test::PdfPages;
using prinvex::test::PdfText;

DataCell Text(const std::string& text) { return {false, text, 0.0, {}, ValueKind::Text}; }
// std::to_string writes six decimals; the table's Number format decides what is printed.
DataCell Number(double value) { return {false, std::to_string(value), value, {}, ValueKind::Decimal}; }

// A register of 130 deliveries in two depots, grouped by depot, with a summed quantity: three
// portrait pages, five landscape ones.
ReportDefinition Register(bool landscape)
{
    // Three columns: a row number with no field, a wide text column and a summed quantity at three
    // decimals, grouped by depot.
    ReportDefinition def;
    def.title = "Registrul livrărilor de masă lemnoasă";
    def.subtitle = "Ocolul Silvic Târgu Mureș";
    def.landscape = landscape;
    def.pageText = "Pagina {page} din {pages}";
    ParamDef year;
    year.name = "anul";
    year.type = ParamType::Int;
    year.caption = "Anul";
    def.parameters = {year};
    def.dataSets = {{"livrari", "select 1"}};
    TableDef t;
    t.dataSet = "livrari";
    t.caption = "Livrări pe depozite";
    t.groupField = "depozit";
    t.groupCaption = "Depozitul:";
    t.columns = {{"Nr. crt.", "", 8, Align::Right, {}, TotalKind::None},
        {"Destinatar", "destinatar", 60, Align::Left, {}, TotalKind::None},
        {"Cantitate (mc)", "cantitate", 20, Align::Right, {FormatKind::Number, 3}, TotalKind::Sum}};
    def.tables = {t};
    return def;
}

ReportContent Deliveries()
{
    DataTable rows;
    rows.columns = {"depozit", "destinatar", "cantitate"};
    // 70 rows fall in the first depot and 60 in the second; each name carries its row's index so
    // every row's text differs, and quantities grow by 1 from 1234.5.
    for (int i = 0; i < 130; ++i)
        rows.rows.push_back({Text(i < 70 ? "Depozitul central Reghin" : "Depozitul Sovata"),
            Text("Exploatarea forestieră Ștefănescu și fiii " + std::to_string(i + 1)), Number(1234.5 + i)});
    // The content gives one value for the one parameter and one data table for the one table.
    return {{"2026"}, {rows}, "15.12.2026 10:30"};
}

// The page as a grey picture at 50 dpi.
QImage PagePicture(const QString& path, int page)
{
    QPdfDocument document;
    // A file that cannot be loaded gives a null image, which DifferingShare counts as wholly
    // different.
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    const QSizeF points = document.pagePointSize(page);
    // Points become pixels at 50 dpi: a page of 595 × 842 points gives 413 × 585 pixels.
    return document.render(page, (points * 50 / 72).toSize()).convertToFormat(QImage::Format_Grayscale8);
}

// The share of pixels that differ by more than a quarter of the grey range.
double DifferingShare(const QImage& a, const QImage& b)
{
    // Pictures of different size count as wholly different, so a sheet of the wrong shape or size
    // fails the comparison.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++differing;
    // The result is a share from 0 to 1 of all pixels.
    return static_cast<double>(differing) / (a.width() * a.height());
}

struct PrintCase {
    const char* name;
    bool landscapeReport;
    std::function<void(QPrinter&)> choose;   // what the clerk picked in the print dialog
    std::vector<int> pages;                  // the report's pages the printout holds, in order
    bool landscapeSheet;
    bool trueSize;                           // each printed page looks as the report's page
};

// On the printer that prints to a PDF file, the report is printed as text and lines: the
// printout's pages hold the report's pages' text and look as they do, and the file is about as
// large as the report's own PDF for as many pages, not pages of pictures. That printer leaves
// copies and page order to the program: the chosen pages come as many times as asked, collated
// or not, last page first when reversed, with no page between copies.
TEST(ReportPrinterTest, PrintsTheChosenPagesAsTextAndLines)
{
    using Choice = std::function<void(QPrinter&)>;
    const Choice all = [](QPrinter&) {};
    // range takes 1-based page numbers, as the dialog's from and to fields do.
    const auto range = [](int from, int to) -> Choice {
        return [from, to](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        };
    };
    // "1,3" typed in the dialog's pages field.
    const Choice oneAndThree = [](QPrinter& printer) {
        QPageRanges ranges;
        ranges.addPage(1);
        ranges.addPage(3);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(ranges);
    };
    const Choice landscape = [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); };
    // copies wraps a page choice and adds the count and collation, so choices compose.
    const auto copies = [](int count, bool collated, Choice pages) -> Choice {
        return [count, collated, pages](QPrinter& printer) {
            pages(printer);
            printer.setCopyCount(count);
            printer.setCollateCopies(collated);
        };
    };
    // "Reverse" ticked in the dialog.
    const auto lastPageFirst = [](Choice pages) -> Choice {
        return [pages](QPrinter& printer) {
            pages(printer);
            printer.setPageOrder(QPrinter::LastPageFirst);
        };
    };
    // Collated copies repeat the whole selection, uncollated copies repeat each page in place, and
    // reversal reverses the selection before copies are made. A range past the end keeps only
    // pages that exist. The portrait report printed landscape is not compared by picture, since
    // its sheet has another shape.
    const PrintCase cases[] = {
        {"all pages", false, all, {1, 2, 3}, false, true},
        {"pages 2 to 3", false, range(2, 3), {2, 3}, false, true},
        {"pages 1 and 3", false, oneAndThree, {1, 3}, false, true},
        {"a range past the end keeps the pages it names", false, range(3, 9), {3}, false, true},
        {"landscape report", true, landscape, {1, 2, 3, 4, 5}, true, true},
        {"portrait report printed landscape", false, landscape, {1, 2, 3}, true, false},
        {"two copies collated", false, copies(2, true, all), {1, 2, 3, 1, 2, 3}, false, true},
        {"two copies not collated", false, copies(2, false, all), {1, 1, 2, 2, 3, 3}, false, true},
        {"two copies of pages 2 to 3 collated", false, copies(2, true, range(2, 3)), {2, 3, 2, 3}, false, true},
        {"two copies of pages 1 and 3 not collated", false, copies(2, false, oneAndThree), {1, 1, 3, 3}, false,
            true},
        {"three copies of a range past the end", false, copies(3, true, range(3, 9)), {3, 3, 3}, false, true},
        {"two copies of a landscape report, pages 4 to 5", true,
            copies(2, false,
                [range, landscape](QPrinter& printer) {
                    landscape(printer);
                    range(4, 5)(printer);
                }),
            {4, 4, 5, 5}, true, true},
        {"all pages last page first", false, lastPageFirst(all), {3, 2, 1}, false, true},
        {"two copies collated last page first", false, lastPageFirst(copies(2, true, all)), {3, 2, 1, 3, 2, 1},
            false, true},
        {"two copies not collated last page first", false, lastPageFirst(copies(2, false, all)),
            {3, 3, 2, 2, 1, 1}, false, true},
        {"two copies of pages 1 and 3 collated last page first", false, lastPageFirst(copies(2, true, oneAndThree)),
            {3, 1, 3, 1}, false, true},
        {"two copies of a landscape report, pages 2 to 4, not collated last page first", true,
            lastPageFirst(copies(2, false,
                [range, landscape](QPrinter& printer) {
                    landscape(printer);
                    range(2, 4)(printer);
                })),
            {4, 4, 3, 3, 2, 2}, true, true},
    };
    // When PRINVEX_SNAPSHOT_DIR is set, each printout is copied there for inspection.
    const QByteArray snapshots = qgetenv("PRINVEX_SNAPSHOT_DIR");
    QTemporaryDir dir;
    const ReportContent content = Deliveries();
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportDefinition def = Register(c.landscapeReport);
        // Only two report PDFs are needed, one per orientation; each case rewrites the one it uses
        // before printing.
        const QString viewed = dir.filePath(c.landscapeReport ? "landscape.pdf" : "portrait.pdf");
        std::string error;
        ASSERT_TRUE(WriteReportPdf(def, content, viewed.toStdString(), error)) << error;
        // The 130 rows fill three portrait pages or five landscape ones.
        const int reportPages = c.landscapeReport ? 5 : 3;
        ASSERT_EQ(PdfPages(viewed.toStdString()), reportPages);

        const QString printed = dir.filePath(QStringLiteral("tiparit %1.pdf").arg(c.name));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        c.choose(printer);
        ASSERT_TRUE(PrintReport(printer, def, content));

        ASSERT_EQ(PdfPages(printed.toStdString()), static_cast<int>(c.pages.size()));
        // The size bound grows with the pages printed: six pages of a three-page report give a
        // share of 2, allowing four times the report's PDF size. Fewer pages than the report keep
        // the share at 1, so the bound is twice the size.
        const double pagesShare = std::max(1.0, static_cast<double>(c.pages.size()) / reportPages);
        EXPECT_LT(static_cast<double>(QFileInfo(printed).size()),
            2 * pagesShare * static_cast<double>(QFileInfo(viewed).size()));
        QPdfDocument document;
        ASSERT_EQ(document.load(printed), QPdfDocument::Error::None);
        for (size_t i = 0; i < c.pages.size(); ++i) {
            SCOPED_TRACE("printed page " + std::to_string(i + 1));
            const int page = static_cast<int>(i) + 1;
            // Printed page i must carry the text of report page c.pages[i]; PdfText numbers pages
            // from 1.
            EXPECT_EQ(PdfText(printed.toStdString(), page), PdfText(viewed.toStdString(), c.pages[i]));
            // QPdfDocument numbers pages from 0, hence page - 1.
            const QSizeF sheet = document.pagePointSize(page - 1);
            EXPECT_EQ(sheet.width() > sheet.height(), c.landscapeSheet);
            if (c.trueSize) {
                // Fewer than 0.1% of pixels may differ clearly.
                EXPECT_LT(DifferingShare(PagePicture(printed, page - 1), PagePicture(viewed, c.pages[i] - 1)), 0.001);
            }
        }
        if (!snapshots.isEmpty())
            QFile::copy(printed, QString::fromUtf8(snapshots) + "/" + QFileInfo(printed).fileName());
    }
}

TEST(ReportPrinterTest, RangeBeyondTheReportPrintsNothing)
{
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("nimic.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 9);
    // Pages 5 to 9 lie past the three-page report: PrintReport still returns true, but no file is
    // written.
    EXPECT_TRUE(PrintReport(printer, Register(false), Deliveries()));
    EXPECT_FALSE(QFileInfo::exists(printed));
}

}  // namespace
