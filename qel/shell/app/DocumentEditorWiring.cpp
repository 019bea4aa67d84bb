/*
 * Registers the editor functions. Each register template id gets the editor its list opens; these
 * are the same numbers as the registerTemplate values in the command table. The act list gets its
 * add, edit, authorisation and reprimire editors bundled in one QelListEditors.
 */
#include "qel/shell/app/DocumentEditorWiring.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/DocumentEditors.h"
#include "qel/documents/acts/AutorizatieDlg.h"
#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "qel/documents/acts/QelEditors.h"
#include "qel/shell/registers/QelListDlg.h"
#include "qel/shell/registers/RegisterDescriptor.h"

#include <string>
#include <utility>

void InstallDocumentEditors()
{
    SetRegisterEditor(173, RunAvizEditor);
    SetRegisterEditor(159, RunNirEditor);
    SetRegisterEditor(163, RunDocumentIesireEditor);
    SetRegisterEditor(161, RunPvSortareEditor);
    SetRegisterEditor(167, RunPvGaterareEditor);
    SetRegisterEditor(165, RunStocuriEditor);
    SetRegisterEditor(151, RunPvRetinereEditor);

    QelListEditors acts;
    // The act editors bind the global theDb, so they work on whatever connection is current when
    // they run.
    acts.addAct = [](QWidget* parent) { return RunNewQelEditor(parent, theDb); };
    acts.editAct = [](QWidget* parent, int id, int mode, const std::string& stare) {
        return RunQelEditor(parent, id, mode, stare, theDb);
    };
    acts.autorizatie = CAutorizatieDlg::RunForAct;
    acts.pvReprimire = RunPvReprimireEditor;
    SetQelListEditors(std::move(acts));
}
