/*
 * Drives one report at a time: SetRaport loads a definition and fills one value per declared
 * parameter from its default, AddParameter converts caller values to the declared types, and
 * SetConexiune opens the database connection. SaveRaport then runs each table's data set, checks
 * the fields, builds parameter texts and writes a PDF, keeping the rendered content so that
 * PrintRaport prints the same pages. Everything lives in a ReportState behind a pointer, and
 * messages either pop up or are collected in messages_ when ignoreMessages_ is set.
 */
#include "prinvex/CrystallReport.h"

#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/xml/XmlText.h"
#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinitionReader.h"
#include "prinvex/ReportMessages.h"
#include "prinvex/ReportPdfWriter.h"
#include "prinvex/ReportPrinter.h"
#include "prinvex/ReportValues.h"

#include <QDateTime>
#include <QGuiApplication>

#include <optional>

namespace prinvex {

struct ReportState {
    bool engineReady = false;   // rendering needs a running QGuiApplication
    bool open = false;
    std::string path;
    ReportDefinition definition;
    // Indexed in step with definition.parameters; both AddParameter overloads rely on the two
    // having the same length.
    std::vector<RaportValue> values;   // one per declared parameter, of its declared type
    std::unique_ptr<CDbConnection> connection;
    // What the last SaveRaport wrote, for printing the same pages.
    std::optional<ReportContent> rendered;
};

}  // namespace prinvex

using prinvex::ReportState;

CCrystallReport::CCrystallReport() : state_(std::make_unique<ReportState>()) {}

// Clear releases the connection and the rendered content before the state itself goes.
CCrystallReport::~CCrystallReport() { Clear(); }

void CCrystallReport::Report(const std::string& text)
{
    // Collected messages are each prefixed with a newline.
    if (ignoreMessages_)
        messages_ += "\n" + text;
    else
        prinvex::ShowReportMessage(text);
}

int CCrystallReport::SetRaport(std::string path)
{
    if (!state_->engineReady) {
        // qobject_cast yields null when no application exists or it is only a QCoreApplication;
        // the result is cached in engineReady so the check runs once.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            Report("Failed to create !");
            return 0;
        }
        state_->engineReady = true;
    }
    // A failed open drops the report opened before, so that nobody shows or exports the
    // previous report under the new one's name.
    state_->open = false;
    state_->definition = {};
    state_->values.clear();
    state_->rendered.reset();
    // The path is kept even when loading fails.
    state_->path = path;

    std::string error;
    prinvex::ReportDefinition definition;
    if (!prinvex::LoadReportDefinition(path, definition, error)) {
        WriteErrorLog(nullptr, "Report " + path + ": " + error);
        Report("Catch err: Failed to open " + path);
        // Clearing engineReady makes the next SetRaport check the application again.
        state_->engineReady = false;
        return 0;
    }
    for (const prinvex::ParamDef& p : definition.parameters) {
        RaportValue value;
        // The parse result is ignored; a parameter without a default keeps a default-constructed
        // value.
        if (p.hasDefault)
            (void)prinvex::ParseValueText(p.defaultValue, p.type, value);  // checked by the reader
        state_->values.push_back(std::move(value));
    }
    state_->definition = std::move(definition);
    state_->open = true;
    return 1;
}

int CCrystallReport::AddParameter(std::string name, RaportValue value)
{
    if (!state_->open)
        return 0;
    const int index = state_->definition.ParameterIndex(name);
    // An unknown name fails silently, unlike a failed conversion, which reports.
    if (index < 0)
        return 0;
    const prinvex::ParamDef& p = state_->definition.parameters[static_cast<size_t>(index)];
    RaportValue converted;
    if (!prinvex::ConvertValue(value, p.type, converted)) {
        Report("Catch err: Failed to add parameter " + name);
        return 0;
    }
    state_->values[static_cast<size_t>(index)] = std::move(converted);
    return 1;
}

int CCrystallReport::AddParameter(long index, RaportValue value)
{
    // The index is 1-based: 1 sets parameters[0], and 0 or anything past the count returns 0
    // without a message.
    if (!state_->open || index < 1 || index > static_cast<long>(state_->definition.parameters.size()))
        return 0;
    const auto i = static_cast<size_t>(index - 1);
    RaportValue converted;
    if (!prinvex::ConvertValue(value, state_->definition.parameters[i].type, converted)) {
        Report("Catch err: Failed to add parameter ");
        return 0;
    }
    state_->values[i] = std::move(converted);
    return 1;
}

