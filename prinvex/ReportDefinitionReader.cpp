#include "prinvex/ReportDefinitionReader.h"

#include "common/xml/XmlDocument.h"
#include "common/xml/XmlText.h"
#include "prinvex/ReportValues.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <set>

namespace prinvex {
namespace {

using tarvo::xml::EqualsNoCase;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trimmed(const std::string& text) { return std::string(tarvo::xml::TrimView(text)); }

bool ParseDouble(const std::string& text, double& value)
{
    const std::string t = Trimmed(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

bool ParseAlign(const std::string& text, Align& align)
{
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

std::string DeclaredEncoding(const std::string& xml)
{
    if (xml.rfind("<?xml", 0) != 0 && xml.rfind("\xEF\xBB\xBF<?xml", 0) != 0)
        return {};
    const std::string prolog = xml.substr(0, xml.find("?>"));
    const size_t key = prolog.find("encoding");
    if (key == std::string::npos)
        return {};
    const size_t open = prolog.find_first_of("\"'", key);
    if (open == std::string::npos)
        return {};
    const size_t close = prolog.find(prolog[open], open + 1);
    return close == std::string::npos ? std::string() : prolog.substr(open + 1, close - open - 1);
}

// The XML reader splits attributes at single spaces only: a line break or tab between two
// attributes corrupts the next name. Definitions are written by hand with attributes over
// several lines, so white space runs inside tags (outside quoted values) become one space.
std::string NormaliseTagSpaces(const std::string& xml)
{
    std::string out;
    out.reserve(xml.size());
    bool inTag = false;
    char quote = 0;
    for (const char c : xml) {
        if (inTag && !quote && tarvo::xml::IsBlank(c)) {
            if (out.back() != ' ')
                out.push_back(' ');
            continue;
        }
        if (inTag && !quote && (c == '"' || c == '\''))
            quote = c;
        else if (quote && c == quote)
            quote = 0;
        else if (!quote && c == '<')
            inTag = true;
        else if (!quote && c == '>')
            inTag = false;
        out.push_back(c);
    }
    return out;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

bool ReadParameters(const CXmlNode& root, ReportDefinition& out, std::string& error)
{
    const CXmlNode* list = root.FindChild("parameters");
    if (!list)
        return true;
    for (const auto& child : list->GetChildren()) {
        if (!EqualsNoCase(child->GetName(), "parameter"))
            continue;
        ParamDef p;
        p.name = Trimmed(child->GetAttribute("name"));
        if (p.name.empty()) {
            error = "a parameter has no name";
            return false;
        }
        if (out.FindParameter(p.name)) {
            error = "parameter " + Quote(p.name) + " is declared twice";
            return false;
        }
        const std::string type = child->GetAttribute("type");
        if (!ParseParamType(type, p.type)) {
            error = "unknown parameter type " + Quote(type) + " of parameter " + Quote(p.name);
            return false;
        }
        p.caption = child->GetAttribute("caption");
        p.hasDefault = child->HasAttribute("default") != 0;
        p.defaultValue = child->GetAttribute("default");
        RaportValue parsed;
        if (p.hasDefault && !ParseValueText(p.defaultValue, p.type, parsed)) {
            error = "the default " + Quote(p.defaultValue) + " of parameter " + Quote(p.name) + " does not fit its type";
            return false;
        }
        p.hidden = EqualsNoCase(Trimmed(child->GetAttribute("hidden")), "yes")
            || EqualsNoCase(Trimmed(child->GetAttribute("hidden")), "true");
        out.parameters.push_back(std::move(p));
    }
    return true;
}

bool ReadDataSets(const CXmlNode& root, ReportDefinition& out, std::string& error)
{
    if (const CXmlNode* list = root.FindChild("datasets")) {
        for (const auto& child : list->GetChildren()) {
            if (!EqualsNoCase(child->GetName(), "dataset"))
                continue;
            DataSetDef d;
            d.name = Trimmed(child->GetAttribute("name"));
            if (d.name.empty()) {
                error = "a data set has no name";
                return false;
            }
            if (out.FindDataSet(d.name)) {
                error = "data set " + Quote(d.name) + " is declared twice";
                return false;
            }
            const CXmlNode* sql = child->FindChild("sql");
            d.sql = Trimmed(sql ? sql->GetText() : child->GetText());
            if (d.sql.empty()) {
                error = "data set " + Quote(d.name) + " has no SQL text";
                return false;
            }
            out.dataSets.push_back(std::move(d));
        }
    }
    if (out.dataSets.empty()) {
        error = "the report has no data set";
        return false;
    }
    return true;
}

bool ReadColumn(const CXmlNode& node, const std::string& table, ColumnDef& c, std::string& error)
{
    c.caption = node.GetAttribute("caption");
    c.field = Trimmed(node.GetAttribute("field"));
    const std::string where = "column " + Quote(c.caption) + " of table " + Quote(table);
    if (node.HasAttribute("width")) {
        if (!ParseDouble(node.GetAttribute("width"), c.width) || !(c.width > 0.0)) {
            error = where + " has a bad width " + Quote(node.GetAttribute("width"));
            return false;
        }
    }
    if (!ParseAlign(node.GetAttribute("align"), c.align)) {
        error = where + " has an unknown alignment " + Quote(node.GetAttribute("align"));
        return false;
    }
    if (!ParseFormat(node.GetAttribute("format"), c.format)) {
        error = where + " has an unknown format " + Quote(node.GetAttribute("format"));
        return false;
    }
    if (!ParseTotal(node.GetAttribute("total"), c.total)) {
        error = where + " has an unknown total " + Quote(node.GetAttribute("total"));
        return false;
    }
    if (!node.HasAttribute("align")
        && (c.format.kind == FormatKind::Int || c.format.kind == FormatKind::Number || c.field.empty()))
        c.align = Align::Right;
    return true;
}

bool ReadLayout(const CXmlNode& root, ReportDefinition& out, std::string& error)
{
    if (const CXmlNode* layout = root.FindChild("layout")) {
        for (const auto& child : layout->GetChildren()) {
            if (!EqualsNoCase(child->GetName(), "table"))
                continue;
            TableDef t;
            t.dataSet = Trimmed(child->GetAttribute("dataset"));
            if (!out.FindDataSet(t.dataSet)) {
                error = "a table names the unknown data set " + Quote(t.dataSet);
                return false;
            }
            t.caption = child->GetAttribute("caption");
            t.groupField = Trimmed(child->GetAttribute("group"));
            t.groupCaption = child->GetAttribute("group-caption");
            if (child->HasAttribute("total-caption"))
                t.totalCaption = child->GetAttribute("total-caption");
            t.emptyText = child->GetAttribute("empty-text");
            for (const auto& col : child->GetChildren()) {
                if (!EqualsNoCase(col->GetName(), "column"))
                    continue;
                ColumnDef c;
                if (!ReadColumn(*col, t.dataSet, c, error))
                    return false;
                t.columns.push_back(std::move(c));
            }
            if (t.columns.empty()) {
                error = "the table of data set " + Quote(t.dataSet) + " has no column";
                return false;
            }
            out.tables.push_back(std::move(t));
        }
    }
    if (out.tables.empty()) {
        error = "the report has no table";
        return false;
    }
    return true;
}

}  // namespace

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
    out = ReportDefinition();
    CXmlDocument doc(true);
    doc.SetXml(NormaliseTagSpaces(xml));
    const int parsed = doc.Parse();
    if (parsed != XML_SUCCESS || !doc.GetRoot()) {
        error = "the file is not well-formed XML";
        return false;
    }
    // The reader takes a prolog without encoding for windows-1250; definitions are UTF-8 unless
    // they say otherwise, and other encodings are refused rather than shown garbled.
    const std::string encoding = DeclaredEncoding(xml);
    if (!encoding.empty() && !EqualsNoCase(encoding, "utf-8") && !EqualsNoCase(encoding, "utf8")) {
        error = "the file must be written in UTF-8, not " + Quote(encoding);
        return false;
    }
    const CXmlNode& root = *doc.GetRoot();
    if (!EqualsNoCase(root.GetName(), "report")) {
        error = "the root element is " + Quote(root.GetName()) + ", not 'report'";
        return false;
    }
    const CXmlNode* title = root.FindChild("title");
    out.title = title ? title->GetText() : std::string();
    if (const CXmlNode* subtitle = root.FindChild("subtitle"))
        out.subtitle = subtitle->GetText();
    if (const CXmlNode* page = root.FindChild("page")) {
        const std::string orientation = Lower(Trimmed(page->GetAttribute("orientation")));
        if (orientation == "landscape")
            out.landscape = true;
        else if (!orientation.empty() && orientation != "portrait") {
            error = "unknown page orientation " + Quote(orientation);
            return false;
        }
        if (page->HasAttribute("page-text"))
            out.pageText = page->GetAttribute("page-text");
        out.footerText = page->GetAttribute("footer-text");
    }
    return ReadParameters(root, out, error) && ReadDataSets(root, out, error) && ReadLayout(root, out, error);
}

bool LoadReportDefinition(const std::string& path, ReportDefinition& out, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        error = "the file cannot be read";
        return false;
    }
    return ReadReportDefinition(text.str(), out, error);
}

}  // namespace prinvex
