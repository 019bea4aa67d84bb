/*
 * Loads and saves the headers and species lines of six kinds of document: Nir, the sorting and
 * transformation Pv, Iesire, Stoc and Aviz. A header is read through LoadHeader with a callback
 * that fills the record and sets a found flag, and its lines are loaded only when that flag is
 * set. A header is saved through RunSave with the insert or update procedure picked by Chosen, a
 * callback that binds the header fields and a callback that rewrites the lines. Each document type
 * has one DocumentLines table naming its line query, view, key column and procedures, which
 * LoadLines and SaveLines share.
 */
#include "common/db/DbRecordset.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AvizRecord.h"
#include "qel/data/DocumentIesireRecord.h"
#include "qel/data/NirRecord.h"
#include "qel/data/ParamBinder.h"
#include "qel/data/ParamsScope.h"
#include "qel/data/PvTransformareRecord.h"
#include "qel/data/StocRecord.h"

#include <string_view>

// The database objects of one document's lines.
struct CAgentDataAccess::DocumentLines {
    const char* speciesQuery;     // binds :id_pv_reprimire
    // View read for a species line's assortments; LoadSortimentRows also uses its name to decide
    // whether a procent column exists.
    const char* sortimentView;
    // Column of that view that is matched against the species line's row id.
    const char* sortimentKey;
    // SaveLines calls this procedure through DeleteById with the document id before it reinserts
    // every line.
    const char* deleteProcedure;
    // Called once per species line; InsertSpecieRow uses its name to decide whether quantity and
    // assortment are also passed.
    const char* speciesInsert;
    // Called once per assortment with the parent species line's new row id; InsertSortimentRow
    // uses its name to decide whether procent is passed.
    const char* sortimentInsert;
    // Sorting and sawing reports: the species line carries its own assortment and quantity,
    // and their assortment lines have no percentage.
    bool reportLines;
};

namespace {

using Lines = CAgentDataAccess::DocumentLines;

// The fields are in declaration order: species query, assortment view, key column, delete
// procedure, species insert, assortment insert, reportLines.
const Lines kNirLines{
    "select id, id_tip_specii, tip_specii from W_DOCUMENTE_INTRARE_SPECII where ID_DOCUMENTE_INTRARE=:id_pv_reprimire",
    "W_DOCUMENTE_INTRARE_SPECII_SORTIM", "ID_DOCUMENTE_INTRARE_SPECII",
    "DOCUMENTE_INTRARE_SPECII_DELETE", "DOCUMENTE_INTRARE_SPECII_INSERT",
    "DOCUMENTE_INTRARE_SPECII_SORT_INSERT", false};
// The report tables also select id_tip_sortiment, tip_sortiment and cantitate, and LoadLines reads
// them only because reportLines is true.
const Lines kSortareLines{
    "select id, id_tip_specii, tip_specii, id_tip_sortiment, tip_sortiment, cantitate from W_PV_SORTARE_SPECII where ID_PV_SORTARE=:id_pv_reprimire",
    "W_PV_SORTARE_SPECII_SORTIM", "ID_PV_SORTARE_SPECII", "PV_SORTARE_SPECII_DELETE",
    "PV_SORTARE_SPECII_INSERT", "PV_SORTARE_SPECII_SORTIMENTE_INSERT", true};
const Lines kTransformareLines{
    "select id, id_tip_specii, tip_specii, id_tip_sortiment, tip_sortiment, cantitate from W_PV_TRANSFORMARE_SPECII where ID_PV_TRANSFORMARE=:id_pv_reprimire",
    "W_PV_TRANSFORMARE_SPECII_SORTIM", "ID_PV_TRANSFORMARE_SPECII", "PV_TRANSFORMARE_SPECII_DELETE",
    "PV_TRANSFORMARE_SPECII_INSERT", "PV_TRANSFORMARE_SPECII_SORTIMENTE_INSERT", true};
const Lines kIesireLines{
    "select id, id_tip_specii, tip_specii from W_DOCUMENTE_IESIRE_SPECII where ID_DOCUMENTE_IESIRE=:id_pv_reprimire",
    "W_DOCUMENTE_IESIRE_SPECII_SORTIM", "ID_DOCUMENTE_IESIRE_SPECII",
    "DOCUMENTE_IESIRE_SPECII_DELETE", "DOCUMENTE_IESIRE_SPECII_INSERT",
    "DOCUMENTE_IESIRE_SPECII_SORTIM_INSERT", false};
const Lines kStocLines{
    "select id, id_tip_specii, tip_specii from W_STOCURI_SPECII where ID_STOCURI=:id_pv_reprimire",
    "W_STOCURI_SPECII_SORTIM", "ID_STOCURI_SPECII", "STOCURI_SPECII_DELETE",
    "STOCURI_SPECII_INSERT", "STOCURI_SPECII_SORTIMENTE_INSERT", false};
const Lines kAvizLines{
    "select id, id_tip_specii, tip_specii from W_AVIZE_INSOTIRE_SPECII where ID_AVIZE_INSOTIRE=:id_pv_reprimire",
    "W_AVIZE_INSOTIRE_SPECII_SORTIM", "ID_AVIZE_INSOTIRE_SPECII", "AVIZE_INSOTIRE_SPECII_DELETE",
    "AVIZE_INSOTIRE_SPECII_INSERT", "AVIZE_INSOTIRE_SPECII_SORTIM_INSERT", false};

// An id of -1 marks a record that is not yet stored, so the insert procedure is chosen; any other
// id, including 0, chooses the update.
const char* Chosen(int id, const char* insert, const char* update)
{
    return id == -1 ? insert : update;
}

// Matches by exact name, so a renamed report procedure in the tables above must also be renamed at
// the call sites.
bool IsReportProcedure(std::string_view procedure, std::string_view sorting, std::string_view sawing)
{
    return procedure == sorting || procedure == sawing;
}

}  // namespace

