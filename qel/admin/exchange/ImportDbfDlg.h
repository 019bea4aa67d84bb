#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <cstdint>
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

// Inserts one act per record of the old DBF act table at path, all in one transaction. A
// table that cannot be opened shows "Nu am putut deschide vechea baza de date !"; a file that is
// not the old act table, a damaged one or an unreadable record shows why and inserts nothing; a
// failed insert is reported by the data layer, undoes the others and shows that nothing was
// imported; "Import Finalizat" ends a table whose records were all inserted. Returns the number
// of acts inserted.
int ImportOldActs(const std::string& path);

inline constexpr const char* kNotOldActTableMessage =
    "Fisierul ales nu este vechea tabela de acte: nu are campurile data actului, data inventarierii "
    "si anul exploatarii ! Nu s-a importat nimic.";
inline constexpr const char* kImportCancelledMessage =
    "Importul a fost anulat: nu s-a importat nicio inregistrare !";
[[nodiscard]] std::string DamagedTableMessage(std::uint32_t declared, std::uint64_t inFile);
[[nodiscard]] std::string UnreadableRecordMessage(std::uint32_t record);
