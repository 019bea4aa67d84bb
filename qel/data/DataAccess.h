#pragma once

#include "common/base/DateTime.h"
#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"
#include "qel/data/CriteriaList.h"

#include <array>
#include <string>
#include <vector>

class ComboSink;
class ListSink;
class TextSink;
class CPersoanaJuridicaRecord;
class CPersoanaFizicaRecord;
class CGestiuneRecord;
class CUtilajRecord;
class CCiocanRecord;
class CSerieAvizRecord;
class CNirRecord;
class CAvizRecord;
class CDocumentIesireRecord;
class CPvTransformareRecord;
class CStocRecord;
// Records of the act family and the property deeds; their editors define them, and no
// operation of the agent's data access reads or fills them.
class CAutorizatieRecord;
class CPvReprimireRecord;
class CQelRecord;
class CFisaProprietateRecord;
class CPvRetinereRecord;
struct QelUaRow;
struct QelSpecieRow;
// A tree control of the window layer; no operation of the agent's data access fills one.
class TreeSink;

// One id and one text (a row of FillIdTextArray).
struct IdText {
    int id = -1;
    std::string text;
};

// One row of table Parametru.
struct ReportParameter {
    int id = 0;
    std::string denumire;  // the name under which a dependent combo binds the value
    int id_raport = 0;     // not filled by the loader
    int id_tip_parametru = 0;
    std::string nume_parametru;  // its label
    int ordine = 0;
    std::string tabela;
    std::string default_param;
    std::string sql;
    std::string depinde_de;
};

struct ReportParameterArray {
    std::vector<ReportParameter> items;
    int extra = 0;
    // Appends a copy, resets the extra value to 0 and returns the new index.
    int Add(const ReportParameter& parameter);
};

// The date of the newest export, told apart from "nothing exported yet" and from a failed
// query.
struct LastExportDate {
    enum class Status { Found, NoExport, Failed };
    Status status = Status::NoExport;
    // Found: the newest export; NoExport: the current local date and time; Failed: invalid.
    DateTime date;
};

// The main program's data-access object: embeds the program's one connection, reports every
// database failure to the user and to "sqlerror.log", turns search criteria into bound WHERE
// conditions, fills lists and combos, and declares one virtual load or save per document type
// whose default does nothing and reports failure. The derived CAgentDataAccess implements the
// agent's registers and stock documents.
class CDataAccess {
public:
    CDataAccess();
    CDataAccess(const CDataAccess&) = delete;
    CDataAccess& operator=(const CDataAccess&) = delete;

