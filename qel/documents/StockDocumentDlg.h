#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <initializer_list>
#include <string>

class CRecord;
class QPushButton;
class QVBoxLayout;

// Base of the stock-document editors: the document id (-1 for a new document, read back by the
// register list after the dialog closes), the caption suffix " - Adaugare" / " - Modificare",
// the gradient background, Enter moving to the next control, validation messages at the control
// they are about, and the one save sequence of "&Salveaza" (1003):
//
//     required controls -> CheckControls -> CopyToRecord -> CheckRecord -> SaveRecord
//     success: AfterSave (the id taken from the record, the dialog closed with OK)
//     failure: the record gets the editor's id back and the dialog stays open with its values
//
// "&Renunta" (2) closes without saving. A document whose load failed cannot be saved, so a
// half-read document never overwrites the stored one.
//
// Derived editors build their controls in the constructor, in tab order, into Body(), then
// call FinishLayout(); their OnInitDialog fills the combos and loads the document.
class CStockDocumentDlg : public CDialogEx {
    Q_OBJECT
public:
    CStockDocumentDlg(int templateId, const char* caption, QWidget* parent);

    void SetId(int id) { m_id = id; }
    [[nodiscard]] int GetId() const { return m_id; }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    void ShowValidationMessage(int x, int y, const std::string& text) override;

    // The save sequence above.
    void OnSalveaza();

protected:
    virtual void OnInitDialog();

    // Checks on the controls before the record is written; false stops the save (the check
    // has shown its message).
    virtual bool CheckControls() { return true; }
    virtual void CopyToRecord() = 0;
    // Checks on the filled record; false stops the save.
    virtual bool CheckRecord() { return true; }
    // The data layer's save; it reports its own failures.
    virtual int SaveRecord() = 0;
    virtual CRecord& Record() = 0;
    // After a successful save: the editor takes the record's id and closes with OK.
    virtual void AfterSave();

    void SetLoadFailed();

    [[nodiscard]] QVBoxLayout* Body() const { return m_body; }
    // Appends the button row: "&Salveaza", the editor's own buttons given here, "&Renunta".
    // Called once every control is built, so the buttons come last in the tab order, in that
    // order.
    void FinishLayout(std::initializer_list<QPushButton*> afterSave = {});

    void showEvent(QShowEvent* event) override;

    int m_id = -1;

private:
    std::string m_caption;
    QVBoxLayout* m_body;
    QPushButton* m_save = nullptr;
    bool m_initialized = false;
    bool m_loadFailed = false;
};
