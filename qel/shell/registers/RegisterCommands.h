#pragma once

class QWidget;

// The one entry point of the main window's register commands. Each command opens its register
// window modally, with its zoom starting at the mouse position:
//
//     template id   command
//     131           Persoane Juridice          132   Persoane Fizice
//     134           Gestiuni                   135   Utilaje de Debitat
//     136           Ciocane de Marcat          145   Fise de Proprietate
//     151           Procese Verbale de Confiscare
//     154           Acte de Qeluire            159   Documente de intrare (NIR)
//     161           Procese Verbale de Sortare 163   Documente de iesire
//     165           Stocuri                    167   Proces verbal de Gaterare
//     169           Justificari Avize          171   Documente RS (serii avize)
//     173           Aviz de insotire
//
// Returns the window's result (1 IdOk, 2 IdCancel), or 0 for a template id that is not a
// register's.
int RunRegisterList(int templateId, QWidget* parent);

// The register window of a template id, made on the heap for callers that show it themselves
// (the screenshots); nullptr for any other id.
class CListDlg;
[[nodiscard]] CListDlg* CreateRegisterList(int templateId, QWidget* parent);

// Opens the register window of a template id as a picker, with its zoom starting at the mouse
// position; the chosen record's id, or -1 when the window closed without a choice.
int PickFromRegister(int templateId, QWidget* parent);
