#pragma once

#include <string>

class CDataAccess;
class QWidget;

// The act editor as the act list opens it, each dialog modal with its zoom starting at the
// mouse position; the act is loaded and saved through `db`.

// A new act: the calculation-type choice, then the editor in add mode, automatic when "Automat"
// was chosen. The editor's id afterwards; -1 when the choice was cancelled.
int RunNewQelEditor(QWidget* parent, CDataAccess& db);

// An existing act in mode 0 (modify) or 1 (verify), with the state text of its list row. The
// editor's id afterwards.
int RunQelEditor(QWidget* parent, int id, int mode, const std::string& stare, CDataAccess& db);