// Binds the id as :id, opens the query and hands every row to read. It returns 0 only when the
// query cannot be opened. An empty result still returns 1, so a caller that must know whether the
// row exists sets a flag in read. Without a parameter set the query still runs, with nothing
// bound.
int CAgentDataAccess::LoadHeader(int id, const std::string& sql,
                                 const std::function<void(const CDbRecordset&)>& read)
{
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id", id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, sql))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        read(rs);
    return 1;
}

// Appends one SortimentRow per view row to line->sortimente and never clears it first. Each row's
// id field carries the assortment type id, not the view row's id.
int CAgentDataAccess::LoadSortimentRows(SpecieRow* line, const std::string& view,
                                        const std::string& keyColumn)
{
    if (line == nullptr)
        return 0;
    // Only the two report views lack a procent column, so for them procent is not read.
    const bool withPercent =
        view != "W_PV_SORTARE_SPECII_SORTIM" && view != "W_PV_TRANSFORMARE_SPECII_SORTIM";
    const std::string columns = withPercent ? "id, id_tip_sortiment, tip_sortiment, cantitate, procent"
                                            : "id, id_tip_sortiment, tip_sortiment, cantitate";
    const ParamsScope scope(Params());
    if (CDbParams* params = Params())
        params->AddInt("id_PV_Reprimire_stocuri", line->id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, "select " + columns + " from " + view + " where " + keyColumn +
                           "=:id_PV_Reprimire_stocuri"))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        SortimentRow s;
        s.id = rs.GetInt("id_tip_sortiment");
        s.name = rs.GetString("tip_sortiment");
        // Links each assortment back to the species line row it was loaded under.
        s.idSpecieLine = line->id;
        s.cantitate = rs.GetDouble("cantitate");
        if (withPercent)
            s.procent = rs.GetDouble("procent");
        line->sortimente.push_back(s);
    }
    return 1;
}

