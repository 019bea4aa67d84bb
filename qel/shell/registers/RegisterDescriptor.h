#pragma once

#include <span>
#include <string>
#include <vector>

class QWidget;

// What makes one register window differ from the others: its caption, columns, filters, the
// order in which the filters become search criteria, the sources of its filter combos, its
// delete procedure and its editor. CListDlg reads one descriptor and does the rest.

// Alignments of the list columns, as the list control takes them.
enum class ColumnAlign : unsigned { Left = 0, Right = 1, Centre = 2 };

struct ColumnSpec {
    const char* title;
    unsigned width;  // pixels
    ColumnAlign align = ColumnAlign::Left;
};

enum class FilterKind {
    Edit,   // edit box; its text
    Date,   // date picker with the none box; the date when checked
    Combo,  // multi-column combo of reference data; the selected entry's id
    List,   // plain drop-down list of fixed strings; the selected string
    Year,   // whole number 1 to 3000
    Month,  // whole number 1 to 12
};

// How a filter's value becomes a criterion value.
enum class FilterValue {
    Text,    // the text as typed
    Number,  // the leading digits of the text as a 4-byte integer (0 without digits)
    Id,      // the combo's selected id
    Date,    // the picker's date
};

// One filter control and the criterion it gives. The filters of a descriptor are listed in the
// order in which their criteria are added; an empty label puts the control on the previous
// control's row.
struct FilterSpec {
    int ctrlId;
    FilterKind kind;
    const char* label;
    const char* column;
    FilterValue value = FilterValue::Text;
    const char* op = "=";
    int maxLength = 0;  // edit boxes: at most this many characters (0: no limit)
    // List filters: the strings, in order; none is selected at the start.
    std::vector<std::string> items = {};
    // A list filter adds its criterion only while the control with this id holds a text, and only
    // when the list shows `onlyValue` (the criterion's value is then that text).
    int guardId = 0;
    const char* onlyValue = nullptr;
};

// A criterion every search of the list adds before the filters' ("tip_persoana" = 0).
struct FixedCriterion {
    const char* column;
    int value;
};

enum class ComboSourceKind {
    Table,       // every row of the table
    ByKey,       // the rows whose key column equals the key value
    ByNivel,     // the rows of the level
    AgentWhere,  // the agent's rows (id_tip_persoana_fj) whose key column equals the key value
    TwoColumnsOwner,  // two texts, the agent's rows only
    Fixed,       // fixed entries (fixedIds / fixedTexts)
};

// Where a filter combo takes its entries from.
struct ComboSource {
    int ctrlId;
    ComboSourceKind kind;
    const char* table = nullptr;
    const char* message = nullptr;  // shown when the filler fails; nullptr: nothing shown
    const char* keyColumn = nullptr;
    int keyValue = 0;
    // Two-column combos: the two texts and their widths.
    const char* text1 = nullptr;
    const char* text2 = nullptr;
    std::vector<unsigned> widths = {300};
    std::vector<int> fixedIds = {};
    std::vector<std::string> fixedTexts = {};
    // Filled after the window's own initialisation instead of with the list's columns.
    bool afterInit = false;
};

// A county combo whose choice refills a locality combo from Tip_Localitate.
struct CountyLink {
    int countyId = 0;  // 0: the list has no county filter
    int localityId = 0;
    const char* message = nullptr;
};

// Runs a register's editor on the record id (-1 for a new record) and returns the editor's id
// afterwards: the stored record's id, or the id it was given when nothing was saved.
using EditorRunner = int (*)(QWidget* parent, int id);

struct RegisterDescriptor {
    int templateId;
    const char* caption;
    std::vector<ColumnSpec> columns;
    bool ownerFilter;
    std::vector<FixedCriterion> fixed;
    std::vector<FilterSpec> filters;
    std::vector<ComboSource> combos;
    CountyLink county;
    const char* deleteProcedure;
    int widthDu;   // window size in dialog units
    int heightDu;
    int mode;  // 0; 2 the act list; 3 the retention list
    EditorRunner editor;  // nullptr: Adauga and Modifica do nothing yet
};

// The sixteen registers.
[[nodiscard]] std::span<const RegisterDescriptor> RegisterDescriptors();
// The register of a template id; nullptr for any other id.
[[nodiscard]] const RegisterDescriptor* FindRegisterDescriptor(int templateId);
// Gives a register the editor that a higher layer builds (the document editors sit above the
// registers, so the application hands them in at start). Lists opened afterwards use it.
void SetRegisterEditor(int templateId, EditorRunner editor);
