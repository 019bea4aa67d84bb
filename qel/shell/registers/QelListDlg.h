#pragma once

#include "qel/shell/registers/ListDlg.h"

#include <string>

// The register window of the forestry acts: verification, approval and scrapping by state, and
// a deed filter that can also be chosen from the property-deed list. The act editors are not
// part of this program yet: adding, modifying and verifying open nothing. "Au&toriz. Expl"
// opens the selected act's exploitation authorisation.
class CQelListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 154;
    explicit CQelListDlg(QWidget* parent = nullptr);

    // Runs an editor of the act family for an act.
    using ActEditorRunner = void (*)(QWidget* parent, int actId);
    // The exploitation authorisation's editor sits above the registers: the application hands
    // it in at start. Lists opened afterwards use it; without one, 1008 does nothing.
    static void SetAutorizatieEditor(ActEditorRunner runner);

    // The state text of the first selected row; empty without a selection or a sixth column.
    [[nodiscard]] std::string GetSelectedStare() const;

protected:
    // The act editor is not part of the program yet: nothing is verified.
    void VerifyItem(int& id) override;
    // Button 1207: picks a deed from the property-deed list into combo 1012.
    void OnPickDeed();
    // Button 1008: the selected act's authorisation, then that act's row read again.
    void OnAutorizatie();

private:
    static inline ActEditorRunner s_autorizatieEditor = nullptr;
};
