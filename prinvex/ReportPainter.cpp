/*
 * Lays out a report and paints it on a paged device. PaintReport builds the bands: a heading,
 * followed by those BuildBands makes from the data. The Painter then measures each band by
 * wrapping its texts in the device's fonts, and Paginate groups the bands into pages by the body
 * height. Finally, the chosen pages are painted in copy order, all through one transform that fits
 * the A4 layout onto the device's sheet. Measure must run before PaintPage, which relies on the
 * heights and wrapped lines Measure stores in the bands.
 */
#include "prinvex/ReportPainter.h"

#include "prinvex/ReportBands.h"
#include "prinvex/ReportPageFit.h"
#include "prinvex/ReportTextLayout.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTransform>

#include <algorithm>
#include <numeric>

namespace prinvex {
namespace {

constexpr double kDpi = kReportDpi;
constexpr double kMarginMm = 12.0;

// Converts millimetres to layout pixels: 25.4 mm is exactly kDpi pixels, and 12.7 mm half of that.
double Mm(double mm) { return mm * kDpi / 25.4; }

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QColor kInk(0x1f, 0x2a, 0x36);
const QColor kMuted(0x5f, 0x6b, 0x78);
const QColor kHeaderFill(0x34, 0x55, 0x75);
const QColor kZebra(0xee, 0xf3, 0xf8);
const QColor kRule(0xc4, 0xcf, 0xda);
const QColor kGroupFill(0xd9, 0xe3, 0xee);
const QColor kSubtotalFill(0xf3, 0xf6, 0xf9);
const QColor kAccent(0x23, 0x46, 0x6b);

QFont MakeFont(double points, bool bold = false, bool italic = false, bool condensed = false)
{
    // The families are tried in list order. Condensed fonts also ask for a semi-condensed stretch,
    // which narrows the columns' text.
    QFont f;
    f.setFamilies(condensed ? QStringList{"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans Narrow", "Liberation Sans"}
                            : QStringList{"DejaVu Sans", "Liberation Sans"});
    if (condensed)
        f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(points);
    // No ligatures: a reader searching or copying the report's text finds "fi" as two letters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

Qt::Alignment ToQt(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

std::string Replace(std::string text, const std::string& key, const std::string& value)
{
    // The search resumes after the inserted value, so a value that contains the key is not
    // expanded again, and the loop always ends.
    for (size_t pos = 0; (pos = text.find(key, pos)) != std::string::npos; pos += value.size())
        text.replace(pos, key.size(), value);
    return text;
}

// Holds the fonts and page geometry for one report. It keeps references to the device, the
// definition and the parameter texts, so all three must outlive it.
class Painter {
public:
    Painter(QPaintDevice& device, const ReportDefinition& definition, const ReportContent& content)
        : device_(device)
        , def_(definition)
        , parameterTexts_(content.parameterTexts)
        , titleFont_(MakeFont(15, true))
        , subtitleFont_(MakeFont(10))
        , paramFont_(MakeFont(8.5))
        , paramBoldFont_(MakeFont(8.5, true))
        , smallFont_(MakeFont(7))
        , captionFont_(MakeFont(10, true))
        , headerFont_(MakeFont(8, true, false, true))
        , cellFont_(MakeFont(8, false, false, true))
        , boldCellFont_(MakeFont(8, true, false, true))
        , emptyFont_(MakeFont(8, false, true, true))
        , printed_(Q(content.printed))
    {
        const QSizeF page = ReportPageSize(definition);
        pageWidth_ = page.width();
        pageHeight_ = page.height();
        left_ = Mm(kMarginMm);
        right_ = pageWidth_ - Mm(kMarginMm);
        // The body lies between the running header and footer: the 12 mm page margin plus 7 mm for
        // those lines at each end.
        bodyTop_ = Mm(kMarginMm) + Mm(7);
        bodyBottom_ = pageHeight_ - Mm(kMarginMm) - Mm(7);
    }

    [[nodiscard]] double BodyHeight() const { return bodyBottom_ - bodyTop_; }

    // Wraps every band's texts, sets its height, and splits rows taller than a page.
    void Measure(std::vector<Band>& bands) const
    {
        // One repeated-header height per table, indexed by band.table. A table with no header band
        // keeps 0.
        std::vector<double> headerHeights(def_.tables.size(), 0.0);
        for (Band& b : bands) {
            switch (b.kind) {
            case BandKind::Heading: b.height = HeadingHeight(); break;
            case BandKind::TableCaption: b.height = Line(captionFont_) + Mm(2.5); break;
            case BandKind::TableHeader:
                b.height = WrapCells(b, headerFont_) * Line(headerFont_) + Mm(2.6);
                headerHeights[static_cast<size_t>(b.table)] = b.height;
                break;
            case BandKind::GroupHeader:
                b.textLines = WrapText(b.text, boldCellFont_, &device_, right_ - left_ - 2 * kPad);
                b.height = static_cast<double>(b.textLines.size()) * Line(boldCellFont_) + Mm(2.4);
                break;
            case BandKind::Row: b.height = WrapCells(b, cellFont_) * Line(cellFont_) + kRowPadding; break;
            case BandKind::Subtotal:
            case BandKind::Total: {
                WrapCells(b, boldCellFont_);
                b.textLines = WrapText(b.text, boldCellFont_, &device_, CaptionWidth(b) - 2 * kPad);
                const size_t captionLines = b.textLines.size();
                // With the caption above, the band takes the caption's lines plus one line for the
                // totals; beside the totals, the caption's line count alone sets the height.
                const double lines = static_cast<double>(CaptionAbove(b) ? captionLines + 1 : captionLines);
                // A grand total gets 1 mm more, the space PaintTotal leaves above its fill; a
                // subtotal gets 0.4 mm.
                b.height = lines * Line(boldCellFont_) + kRowPadding + Mm(b.kind == BandKind::Total ? 1.0 : 0.4);
                break;
            }
            case BandKind::Empty: b.height = Line(cellFont_) + kRowPadding + Mm(2); break;
            case BandKind::Gap: b.height = Mm(7); break;
            }
        }
        // A part of a split row may stand on a page below the repeated header and a group row.
        const double groupRow = Line(boldCellFont_) + Mm(2.4);
        std::vector<double> room;
        for (const double header : headerHeights)
            room.push_back(BodyHeight() - header - groupRow);
        bands = SplitTallRows(bands, room, Line(cellFont_), kRowPadding);
    }

    void PaintPage(QPainter& p, const std::vector<Band>& bands, const std::vector<int>& page, int number, int count)
    {
        PaintFrame(p, number, count);
        // Bands are stacked down from the body's top, each one moving the next by the height
        // Measure gave it.
        double y = bodyTop_;
        for (int index : page) {
            const Band& b = bands[static_cast<size_t>(index)];
            PaintBand(p, b, y);
            y += b.height;
        }
    }

private:
    static constexpr double kPad = kDpi * 1.2 / 25.4;          // a cell's inner margin left and right
    static constexpr double kRowPadding = kDpi * 1.8 / 25.4;   // a row's margin above and below, together

    // Measured on the device, so wrapping and painting use the metrics the output will have.
    double Line(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }

    // Wraps the band's cells to their columns (fixed cells stay on one line); the most lines.
    double WrapCells(Band& b, const QFont& font) const
    {
        const std::vector<double> widths = ColumnWidths(b.table);
        b.lines.clear();
        // Starts at 1, so a band is never less than one line high. The wrapped lines are kept in
        // b.lines for PaintCells.
        size_t most = 1;
        for (size_t c = 0; c < b.cells.size(); ++c) {
            const bool fixed = c < b.fixed.size() && b.fixed[c];
            b.lines.push_back(fixed ? std::vector<std::string>{b.cells[c]}
                                    : WrapText(b.cells[c], font, &device_, widths[c] - 2 * kPad));
            most = std::max(most, b.lines.back().size());
        }
        return static_cast<double>(most);
    }

    // The width of the leading columns of a total row that hold no total.
    double FreeWidth(const Band& b) const
    {
        const TableDef& t = def_.tables[static_cast<size_t>(b.table)];
        const std::vector<double> widths = ColumnWidths(b.table);
        // Adds up leading columns only while each one is empty and has no total, stopping at the
        // first that fails either test. Example: widths 30, 50 and 20 with a sum in the third
        // column give 80.
        double free = 0.0;
        for (size_t c = 0; c < b.cells.size() && b.cells[c].empty() && t.columns[c].total == TotalKind::None; ++c)
            free += widths[c];
        return free;
    }

    // A total row's caption stands in the leading columns that hold no total; where they are
    // too narrow for it, it takes the whole width on lines of its own above the totals.
    bool CaptionAbove(const Band& b) const { return FreeWidth(b) < Mm(30); }
    double CaptionWidth(const Band& b) const { return CaptionAbove(b) ? right_ - left_ : FreeWidth(b); }

    struct ShownParameter {
        QString caption;
        std::vector<std::string> lines;
    };

    // The header's parameters, two to a row, each value wrapped beside its caption.
    std::vector<ShownParameter> ShownParameters() const
    {
        std::vector<ShownParameter> shown;
        const double half = (right_ - left_) / 2;
        for (size_t i = 0; i < def_.parameters.size(); ++i) {
            const ParamDef& p = def_.parameters[i];
            if (p.hidden)
                continue;
            // Hidden parameters are skipped. The value wraps in half the body width, less the bold
            // caption's width and a 2 mm gap; a parameter with no text in parameterTexts_ shows an
            // empty value.
            ShownParameter s;
            s.caption = Q(p.caption.empty() ? p.name : p.caption) + QStringLiteral(": ");
            const double cw = QFontMetricsF(paramBoldFont_, &device_).horizontalAdvance(s.caption);
            s.lines = WrapText(i < parameterTexts_.size() ? parameterTexts_[i] : std::string(), paramFont_, &device_,
                half - cw - Mm(2));
            shown.push_back(std::move(s));
        }
        return shown;
    }

    double ParameterLine() const { return Line(paramFont_) + Mm(0.8); }

    double HeadingHeight() const
    {
        // These steps mirror PaintHeading's: the title line plus 1 mm, the subtitle line, then 3
        // mm and the parameter rows, with 5 mm below. A change to one must be made in the other,
        // or the next band will overlap the heading or leave a gap.
        double h = Line(titleFont_) + Mm(1);
        if (!def_.subtitle.empty())
            h += Line(subtitleFont_);
        const auto shown = ShownParameters();
        if (!shown.empty()) {
            h += Mm(3);
            // Parameters come two to a row, and each row is as tall as its taller value: values of
            // 1 and 3 lines make a row of 3 lines.
            for (size_t i = 0; i < shown.size(); i += 2)
                h += ParameterRowLines(shown, i) * ParameterLine();
        }
        return h + Mm(5);
    }

    static double ParameterRowLines(const std::vector<ShownParameter>& shown, size_t first)
    {
        // `first` is a row's even index; a lone last parameter uses only its own line count.
        size_t lines = shown[first].lines.size();
        if (first + 1 < shown.size())
            lines = std::max(lines, shown[first + 1].lines.size());
        return static_cast<double>(lines);
    }

    std::vector<double> ColumnWidths(int table) const
    {
        const TableDef& t = def_.tables[static_cast<size_t>(table)];
        // Widths are proportional to the declared relative widths, stretched to the body width:
        // 20, 20 and 40 on 800 pixels give 200, 200 and 400.
        const double total = std::accumulate(t.columns.begin(), t.columns.end(), 0.0,
            [](double s, const ColumnDef& c) { return s + c.width; });
        std::vector<double> widths;
        for (const ColumnDef& c : t.columns)
            widths.push_back((right_ - left_) * c.width / total);
        return widths;
    }

    void PaintFrame(QPainter& p, int number, int count)
    {
        const double top = Mm(kMarginMm);
        p.setFont(smallFont_);
        p.setPen(kMuted);
        const double h = Line(smallFont_);
        // The title repeats at the top left only from page 2 on, since page 1 carries the heading
        // band. Left texts get 70% of the width so they keep clear of the right-aligned text.
        if (number > 1)
            p.drawText(QRectF(left_, top, (right_ - left_) * 0.7, h), Qt::AlignLeft | Qt::AlignVCenter,
                Q(def_.title));
        p.drawText(QRectF(left_, top, right_ - left_, h), Qt::AlignRight | Qt::AlignVCenter, printed_);
        p.setPen(QPen(kRule, Mm(0.2)));
        p.drawLine(QPointF(left_, top + h + Mm(1)), QPointF(right_, top + h + Mm(1)));

        // The footer text row sits just above the bottom margin, with its rule 1 mm above it.
        const double footer = pageHeight_ - Mm(kMarginMm) - h;
        p.drawLine(QPointF(left_, footer - Mm(1)), QPointF(right_, footer - Mm(1)));
        p.setPen(kMuted);
        // "{pages}" is replaced first because "{page}" is a prefix of it: the other order would
        // turn "{pages}" on page 3 into "3s".
        const std::string pageText
            = Replace(Replace(def_.pageText, "{pages}", std::to_string(count)), "{page}", std::to_string(number));
        p.drawText(QRectF(left_, footer, right_ - left_, h), Qt::AlignRight | Qt::AlignVCenter, Q(pageText));
        if (!def_.footerText.empty())
            p.drawText(QRectF(left_, footer, (right_ - left_) * 0.7, h), Qt::AlignLeft | Qt::AlignVCenter,
                Q(Replace(def_.footerText, "{date}", printed_.toStdString())));
    }

    void PaintHeading(QPainter& p, double y)
    {
        const double width = right_ - left_;
        p.setPen(kInk);
        p.setFont(titleFont_);
        p.drawText(QRectF(left_, y, width, Line(titleFont_)), Qt::AlignHCenter | Qt::AlignVCenter, Q(def_.title));
        y += Line(titleFont_) + Mm(1);
        if (!def_.subtitle.empty()) {
            p.setFont(subtitleFont_);
            p.setPen(kMuted);
            p.drawText(QRectF(left_, y, width, Line(subtitleFont_)), Qt::AlignHCenter | Qt::AlignVCenter,
                Q(def_.subtitle));
            y += Line(subtitleFont_);
        }
        const auto shown = ShownParameters();
        if (shown.empty())
            return;
        y += Mm(3);
        const double line = ParameterLine();
        const double half = width / 2;
        for (size_t i = 0; i < shown.size(); ++i) {
            // Even indices go in the left half and odd ones in the right. y moves down after a
            // right-hand parameter, or after a lone last one, by that row's line count; `i - i %
            // 2` points back to the row's first parameter.
            const double x = left_ + (i % 2 == 0 ? 0.0 : half);
            p.setFont(paramBoldFont_);
            p.setPen(kMuted);
            const double cw = QFontMetricsF(paramBoldFont_, &device_).horizontalAdvance(shown[i].caption);
            p.drawText(QRectF(x, y, cw, line), Qt::AlignLeft | Qt::AlignVCenter, shown[i].caption);
            p.setFont(paramFont_);
            p.setPen(kInk);
            for (size_t k = 0; k < shown[i].lines.size(); ++k)
                p.drawText(QRectF(x + cw, y + static_cast<double>(k) * line, half - cw, line),
                    Qt::AlignLeft | Qt::AlignVCenter, Q(shown[i].lines[k]));
            if (i % 2 == 1 || i + 1 == shown.size())
                y += ParameterRowLines(shown, i - i % 2) * line;
        }
    }

    // The band's cell lines from `top` down, one line of `font` each; fixed cells shrink to fit.
    void PaintCells(QPainter& p, const Band& b, double top, const QFont& font, const QColor& ink, bool header)
    {
        const TableDef& t = def_.tables[static_cast<size_t>(b.table)];
        const std::vector<double> widths = ColumnWidths(b.table);
        const double lh = Line(font);
        p.setPen(ink);
        double x = left_;
        // Iterates over b.lines, so WrapCells must have filled them. Header cells are centred
        // horizontally, and each column's lines are centred vertically in the band; body cells
        // start at `top` with their column's alignment.
        for (size_t c = 0; c < b.lines.size(); ++c) {
            const double inner = widths[c] - 2 * kPad;
            const Qt::Alignment align = (header ? Qt::AlignHCenter : ToQt(t.columns[c].align)) | Qt::AlignVCenter;
            double y = header ? top + (b.height - static_cast<double>(b.lines[c].size()) * lh) / 2 : top;
            const bool fixed = c < b.fixed.size() && b.fixed[c];
            for (const std::string& line : b.lines[c]) {
                // A fixed cell keeps its single line and gets a font from FitOnOneLine so that the
                // line fits the inner width.
                p.setFont(fixed ? FitOnOneLine(font, &device_, Q(line), inner) : font);
                p.drawText(QRectF(x + kPad, y, inner, lh), align, Q(line));
                y += lh;
            }
            x += widths[c];
        }
    }

    void PaintColumnRules(QPainter& p, const Band& b, double y, const QColor& color)
    {
        const std::vector<double> widths = ColumnWidths(b.table);
        p.setPen(QPen(color, Mm(0.12)));
        double x = left_;
        // Rules go only between columns, none at the outer edges: three columns draw two lines.
        for (size_t c = 0; c + 1 < widths.size(); ++c) {
            x += widths[c];
            p.drawLine(QPointF(x, y), QPointF(x, y + b.height));
        }
    }

    void PaintTotal(QPainter& p, const Band& b, const QRectF& full)
    {
        const bool grand = b.kind == BandKind::Total;
        // A grand total's fill starts 1 mm down, using the extra Measure added, and gets a rule
        // below as well.
        const QRectF area = grand ? full.adjusted(0, Mm(1.0), 0, 0) : full;
        p.fillRect(area, grand ? kGroupFill : kSubtotalFill);
        p.setPen(QPen(kAccent, Mm(grand ? 0.35 : 0.2)));
        p.drawLine(area.topLeft(), area.topRight());
        if (grand)
            p.drawLine(area.bottomLeft(), area.bottomRight());
        const double top = area.top() + kRowPadding / 2;
        const double lh = Line(boldCellFont_);
        const double captionLines = static_cast<double>(b.textLines.size());
        // Caption lines start at the top. The cells go below them when the caption is above,
        // otherwise they start on the caption's first line.
        PaintCells(p, b, CaptionAbove(b) ? top + captionLines * lh : top, boldCellFont_, kInk, false);
        p.setFont(boldCellFont_);
        p.setPen(kAccent);
        for (size_t k = 0; k < b.textLines.size(); ++k)
            p.drawText(QRectF(left_ + kPad, top + static_cast<double>(k) * lh, CaptionWidth(b) - 2 * kPad, lh),
                Qt::AlignLeft | Qt::AlignVCenter, Q(b.textLines[k]));
    }

    void PaintBand(QPainter& p, const Band& b, double y)
    {
        const double width = right_ - left_;
        const QRectF full(left_, y, width, b.height);
        switch (b.kind) {
        case BandKind::Heading:
            PaintHeading(p, y);
            break;
        case BandKind::TableCaption:
            p.setFont(captionFont_);
            p.setPen(kAccent);
            p.drawText(QRectF(left_, y, width, b.height - Mm(1)), Qt::AlignLeft | Qt::AlignBottom, Q(b.text));
            break;
        case BandKind::TableHeader:
            p.fillRect(full, kHeaderFill);
            PaintColumnRules(p, b, y, QColor(0x6d, 0x88, 0xa3));
            PaintCells(p, b, y, headerFont_, Qt::white, true);
            break;
        case BandKind::GroupHeader: {
            p.fillRect(full, kGroupFill);
            p.setFont(boldCellFont_);
            p.setPen(kAccent);
            const double lh = Line(boldCellFont_);
            // The group text's lines are centred vertically within the band.
            double top = y + (b.height - static_cast<double>(b.textLines.size()) * lh) / 2;
            for (const std::string& line : b.textLines) {
                p.drawText(QRectF(left_ + kPad, top, width - 2 * kPad, lh), Qt::AlignLeft | Qt::AlignVCenter, Q(line));
                top += lh;
            }
            break;
        }
        case BandKind::Row:
            if (b.shaded)
                p.fillRect(full, kZebra);
            PaintColumnRules(p, b, y, kRule);
            p.setPen(QPen(kRule, Mm(0.12)));
            p.drawLine(QPointF(left_, y + b.height), QPointF(right_, y + b.height));
            PaintCells(p, b, y + kRowPadding / 2, cellFont_, kInk, false);
            break;
        case BandKind::Subtotal:
        case BandKind::Total:
            PaintTotal(p, b, full);
            break;
        case BandKind::Empty:
            p.setFont(emptyFont_);
            p.setPen(kMuted);
            p.drawText(full, Qt::AlignHCenter | Qt::AlignVCenter, Q(b.text));
            p.setPen(QPen(kRule, Mm(0.12)));
            p.drawLine(QPointF(left_, y + b.height), QPointF(right_, y + b.height));
            break;
        case BandKind::Gap:
            break;
        }
    }

    QPaintDevice& device_;
    const ReportDefinition& def_;
    const std::vector<std::string>& parameterTexts_;
    QFont titleFont_, subtitleFont_, paramFont_, paramBoldFont_, smallFont_, captionFont_, headerFont_, cellFont_,
        boldCellFont_, emptyFont_;
    QString printed_;
    double pageWidth_ = 0, pageHeight_ = 0, left_ = 0, right_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
};

// The page numbers in the order they are painted, `copies.count` times each.
std::vector<int> CopiesOrder(std::vector<int> numbers, Copies copies)
{
    // Example with pages 1, 2, 3 and a count of 2: collated gives 1 2 3 1 2 3, uncollated gives 1
    // 1 2 2 3 3. With lastPageFirst, the list is reversed first, so collated becomes 3 2 1 3 2 1.
    if (copies.lastPageFirst)
        std::reverse(numbers.begin(), numbers.end());
    // A count below 1 is treated as one copy.
    const size_t times = static_cast<size_t>(std::max(copies.count, 1));
    std::vector<int> order;
    order.reserve(numbers.size() * times);
    if (copies.collated) {
        for (size_t copy = 0; copy < times; ++copy)
            order.insert(order.end(), numbers.begin(), numbers.end());
    } else {
        for (const int number : numbers)
            order.insert(order.end(), times, number);
    }
    return order;
}

}  // namespace

QSizeF ReportPageSize(const ReportDefinition& definition)
{
    // An A4 page without margins, in kReportDpi pixels and turned for landscape. It is the size
    // the Painter lays out and FitPageOnSheet places.
    const QPageLayout page(QPageSize(QPageSize::A4),
        definition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return page.fullRectPixels(kReportDpi).size();
}

bool PaintReport(QPagedPaintDevice& device, const ReportDefinition& definition, const ReportContent& content,
    const QPageRanges& chosen, Copies copies)
{
    // Fonts are sized in points, which the painter turns into the device's pixels: the layout's
    // pixels are those of a device at kReportDpi.
    if (device.logicalDpiX() != kReportDpi || device.logicalDpiY() != kReportDpi)
        return false;
    Painter report(device, definition, content);
    std::vector<Band> bands;
    // The heading band is always first, with table -1 because it belongs to no table.
    bands.emplace_back(BandKind::Heading, -1);
    std::vector<Band> body = BuildBands(definition, content.data);
    bands.insert(bands.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    // Measure may replace the bands with split rows, so the page lists index the measured vector,
    // which PaintPage is given too.
    report.Measure(bands);
    const std::vector<std::vector<int>> pages = Paginate(bands, report.BodyHeight());

    // The painter's origin is the corner of the sheet's printable area.
    const QPageLayout sheet = device.pageLayout();
    const QRect printable = sheet.paintRectPixels(kReportDpi);
    // QTransform products apply left to right: the page is placed on the sheet first, then shifted
    // so that the printable area's corner becomes the origin.
    const QTransform place = FitPageOnSheet(ReportPageSize(definition), Mm(kMarginMm),
                                 QRectF(sheet.fullRectPixels(kReportDpi)), QRectF(printable))
        * QTransform::fromTranslate(-printable.left(), -printable.top());

    std::vector<int> numbers;
    // Page numbers start at 1, and an empty range chooses every page: a range of 2-3 on a
    // five-page report keeps 2 and 3.
    for (int number = 1; number <= static_cast<int>(pages.size()); ++number)
        if (chosen.isEmpty() || chosen.contains(number))
            numbers.push_back(number);
    // When nothing is chosen, nothing is painted and the device is never opened, which counts as
    // success.
    if (numbers.empty())
        return true;
    const std::vector<int> order = CopiesOrder(numbers, copies);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Every painted page but the first opens a page of the device, a repeated page too.
    for (size_t i = 0; i < order.size(); ++i) {
        const int number = order[i];
        // begin() opens the device's first page, so only later pages call newPage. On failure, the
        // painter is ended and false is returned.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        // The placement is set again before each page, so every page starts from the same
        // transform.
        painter.setTransform(place);
        // The page count given for {pages} is the whole report's, not the number of chosen pages.
        report.PaintPage(painter, bands, pages[static_cast<size_t>(number - 1)], number, static_cast<int>(pages.size()));
    }
    // end()'s result is returned, so a failure to finish the output reports false.
    return painter.end();
}

}  // namespace prinvex
