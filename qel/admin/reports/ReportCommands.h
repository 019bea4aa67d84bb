#pragma once

class QWidget;

// The main window's "Rapoarte" command: opens the report list of report type 1 over the
// parent, zooming from the mouse position, and returns when the user closes it. Running a
// report from the list opens its parameter dialog and then the report viewer, connected with
// the logged-in user's server, database, user and password (theSettings); theDb must be
// connected.
void RunReportsCommand(QWidget* parent);
