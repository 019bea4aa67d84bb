#pragma once

#include "qel/shell/registers/ListDlg.h"

#include <functional>
#include <string>

// The act family's editors as the act list opens them. They sit above the registers, so the
// application hands them in at start (tests hand in their own); an empty member opens nothing.
struct QelListEditors {
    // "&Adauga": the calculation-type choice, then the act editor on a new act. The editor's id
    // afterwards, or -1 when the choice was cancelled or nothing was stored.
    std::function<int(QWidget* parent)> addAct;
    // "&Modifica" (mode 0) and "&Verifica" (mode 1): the act editor on the act, with the state
    // text of its row. The editor's id afterwards.
    std::function<int(QWidget* parent, int id, int mode, const std::string& stare)> editAct;
    // "Au&toriz. Expl" (1008) and "&PV Reprimire" (1009): the act's exploitation authorisation
    // and parcel handover report; the list re-reads the act's row afterwards.
    std::function<void(QWidget* parent, int actId)> autorizatie;
    std::function<void(QWidget* parent, int actId)> pvReprimire;
};

// Lists opened afterwards use these editors.
void SetQelListEditors(QelListEditors editors);

// The register window of the forestry acts: verification, approval and scrapping by state, the
// act editor behind Adauga, Modifica and Verifica, and a deed filter that can also be chosen
// from the property-deed list.
class CQelListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 154;
    explicit CQelListDlg(QWidget* parent = nullptr);

    // The state text of the first selected row; empty without a selection or a sixth column.
    [[nodiscard]] std::string GetSelectedStare() const;

    // Button 1207: picks a deed from the property-deed list into combo 1012.
    void OnPickDeed();
    // Buttons 1008 and 1009: with a selected row, the act's authorisation or handover report.
    void OnAutorizatie();
    void OnPvReprimire();

protected:
    void AddItem(int& id) override;
    void ModifyItem(int& id) override;
    void VerifyItem(int& id) override;

private:
    void RunForSelectedAct(const std::function<void(QWidget*, int)>& editor);
};
