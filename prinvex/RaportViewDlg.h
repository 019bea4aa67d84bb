#pragma once

#include "prinvex/CrystallReport.h"
#include "prinvex/PrinvexExport.h"
#include "prinvex/RaportValue.h"

#include <QDialog>

#include <string>

class QLabel;
class QPdfDocument;
class QPdfView;

// The report viewer: a maximised modal dialog that renders its report to a PDF file in the
// application's Temp folder when it is first shown and displays it, with page navigation,
// zoom, printing and saving a copy. Enter starts a calculator and leaves the report open;
// Escape or the close box end the dialog. The report operations forward to the embedded
// report object, which shows its own failures; the viewer opens empty after one.
class PRINVEX_EXPORT CRaportViewDlg : public QDialog {
    Q_OBJECT

public:
    explicit CRaportViewDlg(QWidget* parent = nullptr);
    ~CRaportViewDlg() override;

    int SetRaport(std::string path);
    int AddParameter(std::string name, RaportValue value);
    int SetConexiune(std::string server, std::string database, std::string user, std::string password,
        int trusted, int oracle);
    // Writes the report to a PDF file; the result is dropped.
    void Export(std::string unused, std::string fileName, int mode);
    // The file the viewer renders into; by default Temp/<dd.mm.yyyy.HH.MM.SS>.pdf in the
    // application folder, which the main program empties of PDF files at exit.
    void SetPdfPath(std::string path) { m_pdfPath = std::move(path); }
    [[nodiscard]] const std::string& GetPdfPath() const { return m_pdfPath; }
    [[nodiscard]] int DoModal() { return exec(); }

protected:
    // Enter: starts the desktop's calculator; the dialog stays open.
    virtual void OnOK();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void GoToPage(int page);
    void UpdatePageLabel();
    void Zoom(double factor);
    void OnPrint();
    void OnSave();

    CCrystallReport m_report;
    QPdfDocument* m_document = nullptr;
    QPdfView* m_viewer = nullptr;
    QLabel* m_pageLabel = nullptr;
    std::string m_pdfPath;
    bool m_initialised = false;
};
