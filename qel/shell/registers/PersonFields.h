#pragma once

class CDataAccess;
class CMultiColumnCombo;
class CRegisterEditorDlg;
class QLineEdit;
class QString;
class QWidget;

#include <string>

// Helpers both person editors share.
namespace person_fields {

// A line edit's text as UTF-8 (shown with SetLimitedText).
[[nodiscard]] std::string Text(const QLineEdit* edit);

// Refills the locality combo with the localities of the county chosen in the county combo;
// nothing when no county is chosen or the combo already holds that county's localities. A failure shows the localities' message.
void FillLocalities(const CMultiColumnCombo& county, CMultiColumnCombo& locality);
// The same through the given data access.
void FillLocalities(const CMultiColumnCombo& county, CMultiColumnCombo& locality, CDataAccess& db);

// Opens the legal-person list as a picker at the mouse position and selects the chosen person
// in the combo.
void PickLegalPerson(QWidget* parent, CMultiColumnCombo& combo);

}  // namespace person_fields