// Appends the document's species lines, each with its assortments, to lines and returns 0 at the
// first failed query; lines pushed before the failure stay in the vector.
int CAgentDataAccess::LoadLines(std::vector<SpecieRow>& lines, int documentId,
                                const DocumentLines& names)
{
    // The species rows are read whole before their assortments, so that only one query is
    // open at a time.
    struct Read {
        SpecieRow line;
        int speciesId;
        std::string speciesName;
    };
    std::vector<Read> read;
    {
        const ParamsScope scope(Params());
        if (CDbParams* params = Params())
            params->AddInt("id_pv_reprimire", documentId, DbParamIo::Input, 1);
        CDbRecordset rs;
        if (!OpenQuery(rs, names.speciesQuery))
            return 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Read r;
            // This stays the species line's row id until its assortments are read, because the
            // assortment view is keyed on it.
            r.line.id = rs.GetInt("id");
            if (names.reportLines) {
                r.line.id_tip_sortiment = rs.GetInt("id_tip_sortiment");
                r.line.tip_sortiment = rs.GetString("tip_sortiment");
                r.line.cantitate = rs.GetDouble("cantitate");
            }
            r.speciesId = rs.GetInt("id_tip_specii");
            r.speciesName = rs.GetString("tip_specii");
            read.push_back(std::move(r));
        }
    }
    for (Read& r : read) {
        const int ok = LoadSortimentRows(&r.line, names.sortimentView, names.sortimentKey);
        // After the assortments load, id is replaced by the species type id and the name by the
        // species name. A loaded SpecieRow therefore carries id_tip_specii in id, which
        // InsertSpecieRow later binds as :id_tip_specie. Moving these assignments above the
        // LoadSortimentRows call would look up assortments by the species type id.
        r.line.id = r.speciesId;
        r.line.name = r.speciesName;
        // A line whose assortments fail to load is not appended.
        if (!ok)
            return 0;
        lines.push_back(r.line);
    }
    return 1;
}

// Runs the species insert procedure for one line. On success it overwrites line->id with the new
// row id from the :id output, and the caller uses that id as the parent of the line's assortments.
// A missing parameter set goes through Fail(); a null line returns 0 without it.
int CAgentDataAccess::InsertSpecieRow(SpecieRow* line, int documentId, const std::string& procedure)
{
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    if (line == nullptr)
        return 0;
    const ParamsScope scope(params);
    // The two report procedures also take the line's own quantity and assortment, in the order of
    // the longer call text.
    const bool report =
        IsReportProcedure(procedure, "PV_SORTARE_SPECII_INSERT", "PV_TRANSFORMARE_SPECII_INSERT");
    ParamBinder b(*params);
    b.Int("id", 0, DbParamIo::Output);
    b.Int("id_retinere", documentId);
    b.Int("id_tip_specie", line->id);
    if (report) {
        b.Double("cantitate", line->cantitate);
        b.Int("id_tip_sortiment", line->id_tip_sortiment);
    }
    const std::string sql = report
        ? "{call " + procedure + "(:id, :id_retinere, :id_tip_specie, :cantitate, :id_tip_sortiment)} "
        : "{call " + procedure + "(:id, :id_retinere, :id_tip_specie)} ";
    // ExecuteSql reports a failure itself: one message per failed statement.
    if (!ExecuteSql(sql))
        return 0;
    line->id = params->GetInt("id");
    return 1;
}

// Inserts one assortment under the species line row specieLineId. Report procedures get no
// procent, matching the report views that have none.
int CAgentDataAccess::InsertSortimentRow(const SortimentRow* line, int specieLineId,
                                         const std::string& procedure)
{
    CDbParams* params = Params();
    if (params == nullptr)
        return Fail();
    if (line == nullptr)
        return 0;
    const ParamsScope scope(params);
    const bool report = IsReportProcedure(procedure, "PV_SORTARE_SPECII_SORTIMENTE_INSERT",
                                          "PV_TRANSFORMARE_SPECII_SORTIMENTE_INSERT");
    ParamBinder b(*params);
    b.Int("id", 0, DbParamIo::Output);
    b.Int("id_retinere_spec", specieLineId);
    b.Int("id_tip_sortiment", line->id);
    b.Double("cantitate", line->cantitate);
    if (!report)
        b.Double("procent", line->procent);
    const std::string sql = report
        ? "{call " + procedure + "(:id, :id_retinere_spec, :id_tip_sortiment, :cantitate)}"
        : "{call " + procedure + "(:id, :id_retinere_spec, :id_tip_sortiment, :cantitate, :procent)}";
    // Returns ExecuteSql's result as it is.
    return ExecuteSql(sql);
}

