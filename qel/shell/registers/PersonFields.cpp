#include "qel/shell/registers/PersonFields.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"

#include <QCursor>
#include <QLineEdit>

namespace person_fields {

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(QString::fromStdString(text));
}

void FillLocalities(const CMultiColumnCombo& county, CMultiColumnCombo& locality)
{
    const int countyId = county.GetSelectedId();
    if (countyId == -1)
        return;
    if (!theDb.FillComboByKey(&locality, "Tip_Localitate", "Denumire", "ID", "id_tip_judet",
                              countyId))
        ShowMessage("Nu am putut incarca nomenclatorul de localitati !");
}

void PickLegalPerson(QWidget* parent, CMultiColumnCombo& combo)
{
    CPersoaneJuridiceListDlg picker(parent);
    const QPoint origin = QCursor::pos();
    picker.SetZoomOrigin(origin.x(), origin.y());
    picker.SetMode(1);
    if (picker.exec() == CListDlg::IdOk)
        combo.SelectById(picker.GetSelectedId());
}

}  // namespace person_fields
