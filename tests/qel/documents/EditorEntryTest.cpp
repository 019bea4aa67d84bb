/*
 * Checks the value each Run…Editor entry point hands back to its caller once its modal editor is
 * dismissed. OnNextModal queues the action that dismisses the editor before every run call,
 * because the call blocks inside the editor's modal loop until the editor closes.
 */
#include "DocumentsTestSupport.h"

#include "qel/documents/DocumentEditors.h"

#include <QTimer>

namespace tarvo::test {
namespace {

class EditorEntryTest : public DocumentsDbTest {};

// Runs `action` on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QWidget*)> action)
{
    // The zero-delay timer fires only when the run call's modal loop processes events, so it has
    // to be queued before that call. Closing a dialog the action left open lets the blocked run
    // call return.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
        if (modal->isVisible())
            modal->close();
    });
}

TEST_F(EditorEntryTest, EditorsGiveBackTheSavedIdOrTheOneTheyWereGiven)
{
    using Runner = int (*)(QWidget*, int);
    const std::pair<Runner, const char*> editors[] = {
        {RunNirEditor, "documente_intrare"}, {RunDocumentIesireEditor, "documente_iesire"},
        {RunStocuriEditor, "stocuri"},       {RunPvSortareEditor, "pv_sortare"},
        {RunPvGaterareEditor, "pv_transformare"}};
    for (const auto& [run, table] : editors) {
        SCOPED_TRACE(table);
        // The lowest id of each table stands for an already stored document of that kind.
        const int id = SqlInt(std::string("select min(id) from ") + table);
        OnNextModal([](QWidget* editor) { Click(editor, 2); });
        EXPECT_EQ(run(nullptr, id), id);
        OnNextModal([](QWidget* editor) { Click(editor, 2); });
        // -1 opens the editor on a new document. Dismissed through control 2, the runner gives -1
        // back unchanged.
        EXPECT_EQ(run(nullptr, -1), -1);
        OnNextModal([](QWidget* editor) { Click(editor, 1003); });
        EXPECT_EQ(run(nullptr, id), id);
    }
}

TEST_F(EditorEntryTest, TransportNoteGivesBackMinusOneAfterNewNotes)
{
    OnNextModal([](QWidget* editor) {
        Type(editor, 1048, "SVAB");
        Type(editor, 1049, "300");
        Choose(editor, 1035, Gestiune("Depozit busteni Gura Humorului"));
        Choose(editor, 1037, IdOf("tip_persoana_fj", "SC PADUREA VERDE SRL"));
        AddLine(editor, {1053, 1054, 1055, 1056, 1026, 1027, 1005}, Specie("Molid"),
                Sortiment("Busteni gros pentru cherestea"), "1");
        Click(editor, 1003);
        Click(editor, 2);
    });
    // The note is stored, as the query below finds it, yet the runner still returns -1 for an
    // editor opened as new.
    EXPECT_EQ(RunAvizEditor(nullptr, -1), -1);
    const int id = SqlInt("select id from avize_insotire where serie = 'SVAB' and numar = 300");
    OnNextModal([](QWidget* editor) { Click(editor, 1003); });
    EXPECT_EQ(RunAvizEditor(nullptr, id), id);
}

}  // namespace
}  // namespace tarvo::test
