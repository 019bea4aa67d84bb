/*
 * Builds the table of register descriptors that drives the generic register windows. For each
 * template id it gives the caption, list columns, fixed criteria, filter controls, the sources
 * that fill their combos, an optional county and locality pair, the delete procedure, size, mode
 * and editor. The table is made once on first use, sorted by template id, and kept in one
 * function-local static. Readers get a const span or a pointer into it, and SetRegisterEditor is
 * the only shown writer, replacing just the editor of a template. Filters are listed in the order
 * in which BuildRegisterCriteria adds their criteria.
 */
#include "qel/shell/registers/RegisterDescriptor.h"

#include "qel/shell/registers/RegisterEditors.h"

#include <algorithm>
#include <vector>

namespace {

using A = ColumnAlign;
using K = FilterKind;
using V = FilterValue;
using S = ComboSourceKind;

// Load-failure messages shared by several combo sources. A source built with nullptr instead, as
// in Gestiuni, carries no message.
constexpr const char* kJudeteMessage = "Nu am putut incarca nomenclatorul de judete !";
constexpr const char* kGestiuniMessage = "Nu am putut incarca nomenclatorul de gestiuni !";
constexpr const char* kPersoaneMessage = "Nu am putut incarca nomenclatorul de tip persoana !";
constexpr const char* kStariMessage = "Nu am putut incarca nomenclatorul de stari !";

// A source of kind Table for the combo at ctrlId, naming the table and the message for a failed
// load.
ComboSource TableSource(int id, const char* table, const char* message)
{
    return ComboSource{.ctrlId = id, .kind = S::Table, .table = table, .message = message};
}

// As TableSource, but of kind ByKey with a key column and value. For example, tip_persoana 1
// selects the persons of Fise de Proprietate and tip_persoana 0 those of template 151.
ComboSource KeySource(int id, const char* table, const char* message, const char* key, int value)
{
    return ComboSource{.ctrlId = id, .kind = S::ByKey, .table = table, .message = message,
                       .keyColumn = key, .keyValue = value};
}

// Year, month and depot: the filters of the monthly documents.
std::vector<FilterSpec> PeriodFilters()
{
    // Shared by Procese Verbale de Sortare and Stocuri. Year and month are Number filters, so
    // their text passes through CriterionNumber.
    return {
        {.ctrlId = 1106, .kind = K::Year, .label = "An", .column = "anul", .value = V::Number},
        {.ctrlId = 1107, .kind = K::Month, .label = "Luna", .column = "luna", .value = V::Number},
        {.ctrlId = 1010, .kind = K::Combo, .label = "Gestiune", .column = "id_tip_gestiune",
         .value = V::Id},
    };
}

// Each register is one designated-initialiser entry; members it leaves out take the defaults of
// RegisterDescriptor, FilterSpec and ComboSource.
std::vector<RegisterDescriptor> MakeDescriptors()
{
    std::vector<RegisterDescriptor> d;

    // The fixed criterion tip_persoana 0 is always added. The CUI list 1018 is guarded by edit
    // 1106 and counts only as "RO". The guard is looked up by control id, so listing 1106 after
    // 1018 does not matter. Localitate 1010 has no combo source of its own: it is the dependent
    // half of the county pair 1019 to 1010.
    d.push_back({
        .templateId = 131,
        .caption = "Persoane Juridice",
        .columns = {{"Denumire", 100}, {"CUI", 70}, {"Nr. reg. Comert", 100}, {"Judet", 100},
                    {"Localitate", 100}},
        .ownerFilter = false,
        .fixed = {{"tip_persoana", 0}},
        .filters = {
            {.ctrlId = 1105, .kind = K::Edit, .label = "Denumire", .column = "denumire",
             .op = "LIKE"},
            {.ctrlId = 1018, .kind = K::List, .label = "CUI", .column = "cf_atribut",
             .items = {"RO", " - "}, .guardId = 1106, .onlyValue = "RO"},
            {.ctrlId = 1106, .kind = K::Edit, .label = "", .column = "cf_cnp_numar",
             .maxLength = 10},
            {.ctrlId = 1107, .kind = K::Edit, .label = "NrRegCom", .column = "nr_registru"},
            {.ctrlId = 1019, .kind = K::Combo, .label = "Judet", .column = "id_tip_judet",
             .value = V::Id},
            {.ctrlId = 1010, .kind = K::Combo, .label = "Localitate",
             .column = "id_tip_localitate", .value = V::Id},
        },
        .combos = {TableSource(1019, "Tip_Judet", kJudeteMessage)},
        .county = {1019, 1010, kJudeteMessage},
        .deleteProcedure = "TIP_PERSOANA_FJ_DELETE",
        .widthDu = 430, .heightDu = 265, .mode = 0,
        .editor = RunPersoanaJuridicaEditor,
    });

    // Mirrors 131 with tip_persoana 1, no CUI guard, and the county pair on 1010 and 1011 with its
    // own locality message.
    d.push_back({
        .templateId = 132,
        .caption = "Persoane Fizice",
        .columns = {{"Nume", 100}, {"CNP", 70}, {"Serie", 40}, {"Numar", 70}, {"Judet", 100},
                    {"Localitate", 100}},
        .ownerFilter = false,
        .fixed = {{"tip_persoana", 1}},
        .filters = {
            {.ctrlId = 1105, .kind = K::Edit, .label = "Nume", .column = "denumire", .op = "LIKE"},
            {.ctrlId = 1007, .kind = K::Edit, .label = "CNP", .column = "cf_cnp_numar"},
            {.ctrlId = 1008, .kind = K::Edit, .label = "Serie", .column = "bi_serie"},
            {.ctrlId = 1009, .kind = K::Edit, .label = "Numar", .column = "bi_numar"},
            {.ctrlId = 1010, .kind = K::Combo, .label = "Judet", .column = "id_tip_judet",
             .value = V::Id},
            {.ctrlId = 1011, .kind = K::Combo, .label = "Localitate",
             .column = "id_tip_localitate", .value = V::Id},
        },
        .combos = {TableSource(1010, "Tip_Judet", kJudeteMessage)},
        .county = {1010, 1011, "Nu am putut incarca nomenclatorul de localitati !"},
        .deleteProcedure = "TIP_PERSOANA_FJ_DELETE",
        .widthDu = 430, .heightDu = 265, .mode = 0,
        .editor = RunPersoanaFizicaEditor,
    });

    // ownerFilter makes BuildRegisterCriteria add id_tip_persoana_fj equal to the agent's person
    // id first. Only rows matching that id are listed.
    d.push_back({
        .templateId = 134,
        .caption = "Gestiuni",
        .columns = {{"Denumire", 200}, {"Tip", 100, A::Centre}},
        .ownerFilter = true,
        .fixed = {},
        .filters = {
            {.ctrlId = 1011, .kind = K::Combo, .label = "Tip", .column = "id_tip_gestiune_fel",
             .value = V::Id},
            {.ctrlId = 1105, .kind = K::Edit, .label = "Denumire", .column = "denumire"},
        },
        .combos = {TableSource(1011, "Tip_Gestiune_Fel", nullptr)},
        .county = {},
        .deleteProcedure = "TIP_GESTIUNE_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = RunGestiuneEditor,
    });

    {
        // afterInit is set on a copy before the push because TableSource takes no parameter for
        // it.
        ComboSource kinds = TableSource(
            1011, "Tip_Utilaj", "Nu am putut incarca nomenclatorul de tipuri de utilaje !");
        kinds.afterInit = true;
        d.push_back({
            .templateId = 135,
            .caption = "Utilaje",
            .columns = {{"Denumire", 100}, {"Vechime", 70}, {"Productivitate", 70},
                        {"Randament", 70}, {"Tip Utilaj", 140}},
            .ownerFilter = false,
            .fixed = {},
            .filters = {
                {.ctrlId = 1011, .kind = K::Combo, .label = "Tip", .column = "id_tip_utilaj",
                 .value = V::Id},
                {.ctrlId = 1105, .kind = K::Edit, .label = "Denumire", .column = "denumire"},
            },
            .combos = {kinds},
            .county = {},
            .deleteProcedure = "TIP_UTILAJ_DATE_DELETE",
            .widthDu = 382, .heightDu = 244, .mode = 0,
            .editor = RunUtilajEditor,
        });
    }

    // Laid out like Gestiuni: owner-filtered, with a type combo on 1011 and a text filter on 1105.
    d.push_back({
        .templateId = 136,
        .caption = "Ciocane de Marcaj",
        .columns = {{"Numar", 200}, {"Tip", 200}},
        .ownerFilter = true,
        .fixed = {},
        .filters = {
            {.ctrlId = 1011, .kind = K::Combo, .label = "Tip", .column = "id_tip_ciocan_fel",
             .value = V::Id},
            {.ctrlId = 1105, .kind = K::Edit, .label = "Numar", .column = "indicativ"},
        },
        .combos = {TableSource(1011, "Tip_Ciocan_Fel",
                               "Nu am putut incarca nomenclatorul de tipuri de ciocane !")},
        .county = {},
        .deleteProcedure = "TIP_CIOCAN_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = RunCiocanEditor,
    });

    {
        // A ByNivel source with keyValue 2 and no key column.
        ComboSource levels{.ctrlId = 1012, .kind = S::ByNivel, .table = "Tip_Proprietate_Fel",
                           .message = "Nu am putut incarca nomenclatorul de tip act proprietate !",
                           .keyValue = 2};
        // Eight filters over four combo sources plus the county pair, in which Judet 1019 drives
        // Localitate 1010. The owner combo 1022 lists only persons with tip_persoana 1, the same
        // value that Persoane Fizice fixes.
        d.push_back({
            .templateId = 145,
            .caption = "Fise de Proprietate",
            .columns = {{"Nr. Cadastral", 70}, {"Nr. Act", 70}, {"Primul Proprietar", 100},
                        {"Judet", 100}, {"Localitate", 100}, {"Tip Act Proprietate", 100},
                        {"Tip Proprietate", 100}, {"Data", 100}},
            .ownerFilter = true,
            .fixed = {},
            .filters = {
                {.ctrlId = 1105, .kind = K::Edit, .label = "Nr. Cadastral",
                 .column = "nr_cadastral"},
                {.ctrlId = 1106, .kind = K::Edit, .label = "Nr.Act", .column = "nr_act"},
                {.ctrlId = 1016, .kind = K::Date, .label = "Data", .column = "data_act",
                 .value = V::Date},
                {.ctrlId = 1012, .kind = K::Combo, .label = "Tip Act Prop",
                 .column = "id_tip_proprietate_fel", .value = V::Id},
                {.ctrlId = 1019, .kind = K::Combo, .label = "Judet", .column = "id_tip_judet",
                 .value = V::Id},
                {.ctrlId = 1010, .kind = K::Combo, .label = "Localitate",
                 .column = "id_tip_localitate", .value = V::Id},
                {.ctrlId = 1011, .kind = K::Combo, .label = "Tip Prop",
                 .column = "id_tip_proprietate_act", .value = V::Id},
                {.ctrlId = 1022, .kind = K::Combo, .label = "Proprietar",
                 .column = "id_tip_persoana_fj1", .value = V::Id},
            },
            .combos = {
                TableSource(1019, "Tip_Judet", kJudeteMessage),
                TableSource(1011, "Tip_Proprietate_Act",
                            "Nu am putut incarca nomenclatorul de proprietare act !"),
                levels,
                KeySource(1022, "Tip_Persoana_FJ", kPersoaneMessage, "tip_persoana", 1),
            },
            .county = {1019, 1010, kJudeteMessage},
            .deleteProcedure = "FISE_PROPRIETATE_DELETE",
            .widthDu = 430, .heightDu = 265, .mode = 0,
            .editor = RunFisaProprietateEditor,
        });
    }

    // No editor, and mode 3. Tip retinere is a Fixed source of two entries, id 1 Fizica and id 2
    // Valorica, so its filter compares tip_retinere against 1 or 2. Combo 1022 takes tip_persoana
    // 0, the persons that Persoane Juridice lists.
    d.push_back({
        .templateId = 151,
        .caption = "Procese Verbale de Retinere / Confiscare",
        .columns = {{"Nr.", 70}, {"Data", 70}, {"Judet", 100}, {"Stare", 70},
                    {"Tip Control", 70}, {"Tip Retinere", 70}, {"Retinere facuta de", 100}},
        .ownerFilter = false,
        .fixed = {},
        .filters = {
            {.ctrlId = 1106, .kind = K::Edit, .label = "Nr.Act", .column = "numar"},
            {.ctrlId = 1016, .kind = K::Date, .label = "Data", .column = "data", .value = V::Date},
            {.ctrlId = 1019, .kind = K::Combo, .label = "Judet", .column = "id_tip_judet",
             .value = V::Id},
            {.ctrlId = 1024, .kind = K::Combo, .label = "Stare", .column = "id_tip_stare_ducument",
             .value = V::Id},
            {.ctrlId = 1010, .kind = K::Combo, .label = "Tip control", .column = "id_tip_control",
             .value = V::Id},
            {.ctrlId = 1011, .kind = K::Combo, .label = "Tip retinere", .column = "tip_retinere",
             .value = V::Id},
            {.ctrlId = 1022, .kind = K::Combo, .label = "Cine a facut confiscarea",
             .column = "id_tip_persoana_fj", .value = V::Id},
        },
        .combos = {
            TableSource(1019, "Tip_Judet", kJudeteMessage),
            TableSource(1024, "Tip_Stare_Document", kStariMessage),
            TableSource(1010, "Tip_Control", "Nu am putut incarca nomenclatorul de tip control !"),
            ComboSource{.ctrlId = 1011, .kind = S::Fixed, .fixedIds = {1, 2},
                        .fixedTexts = {"Fizica", "Valorica"}},
            KeySource(1022, "Tip_Persoana_FJ", kPersoaneMessage, "tip_persoana", 0),
        },
        .county = {},
        .deleteProcedure = "PV_RETINERE_CONFISCARE_DELETE",
        .widthDu = 443, .heightDu = 265, .mode = 3,
        .editor = nullptr,
    });

    // Mode 2 and no editor here: CQelListDlg overrides AddItem, ModifyItem and VerifyItem and uses
    // the editors handed in through SetQelListEditors. Combo 1012 shows two columns, proprietar
    // and nr_cadastral, 300 and 50 wide. It is the same combo that OnPickDeed fills from the
    // property-deed list.
    d.push_back({
        .templateId = 154,
        .caption = "Acte de Qeluire",
        .columns = {{"Nr. Act", 70}, {"Data act", 70}, {"Anul exploatarii", 100},
                    {"Denumire", 100}, {"Fisa proprietatii", 100}, {"Stare", 100}},
        .ownerFilter = true,
        .fixed = {},
        .filters = {
            {.ctrlId = 1105, .kind = K::Edit, .label = "Nr. QEL", .column = "numar"},
            {.ctrlId = 1016, .kind = K::Date, .label = "Data", .column = "data", .value = V::Date},
            {.ctrlId = 1013, .kind = K::Combo, .label = "Stare", .column = "id_tip_stare_document",
             .value = V::Id},
            {.ctrlId = 1012, .kind = K::Combo, .label = "Fisa Proprietate",
             .column = "id_fise_proprietate", .value = V::Id},
            {.ctrlId = 1106, .kind = K::Edit, .label = "Denumire", .column = "denumire",
             .op = "LIKE"},
        },
        .combos = {
            ComboSource{.ctrlId = 1012, .kind = S::TwoColumnsOwner,
                        .table = "W_Fise_proprietate_combo",
                        .message = "Nu am putut incarca nomenclatorul de fise de proprietate!",
                        .text1 = "proprietar", .text2 = "nr_cadastral", .widths = {300, 50}},
            TableSource(1013, "Tip_Stare_Document", kStariMessage),
        },
        .county = {},
        .deleteProcedure = "QEL_DELETE",
        .widthDu = 430, .heightDu = 265, .mode = 2,
        .editor = nullptr,
    });

    // Numar is a Number filter, so its text passes through CriterionNumber: "12a" searches for 12
    // and "a12" for 0.
    d.push_back({
        .templateId = 159,
        .caption = "Documente de intrare (NIR)",
        .columns = {{"Numar", 200}, {"Data", 70}, {"Gestiune", 200}},
        .ownerFilter = false,
        .fixed = {},
        .filters = {
            {.ctrlId = 1106, .kind = K::Edit, .label = "Numar", .column = "numar",
             .value = V::Number},
            {.ctrlId = 1016, .kind = K::Date, .label = "Data", .column = "data", .value = V::Date},
            {.ctrlId = 1010, .kind = K::Combo, .label = "Gestiune", .column = "id_tip_gestiune",
             .value = V::Id},
        },
        .combos = {TableSource(1010, "Tip_Gestiune", kGestiuniMessage)},
        .county = {},
        .deleteProcedure = "DOCUMENTE_INTRARE_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = nullptr,
    });

    // Same columns, filters, combo and size as Stocuri; only the caption and the delete procedure
    // differ.
    d.push_back({
        .templateId = 161,
        .caption = "Procese Verbale de Sortare",
        .columns = {{"An", 70}, {"Luna", 70}, {"Gestiune", 250}},
        .ownerFilter = false,
        .fixed = {},
        .filters = PeriodFilters(),
        .combos = {TableSource(1010, "Tip_Gestiune", kGestiuniMessage)},
        .county = {},
        .deleteProcedure = "PV_SORTARE_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = nullptr,
    });

    // The depot combo sits at 1012 here, not at 1010 as in the other depot registers, and both its
    // filter and its source use that id.
    d.push_back({
        .templateId = 163,
        .caption = "Documente de iesire a masei lemnoase",
        .columns = {{"Serie", 100}, {"Numar", 100}, {"Data", 70}, {"Gestiune", 150}},
        .ownerFilter = false,
        .fixed = {},
        .filters = {
            {.ctrlId = 1108, .kind = K::Edit, .label = "Serie", .column = "serie"},
            {.ctrlId = 1107, .kind = K::Edit, .label = "Nr.Act", .column = "numar",
             .value = V::Number},
            {.ctrlId = 1017, .kind = K::Date, .label = "Data", .column = "data", .value = V::Date},
            {.ctrlId = 1012, .kind = K::Combo, .label = "Gestiune", .column = "id_tip_gestiune",
             .value = V::Id},
        },
        .combos = {TableSource(1012, "Tip_Gestiune", kGestiuniMessage)},
        .county = {},
        .deleteProcedure = "DOCUMENTE_IESIRE_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = nullptr,
    });

    d.push_back({
        .templateId = 165,
        .caption = "Stocuri",
        .columns = {{"An", 70}, {"Luna", 70}, {"Gestiune", 250}},
        .ownerFilter = false,
        .fixed = {},
        .filters = PeriodFilters(),
        .combos = {TableSource(1010, "Tip_Gestiune", kGestiuniMessage)},
        .county = {},
        .deleteProcedure = "STOCURI_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = nullptr,
    });

    {
        // Both depot combos read Tip_Gestiune as AgentWhere sources keyed on id_tip_gestiune_fel.
        // Kind 1 fills combo 1010 (Gestiune Bustean) and kind 2 fills 1011 (Gestiune Cherestea).
        const auto agentDepots = [](int id, int kind, const char* message) {
            return ComboSource{.ctrlId = id, .kind = S::AgentWhere, .table = "Tip_Gestiune",
                               .message = message, .keyColumn = "id_tip_gestiune_fel",
                               .keyValue = kind};
        };
        // Repeats the year and month of PeriodFilters but needs two depot filters on separate
        // columns, so it lists its own.
        d.push_back({
            .templateId = 167,
            .caption = "Procese Verbale de Gaterare",
            .columns = {{"An", 70}, {"Luna", 70}, {"Gestiune Bustean", 250},
                        {"Gestiune Cherestea", 250}},
            .ownerFilter = false,
            .fixed = {},
            .filters = {
                {.ctrlId = 1106, .kind = K::Year, .label = "An", .column = "anul",
                 .value = V::Number},
                {.ctrlId = 1107, .kind = K::Month, .label = "Luna", .column = "luna",
                 .value = V::Number},
                {.ctrlId = 1010, .kind = K::Combo, .label = "Gestiune Bustean",
                 .column = "id_tip_gestiune_bustean", .value = V::Id},
                {.ctrlId = 1011, .kind = K::Combo, .label = "Gestiune Cherestea",
                 .column = "id_tip_gestiune_cherestea", .value = V::Id},
            },
            .combos = {
                agentDepots(1010, 1, "Nu am putut incarca nomenclatorul de gestiuni busteni!"),
                agentDepots(1011, 2, "Nu am putut incarca nomenclatorul de gestiuni cherestea!"),
            },
            .county = {},
            .deleteProcedure = "PV_TRANSFORMARE_DELETE",
            .widthDu = 382, .heightDu = 244, .mode = 0,
            .editor = nullptr,
        });
    }

    // Owner-filtered like Serii Avize, with its editor set here and one plain table source on
    // 1010.
    d.push_back({
        .templateId = 169,
        .caption = "Justificari Avize",
        .columns = {{"Serie", 100}, {"De la data", 100}, {"La data", 100}, {"Justificare", 100}},
        .ownerFilter = true,
        .fixed = {},
        .filters = {
            {.ctrlId = 1106, .kind = K::Edit, .label = "Serie", .column = "serie"},
            {.ctrlId = 1010, .kind = K::Combo, .label = "Justificare",
             .column = "id_tip_justificari_avize", .value = V::Id},
        },
        .combos = {TableSource(1010, "Tip_Justificari_Avize",
                               "Nu am putut incarca nomenclatorul de justificari !")},
        .county = {},
        .deleteProcedure = "AVIZE_INSOTIRE_JUSTIFICARI_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = RunJustificareEditor,
    });

    // No combo sources: the only filter is the Serie edit.
    d.push_back({
        .templateId = 171,
        .caption = "Serii Avize",
        .columns = {{"Serie", 200}, {"De la", 100}, {"Pina la", 100}},
        .ownerFilter = true,
        .fixed = {},
        .filters = {{.ctrlId = 1106, .kind = K::Edit, .label = "Serie", .column = "serie"}},
        .combos = {},
        .county = {},
        .deleteProcedure = "AVIZE_INSOTIRE_SERII_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = RunSerieAvizEditor,
    });

    // Not owner-filtered, with no combos and no editor. Numar goes through CriterionNumber, and
    // Data goes through its date part.
    d.push_back({
        .templateId = 173,
        .caption = "Avize de Insotire",
        .columns = {{"Serie", 200}, {"Numar", 100}, {"Data", 100}},
        .ownerFilter = false,
        .fixed = {},
        .filters = {
            {.ctrlId = 1106, .kind = K::Edit, .label = "Serie", .column = "serie"},
            {.ctrlId = 1107, .kind = K::Edit, .label = "Numar", .column = "numar",
             .value = V::Number},
            {.ctrlId = 1016, .kind = K::Date, .label = "Data", .column = "data", .value = V::Date},
        },
        .combos = {},
        .county = {},
        .deleteProcedure = "AVIZE_INSOTIRE_DELETE",
        .widthDu = 382, .heightDu = 244, .mode = 0,
        .editor = nullptr,
    });

    // The list and the test of each template share one sort order: by template id.
    std::ranges::sort(d, {}, &RegisterDescriptor::templateId);
    return d;
}

// Built on the first call and kept for the rest of the program; C++ runs the static's
// initialisation only once, even if first calls are concurrent. The vector is mutable so
// SetRegisterEditor can change editors, and nothing shown resizes it afterwards, so pointers and
// spans into it stay valid.
std::vector<RegisterDescriptor>& Descriptors()
{
    static std::vector<RegisterDescriptor> descriptors = MakeDescriptors();
    return descriptors;
}

}  // namespace

// A read-only view, already sorted by template id.
std::span<const RegisterDescriptor> RegisterDescriptors()
{
    return Descriptors();
}

// Replaces the editor of each descriptor with that template id; an unknown id changes nothing.
// Later lookups see the new editor because they read the same storage.
void SetRegisterEditor(int templateId, EditorRunner editor)
{
    for (RegisterDescriptor& d : Descriptors())
        if (d.templateId == templateId)
            d.editor = editor;
}

// A linear search over the sixteen descriptors; it returns nullptr for an id that none has, such
// as 133.
const RegisterDescriptor* FindRegisterDescriptor(int templateId)
{
    for (const RegisterDescriptor& d : RegisterDescriptors())
        if (d.templateId == templateId)
            return &d;
    return nullptr;
}
