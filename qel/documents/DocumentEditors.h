#pragma once

class QWidget;

// The stock-document editors as the register lists open them: each runs its dialog modally on
// the document id (-1 for a new document), with its zoom starting at the mouse position, and
// returns the editor's id afterwards. The signature is the register descriptors' editor runner:
//
//     template   register list                              editor
//     173        Avize de Insotire                          RunAvizEditor
//     159        Documente de intrare (NIR)                 RunNirEditor
//     163        Documente de iesire a masei lemnoase       RunDocumentIesireEditor
//     161        Procese Verbale de Sortare                 RunPvSortareEditor
//     167        Procese Verbale de Gaterare                RunPvGaterareEditor
//     165        Stocuri                                    RunStocuriEditor
//
// The result is the saved document's id, or the id given when nothing was saved. The transport
// note is the exception: opened on -1 it stays open for note after note and returns -1 however
// many were saved, so the list does not re-read a row after it.
int RunAvizEditor(QWidget* parent, int id);
int RunNirEditor(QWidget* parent, int id);
int RunDocumentIesireEditor(QWidget* parent, int id);
int RunPvSortareEditor(QWidget* parent, int id);
int RunPvGaterareEditor(QWidget* parent, int id);
int RunStocuriEditor(QWidget* parent, int id);

// What every runner does with its editor class.
template <class Editor>
int RunDocumentEditor(QWidget* parent, int id)
{
    Editor editor(parent);
    editor.SetZoomOriginAtCursor();
    editor.SetId(id);
    editor.exec();
    return editor.GetId();
}
