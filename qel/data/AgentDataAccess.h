#pragma once

#include "common/base/DateTime.h"
#include "qel/data/DataAccess.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class CRecord;
struct SpecieRow;
struct SortimentRow;
class ParamBinder;

// A value that a count query names after a colon.
struct NamedValue {
    std::string name;
    std::variant<int, std::string> value;
};

// The data access of the agent's registers and stock documents. Every save follows one
// sequence: (transaction) :id_ret, the header fields, (NULL marking), the _INSERT or _UPDATE
// call, the new id read back, the lines rewritten, commit or roll back, buffer cleared.
class CAgentDataAccess : public CDataAccess {
public:
    CAgentDataAccess();
    ~CAgentDataAccess() override;

    // Persons and activities.
    int LoadObiecteActivitate(CPersoanaJuridicaRecord* record) override;
    int LoadPersoanaFizica(CPersoanaFizicaRecord* record) override;
    int LoadPersoanaJuridica(CPersoanaJuridicaRecord* record) override;
    int DeleteObiecteActivitate(CPersoanaJuridicaRecord* record) override;
    int UpdatePersoanaJuridica(CPersoanaJuridicaRecord* record) override;
    int UpdatePersoanaFizica(CPersoanaFizicaRecord* record) override;
    // Runs one statement without rows; a failure is reported.
    int ExecuteSql(const std::string& sql) override;

    // Depots, machines, hammers, series and justifications.
    int SaveCiocan(CCiocanRecord* record) override;
    int LoadCiocan(CCiocanRecord* record) override;
    int LoadGestiune(CGestiuneRecord* record) override;
    int SaveGestiune(CGestiuneRecord* record) override;
    int LoadGestiuneUtilaje(CGestiuneRecord* record) override;
    int LoadUtilaj(CUtilajRecord* record) override;
    int SaveUtilaj(CUtilajRecord* record) override;

    // Stock documents.
    int LoadNir(CNirRecord* record) override;
    int SaveNir(CNirRecord* record) override;
    int LoadPv(CPvTransformareRecord* record, int sortare) override;
    int LoadAviz(CAvizRecord* record) override;
    int SaveAviz(CAvizRecord* record) override;
    int LoadSerieAviz(CSerieAvizRecord* record) override;
    int SaveSerieAviz(CSerieAvizRecord* record) override;
    int SaveJustificare(CSerieAvizRecord* record) override;
    int LoadJustificare(CSerieAvizRecord* record) override;
    int SaveStoc(CStocRecord* record) override;
    int LoadStoc(CStocRecord* record) override;
    int SavePv(CPvTransformareRecord* record, int sortare) override;
    int SaveDocumentIesire(CDocumentIesireRecord* record) override;
    int LoadDocumentIesire(CDocumentIesireRecord* record) override;

    // Export history. Writing a package and the last export date fail silently (by result).
    // SaveExportToFile: 1 written, 0 failed, -1 no stored package has that id.
    int SaveExportToFile(int id, const std::string& path) override;
    int FillExportHistory(ListSink* list) override;
    LastExportDate GetLastExportDate() override;

    // The volume calculation's coefficients, from the coef_* tables of the species; a species
    // without its row leaves the outputs untouched.
    void GetHeightExponentCoefficients(double ratio, int speciesId, std::array<double, 3>& a) override;
    void GetHeightCurveCoefficients(double ratio, int speciesId, std::array<double, 7>& b) override;
    void GetVolumeCoefficients(int speciesId, std::array<double, 5>& c) override;
    void GetQualityClassCoefficients(int speciesId, std::array<double, 3>& k) override;
    void GetCentralHeightCoefficients(int speciesId, std::array<double, 4>& d) override;

    // The class's own virtual operations.
    // The database server's address (GETSERVERIP) without surrounding blanks.
    virtual int GetServerIp(std::string& address);
    // principal: 1 for the principal activity, -1 (sent as NULL) for the others.
    virtual int InsertObiectActivitate(CPersoanaJuridicaRecord* record, int activityId, int principal);
    // first: the agent itself, stored once under the id its settings file gives it.
    virtual int InsertPersoanaJuridica(CPersoanaJuridicaRecord* record, int first);
    virtual int InsertPersoanaFizica(CPersoanaFizicaRecord* record, int first);

    // The count query of the series checks: every value is bound; -1 when the query failed
    // (nothing shown).
    int SelectCount(const std::string& sql, const std::vector<NamedValue>& values = {});

    // Depot-machine links.
    int SaveGestiuneUtilaje(CGestiuneRecord* record);
    int InsertGestiuneUtilaj(int depotId, int machineId);

    // Lines of the stock documents.
    int LoadNirSpecii(CNirRecord* record);
    int SaveNirSpecii(CNirRecord* record);
    int LoadPvSpecii(CPvTransformareRecord* record, int sortare);
    int SavePvSpecii(CPvTransformareRecord* record, int sortare);
    int LoadDocumentIesireSpecii(CDocumentIesireRecord* record);
    int SaveDocumentIesireSpecii(CDocumentIesireRecord* record);
    int LoadStocSpecii(CStocRecord* record);
    int SaveStocSpecii(CStocRecord* record);
    int LoadAvizSpecii(CAvizRecord* record);
    int SaveAvizSpecii(CAvizRecord* record);
    int LoadSortimentRows(SpecieRow* line, const std::string& view, const std::string& keyColumn);
    int InsertSpecieRow(SpecieRow* line, int documentId, const std::string& procedure);
    int InsertSortimentRow(const SortimentRow* line, int specieLineId, const std::string& procedure);

    // Every integer parameter below 0 and every date parameter that is not a valid date,
    // among the names given, becomes NULL.
    static void SetNullParameters(CDbParams& params, const std::vector<std::string>& names);

    // The inherited one-argument inserts have no caller; the overloads above take their place.
    using CDataAccess::InsertObiectActivitate;
    using CDataAccess::InsertPersoanaFizica;
    using CDataAccess::InsertPersoanaJuridica;

    // What one save passes to the common save sequence.
    struct SaveCall {
        std::string callTemplate;  // "{call %s(...)}"
        std::string procedure;     // put in for %s
        bool newId = false;        // :id_ret is an output and the record takes its value
        bool transactional = false;
        bool markNulls = false;    // SetNullParameters before the call
    };
    struct DocumentLines;

private:
    int RunSave(CRecord& record, const SaveCall& call,
                const std::function<void(ParamBinder&)>& bindFields,
                const std::function<int()>& saveLines);
    int LoadLines(std::vector<SpecieRow>& lines, int documentId, const DocumentLines& names);
    int SaveLines(const std::vector<SpecieRow>& lines, int documentId, const DocumentLines& names);
    int SaveActivitati(CPersoanaJuridicaRecord& record);
    // The first row's columns into out, with the species id bound as :id and the ratio (when
    // given) as :raport; out stays as it is without a row.
    template <std::size_t N>
    void ReadCoefficients(const std::string& sql, int speciesId, const double* ratio,
                          const char* const (&columns)[N], std::array<double, N>& out);
    // Reads the header row of a document (at most one) with the id bound as :id.
    int LoadHeader(int id, const std::string& sql, const std::function<void(const CDbRecordset&)>& read);
};

// The program's one data-access object.
extern CAgentDataAccess theDb;
