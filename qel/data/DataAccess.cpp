/*
 * Implements the base data-access object around its embedded connection. Connect opens the
 * connection and registers it as the library's default; the destructor closes it and withdraws
 * that registration. Queries go through OpenQuery, which first needs Params to find an open
 * connection. Every failure goes through Fail to LogError, which appends the connection's error
 * text to the log and shows a shortened form. BuildWhereClause turns criteria into condition text
 * and binds their values. Most virtual operations here are empty defaults for derived classes to
 * override.
 */
#include "qel/data/DataAccess.h"

#include "common/db/DbLibrary.h"
#include "common/db/DriverDialect.h"
#include "qel/data/ErrorMessage.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/SqlErrorLog.h"
#include "qel/data/WhereClause.h"

#include <variant>

int ReportParameterArray::Add(const ReportParameter& parameter)
{
    // Each append clears extra. The returned index is the new size minus one, so 0 after the first
    // add.
    extra = 0;
    items.push_back(parameter);
    return static_cast<int>(items.size()) - 1;
}

CDataAccess::CDataAccess() = default;

CDataAccess::~CDataAccess()
{
    Disconnect();
    // The default is cleared only while it still points here, so a connection registered by
    // another object stays the default and no pointer to this destroyed member remains.
    if (GetDefaultConnection() == &connection_)
        SetDefaultConnection(nullptr);
}

// Each default ignores its arguments and returns 0 without calling LogError.
int CDataAccess::UpdateColumn(const std::string&, const std::string&, int, CCriteriaList*) { return 0; }
int CDataAccess::LoadObiecteActivitate(CPersoanaJuridicaRecord*) { return 0; }
int CDataAccess::LoadPersoanaFizica(CPersoanaFizicaRecord*) { return 0; }
int CDataAccess::LoadPersoanaJuridica(CPersoanaJuridicaRecord*) { return 0; }
int CDataAccess::DeleteObiecteActivitate(CPersoanaJuridicaRecord*) { return 0; }
int CDataAccess::InsertObiectActivitate(CPersoanaJuridicaRecord*, int) { return 0; }
int CDataAccess::InsertPersoanaJuridica(CPersoanaJuridicaRecord*) { return 0; }
int CDataAccess::UpdatePersoanaJuridica(CPersoanaJuridicaRecord*) { return 0; }
int CDataAccess::InsertPersoanaFizica(CPersoanaFizicaRecord*) { return 0; }
int CDataAccess::UpdatePersoanaFizica(CPersoanaFizicaRecord*) { return 0; }
int CDataAccess::ExecuteSql(const std::string&) { return 0; }
int CDataAccess::ApproveDocument(int, int) { return 0; }
int CDataAccess::AppendSortimentColumns(std::vector<std::string>&, int, int) { return 0; }
int CDataAccess::LoadAutorizatie(CAutorizatieRecord*) { return 0; }
int CDataAccess::SaveAutorizatie(CAutorizatieRecord*) { return 0; }
int CDataAccess::LoadPvReprimire(CPvReprimireRecord*) { return 0; }
int CDataAccess::LoadQel(CQelRecord*) { return 0; }
int CDataAccess::SavePvReprimire(CPvReprimireRecord*) { return 0; }
int CDataAccess::LoadFisaProprietate(CFisaProprietateRecord*) { return 0; }
int CDataAccess::LoadProprietar(int, std::string&, std::string&) { return 0; }
int CDataAccess::SaveFisaProprietate(CFisaProprietateRecord*) { return 0; }
int CDataAccess::SaveCiocan(CCiocanRecord*) { return 0; }
int CDataAccess::LoadCiocan(CCiocanRecord*) { return 0; }
int CDataAccess::LoadPvRetinere(CPvRetinereRecord*) { return 0; }
int CDataAccess::SavePvRetinere(CPvRetinereRecord*) { return 0; }
int CDataAccess::FillSpeciiTree(TreeSink*) { return 0; }
int CDataAccess::FillSortimenteTree(TreeSink*, int) { return 0; }
int CDataAccess::LoadGestiune(CGestiuneRecord*) { return 0; }
int CDataAccess::SaveGestiune(CGestiuneRecord*) { return 0; }
int CDataAccess::LoadGestiuneUtilaje(CGestiuneRecord*) { return 0; }
int CDataAccess::LoadUtilaj(CUtilajRecord*) { return 0; }
int CDataAccess::SaveUtilaj(CUtilajRecord*) { return 0; }
int CDataAccess::LoadNir(CNirRecord*) { return 0; }
int CDataAccess::SaveNir(CNirRecord*) { return 0; }
int CDataAccess::LoadPv(CPvTransformareRecord*, int) { return 0; }
int CDataAccess::LoadAviz(CAvizRecord*) { return 0; }
int CDataAccess::SaveAviz(CAvizRecord*) { return 0; }
int CDataAccess::LoadSerieAviz(CSerieAvizRecord*) { return 0; }
int CDataAccess::SaveSerieAviz(CSerieAvizRecord*) { return 0; }
int CDataAccess::SaveJustificare(CSerieAvizRecord*) { return 0; }
int CDataAccess::LoadJustificare(CSerieAvizRecord*) { return 0; }
int CDataAccess::SaveStoc(CStocRecord*) { return 0; }
int CDataAccess::LoadStoc(CStocRecord*) { return 0; }
int CDataAccess::SavePv(CPvTransformareRecord*, int) { return 0; }
int CDataAccess::SaveDocumentIesire(CDocumentIesireRecord*) { return 0; }
int CDataAccess::LoadDocumentIesire(CDocumentIesireRecord*) { return 0; }
int CDataAccess::SaveExportToFile(int, const std::string&) { return 0; }
int CDataAccess::FillExportHistory(ListSink*) { return 0; }
int CDataAccess::FillImportHistory(ListSink*) { return 0; }
int CDataAccess::GetNextId(const std::string&) { return 0; }