// Replaces all of a document's lines. The delete procedure first clears them by document id. Then
// each species line is inserted and its assortments are inserted under the row id that line
// received. The first failure returns 0 and stops the loop.
int CAgentDataAccess::SaveLines(const std::vector<SpecieRow>& lines, int documentId,
                                const DocumentLines& names)
{
    if (!DeleteById(names.deleteProcedure, documentId))
        return 0;
    for (const SpecieRow& line : lines) {
        // InsertSpecieRow overwrites id with the new row id, so it works on a copy; the caller's
        // lines keep their species type ids for a later save.
        SpecieRow copy = line;
        if (!InsertSpecieRow(&copy, documentId, names.speciesInsert))
            return 0;
        for (const SortimentRow& s : line.sortimente) {
            // copy.id is now the row id just created, not the species type id.
            if (!InsertSortimentRow(&s, copy.id, names.sortimentInsert))
                return 0;
        }
    }
    return 1;
}

// Each wrapper returns 0 for a null record; otherwise it runs the shared loader or saver with the
// record's id and the table for its document type.
int CAgentDataAccess::LoadNirSpecii(CNirRecord* r) { return r ? LoadLines(r->lines, r->id, kNirLines) : 0; }
int CAgentDataAccess::SaveNirSpecii(CNirRecord* r) { return r ? SaveLines(r->lines, r->id, kNirLines) : 0; }
int CAgentDataAccess::LoadPvSpecii(CPvTransformareRecord* r, int sortare)
{
    // A nonzero sortare selects the sorting tables, zero the transformation ones.
    return r ? LoadLines(r->lines, r->id, sortare ? kSortareLines : kTransformareLines) : 0;
}
int CAgentDataAccess::SavePvSpecii(CPvTransformareRecord* r, int sortare)
{
    return r ? SaveLines(r->lines, r->id, sortare ? kSortareLines : kTransformareLines) : 0;
}
int CAgentDataAccess::LoadDocumentIesireSpecii(CDocumentIesireRecord* r) { return r ? LoadLines(r->lines, r->id, kIesireLines) : 0; }
int CAgentDataAccess::SaveDocumentIesireSpecii(CDocumentIesireRecord* r) { return r ? SaveLines(r->lines, r->id, kIesireLines) : 0; }
int CAgentDataAccess::LoadStocSpecii(CStocRecord* r) { return r ? LoadLines(r->lines, r->id, kStocLines) : 0; }
int CAgentDataAccess::SaveStocSpecii(CStocRecord* r) { return r ? SaveLines(r->lines, r->id, kStocLines) : 0; }
int CAgentDataAccess::LoadAvizSpecii(CAvizRecord* r) { return r ? LoadLines(r->lines, r->id, kAvizLines) : 0; }
int CAgentDataAccess::SaveAvizSpecii(CAvizRecord* r) { return r ? SaveLines(r->lines, r->id, kAvizLines) : 0; }

// Reads the header by record->id and loads its lines only when a header row was found. A missing
// header returns 1 and leaves the record's fields as they were, so the return value alone cannot
// tell it from a successful load.
int CAgentDataAccess::LoadNir(CNirRecord* record)
{
    if (record == nullptr)
        return 0;
    // found becomes true only when the callback sees a row; LoadHeader's own return value cannot
    // tell an empty result from a full one.
    bool found = false;
    const int ok = LoadHeader(
        record->id,
        "select numar, data, serie_act, numar_act, data_act, id_tip_gestiune, id_tip_stare_document from Documente_Intrare where id=:id",
        [record, &found](const CDbRecordset& rs) {
            found = true;
            record->numar = rs.GetInt("numar");
            record->data = rs.GetDateTime("data");
            record->serie_act = rs.GetString("serie_act");
            record->numar_act = rs.GetInt("numar_act");
            record->data_act = rs.GetDateTime("data_act");
            record->id_tip_gestiune = rs.GetInt("id_tip_gestiune");
            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
        });
    if (!ok)
        return 0;
    return found ? LoadNirSpecii(record) : 1;
}

