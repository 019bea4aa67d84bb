#pragma once

#include "qel/data/DataAccess.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <optional>

class CMultiColumnCombo;
class QPushButton;

namespace reports {
struct ReportRunRequest;
}

// "Parametrii raport": one labelled input per parameter of a report (table Parametru) that has
// no stored default, made when the dialog opens: a date picker, a text edit, a number edit, a
// check box or a combo by the parameter's kind, with id 10000 + Parametru.id. "Executa" hands
// the typed values and the stored defaults to the report viewer with the logged-in user's
// connection; the dialog stays open for another run. A report that needs no input runs at once
// and the dialog closes after the viewer.
class CParametriiRaportDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 203;
    static constexpr int kFirstControlId = 10000;
    static constexpr char kReportCodeSql[] = "select cod from Raport where id=:id";

    explicit CParametriiRaportDlg(QWidget* parent = nullptr);

    void SetReportId(int id) { m_reportId = id; }
    [[nodiscard]] int ReportId() const { return m_reportId; }
    [[nodiscard]] const ReportParameterArray& Parameters() const { return m_parameters; }
    int DoModal() { return exec(); }

    // Builds what "Executa" hands the viewer from the current inputs; nothing (after the
    // "Data invalida!!!" message) when a date picker holds no valid date.
    [[nodiscard]] std::optional<reports::ReportRunRequest> BuildRunRequest();

protected:
    // "Executa": runs the report with the current inputs.
    virtual void OnOK();
    void accept() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void CreateInput(const ReportParameter& row, int rowNumber);
    void RefillCombo(CMultiColumnCombo* combo);
    [[nodiscard]] const ReportParameter* FindRow(int parameterId) const;
    [[nodiscard]] int ParentValue(int parameterId) const;

    int m_reportId = 0;
    ReportParameterArray m_parameters;
    int m_top = 0;
    int m_bottom = 0;
    int m_left = 0;
    int m_right = 0;
    int m_labelLeft = 0;
    int m_inputLeft = 0;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_initialised = false;
    bool m_runAtOnce = false;
};
