/*
 * Plays the central data service for the tests by running each request form against a PostgreSQL
 * database of the test cluster and answering in the service's reply format. Handle opens the
 * connection on the first request and records every "call" and "dynaset" SQL text. It also tracks
 * one transaction through inTransaction_ and binds the request's parameter list by name.
 * Statements go through Call and queries through Query, which builds the STRUCTURE and ROW markup.
 * Every failure is returned as the reply's error text rather than thrown.
 */
#include "CentralService.h"

#include "PgCluster.h"
#include "common/db/DbRecordset.h"
#include "common/text/DecimalText.h"
#include "common/text/NumberParse.h"
#include "pachetor/DataServiceParams.h"

#include <optional>
#include <regex>

namespace pachetor_test {

namespace {

// Turns the five XML-special characters into entities so that driver errors and column values
// cannot break the reply markup.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

CentralService::CentralService(std::string database)
    : database_(std::move(database))
{
}

CentralService::~CentralService() = default;

// Falls back to a fixed text when the driver gives none, so a failed step never yields an empty
// error, which would read as success.
std::string CentralService::Error()
{
    std::string text = connection_->GetErrorText();
    return Escape(text.empty() ? "eroare" : text);
}

std::string CentralService::Handle(const ServiceForm& form)
{
    // The connection is opened lazily on the first request, for any section, and is kept across
    // later requests.
    if (!connection_) {
        connection_ = std::make_unique<CDbConnection>();
        if (!connection_->Open("postgres", "", tarvo::test::PgCluster::Get().SocketDir(), database_))
            return ServiceReply("ORA-12541: baza centrala nu raspunde", "");
    }
    const auto section = form.find("section");
    const std::string name = section == form.end() ? std::string() : section->second;
    const std::string sql = form.count("sql") ? form.at("sql") : std::string();
    const std::string list = form.count("parametri") ? form.at("parametri") : std::string();
    if (name == "begintransaction") {
        // An already open transaction and a refused BEGIN both get the same reply.
        if (inTransaction_ || !connection_->BeginTransaction())
            return ServiceReply("tranzactie deja deschisa", "");
        inTransaction_ = true;
        return ServiceReply("", "");
    }
    if (name == "commit" || name == "rollback") {
        if (!inTransaction_)
            return ServiceReply("nicio tranzactie deschisa", "");
        // The flag is cleared before committing or rolling back, so a failed commit still leaves
        // no transaction open.
        inTransaction_ = false;
        const int done = name == "commit" ? connection_->CommitTransaction() : connection_->RollbackTransaction();
        return ServiceReply(done ? "" : Error(), "");
    }
    if (name != "call" && name != "dynaset")
        return ServiceReply("sectiune necunoscuta", "");
    // The SQL is recorded before binding, so statements whose parameters are refused still appear
    // in Statements().
    statements_.push_back(sql);
    std::string error;
    if (!Bind(list, error))
        return ServiceReply(error, "");
    return name == "call" ? Call(sql) : Query(sql);
}

bool CentralService::Bind(const std::string& list, std::string& error)
{
    CDbParams* params = connection_->GetParams();
    // Parameters from a previous request are cleared, so each statement sees only its own list.
    params->Clear();
    CDataServiceParams request;
    request.LoadReply(list);
    for (const auto& entry : request.GetEntries()) {
        const std::string value = request.GetValue(entry.name);
        switch (entry.tip) {
        case DataServiceType::Number:
            // Numbers come as "%d" or "%f" texts: digits, with a point before any decimals.
            if (value.find('.') != std::string::npos) {
                std::size_t used = 0;
                const double number = LeadingDecimal(value, &used);
                if (used != value.size()) {
                    error = "numar invalid pentru " + entry.name + ": " + value;
                    return false;
                }
                params->AddDouble(entry.name, number, DbParamIo::Input, 1);
            } else {
                const std::optional<int> number = ParseWholeNumber(value);
                // A null entry with an unparsable value is not an error; it binds 0 and is then
                // marked null below.
                if (!number && !entry.null) {
                    error = "numar invalid pentru " + entry.name + ": " + value;
                    return false;
                }
                params->AddInt(entry.name, number.value_or(0), DbParamIo::Input, 1);
            }
            break;
        case DataServiceType::Date:
            params->AddDate(entry.name, DateTime::Parse(value, "%d-%m-%Y %H:%M:%S"), DbParamIo::Input, 1);
            break;
        case DataServiceType::String:
            params->AddString(entry.name, value, DbParamIo::Input, 1);
            break;
        default:
            error = "tip necunoscut pentru " + entry.name;
            return false;
        }
        // Null is applied after the typed value is added, so the parameter keeps its type but
        // carries no value.
        if (entry.null)
            params->SetNull(entry.name);
    }
    return true;
}

std::string CentralService::Call(const std::string& sql)
{
    if (!connection_->ExecuteCommand(sql))
        return ServiceReply(Error(), "");
    return ServiceReply("", "<PARAMETRI></PARAMETRI>");
}

std::string CentralService::Query(const std::string& sql)
{
    // The whole SQL text must match, so "SELECT SEQ_X.NEXTVAL as id FROM DUAL" becomes "select
    // nextval('SEQ_X') as id", and anything else runs unchanged.
    static const std::regex sequence(R"(SELECT\s+(\w+)\.NEXTVAL\s+as\s+(\w+)\s+FROM\s+DUAL)", std::regex::icase);
    std::smatch match;
    const std::string text = std::regex_match(sql, match, sequence)
        ? "select nextval('" + match[1].str() + "') as " + match[2].str()
        : sql;
    CDbRecordset rs;
    if (!rs.Open(text, connection_.get()))
        return ServiceReply(Error(), "");
    std::string payload = "<STRUCTURE>";
    // STRUCTURE maps each upper-cased column name to its 1-based position, for example <ID>1</ID>.
    for (int i = 0; i < rs.GetColumnCount(); ++i)
        payload += "<" + Upper(rs.GetColumnName(i)) + ">" + std::to_string(i + 1) + "</" + Upper(rs.GetColumnName(i)) + ">";
    payload += "</STRUCTURE>";
    // Rows are numbered from 1. A null value is written as an empty element with NULL="TRUE",
    // which keeps it distinct from an empty string.
    for (int row = 1; !rs.IsEOF(); rs.MoveNext(), ++row) {
        payload += "<ROW id=\"" + std::to_string(row) + "\">";
        for (int i = 0; i < rs.GetColumnCount(); ++i) {
            const std::string column = Upper(rs.GetColumnName(i));
            if (rs.IsNullAt(i))
                payload += "<" + column + " NULL=\"TRUE\"></" + column + ">";
            else
                payload += "<" + column + ">" + Escape(rs.GetTextAt(i)) + "</" + column + ">";
        }
        payload += "</ROW>";
    }
    return ServiceReply("", payload);
}

}  // namespace pachetor_test