// Saves the header with DOCUMENTE_INTRARE_INSERT when record->id is -1 and with the update
// procedure otherwise. The final callback rewrites the lines through SaveNirSpecii, which keys
// them on record->id, so it depends on that id naming the stored header.
int CAgentDataAccess::SaveNir(CNirRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{"{call %s(:id_ret, :nr, :data, :serie, :nr_act, :data_act, :id_gestiune, :id_stare_doc)}",
                        Chosen(record->id, "DOCUMENTE_INTRARE_INSERT", "DOCUMENTE_INTRARE_UPDATE"),
                        record->id == -1, true, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Int("nr", record->numar);
            b.Date("data", record->data);
            b.Text("serie", record->serie_act);
            b.Int("nr_act", record->numar_act);
            b.Date("data_act", record->data_act);
            b.Int("id_gestiune", record->id_tip_gestiune);
            b.Int("id_stare_doc", record->id_tip_stare_document);
        },
        [this, record]() { return SaveNirSpecii(record); });
}

// Sorting headers come from the PV_SORTARE table. Transformation headers come from the
// W_PV_TRANSFORMARE view, which also yields id_tip_gestiune_cherestea and id_tip_utilaj_date.
int CAgentDataAccess::LoadPv(CPvTransformareRecord* record, int sortare)
{
    if (record == nullptr)
        return 0;
    bool found = false;
    int ok = 0;
    if (sortare) {
        ok = LoadHeader(record->id,
                        "select anul, luna, id_tip_gestiune, id_tip_stare_document from PV_SORTARE where id=:id",
                        [record, &found](const CDbRecordset& rs) {
                            found = true;
                            record->anul = rs.GetInt("anul");
                            record->luna = rs.GetInt("luna");
                            record->id_tip_gestiune = rs.GetInt("id_tip_gestiune");
                            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
                        });
    } else {
        ok = LoadHeader(record->id,
                        "select anul, luna, id_tip_gestiune_bustean, id_tip_gestiune_cherestea, "
                        "id_tip_utilaj_date, id_tip_stare_document from W_PV_TRANSFORMARE where id=:id",
                        [record, &found](const CDbRecordset& rs) {
                            found = true;
                            record->anul = rs.GetInt("anul");
                            record->luna = rs.GetInt("luna");
                            // The transformation header's id_tip_gestiune_bustean lands in the
                            // same id_tip_gestiune field that a sorting header fills, and SavePv
                            // binds it back as :id_gestiune.
                            record->id_tip_gestiune = rs.GetInt("id_tip_gestiune_bustean");
                            record->id_tip_gestiune_cherestea = rs.GetInt("id_tip_gestiune_cherestea");
                            record->id_tip_utilaj_date = rs.GetInt("id_tip_utilaj_date");
                            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
                        });
    }
    if (!ok)
        return 0;
    // The same sortare flag picks the line tables, so a header and its lines always come from the
    // same kind of report.
    return found ? LoadPvSpecii(record, sortare) : 1;
}