    // The virtual operations, in their declaration order; the defaults return 0 unless said.
    virtual ~CDataAccess();  // disconnects
    virtual int UpdateColumn(const std::string& table, const std::string& column, int value,
                             CCriteriaList* where);
    virtual int LoadObiecteActivitate(CPersoanaJuridicaRecord* record);
    virtual int LoadPersoanaFizica(CPersoanaFizicaRecord* record);
    virtual int LoadPersoanaJuridica(CPersoanaJuridicaRecord* record);
    virtual int DeleteObiecteActivitate(CPersoanaJuridicaRecord* record);
    virtual int InsertObiectActivitate(CPersoanaJuridicaRecord* record, int activityId);
    virtual int InsertPersoanaJuridica(CPersoanaJuridicaRecord* record);
    virtual int UpdatePersoanaJuridica(CPersoanaJuridicaRecord* record);
    virtual int InsertPersoanaFizica(CPersoanaFizicaRecord* record);
    virtual int UpdatePersoanaFizica(CPersoanaFizicaRecord* record);
    virtual int ExecuteSql(const std::string& sql);
    virtual int ApproveDocument(int id, int templateId);
    virtual int AppendSortimentColumns(std::vector<std::string>& titles, int first, int second);
    virtual int LoadAutorizatie(CAutorizatieRecord* record);
    virtual int SaveAutorizatie(CAutorizatieRecord* record);
    virtual int LoadPvReprimire(CPvReprimireRecord* record);
    virtual int LoadQel(CQelRecord* record);
    virtual int SavePvReprimire(CPvReprimireRecord* record);
    virtual int LoadFisaProprietate(CFisaProprietateRecord* record);
    // Default: the strings are left untouched.
    virtual int LoadProprietar(int personId, std::string& name, std::string& kind);
    virtual int SaveFisaProprietate(CFisaProprietateRecord* record);
    virtual int SaveCiocan(CCiocanRecord* record);
    virtual int LoadCiocan(CCiocanRecord* record);
    virtual int LoadPvRetinere(CPvRetinereRecord* record);
    virtual int SavePvRetinere(CPvRetinereRecord* record);
    virtual int FillSpeciiTree(TreeSink* tree);
    virtual int FillSortimenteTree(TreeSink* tree, int level);
    virtual int LoadGestiune(CGestiuneRecord* record);
    virtual int SaveGestiune(CGestiuneRecord* record);
    virtual int LoadGestiuneUtilaje(CGestiuneRecord* record);
    virtual int LoadUtilaj(CUtilajRecord* record);
    virtual int SaveUtilaj(CUtilajRecord* record);
    virtual int LoadNir(CNirRecord* record);
    virtual int SaveNir(CNirRecord* record);
    virtual int LoadPv(CPvTransformareRecord* record, int sortare);
    virtual int LoadAviz(CAvizRecord* record);
    virtual int SaveAviz(CAvizRecord* record);
    virtual int LoadSerieAviz(CSerieAvizRecord* record);
    virtual int SaveSerieAviz(CSerieAvizRecord* record);
    virtual int SaveJustificare(CSerieAvizRecord* record);
    virtual int LoadJustificare(CSerieAvizRecord* record);
    virtual int SaveStoc(CStocRecord* record);
    virtual int LoadStoc(CStocRecord* record);
    virtual int SavePv(CPvTransformareRecord* record, int sortare);
    virtual int SaveDocumentIesire(CDocumentIesireRecord* record);
    virtual int LoadDocumentIesire(CDocumentIesireRecord* record);
    virtual int SaveExportToFile(int id, const std::string& path);
    virtual int FillExportHistory(ListSink* list);
    // Default: the list is left untouched.
    virtual int FillImportHistory(ListSink* list);
    virtual int GetNextId(const std::string& table);
    // Default: the current date and time, as when nothing was exported yet.
    virtual LastExportDate GetLastExportDate();
    virtual int SaveQel(CQelRecord* record, int mode);
    virtual int LoadUnitateAmenajistica(QelUaRow* row);
    // The coefficient getters leave their outputs untouched by default.
    virtual void GetHeightExponentCoefficients(double ratio, int speciesId, std::array<double, 3>& a);
    virtual void GetHeightCurveCoefficients(double ratio, int speciesId, std::array<double, 7>& b);
    virtual void GetVolumeCoefficients(int speciesId, std::array<double, 5>& c);
    virtual void GetQualityClassCoefficients(int speciesId, std::array<double, 3>& k);
    virtual void SaveSpecieCalculation(int speciesId, QelSpecieRow* row);
    virtual void GetCentralHeightCoefficients(int speciesId, std::array<double, 4>& d);
    virtual int FillUnitatiCombo(ComboSink* combo, int id);
    // Default -1: never refuses a deletion on account of an act.
    virtual int IsUaUsedInQel(int id);
    virtual int IsUpUsedInQel(int id);

    // Connection.
    // Closes an open connection first; on success the connection becomes the library's
    // default one. A failure is reported through LogError.
    [[nodiscard]] int Connect(const std::string& server, const std::string& database,
                              const std::string& user, const std::string& password);
    void Disconnect();
    [[nodiscard]] int IsConnected() const { return connection_.IsOpen(); }
    // The embedded connection (handed to the exchange library by the export dialog).
    [[nodiscard]] CDbConnection& GetConnection() { return connection_; }

    // Writes the text to "sqlerror.log" in the application folder, then shows it (shortened,
    // see ErrorTextForUser) with ShowMessage; a log that cannot be written never hides the
    // message.
    void LogError(const std::string& text);

    // Binds the criteria's values in the connection's parameter buffer and returns the
    // condition text.
    [[nodiscard]] std::string BuildWhereClause(const CCriteriaList& criteria);

    // Loads one register list: templateId selects the view and its cells; selectId -1 reloads
    // the rows the criteria find, a record id re-reads only that record's row in place, by its
    // id alone (the criteria are not applied). 1 when the query ran.
    int FillList(ListSink* list, const CCriteriaList& criteria, int templateId, TextSink* countLabel,
                 int selectId);

