/*
 * Picks one owner person through a combo whose rows depend on a two-button kind choice: legal (0)
 * or natural (1). Each click on a kind button refills the combo with Tip_Persoana_FJ rows whose
 * tip_persoana equals that kind. The Selecteaza button opens the matching person register as a
 * picker. OnSalveaza writes nothing to the data layer; it keeps the chosen id, "PF" or "PJ" and
 * the entry text for the caller, then accepts. All combo fills go through the CDataAccess given,
 * or theDb by default.
 */
#include "qel/shell/registers/ProprietarDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/PersoaneFiziceListDlg.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

CProprietarDlg::CProprietarDlg(QWidget* parent)
    : CProprietarDlg(theDb, parent)
{
}

CProprietarDlg::CProprietarDlg(CDataAccess& db, QWidget* parent)
    : CRegisterEditorDlg(147, "Proprietari", parent)
    , m_db(db)
    , m_kind(new QButtonGroup(this))
{
    SetCaptionSuffix(false);
    auto* kindBox = new QWidget;
    auto* kindRow = new QHBoxLayout(kindBox);
    kindRow->setContentsMargins(0, 0, 0, 0);
    auto* legal = SetCtrlId(new QRadioButton(QStringLiteral("Persoana Juridica"), kindBox), 1012);
    auto* natural = SetCtrlId(new QRadioButton(QStringLiteral("Persoana Fizica"), kindBox), 1013);
    m_kind->addButton(legal, kLegal);
    m_kind->addButton(natural, kNatural);
    // Legal starts checked, so the first fill in OnInitDialog lists legal persons.
    legal->setChecked(true);
    kindRow->addWidget(legal);
    kindRow->addWidget(natural);
    kindRow->addStretch(1);
    AddWide(kindBox);

    m_persoana = AddField("Persoana", new CMultiColumnCombo, 1020);
    QPushButton* selecteaza = MakeButton(1023, "Selecteaza");
    AddBesideLast(selecteaza);

    // Every click refills, including a click on the button that is already checked.
    connect(m_kind, &QButtonGroup::idClicked, this, [this] { FillPersons(); });
    connect(selecteaza, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    ResizeToDialogUnits(260, 66);
}

int CProprietarDlg::Kind() const
{
    // Any id other than kNatural, including -1 when no button is checked, counts as legal.
    return m_kind->checkedId() == kNatural ? kNatural : kLegal;
}

void CProprietarDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    SetupReferenceCombo(*m_persoana, {300}, false);
    FillPersons();
}

void CProprietarDlg::FillPersons()
{
    // A failed fill has been reported by the data layer; the combo stays empty.
    (void)m_db.FillComboByKey(m_persoana, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana",
                               Kind());
}

void CProprietarDlg::OnSelecteaza()
{
    // The register opened matches the current kind, the same kind whose rows the combo holds.
    const int templateId = Kind() == kNatural ? CPersoaneFiziceListDlg::kTemplateId
                                              : CPersoaneJuridiceListDlg::kTemplateId;
    const int id = PickFromRegister(templateId, this);
    if (id != -1)
        m_persoana->SelectById(id);
}

void CProprietarDlg::OnSalveaza()
{
    const int id = m_persoana->GetSelectedId();
    if (id == -1) {
        ShowMessage("Selectati mai intai o persoana !");
        return;
    }
    // These are set only here, so after a cancel m_chosenId stays -1 and both texts stay empty.
    m_chosenId = id;
    m_kindText = Kind() == kNatural ? "PF" : "PJ";
    m_name = EntryText(*m_persoana, id);
    accept();
}
