#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class QLineEdit;

// The dialog "Import" of old act headers (template 179): one act per record of an old DBF act
// table, inserted into the agent's database.
class CImportDbfDlg : public CDialogEx {
    Q_OBJECT

public:
    explicit CImportDbfDlg(QWidget* parent = nullptr);

    void OnCauta();
    void OnConfirma();

private:
    QLineEdit* m_pathEdit;
};

// Inserts one act per record of the old DBF act table at path. A table that cannot be opened
// shows "Nu am putut deschide vechea baza de date !"; a failed insert is reported by the data
// layer and the next record is tried; "Import Finalizat" ends a table that has records.
// Returns the number of acts inserted.
int ImportOldActs(const std::string& path);
