/*
 * Fills register lists, combos and id/text arrays from SQL built out of table and column names,
 * criteria or bound keys. The combo fillers go through RunComboQuery, which clears the combo and
 * hands off to AddQueryEntries. That method reads every row into memory, puts the rows in entry
 * order with PutInEntryOrder, and only then adds them. Fillers that bind a key add it on Params()
 * before RunComboQuery opens the query. FillList instead streams rows from a register view into a
 * RegisterListWriter.
 */
#include "common/db/DbRecordset.h"
#include "common/records/AppSettings.h"
#include "qel/data/ColumnAlias.h"
#include "qel/data/ComboSink.h"
#include "qel/data/DataAccess.h"
#include "qel/data/EntryOrder.h"
#include "qel/data/ListSink.h"
#include "qel/data/ParamsScope.h"
#include "qel/data/RecordsetRow.h"
#include "qel/data/RegisterListWriter.h"
#include "qel/data/RegisterView.h"
#include "qel/data/WhereClause.h"

#include <string>
#include <vector>

namespace {

// A register list reads every row of its query: ask the driver for them a block at a time.
constexpr int kListFetchRows = 500;

// A one-row refresh reads the record by its id alone, not through the list's filters: a record
// saved so that the filters no longer find it still shows what was saved, until the next search.
CCriteriaList ListCriteria(const CCriteriaList& filters, int selectId)
{
    // -1 means a full fill through the caller's filters.
    if (selectId == -1)
        return filters;
    CCriteriaList byId;
    byId.Add("ID", selectId, "=");
    return byId;
}

}  // namespace

// Returns 0 without touching the list, and without calling FinishFill, when the list is null or
// templateId names no register view.
int CDataAccess::FillList(ListSink* list, const CCriteriaList& criteria, int templateId,
                          TextSink* countLabel, int selectId)
{
    const RegisterView* view = FindRegisterView(templateId);
    if (list == nullptr || view == nullptr)
        return 0;
    RegisterListWriter writer(*view, *list, countLabel, selectId, theSettings.agentPersonId);
    writer.Begin();
    const CCriteriaList query = ListCriteria(criteria, selectId);
    int result = 1;
    {
        const ParamsScope scope(Params());
        const std::string sql = WithCondition(view->sql, BuildWhereClause(query));
        CDbRecordset rs;
        // The fetch size is set before OpenQuery so that it applies to the whole read.
        rs.SetFetchSize(kListFetchRows);
        result = OpenQuery(rs, sql);
        if (result) {
            const RecordsetRow row(rs);
            for (; !rs.IsEOF(); rs.MoveNext())
                writer.Add(row);
            rs.Close();
        }
    }
    // End and FinishFill run whether or not the query opened, so the count label and row count are
    // always published.
    writer.End();
    list->FinishFill();
    return result;
}

// A null combo returns 0; otherwise the combo is emptied before its entries are added.
int CDataAccess::RunComboQuery(ComboSink* combo, const std::string& sql,
                               const std::vector<std::string>& textColumns,
                               const std::string& idColumn)
{
    const ParamsScope scope(Params());
    if (combo == nullptr)
        return 0;
    combo->ResetContent();
    return AddQueryEntries(*combo, sql, textColumns, idColumn);
}

// Rows are buffered so they can be reordered before any reaches the combo. Each item gets one text
// per text column, in the given order, and the id read as an int. A failed open returns 0 with the
// combo untouched.
int CDataAccess::AddQueryEntries(ComboSink& combo, const std::string& sql,
                                 const std::vector<std::string>& textColumns,
                                 const std::string& idColumn)
{
    CDbRecordset rs;
    if (!OpenQuery(rs, sql))
        return 0;
    std::vector<std::string> readNames;
    for (const std::string& c : textColumns)
        readNames.push_back(ColumnReadName(c));
    const std::string idName = ColumnReadName(idColumn);
    struct Entry {
        int id;
        std::vector<std::string> texts;
    };
    std::vector<Entry> entries;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // emplace_back returns a reference to the new entry, so its texts are filled in place.
        Entry& entry = entries.emplace_back(Entry{rs.GetInt(idName), {}});
        for (const std::string& name : readNames)
            entry.texts.push_back(rs.GetString(name));
    }
    rs.Close();
    // With no ORDER BY of its own, e.g. "select denumire,id from T", rows read with ids 3, 1, 2
    // are added as 1, 2, 3.
    PutInEntryOrder(entries, sql);
    for (const Entry& entry : entries)
        combo.AddItem(entry.id, entry.texts);
    return 1;
}

int CDataAccess::FillCombo(ComboSink* combo, const std::string& table,
                           const std::string& displayColumn, const std::string& idColumn)
{
    return RunComboQuery(combo, "select " + displayColumn + "," + idColumn + " from " + table + " ",
                         {displayColumn}, idColumn);
}

int CDataAccess::FillComboWhere(ComboSink* combo, const std::string& table,
                                const std::string& displayColumn, const std::string& idColumn,
                                const CCriteriaList& criteria)
{
    // BuildWhereClause's text takes the place of the "%s" after "where".
    const std::string sql = WithCondition(
        "select " + displayColumn + "," + idColumn + " from " + table + " where %s",
        BuildWhereClause(criteria));
    return RunComboQuery(combo, sql, {displayColumn}, idColumn);
}

