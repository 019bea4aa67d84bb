#pragma once

class QFileDialog;

// Sizes a Qt file dialog so that what it lists shows whole: the programs' own file dialog and
// the ones Qt makes itself (the print dialog's chooser of the file to print to).

// The columns get the room of their titles and of their widest texts; the widths Qt keeps from
// the last file dialog would cut the dates.
void FitFileDialogColumns(QFileDialog& dialog);

// Once shown: the places beside the folders get the room of their widest entry, and the dialog
// grows, as far as the screen allows, until every column shows without scrolling.
void FitFileDialogWindow(QFileDialog& dialog);
