#pragma once

class CCriteriaList;
#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CountLabel;
class CReportListCtrl;
class FilterPanel;
class QPushButton;
struct RegisterDescriptor;

// Base of the register windows: a filter area, the register's list, a row counter and a column
// of buttons. The template id selects the register's descriptor, which gives the caption,
// columns, filters, combos, delete procedure and editor; the window opens empty and loads only
// on "&Cauta". In picker mode (1) "S&electeaza" or a double click closes it with IdOk and the
// chosen row's record id in GetSelectedId().
class CListDlg : public CDialogEx {
    Q_OBJECT
public:
    static constexpr char kCaptionSuffix[] = " - (Pentru incarcarea listei apasati 'Cauta')";

    CListDlg(int templateId, QWidget* parent);
    ~CListDlg() override;

    // 1 makes the window a picker; the act and retention lists set 2 and 3 themselves.
    void SetMode(int mode);
    [[nodiscard]] int GetMode() const { return m_mode; }
    // The record id the picker chose; -1 until then.
    [[nodiscard]] int GetSelectedId() const { return m_selectedId; }

    // Reloads the list (-1) with the current filters, or re-reads the row of one record in
    // place, whether or not the filters still find it. The loader's result.
    int Refresh(int selectId);
    void UpdateButtons();

    [[nodiscard]] CReportListCtrl& List() const { return *m_list; }
    [[nodiscard]] const RegisterDescriptor& Descriptor() const { return m_descriptor; }

    // Runs the window's initialisation now instead of when it is first shown.
    void EnsureInitialized();

protected:
    // Open the record for verification (the act list); base: the id comes back unchanged.
    virtual void VerifyItem(int& id);
    // Open the register's editor for a new record; id stays -1 when nothing was stored.
    virtual void AddItem(int& id);
    // Open the register's editor on the record; id becomes the record to re-read, or -1.
    virtual void ModifyItem(int& id);
    // Caption, columns and filter combos.
    virtual void InitList();
    // The search criteria of the filters.
    [[nodiscard]] virtual CCriteriaList BuildQuery();
    virtual void OnSearch();
    virtual void OnAdd();
    virtual void OnModify();
    virtual void OnDelete();
    virtual void OnInitDialog();

    void OnSelect();
    void OnVerify();
    void OnApprove();
    void OnDblClkList();

    [[nodiscard]] FilterPanel& Filters() const { return *m_filters; }
    // The row data of the first selected row, or -1 with no selection (rowFound false).
    [[nodiscard]] int FirstSelectedId(bool& rowFound) const;
    // The text of a column of the first selected row; empty without a selection or column.
    [[nodiscard]] std::string SelectedText(int column) const;

    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    QPushButton* AddButton(int id, const char* text);

    int m_selectedId = -1;
    CountLabel* m_countLabel = nullptr;
    CReportListCtrl* m_list = nullptr;
    int m_templateId;
    int m_mode = 0;
    std::string m_captionSuffix = kCaptionSuffix;
    const RegisterDescriptor& m_descriptor;
    FilterPanel* m_filters = nullptr;
    QPushButton* m_selectButton = nullptr;
    bool m_initialized = false;
};
