#pragma once

class QWidget;

// The editors the register windows open: each runs its dialog modally on the record id (-1 for
// a new record), with its zoom starting at the mouse position, and returns the editor's id
// afterwards (the stored record's id, or the id it was given when nothing was saved).
int RunPersoanaJuridicaEditor(QWidget* parent, int id);
int RunPersoanaFizicaEditor(QWidget* parent, int id);
int RunGestiuneEditor(QWidget* parent, int id);
int RunUtilajEditor(QWidget* parent, int id);
int RunCiocanEditor(QWidget* parent, int id);
int RunJustificareEditor(QWidget* parent, int id);
int RunSerieAvizEditor(QWidget* parent, int id);
int RunFisaProprietateEditor(QWidget* parent, int id);
