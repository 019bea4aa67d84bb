#include "prinvex/ReportPdfWriter.h"

#include "prinvex/ReportBands.h"
#include "prinvex/ReportValues.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>

namespace prinvex {
namespace {

constexpr int kDpi = 300;
constexpr double kMarginMm = 12.0;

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
    QFont f;
    f.setFamilies(condensed ? QStringList{"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans Narrow", "Liberation Sans"}
                            : QStringList{"DejaVu Sans", "Liberation Sans"});
    if (condensed)
        f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(points);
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
    for (size_t pos = 0; (pos = text.find(key, pos)) != std::string::npos; pos += value.size())
        text.replace(pos, key.size(), value);
    return text;
}

class Painter {
public:
    Painter(QPdfWriter& writer, const ReportDefinition& definition, const std::vector<RaportValue>& values)
        : writer_(writer)
        , def_(definition)
        , values_(values)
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
        , printed_(QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm"))
    {
        pageWidth_ = writer.width();
        pageHeight_ = writer.height();
        left_ = Mm(kMarginMm);
        right_ = pageWidth_ - Mm(kMarginMm);
        bodyTop_ = Mm(kMarginMm) + Mm(7);
        bodyBottom_ = pageHeight_ - Mm(kMarginMm) - Mm(7);
    }

    [[nodiscard]] double BodyHeight() const { return bodyBottom_ - bodyTop_; }

    void Measure(std::vector<Band>& bands) const
    {
        const double cell = Line(cellFont_) + Mm(1.8);
        for (Band& b : bands) {
            switch (b.kind) {
            case BandKind::Heading: b.height = HeadingHeight(); break;
            case BandKind::TableCaption: b.height = Line(captionFont_) + Mm(2.5); break;
            case BandKind::TableHeader: b.height = HeaderHeight(b); break;
            case BandKind::GroupHeader: b.height = Line(boldCellFont_) + Mm(2.4); break;
            case BandKind::Row: b.height = cell; break;
            case BandKind::Subtotal: b.height = cell + Mm(0.4); break;
            case BandKind::Total: b.height = cell + Mm(1.0); break;
            case BandKind::Empty: b.height = cell + Mm(2); break;
            case BandKind::Gap: b.height = Mm(7); break;
            }
        }
    }

    void PaintPage(QPainter& p, const std::vector<Band>& bands, const std::vector<int>& page, int number, int count)
    {
        PaintFrame(p, number, count);
        double y = bodyTop_;
        for (int index : page) {
            const Band& b = bands[static_cast<size_t>(index)];
            PaintBand(p, b, y);
            y += b.height;
        }
    }

private:
    double Line(const QFont& font) const { return QFontMetricsF(font, &writer_).height(); }

    std::vector<std::pair<std::string, std::string>> ShownParameters() const
    {
        std::vector<std::pair<std::string, std::string>> shown;
        for (size_t i = 0; i < def_.parameters.size(); ++i) {
            const ParamDef& p = def_.parameters[i];
            if (p.hidden)
                continue;
            const RaportValue value = i < values_.size() ? values_[i] : RaportValue();
            shown.emplace_back(p.caption.empty() ? p.name : p.caption, FormatValue(value, p.type));
        }
        return shown;
    }

    double HeadingHeight() const
    {
        double h = Line(titleFont_) + Mm(1);
        if (!def_.subtitle.empty())
            h += Line(subtitleFont_);
        const auto shown = ShownParameters();
        if (!shown.empty())
            h += Mm(3) + static_cast<double>((shown.size() + 1) / 2) * (Line(paramFont_) + Mm(0.8));
        return h + Mm(5);
    }

    std::vector<double> ColumnWidths(int table) const
    {
        const TableDef& t = def_.tables[static_cast<size_t>(table)];
        const double total = std::accumulate(t.columns.begin(), t.columns.end(), 0.0,
            [](double s, const ColumnDef& c) { return s + c.width; });
        std::vector<double> widths;
        for (const ColumnDef& c : t.columns)
            widths.push_back((right_ - left_) * c.width / total);
        return widths;
    }

    // Header captions wrap onto as many lines as the longest needs.
    double HeaderHeight(const Band& b) const
    {
        const std::vector<double> widths = ColumnWidths(b.table);
        const QFontMetricsF fm(headerFont_, &writer_);
        double tallest = fm.height();
        for (size_t c = 0; c < b.cells.size(); ++c) {
            const QRectF r = fm.boundingRect(QRectF(0, 0, widths[c] - Mm(2.4), 1e6),
                Qt::TextWordWrap, Q(b.cells[c]));
            tallest = std::max(tallest, r.height());
        }
        return tallest + Mm(2.6);
    }

    void PaintFrame(QPainter& p, int number, int count)
    {
        const double top = Mm(kMarginMm);
        p.setFont(smallFont_);
        p.setPen(kMuted);
        const double h = Line(smallFont_);
        if (number > 1)
            p.drawText(QRectF(left_, top, (right_ - left_) * 0.7, h), Qt::AlignLeft | Qt::AlignVCenter,
                Q(def_.title));
        p.drawText(QRectF(left_, top, right_ - left_, h), Qt::AlignRight | Qt::AlignVCenter, printed_);
        p.setPen(QPen(kRule, Mm(0.2)));
        p.drawLine(QPointF(left_, top + h + Mm(1)), QPointF(right_, top + h + Mm(1)));

        const double footer = pageHeight_ - Mm(kMarginMm) - h;
        p.drawLine(QPointF(left_, footer - Mm(1)), QPointF(right_, footer - Mm(1)));
        p.setPen(kMuted);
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
        const double line = Line(paramFont_) + Mm(0.8);
        const double half = width / 2;
        for (size_t i = 0; i < shown.size(); ++i) {
            const double x = left_ + (i % 2 == 0 ? 0.0 : half);
            const double rowY = y + static_cast<double>(i / 2) * line;
            const QString caption = Q(shown[i].first) + ": ";
            p.setFont(paramBoldFont_);
            p.setPen(kMuted);
            const double cw = QFontMetricsF(paramBoldFont_, &writer_).horizontalAdvance(caption);
            p.drawText(QRectF(x, rowY, cw, line), Qt::AlignLeft | Qt::AlignVCenter, caption);
            p.setFont(paramFont_);
            p.setPen(kInk);
            const QString value = QFontMetricsF(paramFont_, &writer_)
                                      .elidedText(Q(shown[i].second), Qt::ElideRight, half - cw - Mm(2));
            p.drawText(QRectF(x + cw, rowY, half - cw, line), Qt::AlignLeft | Qt::AlignVCenter, value);
        }
    }

    void PaintCells(QPainter& p, const Band& b, double y, const QFont& font, const QColor& ink, bool wrap)
    {
        const TableDef& t = def_.tables[static_cast<size_t>(b.table)];
        const std::vector<double> widths = ColumnWidths(b.table);
        const QFontMetricsF fm(font, &writer_);
        p.setFont(font);
        p.setPen(ink);
        double x = left_;
        const double pad = Mm(1.2);
        for (size_t c = 0; c < b.cells.size(); ++c) {
            const QRectF r(x + pad, y, widths[c] - 2 * pad, b.height);
            const Qt::Alignment align = (wrap ? Qt::AlignHCenter : ToQt(t.columns[c].align)) | Qt::AlignVCenter;
            if (wrap)
                p.drawText(r, align | Qt::TextWordWrap, Q(b.cells[c]));
            else
                p.drawText(r, align, fm.elidedText(Q(b.cells[c]), Qt::ElideRight, r.width()));
            x += widths[c];
        }
    }

    void PaintColumnRules(QPainter& p, const Band& b, double y, const QColor& color)
    {
        const std::vector<double> widths = ColumnWidths(b.table);
        p.setPen(QPen(color, Mm(0.12)));
        double x = left_;
        for (size_t c = 0; c + 1 < widths.size(); ++c) {
            x += widths[c];
            p.drawLine(QPointF(x, y), QPointF(x, y + b.height));
        }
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
        case BandKind::GroupHeader:
            p.fillRect(full, kGroupFill);
            p.setFont(boldCellFont_);
            p.setPen(kAccent);
            p.drawText(full.adjusted(Mm(1.2), 0, -Mm(1.2), 0), Qt::AlignLeft | Qt::AlignVCenter, Q(b.text));
            break;
        case BandKind::Row:
            if (b.shaded)
                p.fillRect(full, kZebra);
            PaintColumnRules(p, b, y, kRule);
            p.setPen(QPen(kRule, Mm(0.12)));
            p.drawLine(QPointF(left_, y + b.height), QPointF(right_, y + b.height));
            PaintCells(p, b, y, cellFont_, kInk, false);
            break;
        case BandKind::Subtotal:
        case BandKind::Total: {
            const bool grand = b.kind == BandKind::Total;
            const QRectF area = grand ? full.adjusted(0, Mm(1.0), 0, 0) : full;
            p.fillRect(area, grand ? kGroupFill : kSubtotalFill);
            p.setPen(QPen(kAccent, Mm(grand ? 0.35 : 0.2)));
            p.drawLine(area.topLeft(), area.topRight());
            if (grand)
                p.drawLine(area.bottomLeft(), area.bottomRight());
            Band cells = b;
            cells.height = area.height();
            PaintCells(p, cells, area.top(), boldCellFont_, kInk, false);
            // The caption goes in the leading columns that hold no total.
            const TableDef& t = def_.tables[static_cast<size_t>(b.table)];
            const std::vector<double> widths = ColumnWidths(b.table);
            double free = 0.0;
            for (size_t c = 0; c < b.cells.size() && b.cells[c].empty() && t.columns[c].total == TotalKind::None; ++c)
                free += widths[c];
            if (free > Mm(3)) {
                p.setFont(boldCellFont_);
                p.setPen(kAccent);
                const QString caption = QFontMetricsF(boldCellFont_, &writer_)
                                            .elidedText(Q(b.text), Qt::ElideRight, free - Mm(2.4));
                p.drawText(QRectF(left_ + Mm(1.2), area.top(), free - Mm(2.4), area.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, caption);
            }
            break;
        }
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

    QPdfWriter& writer_;
    const ReportDefinition& def_;
    const std::vector<RaportValue>& values_;
    QFont titleFont_, subtitleFont_, paramFont_, paramBoldFont_, smallFont_, captionFont_, headerFont_, cellFont_,
        boldCellFont_, emptyFont_;
    QString printed_;
    double pageWidth_ = 0, pageHeight_ = 0, left_ = 0, right_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
};

}  // namespace

bool WriteReportPdf(const ReportDefinition& definition, const std::vector<RaportValue>& values,
    const std::vector<DataTable>& data, const std::string& path, std::string& error)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        error = "Reports need a graphical application";
        return false;
    }
    QPdfWriter writer(Q(path));
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
        definition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(Q(definition.title));
    writer.setCreator(QStringLiteral("Tarvo"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "Cannot write " + path;
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    Painter report(writer, definition, values);

    std::vector<Band> bands;
    bands.push_back({BandKind::Heading, -1, {}, {}, false, 0.0});
    std::vector<Band> body = BuildBands(definition, data);
    bands.insert(bands.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    report.Measure(bands);
    const std::vector<std::vector<int>> pages = Paginate(bands, report.BodyHeight());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        report.PaintPage(painter, bands, pages[i], static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    }
    if (!painter.end()) {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace prinvex