// There are two call shapes: the sorting procedures take five parameters and the transformation
// ones seven. Each branch passes its own constant to SavePvSpecii, so the lines go to the tables
// LoadPv reads for that kind.
int CAgentDataAccess::SavePv(CPvTransformareRecord* record, int sortare)
{
    if (record == nullptr)
        return 0;
    if (sortare) {
        const SaveCall call{"{call %s(:id_ret, :id_gestiune, :an, :luna, :id_stare_doc)}",
                            Chosen(record->id, "PV_SORTARE_INSERT", "PV_SORTARE_UPDATE"),
                            record->id == -1, true, true};
        return RunSave(
            *record, call,
            [record](ParamBinder& b) {
                b.Int("id_gestiune", record->id_tip_gestiune);
                b.Int("an", record->anul);
                b.Int("luna", record->luna);
                b.Int("id_stare_doc", record->id_tip_stare_document);
            },
            [this, record]() { return SavePvSpecii(record, 1); });
    }
    const SaveCall call{
        "{call %s(:id_ret, :id_gestiune, :id_gestiune_cherestea, :an, :luna, :id_tip_utilaj, :id_stare_doc)}",
        Chosen(record->id, "PV_TRANSFORMARE_INSERT", "PV_TRANSFORMARE_UPDATE"), record->id == -1,
        true, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Int("id_gestiune", record->id_tip_gestiune);
            b.Int("id_gestiune_cherestea", record->id_tip_gestiune_cherestea);
            b.Int("an", record->anul);
            b.Int("luna", record->luna);
            b.Int("id_tip_utilaj", record->id_tip_utilaj_date);
            b.Int("id_stare_doc", record->id_tip_stare_document);
        },
        [this, record]() { return SavePvSpecii(record, 0); });
}

// Follows the same pattern as LoadNir over Documente_Iesire: lines are read only when the header
// row exists.
int CAgentDataAccess::LoadDocumentIesire(CDocumentIesireRecord* record)
{
    if (record == nullptr)
        return 0;
    bool found = false;
    const int ok = LoadHeader(
        record->id,
        "select numar, data, serie, id_tip_gestiune, id_tip_stare_document from Documente_Iesire where id=:id",
        [record, &found](const CDbRecordset& rs) {
            found = true;
            record->numar = rs.GetInt("numar");
            record->data = rs.GetDateTime("data");
            record->serie = rs.GetString("serie");
            record->id_tip_gestiune = rs.GetInt("id_tip_gestiune");
            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
        });
    if (!ok)
        return 0;
    return found ? LoadDocumentIesireSpecii(record) : 1;
}

int CAgentDataAccess::SaveDocumentIesire(CDocumentIesireRecord* record)
{
    if (record == nullptr)
        return 0;
    // The call text lists :serie before :nr, unlike SaveNir; the values are bound by name.
    const SaveCall call{"{call %s(:id_ret, :serie, :nr, :data, :id_gestiune, :id_stare_doc)}",
                        Chosen(record->id, "DOCUMENTE_IESIRE_INSERT", "DOCUMENTE_IESIRE_UPDATE"),
                        record->id == -1, true, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("serie", record->serie);
            b.Int("nr", record->numar);
            b.Date("data", record->data);
            b.Int("id_gestiune", record->id_tip_gestiune);
            b.Int("id_stare_doc", record->id_tip_stare_document);
        },
        [this, record]() { return SaveDocumentIesireSpecii(record); });
}

int CAgentDataAccess::LoadStoc(CStocRecord* record)
{
    if (record == nullptr)
        return 0;
    bool found = false;
    const int ok = LoadHeader(
        record->id,
        "select anul, luna, id_tip_gestiune, id_tip_stare_document from STOCURI where id=:id",
        [record, &found](const CDbRecordset& rs) {
            found = true;
            record->anul = rs.GetInt("anul");
            record->luna = rs.GetInt("luna");
            record->id_tip_gestiune = rs.GetInt("id_tip_gestiune");
            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
        });
    if (!ok)
        return 0;
    // A missing STOCURI row returns 1 without loading any lines.
    return found ? LoadStocSpecii(record) : 1;
}

int CAgentDataAccess::SaveStoc(CStocRecord* record)
{
    if (record == nullptr)
        return 0;
    const SaveCall call{"{call %s(:id_ret, :an, :luna, :id_gestiune, :id_stare_doc)}",
                        Chosen(record->id, "STOCURI_INSERT", "STOCURI_UPDATE"), record->id == -1,
                        true, true};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Int("an", record->anul);
            b.Int("luna", record->luna);
            b.Int("id_gestiune", record->id_tip_gestiune);
            b.Int("id_stare_doc", record->id_tip_stare_document);
        },
        [this, record]() { return SaveStocSpecii(record); });
}

