/*
 * Holds the fixed table of register lists and looks them up by window template id. The table is
 * built once, on first use, in a function-local static. Each entry gives the select template whose
 * "%s" takes a condition, the cell recipes in column order, the index of the cell sorted as a
 * date, and whether the agent's own person is coloured. Every select lists ID because the list
 * writer reads it as the row's record id.
 */
#include "qel/data/RegisterView.h"

#include <algorithm>

namespace {

// Shorthands for one-column cells; the second column stays empty.
RegisterCell T(const char* column) { return {CellKind::Text, column, {}}; }
RegisterCell D(const char* column) { return {CellKind::Date, column, {}}; }
RegisterCell N(const char* column) { return {CellKind::Number, column, {}}; }

// The sixteen template ids are all different, so the first match in FindRegisterView is the only
// one.
const std::vector<RegisterView>& Views()
{
    // The static is initialised once and lives for the whole program, so the span and pointers
    // handed out below stay valid. dateColumn is set only for 159, 163 and 173, each the index of
    // its D cell; other lists with a date cell, such as 145, leave it at -1, so Begin gives their
    // date column no date type.
    static const std::vector<RegisterView> views = {
        {131,
         "select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE "
         "from W_TIP_Persoana_FJ where %s",
         {T("DENUMIRE"), {CellKind::AttributeAndNumber, "CF_ATRIBUT", "CF_CNP_NUMAR"},
          T("NR_REGISTRU"), T("TIP_JUDET"), T("TIP_LOCALITATE")},
         -1, true},
        {132,
         "select ID, DENUMIRE, CF_CNP_NUMAR, BI_SERIE, BI_NUMAR, TIP_JUDET, TIP_LOCALITATE from "
         "W_TIP_Persoana_FJ where %s",
         {T("DENUMIRE"), {CellKind::FiscalNumber, "CF_CNP_NUMAR", {}}, T("BI_SERIE"),
          T("BI_NUMAR"), T("TIP_JUDET"), T("TIP_LOCALITATE")},
         -1, true},
        {134, "select ID, DENUMIRE, TIP_GESTIUNE_FEL from W_TIP_Gestiuni where %s",
         {T("DENUMIRE"), T("TIP_GESTIUNE_FEL")}, -1, false},
        {135,
         "select ID, DENUMIRE, VECHIME, PRODUCTIVITATE, RANDAMENT, TIP_UTILAJ from W_TIP_UTILAJ "
         "where %s",
         {T("DENUMIRE"), N("VECHIME"), N("PRODUCTIVITATE"), N("RANDAMENT"), T("TIP_UTILAJ")},
         -1, false},
        {136, "select ID, INDICATIV, TIP_CIOCAN_FEL from W_TIP_Ciocan where %s",
         {T("INDICATIV"), T("TIP_CIOCAN_FEL")}, -1, false},
        {145,
         "select ID, NR_CADASTRAL, NR_ACT, DATA_ACT, TIP_JUDET, TIP_LOCALITATE, TIP_PROPRIETATE, "
         "TIP_PROPRIETATE_FEL, PROPRIETAR from W_FISE_PROPRIETATE_COMBO where %s",
         {T("NR_CADASTRAL"), T("NR_ACT"), T("PROPRIETAR"), T("TIP_JUDET"), T("TIP_LOCALITATE"),
          T("TIP_PROPRIETATE"), T("TIP_PROPRIETATE_FEL"), D("DATA_ACT")},
         -1, false},
        {151,
         "select ID, NUMAR, DATA, TIP_JUDET, TIP_STARE_DOCUMENT, TIP_CONTROL, TIP_RETINERE, "
         "TIP_PERSOANA_FJ from W_PV_RETINERE_CONFISCARE where %s",
         {T("NUMAR"), D("DATA"), T("TIP_JUDET"), T("TIP_STARE_DOCUMENT"), T("TIP_CONTROL"),
          T("TIP_RETINERE"), T("TIP_PERSOANA_FJ")},
         -1, false},
        {154,
         "select ID, NUMAR, DATA, AN_EXPLOATARE, DENUMIRE, NR_CADASTRAL, TIP_STARE_DOCUMENT from "
         "W_QEL where %s",
         {T("NUMAR"), D("DATA"), T("AN_EXPLOATARE"), T("DENUMIRE"), T("NR_CADASTRAL"),
          T("TIP_STARE_DOCUMENT")},
         -1, false},
        {159, "select ID, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_INTRARE where %s",
         {T("NUMAR"), D("DATA"), T("TIP_GESTIUNE")}, 1, false},
        {161, "select ID, ANUL, LUNA, TIP_GESTIUNE from W_PV_SORTARE where %s",
         {T("ANUL"), T("LUNA"), T("TIP_GESTIUNE")}, -1, false},
        {163, "select ID, SERIE, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_IESIRE where %s",
         {T("SERIE"), T("NUMAR"), D("DATA"), T("TIP_GESTIUNE")}, 2, false},
        {165, "select ID, ANUL, LUNA, TIP_GESTIUNE from W_STOCURI where %s",
         {T("ANUL"), T("LUNA"), T("TIP_GESTIUNE")}, -1, false},
        {167,
         "select ID, ANUL, LUNA, TIP_GESTIUNE_BUSTENI, TIP_GESTIUNE_CHERESTEA from "
         "W_PV_TRANSFORMARE where %s",
         {T("ANUL"), T("LUNA"), T("TIP_GESTIUNE_BUSTENI"), T("TIP_GESTIUNE_CHERESTEA")}, -1,
         false},
        {169,
         "select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT, TIP_JUSTIFICARI_AVIZE from "
         "W_AVIZE_INSOTIRE_JUSTIFICARI where %s",
         {T("SERIE"), T("NUMAR_INCEPUT"), T("NUMAR_SFARSIT"), T("TIP_JUSTIFICARI_AVIZE")}, -1,
         false},
        {171, "select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT from W_AVIZE_INSOTIRE_SERII where %s",
         {T("SERIE"), T("NUMAR_INCEPUT"), T("NUMAR_SFARSIT")}, -1, false},
        {173, "select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE where %s",
         {T("SERIE"), {CellKind::NumberRange, "NUMAR", "NUMAR_LA"}, D("DATA")}, 2, false},
    };
    return views;
}

}  // namespace

// The span views the static vector and stays valid for the whole program.
std::span<const RegisterView> RegisterViews()
{
    return Views();
}

// A linear search over the table; it returns a pointer into the static vector, or nullptr when no
// entry has the id.
const RegisterView* FindRegisterView(int templateId)
{
    const auto& views = Views();
    const auto it = std::find_if(views.begin(), views.end(),
                                 [templateId](const RegisterView& v) { return v.templateId == templateId; });
    return it == views.end() ? nullptr : &*it;
}
