#pragma once

class QWidget;

// The main window's entry points to the exchange dialogs. Each builds its dialog, with the
// mouse position as the zoom origin, and runs it modally; theDb must be connected.

// "Export": the export history, a stored package to a file, or a new package after the
// check reports.
void RunExportCommand(QWidget* parent);
// "Import" of a package file into the central database, with the import history.
void RunImportCommand(QWidget* parent);
// "Import" of old act headers from a DBF act table.
void RunImportDbfCommand(QWidget* parent);
