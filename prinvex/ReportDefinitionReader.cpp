/*
 * Turns report definition XML into a ReportDefinition and checks each part as it is read.
 * ReadReportDefinition parses the text into an element tree, then reads the title, subtitle, page
 * settings, parameters, data sets and tables, in that order. Each reader appends to `out`. Later
 * readers look up what earlier ones added, so duplicate names are caught against entries already
 * read, and a table can only name a data set read before it. Any failure stops the read at once,
 * leaving a message that starts with the line of the element at fault.
 */
#include "prinvex/ReportDefinitionReader.h"

#include "common/xml/XmlText.h"
#include "prinvex/DefinitionXml.h"
#include "prinvex/ReportValues.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace prinvex {
namespace {

using tarvo::xml::EqualsNoCase;

// Only ASCII capitals are folded, so keyword matching is case-insensitive for plain letters; every
// other byte passes through unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trimmed(const std::string& text) { return std::string(tarvo::xml::TrimView(text)); }

// Succeeds only when the whole trimmed text is one number: "12.5" gives 12.5, while "12mm" or an
// empty text fails because from_chars stops early or finds nothing.
bool ParseDouble(const std::string& text, double& value)
{
    const std::string t = Trimmed(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

bool ParseAlign(const std::string& text, Align& align)
{
    // An empty or missing attribute means the default, left. Other texts are matched after
    // trimming and lowering, so " Right" reads as right.
    const std::string t = Lower(Trimmed(text));
    if (t.empty() || t == "left")
        align = Align::Left;
    else if (t == "center" || t == "centre")
        align = Align::Center;
    else if (t == "right")
        align = Align::Right;
    else
        return false;
    return true;
}

bool ParseFormat(const std::string& text, ColumnFormat& format)
{
    const std::string t = Lower(Trimmed(text));
    if (t.empty() || t == "auto")
        format.kind = FormatKind::Auto;
    else if (t == "text")
        format.kind = FormatKind::Text;
    else if (t == "int")
        format.kind = FormatKind::Int;
    else if (t == "date")
        format.kind = FormatKind::Date;
    else if (t == "datetime")
        format.kind = FormatKind::DateTime;
    else if (t.rfind("number", 0) == 0) {
        format.kind = FormatKind::Number;
        format.decimals = 2;
        // Anything after "number" must be a colon followed by a whole count from 0 to 6.
        // "number:3" gives three decimals, while "numbers", "number:" and "number:7" fail. Without
        // a suffix, the two decimals set above stay.
        if (t.size() > 6) {
            if (t[6] != ':')
                return false;
            const char* first = t.data() + 7;
            const char* last = t.data() + t.size();
            const auto [end, ec] = std::from_chars(first, last, format.decimals);
            if (ec != std::errc() || end != last || format.decimals < 0 || format.decimals > 6)
                return false;
        }
    } else
        return false;
    return true;
}

bool ParseTotal(const std::string& text, TotalKind& total)
{
    const std::string t = Lower(Trimmed(text));
    if (t.empty() || t == "none")
        total = TotalKind::None;
    else if (t == "sum")
        total = TotalKind::Sum;
    else if (t == "count")
        total = TotalKind::Count;
    else
        return false;
    return true;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Errors name the line of the element they are about.
bool Fail(const XmlElement& element, const std::string& what, std::string& error)
{
    // Always returns false, so callers can write `return Fail(...)`.
    error = "line " + std::to_string(element.line) + ": " + what;
    return false;
}

// The elements of that name among the children, in file order.
std::vector<const XmlElement*> Children(const XmlElement& parent, const char* name)
{
    std::vector<const XmlElement*> found;
    // Only direct children are searched, and names match ignoring case, so <Column> counts as a
    // column.
    for (const XmlElement& child : parent.children)
        if (EqualsNoCase(child.name, name))
            found.push_back(&child);
    return found;
}

// The name is checked for duplicates against the parameters already read, ignoring case. A default
// is parsed against the declared type only to validate it; the raw text is what gets stored. A
// <display> child, when present, must hold non-empty SQL.
bool ReadParameter(const XmlElement& node, ReportDefinition& out, std::string& error)
{
    ParamDef p;
    p.name = Trimmed(node.Attribute("name"));
    if (p.name.empty())
        return Fail(node, "a parameter has no name", error);
    if (out.FindParameter(p.name))
        return Fail(node, "parameter " + Quote(p.name) + " is declared twice", error);
    const std::string type = node.Attribute("type");
    if (!ParseParamType(type, p.type))
        return Fail(node, "unknown parameter type " + Quote(type) + " of parameter " + Quote(p.name), error);
    p.caption = node.Attribute("caption");
    // Presence is recorded apart from the text, so default="" still counts as a default and is
    // checked against the type.
    p.hasDefault = node.HasAttribute("default");
    p.defaultValue = node.Attribute("default");
    RaportValue parsed;
    if (p.hasDefault && !ParseValueText(p.defaultValue, p.type, parsed))
        return Fail(node, "the default " + Quote(p.defaultValue) + " of parameter " + Quote(p.name)
                + " does not fit its type", error);
    const std::string hidden = Trimmed(node.Attribute("hidden"));
    // Only "yes" or "true", in any case, hides the parameter. Any other text, or no attribute at
    // all, leaves it shown.
    p.hidden = EqualsNoCase(hidden, "yes") || EqualsNoCase(hidden, "true");
    if (const XmlElement* display = node.Child("display")) {
        p.displaySql = Trimmed(display->text);
        if (p.displaySql.empty())
            return Fail(*display, "the display query of parameter " + Quote(p.name) + " is empty", error);
    }
    out.parameters.push_back(std::move(p));
    return true;
}

bool ReadDataSet(const XmlElement& node, ReportDefinition& out, std::string& error)
{
    DataSetDef d;
    d.name = Trimmed(node.Attribute("name"));
    if (d.name.empty())
        return Fail(node, "a data set has no name", error);
    if (out.FindDataSet(d.name))
        return Fail(node, "data set " + Quote(d.name) + " is declared twice", error);
    // The SQL comes from an <sql> child when there is one, otherwise from the element's own text.
    // Either way it is trimmed and must not be empty.
    const XmlElement* sql = node.Child("sql");
    d.sql = Trimmed(sql ? sql->text : node.text);
    if (d.sql.empty())
        return Fail(node, "data set " + Quote(d.name) + " has no SQL text", error);
    out.dataSets.push_back(std::move(d));
    return true;
}

bool ReadColumn(const XmlElement& node, const std::string& table, ColumnDef& c, std::string& error)
{
    c.caption = node.Attribute("caption");
    c.field = Trimmed(node.Attribute("field"));
    const std::string where = "column " + Quote(c.caption) + " of table " + Quote(table);
    if (node.HasAttribute("width")) {
        // Written as !(width > 0) so that a NaN width fails along with zero or a negative one.
        // Without the attribute, the default relative width of 20 stays.
        if (!ParseDouble(node.Attribute("width"), c.width) || !(c.width > 0.0))
            return Fail(node, where + " has a bad width " + Quote(node.Attribute("width")), error);
    }
    if (!ParseAlign(node.Attribute("align"), c.align))
        return Fail(node, where + " has an unknown alignment " + Quote(node.Attribute("align")), error);
    if (!ParseFormat(node.Attribute("format"), c.format))
        return Fail(node, where + " has an unknown format " + Quote(node.Attribute("format")), error);
    if (!ParseTotal(node.Attribute("total"), c.total))
        return Fail(node, where + " has an unknown total " + Quote(node.Attribute("total")), error);
    // Right alignment becomes the default only when no align attribute is given and the column is
    // numeric or shows the row number (empty field). An explicit "left" still wins.
    if (!node.HasAttribute("align")
        && (c.format.kind == FormatKind::Int || c.format.kind == FormatKind::Number || c.field.empty()))
        c.align = Align::Right;
    return true;
}

bool ReadTable(const XmlElement& node, ReportDefinition& out, std::string& error)
{
    TableDef t;
    t.dataSet = Trimmed(node.Attribute("dataset"));
    // Rejects an empty or unknown name. Data sets are always read before the layout, so every
    // declared data set can be found here.
    if (!out.FindDataSet(t.dataSet))
        return Fail(node, "a table names the unknown data set " + Quote(t.dataSet), error);
    t.caption = node.Attribute("caption");
    t.groupField = Trimmed(node.Attribute("group"));
    t.groupCaption = node.Attribute("group-caption");
    // Only a present attribute overrides "Total", so total-caption="" gives an empty caption
    // rather than the default.
    if (node.HasAttribute("total-caption"))
        t.totalCaption = node.Attribute("total-caption");
    t.emptyText = node.Attribute("empty-text");
    for (const XmlElement* col : Children(node, "column")) {
        ColumnDef c;
        if (!ReadColumn(*col, t.dataSet, c, error))
            return false;
        t.columns.push_back(std::move(c));
    }
    // Column errors have already returned with ReadColumn's message; here a table with no <column>
    // child at all is rejected.
    if (t.columns.empty())
        return Fail(node, "the table of data set " + Quote(t.dataSet) + " has no column", error);
    out.tables.push_back(std::move(t));
    return true;
}

bool ReadPage(const XmlElement& page, ReportDefinition& out, std::string& error)
{
    // "landscape" or "portrait" in any case is accepted, and a missing attribute means portrait;
    // any other text fails.
    const std::string orientation = Lower(Trimmed(page.Attribute("orientation")));
    if (orientation == "landscape")
        out.landscape = true;
    else if (!orientation.empty() && orientation != "portrait")
        return Fail(page, "unknown page orientation " + Quote(orientation), error);
    if (page.HasAttribute("page-text"))
        out.pageText = page.Attribute("page-text");
    out.footerText = page.Attribute("footer-text");
    return true;
}

}  // namespace

// Unlike the layout keywords, an empty text is not accepted, so every parameter must name its
// type.
bool ParseParamType(const std::string& text, ParamType& type)
{
    const std::string t = Lower(Trimmed(text));
    if (t == "text")
        type = ParamType::Text;
    else if (t == "int")
        type = ParamType::Int;
    else if (t == "number")
        type = ParamType::Number;
    else if (t == "date")
        type = ParamType::Date;
    else if (t == "datetime")
        type = ParamType::DateTime;
    else if (t == "bool")
        type = ParamType::Bool;
    else
        return false;
    return true;
}

bool ReadReportDefinition(const std::string& xml, ReportDefinition& out, std::string& error)
{
    // Reset first so that a reused object keeps nothing from an earlier definition; on failure,
    // whatever was read so far remains in it.
    out = ReportDefinition();
    XmlElement root;
    if (!ParseDefinitionXml(xml, root, error))
        return false;
    if (!EqualsNoCase(root.name, "report"))
        return Fail(root, "the root element is " + Quote(root.name) + ", not 'report'", error);
    if (const XmlElement* title = root.Child("title"))
        out.title = Trimmed(title->text);
    if (const XmlElement* subtitle = root.Child("subtitle"))
        out.subtitle = Trimmed(subtitle->text);
    if (const XmlElement* page = root.Child("page"); page && !ReadPage(*page, out, error))
        return false;
    if (const XmlElement* list = root.Child("parameters"))
        for (const XmlElement* p : Children(*list, "parameter"))
            if (!ReadParameter(*p, out, error))
                return false;
    if (const XmlElement* list = root.Child("datasets"))
        for (const XmlElement* d : Children(*list, "dataset"))
            if (!ReadDataSet(*d, out, error))
                return false;
    // Checked before the layout, because ReadTable resolves each table's data set name against
    // this list.
    if (out.dataSets.empty())
        return Fail(root, "the report has no data set", error);
    if (const XmlElement* layout = root.Child("layout"))
        for (const XmlElement* t : Children(*layout, "table"))
            if (!ReadTable(*t, out, error))
                return false;
    if (out.tables.empty())
        return Fail(root, "the report has no table", error);
    return true;
}

bool LoadReportDefinition(const std::string& path, ReportDefinition& out, std::string& error)
{
    // Binary mode passes the file's bytes to the parser unchanged. A missing file and a failed
    // read give the same message.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        error = "the file cannot be read";
        return false;
    }
    return ReadReportDefinition(text.str(), out, error);
}

}  // namespace prinvex
