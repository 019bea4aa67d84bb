#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>
#include <vector>

class CMultiColumnCombo;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The shell every reference-data editor shares: the record id (-1 for a new record), caption
// suffix " - Adaugare" / " - Modificare", gradient background, required controls, Enter moving
// to the next control, validation messages at the control they are about, "&Salveaza" (1003)
// running OnSalveaza and "&Renunta" (2) closing without saving.
//
// The controls are laid out in a two-column form in the order they are added, which is also
// the tab order; the two buttons follow the last field. A record whose load failed can no longer be saved: "&Salveaza" is disabled,
// so the stored record is never overwritten with the empty fields of a failed load.
class CRegisterEditorDlg : public CDialogEx {
    Q_OBJECT
public:
    CRegisterEditorDlg(int templateId, const char* caption, QWidget* parent);

    void SetId(int id) { m_id = id; }
    [[nodiscard]] int GetId() const { return m_id; }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    void ShowValidationMessage(int x, int y, const std::string& text) override;

protected:
    // Background, caption suffix; derived editors add theirs after calling it.
    virtual void OnInitDialog();
    virtual void OnSalveaza() = 0;

    // Adds a labelled control on the next row of the form and gives it its control id.
    template <class W>
    W* AddField(const char* label, W* control, int ctrlId);
    // Adds a control spanning both columns (a group, a list).
    void AddWide(QWidget* control);
    // Puts a widget after the last added field, on its row; a stretch of 1 gives it the room
    // the field had.
    void AddBesideLast(QWidget* widget, int stretch = 0);
    [[nodiscard]] QPushButton* MakeButton(int ctrlId, const char* text);
    // Puts a button of the editor's own on the row of "&Salveaza" and "&Renunta", at its left.
    void AddFooterButton(QPushButton* button);
    // Sets a reference combo up: one column 300 pixels wide, coloured when required.
    static void SetupCombo(CMultiColumnCombo& combo, bool required);
    // The dialogs of the deed editor that are no register editors of their own (the owner picker,
    // the parent deeds, the production unit) keep their caption as it is.
    void SetCaptionSuffix(bool on) { m_captionSuffix = on; }
    // After a failed load: saving is refused from now on.
    void SetLoadFailed();
    [[nodiscard]] bool LoadFailed() const { return m_loadFailed; }

    void showEvent(QShowEvent* event) override;

    int m_id = -1;

private:
    void AddFieldWidget(const char* label, QWidget* control, int ctrlId);

    std::string m_caption;
    QGridLayout* m_form;
    QHBoxLayout* m_footer;
    QWidget* m_lastField = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_rows = 0;
    bool m_initialized = false;
    bool m_loadFailed = false;
    bool m_captionSuffix = true;
};

template <class W>
W* CRegisterEditorDlg::AddField(const char* label, W* control, int ctrlId)
{
    AddFieldWidget(label, control, ctrlId);
    return control;
}
