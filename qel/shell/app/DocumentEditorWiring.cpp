#include "qel/shell/app/DocumentEditorWiring.h"

#include "qel/documents/DocumentEditors.h"
#include "qel/documents/acts/AutorizatieDlg.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "qel/shell/registers/QelListDlg.h"
#include "qel/shell/registers/RegisterDescriptor.h"

void InstallDocumentEditors()
{
    SetRegisterEditor(173, RunAvizEditor);
    SetRegisterEditor(159, RunNirEditor);
    SetRegisterEditor(163, RunDocumentIesireEditor);
    SetRegisterEditor(161, RunPvSortareEditor);
    SetRegisterEditor(167, RunPvGaterareEditor);
    SetRegisterEditor(165, RunStocuriEditor);
    SetRegisterEditor(151, RunPvRetinereEditor);
    CQelListDlg::SetAutorizatieEditor(CAutorizatieDlg::RunForAct);
}