int CCrystallReport::SetConexiune(std::string server, std::string database, std::string user,
    std::string password, int trusted, int /*oracle*/)
{
    if (!state_->open)
        return 0;
    auto connection = std::make_unique<CDbConnection>();
    // With trusted set, empty user and password are passed; the oracle flag is ignored.
    if (!connection->Open(trusted ? std::string() : user, trusted ? std::string() : password, server, database)) {
        // A failed attempt also drops any earlier connection, so IsLoggedOn turns false.
        state_->connection.reset();
        Report("Catch err: Failed to logonserver ");
        return 0;
    }
    state_->connection = std::move(connection);
    return 1;
}

int CCrystallReport::SaveRaport(std::string /*unused*/, std::string fileName, int /*mode*/)
{
    if (!state_->open)
        return 0;
    // Cleared first, so a failed export leaves nothing for PrintRaport to print.
    state_->rendered.reset();
    std::string error;
    prinvex::ReportContent content;
    content.printed = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
    // Without a connection the table loop never runs and only this error is reported.
    bool ok = state_->connection != nullptr;
    if (!ok)
        error = "Nu sunteti conectat la baza de date";
    for (size_t i = 0; ok && i < state_->definition.tables.size(); ++i) {
        const prinvex::TableDef& table = state_->definition.tables[i];
        prinvex::DataTable rows;
        // The loop stops at the first table whose data set or field check fails; the partial
        // content is dropped on failure.
        ok = prinvex::RunDataSet(*state_->connection, state_->definition,
                 *state_->definition.FindDataSet(table.dataSet), state_->values, rows, error)
            && prinvex::CheckTableFields(table, rows, error);
        content.data.push_back(std::move(rows));
    }
    if (ok)
        ok = prinvex::ParameterTexts(
            *state_->connection, state_->definition, state_->values, content.parameterTexts, error);
    if (ok)
        ok = prinvex::WriteReportPdf(state_->definition, content, fileName, error);
    if (ok) {
        state_->rendered = std::move(content);
        return 1;
    }
    WriteErrorLog(nullptr, "Report " + state_->path + ": " + error);
    // Collected messages get only a generic line naming the file, while the popup shows the
    // detailed error; the log always gets the detailed error.
    if (ignoreMessages_)
        messages_ += "\nCatch err: Failed to export " + fileName;
    else
        prinvex::ShowReportMessage(error);
    return 0;
}

int CCrystallReport::PrintRaport(QPrinter& printer)
{
    // Nothing is printed before a successful SaveRaport.
    if (!state_->open || !state_->rendered)
        return 0;
    return prinvex::PrintReport(printer, state_->definition, *state_->rendered) ? 1 : 0;
}

void CCrystallReport::Clear()
{
    // Guards the call from the destructor, since state_ is only ever set by the constructor.
    if (!state_)
        return;
    state_->open = false;
    state_->definition = {};
    state_->values.clear();
    state_->connection.reset();
    state_->rendered.reset();
    state_->engineReady = false;
}

int CCrystallReport::FillParamList(std::vector<std::string>& names)
{
    names.clear();
    if (!state_->open)
        return 0;
    for (const prinvex::ParamDef& p : state_->definition.parameters)
        names.push_back(p.name);
    return 1;
}

int CCrystallReport::FindParamType(std::string name, std::string value, int& type, std::string& message)
{
    type = -1;
    if (!state_->open)
        return 0;
    const prinvex::ParamDef* p = state_->definition.FindParameter(name);
    if (!p) {
        message = "\nParameter not finded.";
        return 0;
    }
    switch (p->type) {
    case prinvex::ParamType::Int: type = 8; break;
    // Number maps by the text: "3,5" or "3.5" gives 4, while "35" gives 8.
    case prinvex::ParamType::Number: type = value.find_first_of(".,") != std::string::npos ? 4 : 8; break;
    case prinvex::ParamType::Date:
    case prinvex::ParamType::DateTime: type = 12; break;
    case prinvex::ParamType::Text: type = 1; break;
    // Bool has no type code, so the call fails with a message.
    case prinvex::ParamType::Bool:
        message = "\nParameter not find.";
        return 0;
    }
    return 1;
}

int CCrystallReport::IsOpen() const { return state_->open ? 1 : 0; }

// Logged on requires an open report as well as a connection.
int CCrystallReport::IsLoggedOn() const { return state_->open && state_->connection ? 1 : 0; }

std::string CCrystallReport::GetTitle() const { return state_->definition.title; }