    // Combo fillers: each empties the combo, then adds one entry per row. A display column
    // given as "expression as alias" is selected as written and read back by the alias.
    int FillCombo(ComboSink* combo, const std::string& table, const std::string& displayColumn,
                  const std::string& idColumn);
    int FillComboWhere(ComboSink* combo, const std::string& table, const std::string& displayColumn,
                       const std::string& idColumn, const CCriteriaList& criteria);
    int FillComboByKey(ComboSink* combo, const std::string& table, const std::string& displayColumn,
                       const std::string& idColumn, const std::string& keyColumn, int keyValue);
    // With ownerFilter, only the rows whose id_tip_persoana_fj is the agent's person id.
    int FillComboTwoColumns(ComboSink* combo, const std::string& table, const std::string& text1,
                            const std::string& text2, const std::string& idColumn, int ownerFilter);
    int FillComboTwoColumnsNoFilter(ComboSink* combo, const std::string& table,
                                    const std::string& text1, const std::string& text2,
                                    const std::string& idColumn);
    int FillComboByNivel(const std::string& table, ComboSink* combo, int nivel);
    int FillSpecieCombo(ComboSink* combo, int nivel);
    int FillSortimentCombo(ComboSink* combo, int nivel);
    int FillSortimentComboByGroups(ComboSink* combo, int g1, int g2, int g3);
    int FillIdTextArray(std::vector<IdText>& items, const std::string& table,
                        const std::string& textColumn, const std::string& idColumn);
    int FillStringArrayWhere(std::vector<std::string>* items, const std::string& table,
                             const std::string& column, const std::string& idColumn,
                             const CCriteriaList& criteria);

    // Report catalogue.
    int FillReportList(ListSink* list, int idTipRaport);
    int LoadReportParameters(int idRaport, ReportParameterArray* parameters);
    int FillParameterCombo(const std::string& table, ComboSink* combo, int withEmpty);
    int FillDependentParameterCombo(const std::string& sql, const ReportParameterArray* parameters,
                                    const std::vector<int>& parentIds,
                                    const std::vector<int>& parentValues, ComboSink* combo);

    // Runs "{call <procedure>(:id)} " with the id bound, through ExecuteSql.
    int DeleteById(const std::string& procedure, int id, int ignored = 0);
    int CallProcedureById(const std::string& procedure, int id, int ignored = 0);

    // Scalar queries: the first row's column with the id bound as ":id"; no row gives "" or 0.
    // A failed query is reported and gives "", 0 or 0.
    std::string GetScalarString(const std::string& sql, const std::string& column, int id);
    double GetScalarDouble(const std::string& sql, const std::string& column, int id);
    int GetScalarInt(const std::string& sql, const std::string& column, const std::string& unused1,
                     const std::string& unused2, const std::string& unused3, int id);
    // 1 when the assortment's group (id2) equals group, 0 when not or when it is unknown,
    // -1 when the query failed.
    int IsSortimentInGroup(int sortimentId, int group);
    int SaveParameterDefault(int id, int value);

protected:
    // The parameter buffer of an open connection; nullptr (with the closed-connection error
    // recorded) when the connection was never opened.
    [[nodiscard]] CDbParams* Params();
    // Reports the connection's error text; returns 0 for "return Fail();".
    int Fail();
    // Opens a query on the embedded connection; a failure is reported and gives 0.
    [[nodiscard]] int OpenQuery(CDbRecordset& recordset, const std::string& sql);

    CDbConnection connection_;

private:
    int RunComboQuery(ComboSink* combo, const std::string& sql,
                      const std::vector<std::string>& textColumns, const std::string& idColumn);
    // Opens `sql` and adds one entry per row to the combo, in entry order unless the text
    // orders its rows itself (EntryOrder.h).
    int AddQueryEntries(ComboSink& combo, const std::string& sql,
                        const std::vector<std::string>& textColumns, const std::string& idColumn);
    // Opens `sql` and appends its rows' id and text to `rows`, in entry order as above.
    int ReadIdTexts(std::vector<IdText>& rows, const std::string& sql, const std::string& textColumn,
                    const std::string& idColumn);
};
