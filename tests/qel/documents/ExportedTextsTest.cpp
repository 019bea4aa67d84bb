#include "DocumentsTestSupport.h"

#include "qel/documents/AvizDlg.h"
#include "qel/documents/DocumentIesireDlg.h"
#include "qel/documents/NirDlg.h"
#include "qel/shell/dialogs/DialogEx.h"
#include "qel/shell/registers/CiocanDlg.h"
#include "qel/shell/registers/GestiuneDlg.h"
#include "qel/shell/registers/JustificariDlg.h"
#include "qel/shell/registers/PersoanaFizicaDlg.h"
#include "qel/shell/registers/PersoanaJuridicaDlg.h"
#include "qel/shell/registers/SeriiAvizeDlg.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

// Every text an export package carries is carried whole: the export view gives each text column
// at least as long as the editor that fills it lets the clerk make it.
namespace tarvo::test {
namespace {

using EditorFactory = std::function<std::unique_ptr<CDialogEx>()>;

template <class Editor>
EditorFactory Open()
{
    return [] { return std::unique_ptr<CDialogEx>(OpenEditor<Editor>().release()); };
}

// One exported text column and one control that fills it.
struct ExportedText {
    const char* view;
    const char* column;
    EditorFactory editor;
    int control;
};

// The longest text the control lets the clerk put into it: a text longer than the column is
// pasted, as the edit menu's Paste does, and what the control kept is measured; a list offers
// its longest entry.
qsizetype LongestTaken(QWidget* control, qsizetype beyond)
{
    const QString offered(beyond, QChar(u'\u0219'));
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->clear();
        edit->insert(offered);
        return edit->text().size();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->clear();
        edit->insertPlainText(offered);
        return edit->toPlainText().size();
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        qsizetype longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = std::max(longest, list->itemText(i).trimmed().size());
        return longest;
    }
    ADD_FAILURE() << "control " << CtrlId(control) << " holds no text";
    return beyond;
}

// The text columns of the export views, "view.column", with their declared length (0 for a
// text of any length), as the database's catalogue gives them.
std::map<std::string, int> ExportedTextColumns()
{
    const std::string rows = Sql(
        "select string_agg(c.table_name || '.' || c.column_name || '=' || "
        "coalesce(c.character_maximum_length, 0), ' ' order by c.table_name, c.column_name) "
        "from information_schema.columns c join exporttabele e "
        "on lower(e.denumire::text) = c.table_name::text "
        "where c.table_schema = 'public' and (c.data_type in ('character varying', 'character', "
        "'text') or c.udt_name = 'citext')");
    std::map<std::string, int> columns;
    std::size_t start = 0;
    while (start < rows.size()) {
        const std::size_t end = std::min(rows.find(' ', start), rows.size());
        const std::string item = rows.substr(start, end - start);
        const std::size_t equals = item.find('=');
        columns[item.substr(0, equals)] = std::stoi(item.substr(equals + 1));
        start = end + 1;
    }
    return columns;
}

class ExportedTextsTest : public DocumentsDbTest {};

TEST_F(ExportedTextsTest, EveryEditorTakesWhatItsExportViewCarries)
{
    const ExportedText texts[] = {
        {"e_tip_persoana_fj", "denumire", Open<CPersoanaJuridicaDlg>(), 1105},
        {"e_tip_persoana_fj", "denumire", Open<CPersoanaFizicaDlg>(), 1058},
        {"e_tip_persoana_fj", "cf_atribut", Open<CPersoanaJuridicaDlg>(), 1018},
        {"e_tip_persoana_fj", "nr_registru", Open<CPersoanaJuridicaDlg>(), 1063},
        {"e_tip_persoana_fj", "adresa", Open<CPersoanaJuridicaDlg>(), 1008},
        {"e_tip_persoana_fj", "adresa", Open<CPersoanaFizicaDlg>(), 1008},
        {"e_tip_persoana_fj", "telefon", Open<CPersoanaJuridicaDlg>(), 1013},
        {"e_tip_persoana_fj", "telefon", Open<CPersoanaFizicaDlg>(), 1013},
        {"e_tip_persoana_fj", "fax", Open<CPersoanaJuridicaDlg>(), 1014},
        {"e_tip_persoana_fj", "fax", Open<CPersoanaFizicaDlg>(), 1014},
        {"e_tip_persoana_fj", "email", Open<CPersoanaJuridicaDlg>(), 1015},
        {"e_tip_persoana_fj", "email", Open<CPersoanaFizicaDlg>(), 1015},
        {"e_tip_persoana_fj", "bi_serie", Open<CPersoanaFizicaDlg>(), 1010},
        {"e_tip_persoana_fj", "persoana_contact", Open<CPersoanaJuridicaDlg>(), 1009},
        {"e_tip_gestiune", "denumire", Open<CGestiuneDlg>(), 1105},
        {"e_tip_gestiune", "adresa", Open<CGestiuneDlg>(), 1106},
        {"e_tip_utilaj_date", "denumire", Open<CUtilajDlg>(), 1105},
        {"e_tip_ciocan", "indicativ", Open<CCiocanDlg>(), 1105},
        {"e_avize_insotire_serii", "serie", Open<CSeriiAvizeDlg>(), 1105},
        {"e_avize_insotire_justificari", "serie", Open<CJustificariDlg>(), 1105},
        {"e_avize_insotire", "serie", Open<CAvizDlg>(), 1048},
        {"e_avize_insotire", "punct_incarcare", Open<CAvizDlg>(), 1051},
        {"e_documente_intrare", "serie_act", Open<CNirDlg>(), 1108},
        // The entry note generated with a transport note takes the note's series.
        {"e_documente_intrare", "serie_act", Open<CAvizDlg>(), 1048},
        {"e_documente_iesire", "serie", Open<CDocumentIesireDlg>(), 1108},
    };
    const std::map<std::string, int> catalogue = ExportedTextColumns();
    ASSERT_FALSE(catalogue.empty());
    std::set<std::string> covered;
    for (const ExportedText& text : texts) {
        const std::string name = std::string(text.view) + "." + text.column;
        SCOPED_TRACE(name + " from control " + std::to_string(text.control));
        covered.insert(name);
        const auto column = catalogue.find(name);
        ASSERT_NE(column, catalogue.end()) << "no such exported text column";
        const int carried = column->second;
        ASSERT_GT(carried, 0) << "the view gives the column no length";
        const std::unique_ptr<CDialogEx> editor = text.editor();
        QWidget* control = FindDlgItem(editor.get(), text.control);
        ASSERT_NE(control, nullptr);
        const qsizetype taken = LongestTaken(control, carried + 50);
        if (qobject_cast<QComboBox*>(control) != nullptr)
            EXPECT_LE(taken, carried);
        else
            EXPECT_EQ(taken, carried);
    }
    // A text column added to an export view needs its editor in the table above.
    for (const auto& [name, length] : catalogue)
        EXPECT_TRUE(covered.contains(name)) << name << " (" << length << ") has no editor listed";
}

}  // namespace
}  // namespace tarvo::test
