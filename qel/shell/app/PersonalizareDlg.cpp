/*
 * Builds and runs the dialog that writes a new agent's settings file. The constructor lays out a
 * grid of captioned fields, wires the four buttons and then runs OnInitDialog. OnInitDialog lists
 * legal persons in the agent combo and puts fixed connection values in the read-only edits. Cauta
 * lets a person picker change which kind of person the combo lists and selects the chosen person,
 * and Alege picks the target path. Confirma reads the edits into the string members, checks the
 * path and the person, reads that person from the database and saves a file built from all of
 * them.
 */
#include "qel/shell/app/PersonalizareDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "common/records/PersoanaJuridicaRecord.h"
#include "common/settings/SettingsFile.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/app/AgentSettings.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/registers/ProprietarDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The pixel width of the agent combo's only column, passed to SetupReferenceCombo as a one-element
// list.
constexpr int kAgentColumnWidth = 300;

// Converts the edit's current text to std::string, so every field ReadControls copies is converted
// the same way.
std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

// Each control gets one of the class's id constants through SetCtrlId, so later code such as
// SetRequiredLook(IdPath) can reach it by id. The title set here is replaced by OnInitDialog.
CPersonalizareDlg::CPersonalizareDlg(QWidget* parent) : CDialogEx(TemplateIdValue, parent)
{
    setWindowTitle(QStringLiteral("Schimbare parola"));

    auto* form = new QGridLayout;
    int row = 0;
    // Calls to addRow fill the grid in row order, so the agent lands in row 4 and the path in row
    // 5. The caption goes in column 0. The field spans columns 1–2, or takes only column 1 when a
    // side button fills column 2. The caption is made the field's buddy.
    const auto addRow = [&](int labelId, const char* label, QWidget* field, QWidget* button) {
        auto* caption = SetCtrlId(new QLabel(QString::fromUtf8(label), this), labelId);
        caption->setBuddy(field);
        form->addWidget(caption, row, 0);
        if (button != nullptr) {
            form->addWidget(field, row, 1);
            form->addWidget(button, row, 2);
        } else {
            form->addWidget(field, row, 1, 1, 2);
        }
        ++row;
    };
    // Server, database and user are only displayed. The password and the path are the only fields
    // the user types in.
    const auto readOnlyEdit = [this](int id) {
        auto* edit = SetCtrlId(new QLineEdit(this), id);
        edit->setReadOnly(true);
        return edit;
    };
    m_serverEdit = readOnlyEdit(IdServer);
    m_databaseEdit = readOnlyEdit(IdDatabase);
    m_userEdit = readOnlyEdit(IdUser);
    m_passwordEdit = SetCtrlId(new QLineEdit(this), IdPassword);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_agent = SetCtrlId(new CMultiColumnCombo(this), IdAgent);
    m_pathEdit = SetCtrlId(new QLineEdit(this), IdPath);
    auto* cauta = SetCtrlId(new QPushButton(QStringLiteral("Cauta"), this), IdCauta);
    auto* alege = SetCtrlId(new QPushButton(QStringLiteral("Alege"), this), IdAlege);
    // The side buttons must not react to Enter in a field; Enter goes to Confirma, the dialog's
    // one default button.
    for (QPushButton* button : {cauta, alege})
        button->setAutoDefault(false);

    addRow(-1, "Server:", m_serverEdit, nullptr);
    addRow(-1, "Baza:", m_databaseEdit, nullptr);
    addRow(-1, "Utilizator:", m_userEdit, nullptr);
    addRow(-1, "Parola:", m_passwordEdit, nullptr);
    addRow(-1, "Agent:", m_agent, cauta);
    addRow(-1, "Cale fisier:", m_pathEdit, alege);
    form->setColumnStretch(1, 1);

    auto* confirma = SetCtrlId(new QPushButton(QStringLiteral("&Confirma"), this), IdConfirma);
    auto* renunta = SetCtrlId(new QPushButton(QStringLiteral("&Renunta"), this), IdRenunta);
    confirma->setDefault(true);
    renunta->setAutoDefault(false);
    // The width is 50 dialog units converted to pixels. It is applied as a minimum to all four
    // buttons, so the side buttons match the bottom ones.
    const int buttonWidth = DialogUnitsToPixels(50, 14).width();
    for (QPushButton* button : {confirma, renunta, cauta, alege})
        button->setMinimumWidth(buttonWidth);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirma);
    buttons->addWidget(renunta);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch between the grid and the button row keeps the fields at the top and the buttons
    // at the bottom when the dialog grows.
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Tab order follows the rows, with each side button coming right after its field.
    setTabOrder(m_serverEdit, m_databaseEdit);
    setTabOrder(m_databaseEdit, m_userEdit);
    setTabOrder(m_userEdit, m_passwordEdit);
    setTabOrder(m_passwordEdit, m_agent);
    setTabOrder(m_agent, cauta);
    setTabOrder(cauta, m_pathEdit);
    setTabOrder(m_pathEdit, alege);
    setTabOrder(alege, confirma);
    setTabOrder(confirma, renunta);

    connect(alege, &QPushButton::clicked, this, &CPersonalizareDlg::OnAlege);
    connect(cauta, &QPushButton::clicked, this, &CPersonalizareDlg::OnCauta);
    connect(confirma, &QPushButton::clicked, this, &CPersonalizareDlg::OnOK);
    // Renunta closes the dialog. Confirma never does, because OnOK neither accepts nor rejects.
    connect(renunta, &QPushButton::clicked, this, &CPersonalizareDlg::reject);

    // Runs only after every control exists, because it fills the combo and the edits. The resize
    // comes last.
    OnInitDialog();
    ResizeToDialogUnits(246, 135);
}

void CPersonalizareDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    SetupReferenceCombo(*m_agent, {kAgentColumnWidth}, true);
    // "&Confirma" asks for the path with a message of its own: it looks required as the agent does.
    SetRequiredLook(IdPath, true);
    // The combo starts with legal persons, and m_personType is set to match. A confirm without
    // Cauta therefore writes kLegalPerson.
    FillPersons(kLegalPerson);
    m_personType = kLegalPerson;
    setWindowTitle(QStringLiteral("Schimbare parola - Client AGENT"));
    // These fixed values are shown in the read-only edits and read back unchanged by ReadControls.
    // Only the password is typed.
    m_server = "TARVO_AGENT";
    m_user = "sa";
    m_database = "qel";
    m_serverEdit->setText(QString::fromStdString(m_server));
    m_databaseEdit->setText(QString::fromStdString(m_database));
    m_userEdit->setText(QString::fromStdString(m_user));
    // Focus goes to the password, the first field the user can edit.
    m_passwordEdit->setFocus();
}

bool CPersonalizareDlg::FillPersons(int personType)
{
    // Lists the persons whose tip_persoana equals personType. On failure, the message names the
    // kind that could not be loaded.
    if (theDb.FillComboByKey(m_agent, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana",
                             personType))
        return true;
    ShowMessage(personType == kNaturalPerson ? "Nu am putut incarca persoanele fizice !"
                                             : "Nu am putut incarca persoanele juridice !");
    return false;
}

void CPersonalizareDlg::ReadControls()
{
    // Copies every edit into its member. The agent is not read here; OnOK takes it from the combo.
    m_server = Text(m_serverEdit);
    m_database = Text(m_databaseEdit);
    m_user = Text(m_userEdit);
    m_password = Text(m_passwordEdit);
    m_path = Text(m_pathEdit);
}

void CPersonalizareDlg::OnAlege()
{
    RomanianFileDialog chooser(this);
    // Save mode with AnyFile lets the user name a file that does not exist yet. The cfg suffix is
    // added when the typed name has none, so "Tarvo_Agent" becomes "Tarvo_Agent.cfg".
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilter(QStringLiteral("Cfg Files (*.cfg)"));
    chooser.setDefaultSuffix(QStringLiteral("cfg"));
    chooser.selectFile(QStringLiteral("Tarvo_Agent"));
    // A cancelled chooser or an empty selection leaves the path edit as it was.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    m_pathEdit->setText(chooser.selectedFiles().front());
}

void CPersonalizareDlg::OnCauta()
{
    CProprietarDlg picker(this);
    picker.SetZoomOriginAtCursor();
    // A cancelled picker, or one with no chosen id (-1), leaves the combo and the person type
    // unchanged.
    if (picker.exec() != IdOk || picker.GetChosenId() == -1)
        return;
    // The combo lists the persons of the chosen kind; the kind is written as tip_persoana.
    if (picker.GetKindText() == "PJ") {
        FillPersons(kLegalPerson);
        m_personType = kLegalPerson;
    } else if (picker.GetKindText() == "PF") {
        FillPersons(kNaturalPerson);
        m_personType = kNaturalPerson;
    }
    // The id is selected after any refill, since refilling replaces the combo's entries. For a
    // kind other than PJ or PF, the current list and type stay and the id is still selected.
    m_agent->SelectById(picker.GetChosenId());
}

void CPersonalizareDlg::OnOK()
{
    // The path is checked before the person, so when both are missing only the path message
    // appears.
    ReadControls();
    if (m_path.empty()) {
        ShowMessage("Selectati calea in care se va salva noua configuratie ");
        return;
    }
    const int personId = m_agent->GetSelectedId();
    if (personId == -1) {
        ShowMessage("Nu a-ti selectat persoana pentru care se face personalizarea ");
        return;
    }

    // The file is built on a separate, freshly loaded CSettingsFile with the same root the
    // start-up uses, not on theSettingsFile.
    CSettingsFile settings;
    if (!settings.Load("TARVO", "")) {
        ShowMessage("Nu am putut salva configuratia !");
        return;
    }
    CPersoanaJuridicaRecord person;
    person.id = personId;
    // A person that cannot be read (or no longer exists: every stored person has a name) would
    // give a file that the first login cannot register.
    if (!theDb.LoadPersoanaJuridica(&person) || person.denumire.empty()) {
        ShowMessage("Nu am putut citi datele persoanei selectate !");
        return;
    }
    // Writes the shown connection values with the typed password, the person as read from the
    // database, and the kind chosen through the combo or the picker.
    WriteAgentSettings(settings, {m_server, m_database, m_user, m_password}, person,
                       m_personType);
    // A failed save shows the same message as a failed load, and the path edit keeps its text.
    if (!settings.Save(m_path)) {
        ShowMessage("Nu am putut salva configuratia !");
        return;
    }
    // On success the dialog stays open, so another agent's file can be made straight away.
    ShowMessage("Configuratia sa efectuat ");
}
