#pragma once

class QLabel;
class QProgressBar;

// What the progress callbacks of the export and import do with one report of the exchange
// library: the text goes to the label; a non-zero range that moves the position sets the bar
// to 0..range at that position; then the pending window events are processed, so the dialog
// repaints while the library works on the UI thread. Returns 0 (the library ignores it).
int ShowPackageProgress(QLabel* label, QProgressBar* bar, const char* text, int position, int range);