LastExportDate CDataAccess::GetLastExportDate()
{
    // Returns NoExport with the current time, so callers of the base object see "nothing exported
    // yet" rather than a failure.
    return {LastExportDate::Status::NoExport, DateTime::Now()};
}

int CDataAccess::SaveQel(CQelRecord*, int) { return 0; }
int CDataAccess::LoadUnitateAmenajistica(QelUaRow*) { return 0; }
void CDataAccess::GetHeightExponentCoefficients(double, int, std::array<double, 3>&) {}
void CDataAccess::GetHeightCurveCoefficients(double, int, std::array<double, 7>&) {}
void CDataAccess::GetVolumeCoefficients(int, std::array<double, 5>&) {}
void CDataAccess::GetQualityClassCoefficients(int, std::array<double, 3>&) {}
void CDataAccess::SaveSpecieCalculation(int, QelSpecieRow*) {}
void CDataAccess::GetCentralHeightCoefficients(int, std::array<double, 4>&) {}
int CDataAccess::FillUnitatiCombo(ComboSink*, int) { return 0; }
// Returns -1, unlike the 0 returned by the other defaults.
int CDataAccess::IsUaUsedInQel(int) { return -1; }
int CDataAccess::IsUpUsedInQel(int) { return -1; }

int CDataAccess::Connect(const std::string& server, const std::string& database,
                         const std::string& user, const std::string& password)
{
    // A reconnect closes the old session first, so Open never runs on a connection that is already
    // open.
    if (connection_.IsOpen())
        connection_.Close();
    // Open takes user and password before server and database, which is not the order of Connect's
    // own parameters. On failure the library's default connection is left as it was.
    if (!connection_.Open(user, password, server, database))
        return Fail();
    // Only a successful open registers this connection as the library default.
    SetDefaultConnection(&connection_);
    return 1;
}

void CDataAccess::Disconnect()
{
    if (connection_.IsOpen())
        connection_.Close();
}

void CDataAccess::LogError(const std::string& text)
{
    AppendSqlErrorLog(text);
    // Shown also when the log could not be written: the user must learn that the save failed.
    ShowMessage(ErrorTextForUser(text));
}

std::string CDataAccess::BuildWhereClause(const CCriteriaList& criteria)
{
    // PostgreSQL uses backslash as its default LIKE escape, so the builder is asked to escape
    // backslashes there. Every other DBMS kind gets LikeEscape::None.
    const bool backslashEscapes =
        tarvo::db::KindFromDbmsName(connection_.GetDbmsName()) == tarvo::db::DbmsKind::PostgreSql;
    WhereClause clause = MakeWhereClause(criteria, backslashEscapes ? LikeEscape::Backslash : LikeEscape::None);
    // Without an open connection nothing is bound, but the condition text is still returned.
    // Params has recorded the closed-connection error in that case.
    if (CDbParams* params = Params()) {
        for (const WhereParameter& p : clause.parameters) {
            // Each parameter is bound under its own name with the type its variant holds. A
            // monostate value matches no branch, so nothing is bound for it.
            if (const auto* n = std::get_if<int>(&p.value))
                params->AddInt(p.name, *n, DbParamIo::Input, 1);
            else if (const auto* s = std::get_if<std::string>(&p.value))
                params->AddString(p.name, *s, DbParamIo::Input, 1);
            else if (const auto* d = std::get_if<DateTime>(&p.value))
                params->AddDate(p.name, *d, DbParamIo::Input, 1);
        }
    }
    return std::move(clause.text);
}

CDbParams* CDataAccess::Params()
{
    if (CDbParams* params = connection_.GetParams())
        return params;
    // The error is recorded on the connection so that a following Fail reports why the query never
    // ran.
    connection_.SetError(0, "Conexiunea nu este deschisa.");
    return nullptr;
}

int CDataAccess::Fail()
{
    // Reports whatever error text the connection currently holds.
    LogError(connection_.GetErrorText());
    return 0;
}

int CDataAccess::OpenQuery(CDbRecordset& recordset, const std::string& sql)
{
    // Params is checked first, so a never-opened connection fails with its recorded message.
    // Short-circuiting then skips recordset.Open.
    if (Params() == nullptr || !recordset.Open(sql, &connection_))
        return Fail();
    return 1;
}
