#pragma once

#include "qel/shell/dialogs/DialogEx.h"

// "Despre TARVO": the program's icon, its product version and the copyright line.
class CAboutDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 100;
    static constexpr int IdVersion = 1045;
    static constexpr int IdOk = 1;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // "TarvoAgent Versiune: " and the product version with its commas turned into full stops.
    [[nodiscard]] static std::string VersionLine();

private:
    void OnInitDialog();
};
