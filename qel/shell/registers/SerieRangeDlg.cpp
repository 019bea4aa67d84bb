/*
 * Drives the series-range editors. OnInitDialog loads an existing record through the derived
 * LoadRecord and shows it. OnSalveaza checks the fields, fills m_record, then calls CompleteRecord
 * and SaveRecord in that order. All the hooks work on the same member record.
 */
#include "qel/shell/registers/SerieRangeDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/TextLimit.h"
#include "qel/shell/registers/SerieRangeChecks.h"

#include <QLineEdit>

using namespace serie_range;

CSerieRangeDlg::CSerieRangeDlg(int templateId, const char* caption, QWidget* parent)
    : CRegisterEditorDlg(templateId, caption, parent)
{
    m_serie = AddField("Serie", new QLineEdit, 1105);
    m_deLa = AddField("De la", new CRangedNumericEdit, 1007);
    m_la = AddField("La", new CRangedNumericEdit, 1008);
    LimitText(m_serie, exported_text::kSeries);
}

void CSerieRangeDlg::OnInitDialog()
{
    // Clearing both number fields before anything else means a new record opens with them empty.
    m_deLa->clear();
    m_la->clear();
    CRegisterEditorDlg::OnInitDialog();
    for (int id : {1105, 1007, 1008})
        AddRequired(id);
    // A new record stops here, with nothing loaded.
    if (m_id == -1)
        return;
    m_record.id = m_id;
    if (!LoadRecord())
        SetLoadFailed();
    // After a failed load the fields are still filled from whatever m_record holds; saving is
    // already refused.
    SetLimitedText(m_serie, m_record.serie);
    m_deLa->setText(QString::number(m_record.numar_inceput));
    m_la->setText(QString::number(m_record.numar_sfarsit));
    ShowRecord();
    UpdateRequiredColors();
}

void CSerieRangeDlg::OnSalveaza()
{
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    if (!ValidateNonNegative(this, 1007) || !ValidateNonNegative(this, 1008))
        return;
    int numbers[2] = {0, 0};
    CRangedNumericEdit* edits[2] = {m_deLa, m_la};
    for (int i = 0; i < 2; ++i) {
        // Each number must parse as a whole number. The first that fails gets the message and the
        // focus, so "12a" in "De la" stops the save before "La" is read.
        const std::optional<int> value = ParseInteger(edits[i]->text().toStdString());
        if (!value) {
            const QPoint centre = ControlScreenCentre(edits[i]);
            ShowMessageAt(centre.x(), centre.y(), kNotIntegerMessage);
            edits[i]->setFocus();
            return;
        }
        numbers[i] = *value;
    }
    // A reversed range holds no number at all; the checks of the transport notes could never
    // find a note in it.
    if (numbers[0] > numbers[1]) {
        const QPoint centre = ControlScreenCentre(m_la);
        ShowMessageAt(centre.x(), centre.y(), kReversedMessage);
        m_la->setFocus();
        return;
    }
    m_record.serie = m_serie->text().toStdString();
    m_record.numar_inceput = numbers[0];
    m_record.numar_sfarsit = numbers[1];
    // CompleteRecord sees the common fields already stored in m_record and can refuse the save.
    if (!CompleteRecord())
        return;
    // The owner is set after CompleteRecord, so the saved record always carries the agent's person
    // id.
    m_record.id_persoana = theSettings.agentPersonId;
    if (!SaveRecord())
        return;
    // The id m_record holds after SaveRecord becomes the editor's id, which RunEditor returns to
    // the list.
    m_id = m_record.id;
    accept();
}