int CDataAccess::FillComboByKey(ComboSink* combo, const std::string& table,
                                const std::string& displayColumn, const std::string& idColumn,
                                const std::string& keyColumn, int keyValue)
{
    // The key is bound under the column's own name, so it matches the ":keyColumn" placeholder in
    // the text.
    if (CDbParams* params = Params())
        params->AddInt(keyColumn, keyValue, DbParamIo::Input, 1);
    return RunComboQuery(combo,
                         "select " + displayColumn + "," + idColumn + " from " + table + " where " +
                             keyColumn + "=:" + keyColumn,
                         {displayColumn}, idColumn);
}

int CDataAccess::FillComboTwoColumns(ComboSink* combo, const std::string& table,
                                     const std::string& text1, const std::string& text2,
                                     const std::string& idColumn, int ownerFilter)
{
    std::string sql = "select " + text1 + "," + text2 + "," + idColumn + " from " + table + " ";
    // A nonzero ownerFilter keeps only rows of the agent's person id.
    if (ownerFilter) {
        sql += " where id_tip_persoana_fj=:id_tip_persoana_fj";
        if (CDbParams* params = Params())
            params->AddInt("id_tip_persoana_fj", theSettings.agentPersonId, DbParamIo::Input, 1);
    }
    return RunComboQuery(combo, sql, {text1, text2}, idColumn);
}

int CDataAccess::FillComboTwoColumnsNoFilter(ComboSink* combo, const std::string& table,
                                             const std::string& text1, const std::string& text2,
                                             const std::string& idColumn)
{
    return FillComboTwoColumns(combo, table, text1, text2, idColumn, 0);
}

int CDataAccess::FillComboByNivel(const std::string& table, ComboSink* combo, int nivel)
{
    if (CDbParams* params = Params())
        params->AddInt("nivel", nivel, DbParamIo::Input, 1);
    return RunComboQuery(combo, "select id, denumire from " + table + " where nivel = :nivel",
                         {"denumire"}, "id");
}

int CDataAccess::FillSpecieCombo(ComboSink* combo, int nivel)
{
    return FillComboByNivel("tip_specii", combo, nivel);
}

int CDataAccess::FillSortimentCombo(ComboSink* combo, int nivel)
{
    return FillComboByNivel("tip_sortiment", combo, nivel);
}

// Each nonzero g adds an OR term and binds its parameter; e.g. g1 and g3 set give two terms,
// binding :id1 to 1 and :id3 to 3.
int CDataAccess::FillSortimentComboByGroups(ComboSink* combo, int g1, int g2, int g3)
{
    std::string sql = "select id3, sortiment from W_Tip_Sortiment where ";
    CDbParams* params = Params();
    const struct {
        int chosen;
        const char* name;
        int value;
    } groups[] = {{g1, "id1", 1}, {g2, "id2", 2}, {g3, "id3", 3}};
    bool any = false;
    for (const auto& g : groups) {
        if (!g.chosen)
            continue;
        any = true;
        sql += std::string("(id1 = :") + g.name + ") OR ";
        if (params != nullptr)
            params->AddInt(g.name, g.value, DbParamIo::Input, 1);
    }
    // Cut the final "OR " (with no group chosen, the "where ": every assortment).
    sql.resize(sql.size() - (any ? 3 : 6));
    return RunComboQuery(combo, sql, {"sortiment"}, "id3");
}

// Appends to rows without clearing them, then sorts the whole vector, earlier contents included;
// returns 0 when the query fails.
int CDataAccess::ReadIdTexts(std::vector<IdText>& rows, const std::string& sql,
                             const std::string& textColumn, const std::string& idColumn)
{
    CDbRecordset rs;
    if (!OpenQuery(rs, sql))
        return 0;
    const std::string textName = ColumnReadName(textColumn);
    const std::string idName = ColumnReadName(idColumn);
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetInt(idName), rs.GetString(textName)});
    rs.Close();
    PutInEntryOrder(rows, sql);
    return 1;
}

int CDataAccess::FillIdTextArray(std::vector<IdText>& items, const std::string& table,
                                 const std::string& textColumn, const std::string& idColumn)
{
    const ParamsScope scope(Params());
    // Cleared here because ReadIdTexts only appends.
    items.clear();
    return ReadIdTexts(items, "select " + textColumn + "," + idColumn + " from " + table + " ", textColumn,
                       idColumn);
}

// items is appended to, not cleared; a null pointer returns 0 after the SQL is built but before
// any query runs.
int CDataAccess::FillStringArrayWhere(std::vector<std::string>* items, const std::string& table,
                                      const std::string& column, const std::string& idColumn,
                                      const CCriteriaList& criteria)
{
    const ParamsScope scope(Params());
    const std::string sql = WithCondition(
        "select " + column + "," + idColumn + " from " + table + " where %s",
        BuildWhereClause(criteria));
    if (items == nullptr)
        return 0;
    std::vector<IdText> rows;
    if (!ReadIdTexts(rows, sql, column, idColumn))
        return 0;
    // The texts are moved out because rows is local and discarded.
    for (IdText& row : rows)
        items->push_back(std::move(row.text));
    return 1;
}