// Reads fifteen header columns from AVIZE_INSOTIRE; the lines follow only when the row exists.
int CAgentDataAccess::LoadAviz(CAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    bool found = false;
    const int ok = LoadHeader(
        record->id,
        "select serie, numar, numar_la, data, id_tip_persoana_fj_e, id_tip_gestiune_e, "
        "punct_incarcare, numar_qel, id_tip_aviz_act, numar_act, data_act, id_tip_persoana_fj_d, "
        "id_tip_ciocan, pozitie_registru, id_tip_stare_document from AVIZE_INSOTIRE where id=:id",
        [record, &found](const CDbRecordset& rs) {
            found = true;
            record->serie = rs.GetString("serie");
            record->numar = rs.GetInt("numar");
            record->numar_la = rs.GetInt("numar_la");
            record->data = rs.GetDateTime("data");
            record->id_tip_persoana_fj_e = rs.GetInt("id_tip_persoana_fj_e");
            record->id_tip_gestiune_e = rs.GetInt("id_tip_gestiune_e");
            record->punct_incarcare = rs.GetString("punct_incarcare");
            record->numar_qel = rs.GetInt("numar_qel");
            record->id_tip_aviz_act = rs.GetInt("id_tip_aviz_act");
            record->numar_act = rs.GetInt("numar_act");
            record->data_act = rs.GetDateTime("data_act");
            record->id_tip_persoana_fj_d = rs.GetInt("id_tip_persoana_fj_d");
            record->id_tip_ciocan = rs.GetInt("id_tip_ciocan");
            record->pozitie_registru = rs.GetInt("pozitie_registru");
            record->id_tip_stare_document = rs.GetInt("id_tip_stare_document");
        });
    if (!ok)
        return 0;
    return found ? LoadAvizSpecii(record) : 1;
}

int CAgentDataAccess::SaveAviz(CAvizRecord* record)
{
    if (record == nullptr)
        return 0;
    // Unlike the other document saves, this SaveCall's last flag is false.
    const SaveCall call{
        "{call %s(:id_ret, :serie, :numar, :numar_la, :data, :id_persoana_1, :id_gestiune_1, "
        ":pct_incarcare, :nr_qel,:id_tip_act, :nr_act, :data_act, :id_persoana_2, :id_tip_ciocan, "
        ":poz_reg, :id_stare_doc)}",
        Chosen(record->id, "AVIZE_INSOTIRE_INSERT", "AVIZE_INSOTIRE_UPDATE"), record->id == -1, true,
        false};
    return RunSave(
        *record, call,
        [record](ParamBinder& b) {
            b.Text("serie", record->serie);
            b.Int("numar", record->numar);
            b.Int("numar_la", record->numar_la);
            b.Date("data", record->data);
            // Optional fields are sent as null when the third argument is true. For ids that means
            // -1; for numbers it means below 1. For example, numar_qel 0 binds null while 1 binds
            // 1.
            b.IntOrNull("id_persoana_1", record->id_tip_persoana_fj_e, record->id_tip_persoana_fj_e == -1);
            b.IntOrNull("id_gestiune_1", record->id_tip_gestiune_e, record->id_tip_gestiune_e == -1);
            b.Text("pct_incarcare", record->punct_incarcare);
            b.IntOrNull("nr_qel", record->numar_qel, record->numar_qel < 1);
            b.IntOrNull("id_tip_act", record->id_tip_aviz_act, record->id_tip_aviz_act == -1);
            b.IntOrNull("nr_act", record->numar_act, record->numar_act < 1);
            // data_act goes out as null when it is not a valid date.
            b.DateOrNullIfNotValid("data_act", record->data_act);
            // These four are bound as plain ints, with no null case.
            b.Int("id_persoana_2", record->id_tip_persoana_fj_d);
            b.Int("id_tip_ciocan", record->id_tip_ciocan);
            b.Int("poz_reg", record->pozitie_registru);
            b.Int("id_stare_doc", record->id_tip_stare_document);
        },
        [this, record]() { return SaveAvizSpecii(record); });
}
