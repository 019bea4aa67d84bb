/*
 * Shared helpers of the natural- and legal-person editors: a line edit's text as std::string, the
 * county-driven locality refill through the global theDb or a given data access, and picking a
 * legal person from its register into a combo.
 */
#include "qel/shell/registers/PersonFields.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QLineEdit>

namespace person_fields {

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void FillLocalities(const CMultiColumnCombo& county, CMultiColumnCombo& locality)
{
    FillLocalities(county, locality, theDb);
}

void FillLocalities(const CMultiColumnCombo& county, CMultiColumnCombo& locality, CDataAccess& db)
{
    const int countyId = county.GetSelectedId();
    // -1 is the no-selection id; the locality combo is then left untouched and no message is
    // shown.
    if (countyId == -1)
        return;
    const bool filled = RefillForKey(locality, countyId, [&] {
        return db.FillComboByKey(&locality, "Tip_Localitate", "Denumire", "ID", "id_tip_judet",
                                 countyId) != 0;
    });
    if (!filled)
        ShowMessage("Nu am putut incarca nomenclatorul de localitati !");
}

void PickLegalPerson(QWidget* parent, CMultiColumnCombo& combo)
{
    const int id = PickFromRegister(CPersoaneJuridiceListDlg::kTemplateId, parent);
    // -1 means the picker closed without a choice, and the combo keeps its selection.
    if (id != -1)
        combo.SelectById(id);
}

}  // namespace person_fields
