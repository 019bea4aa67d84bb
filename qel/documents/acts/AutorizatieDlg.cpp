/*
 * Editor of an exploitation authorisation, built directly on CDialogEx with its own init-on-show,
 * save and approval. The constructor makes the frames and their controls in tab order, lays out a
 * left column of four frames beside the extension-note frame, and connects the buttons. The first
 * show runs OnInitDialog once, which sets up the notes list, fills the combos and loads the record
 * selected by id_qel. Extension notes live in m_record.note, and the list is rebuilt after each
 * change, so a list row number is the index of its note. Saving copies the controls into the
 * record; approving goes through the data layer and then reloads.
 */
#include "qel/documents/acts/AutorizatieDlg.h"

#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/acts/AutorizatieRules.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/ArrayLookups.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/registers/PersoaneFiziceListDlg.h"
#include "qel/shell/registers/PersoaneJuridiceListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeDate;
using documents::MakeLabel;

namespace {

constexpr char kCaption[] = "Autorizatie de Exploatare";

// FillUnitatiCombo's selector of the legal persons that can be authorised.
constexpr int kUnitatiAutorizate = 3;

QGroupBox* MakeFrame(int ctrlId, QWidget* parent)
{
    return SetCtrlId(new QGroupBox(parent), ctrlId);
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// A "De la data" / "Pina la data" row of a period.
void AddPeriodRow(QGridLayout& grid, int row, CStatusColorDateCtrl* from, CStatusColorDateCtrl* to,
                  QWidget* parent)
{
    grid.addWidget(MakeLabel("De la data", parent), row, 0);
    grid.addWidget(from, row, 1);
    grid.addWidget(MakeLabel("Pina la data", parent), row, 2);
    grid.addWidget(to, row, 3);
}

}  // namespace

// The data access is held by reference, so it must outlive the dialog.
CAutorizatieDlg::CAutorizatieDlg(QWidget* parent, CDataAccess& db)
    : CDialogEx(kTemplateId, parent)
    , m_db(db)
{
    // Enter moves the focus to the next control instead of closing the dialog.
    SetEnterMovesFocus(true);
    setWindowTitle(QString::fromUtf8(kCaption));

    // The frames come first and every control after them in the order of the tab stops: the
    // focus moves through the controls in the order they were made.
    QGroupBox* antet = MakeFrame(1005, this);
    QGroupBox* pregatire = MakeFrame(1006, this);
    QGroupBox* exploatare = MakeFrame(1007, this);
    QGroupBox* incheiere = MakeFrame(1008, this);
    QGroupBox* prelungire = MakeFrame(1009, this);

    m_numar = SetCtrlId(new QLineEdit(antet), 1105);
    m_data = MakeDate(1016, antet, false);
    m_unitate = MakeCombo(1011, antet, true);
    QPushButton* selecteazaUnitate = MakeButton(1022, "Selecteaza", antet);
    m_reprezentant = SetCtrlId(new QLineEdit(antet), 1106);
    m_dataPredare = MakeDate(1017, antet, false, true);
    m_pregatireDeLa = MakeDate(1018, pregatire, false, true);
    m_pregatirePinaLa = MakeDate(1019, pregatire, false, true);
    m_exploatareDeLa = MakeDate(1020, exploatare, false, true);
    m_exploatarePinaLa = MakeDate(1021, exploatare, false, true);
    m_exploatare2DeLa = MakeDate(1023, exploatare, false, true);
    m_exploatare2PinaLa = MakeDate(1024, exploatare, false, true);
    m_dataReprimire = MakeDate(1025, incheiere, false, true);
    m_tehnologie = MakeCombo(1026, incheiere, true);
    m_caiAcces = SetCtrlId(new QLineEdit(incheiere), 1107);
    m_notaDeLa = MakeDate(1032, prelungire, false, true);
    m_notaPinaLa = MakeDate(1033, prelungire, false, true);
    m_cauza = MakeCombo(1029, prelungire);
    m_persoana = MakeCombo(1030, prelungire);
    QPushButton* selecteazaPersoana = MakeButton(1031, "Selecteaza", prelungire);
    QPushButton* adauga = MakeButton(1010, "Adauga", prelungire);
    QPushButton* sterge = MakeButton(1014, "Sterge", prelungire);
    QPushButton* aprobaNota = MakeButton(1035, "&Aproba", prelungire);
    m_note = SetCtrlId(new CReportListCtrl(prelungire), 1001);
    // The bottom buttons are made last, so they close the tab order in creation order
    // ("&Salveaza", "&Aproba", "&Listeaza", "&Renunta"), even though the row below places
    // "&Aproba" and "&Listeaza" first.
    QPushButton* salveaza = MakeButton(1003, "&Salveaza", this);
    m_aproba = MakeButton(1028, "&Aproba", this);
    m_listeaza = MakeButton(1034, "&Listeaza", this);
    QPushButton* renunta = MakeButton(2, "&Renunta", this);

    auto* antetGrid = new QGridLayout(antet);
    antetGrid->addWidget(MakeLabel("Numar", antet), 0, 0);
    antetGrid->addWidget(m_numar, 0, 1);
    antetGrid->addWidget(MakeLabel("Data", antet), 0, 2);
    antetGrid->addWidget(m_data, 0, 3);
    antetGrid->addWidget(MakeLabel("Se autorizeaza", antet), 1, 0);
    antetGrid->addWidget(m_unitate, 1, 1, 1, 3);
    antetGrid->addWidget(selecteazaUnitate, 1, 4);
    antetGrid->addWidget(MakeLabel("Reprezentant", antet), 2, 0);
    antetGrid->addWidget(m_reprezentant, 2, 1, 1, 4);
    antetGrid->addWidget(MakeLabel("Predata la data", antet), 3, 0);
    antetGrid->addWidget(m_dataPredare, 3, 1);
    antetGrid->setColumnStretch(1, 1);
    antetGrid->setColumnStretch(3, 1);

    auto* pregatireGrid = new QGridLayout(pregatire);
    pregatireGrid->addWidget(MakeLabel("Perioada pregatire", pregatire), 0, 0, 1, 4);
    AddPeriodRow(*pregatireGrid, 1, m_pregatireDeLa, m_pregatirePinaLa, pregatire);

    auto* exploatareGrid = new QGridLayout(exploatare);
    exploatareGrid->addWidget(
        MakeLabel("Perioada de exploatare (dodorare, fasonare si scoatere)", exploatare), 0, 0, 1, 4);
    AddPeriodRow(*exploatareGrid, 1, m_exploatareDeLa, m_exploatarePinaLa, exploatare);
    AddPeriodRow(*exploatareGrid, 2, m_exploatare2DeLa, m_exploatare2PinaLa, exploatare);

    auto* incheiereGrid = new QGridLayout(incheiere);
    incheiereGrid->addWidget(MakeLabel("Data reprimire", incheiere), 0, 0);
    incheiereGrid->addWidget(m_dataReprimire, 0, 1);
    incheiereGrid->addWidget(MakeLabel("Tehnologie Exploatare", incheiere), 1, 0);
    incheiereGrid->addWidget(m_tehnologie, 1, 1, 1, 2);
    incheiereGrid->addWidget(MakeLabel("Cai de acces", incheiere), 2, 0);
    incheiereGrid->addWidget(m_caiAcces, 2, 1, 1, 2);
    incheiereGrid->setColumnStretch(2, 1);

    auto* prelungireGrid = new QGridLayout(prelungire);
    prelungireGrid->addWidget(MakeLabel("Nota de prelungire a autorizatiei", prelungire), 0, 0, 1, 3);
    auto* perioada = new QHBoxLayout;
    perioada->addWidget(MakeLabel("De la data", prelungire));
    perioada->addWidget(m_notaDeLa);
    perioada->addSpacing(8);
    perioada->addWidget(MakeLabel("Pina la data", prelungire));
    perioada->addWidget(m_notaPinaLa);
    perioada->addStretch(1);
    prelungireGrid->addLayout(perioada, 1, 0, 1, 3);
    prelungireGrid->addWidget(MakeLabel("Cauza prelungirii", prelungire), 2, 0);
    prelungireGrid->addWidget(m_cauza, 2, 1);
    prelungireGrid->addWidget(MakeLabel("Persoana care a aprobat prelungirea", prelungire), 3, 0);
    prelungireGrid->addWidget(m_persoana, 3, 1);
    prelungireGrid->addWidget(selecteazaPersoana, 3, 2);
    auto* noteButtons = new QHBoxLayout;
    noteButtons->addWidget(adauga);
    noteButtons->addWidget(sterge);
    noteButtons->addWidget(aprobaNota);
    noteButtons->addStretch(1);
    prelungireGrid->addLayout(noteButtons, 4, 0, 1, 3);
    prelungireGrid->addWidget(m_note, 5, 0, 1, 3);
    prelungireGrid->setRowStretch(5, 1);
    prelungireGrid->setColumnStretch(1, 1);

    // The left column keeps its natural height above a stretch, while the extension-note frame
    // takes the spare width.
    auto* left = new QVBoxLayout;
    left->addWidget(antet);
    left->addWidget(pregatire);
    left->addWidget(exploatare);
    left->addWidget(incheiere);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(prelungire, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_aproba);
    buttons->addWidget(m_listeaza);
    buttons->addStretch(1);
    buttons->addWidget(salveaza);
    buttons->addWidget(renunta);

    auto* body = new QVBoxLayout(this);
    body->addLayout(columns, 1);
    body->addLayout(buttons);

    // Every date starts at the current date and time; a load then shows the record's.
    const DateTime now = DateTime::Now();
    for (CStatusColorDateCtrl* date :
         {m_data, m_dataPredare, m_pregatireDeLa, m_pregatirePinaLa, m_exploatareDeLa,
          m_exploatarePinaLa, m_exploatare2DeLa, m_exploatare2PinaLa, m_dataReprimire, m_notaDeLa,
          m_notaPinaLa})
        date->SetTime(now);

    connect(selecteazaUnitate, &QPushButton::clicked, this, [this] { OnSelecteazaUnitate(); });
    connect(selecteazaPersoana, &QPushButton::clicked, this, [this] { OnSelecteazaPersoana(); });
    connect(adauga, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(sterge, &QPushButton::clicked, this, [this] { OnSterge(); });
    connect(aprobaNota, &QPushButton::clicked, this, [this] { OnAprobaNota(); });
    connect(salveaza, &QPushButton::clicked, this, [this] { OnSalveaza(); });
    connect(m_aproba, &QPushButton::clicked, this, [this] { OnAproba(); });
    // "&Listeaza" prints nothing yet.
    connect(renunta, &QPushButton::clicked, this, [this] { reject(); });
    ResizeToDialogUnits(740, 300);
}

void CAutorizatieDlg::RunForAct(QWidget* parent, int actId)
{
    CAutorizatieDlg dialog(parent);
    // The act id must be set before exec, because the load runs on the first show and reads it
    // from the record.
    dialog.Record().id_qel = actId;
    dialog.SetZoomOriginAtCursor();
    dialog.exec();
}

void CAutorizatieDlg::EnsureInitialized()
{
    // The flag makes the initialisation run once, whether it comes from an early call or from any
    // later show.
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CAutorizatieDlg::showEvent(QShowEvent* event)
{
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CAutorizatieDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}

void CAutorizatieDlg::OnInitDialog()
{
    // These are the ids of the technology combo, the representative edit and the access-roads
    // edit.
    for (int id : {1026, 1106, 1107})
        AddRequired(id);
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);

    // These five columns match the cells that NotaCells builds for each note.
    m_note->SetColumns({"De la data", "Pina la data", "Cauze", "Persoana", "Stare"});
    m_note->SetColumnWidths({80, 80, 100, 100, 100});
    // Several rows may be selected, but "Sterge" and "&Aproba" act only on the first selected one.
    m_note->SetSingleSelection(false);
    m_note->SetGridLines(true);
    m_note->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_note->horizontalHeader()->setSectionsMovable(true);
    // The cause and the person share the room beyond the dates and the state, so that their
    // long names show whole.
    for (int column : {2, 3})
        m_note->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    // A row stands for the note at its position, which "Sterge" and "&Aproba" act on: the rows
    // keep the order of the notes.
    m_note->SetSortableHeader(false);

    FillCombos();
    Load();
}

void CAutorizatieDlg::FillCombos()
{
    // Each failed fill shows its own message and the opening continues, so later fills still run.
    if (!m_db.FillComboByKey(m_persoana, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", 1))
        ShowMessage("Nu am putut incarca persoanele fizice !");
    if (!m_db.FillUnitatiCombo(m_unitate, kUnitatiAutorizate))
        ShowMessage("Nu am putut incarca unitatile !");
    if (!m_db.FillCombo(m_tehnologie, "Tip_Tehnologie_Exploatare", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tehnologie !");
    if (!m_db.FillCombo(m_cauza, "Tip_Cauze_Prelungire", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de cauze !");
    // The notes list shows the state's name; without the names it shows empty texts.
    (void)m_db.FillIdTextArray(m_stari, "Tip_Stare_Document", "Denumire", "ID");
}

void CAutorizatieDlg::Load()
{
    // The result is not used: a data layer that cannot load reports its own failure, and the
    // editor shows the record as it is.
    (void)m_db.LoadAutorizatie(&m_record);
    // The controls are set only after the load, so they show the loaded record's values.
    m_tehnologie->SelectById(m_record.id_tip_tehnologie_exploatare);
    m_unitate->SelectById(m_record.id_tip_persoana_fj);
    m_numar->setText(QString::fromStdString(m_record.numar));
    m_reprezentant->setText(QString::fromStdString(m_record.reprezentant));
    m_caiAcces->setText(QString::fromStdString(m_record.cai_acces));
    // A null date shows as the picker's empty state; "Data" has none and keeps its date.
    m_data->SetTime(m_record.data);
    m_dataPredare->SetTime(m_record.data_predare);
    m_pregatireDeLa->SetTime(m_record.pregatire_de_la);
    m_pregatirePinaLa->SetTime(m_record.pregatire_pina_la);
    m_exploatareDeLa->SetTime(m_record.exploatare_de_la);
    m_exploatarePinaLa->SetTime(m_record.exploatare_pina_la);
    m_exploatare2DeLa->SetTime(m_record.exploatare2_de_la);
    m_exploatare2PinaLa->SetTime(m_record.exploatare2_pina_la);
    m_dataReprimire->SetTime(m_record.data_reprimire);
    // The required-field colours are updated last, so they reflect the texts just loaded.
    RefillNotes();
    SetButtonsByState();
    UpdateRequiredColors();
}

void CAutorizatieDlg::RefillNotes()
{
    m_note->DeleteAllRows();
    for (const NotaPrelungireRow& nota : m_record.note) {
        // The texts are looked up by id in the combos' entries; the combos keep what the user
        // chose for the next note.
        const std::vector<std::string> cells =
            qel_acts::NotaCells(nota, EntryText(*m_cauza, nota.id_tip_cauze_prelungire),
                                EntryText(*m_persoana, nota.id_tip_persoana_fj),
                                LookupTextById(m_stari, nota.id_tip_stare_document));
        // A note added in this session carries the id its row type gives it by default until the
        // save.
        documents::AddListRow(*m_note, cells, nota.id);
    }
    m_note->FinishFill();
}

void CAutorizatieDlg::SetButtonsByState()
{
    const qel_acts::AutorizatieButtons buttons =
        qel_acts::ButtonsForState(m_record.id_tip_stare_document);
    // A state with no rule for a button leaves that button's enabled state unchanged.
    if (buttons.aproba)
        m_aproba->setEnabled(*buttons.aproba);
    if (buttons.listeaza)
        m_listeaza->setEnabled(*buttons.listeaza);
}

int CAutorizatieDlg::SelectedNota() const
{
    // No selection passes through as a negative row. A row past the notes gives -1: for example,
    // with 3 notes, row 3 gives -1.
    const int row = m_note->GetFirstSelectedRow();
    return row < static_cast<int>(m_record.note.size()) ? row : -1;
}

void CAutorizatieDlg::OnAdauga()
{
    // The note is built from the current choices and dates without any check, starts in the
    // working state, and goes at the end, so earlier notes keep their rows.
    NotaPrelungireRow nota;
    nota.id_tip_persoana_fj = m_persoana->GetSelectedId();
    nota.id_tip_cauze_prelungire = m_cauza->GetSelectedId();
    nota.de_la = m_notaDeLa->GetTime();
    nota.pina_la = m_notaPinaLa->GetTime();
    nota.id_tip_stare_document = qel_acts::kStareInLucru;
    m_record.note.push_back(nota);
    RefillNotes();
}

void CAutorizatieDlg::OnSterge()
{
    const int row = SelectedNota();
    if (row < 0)
        return;
    // Erasing shifts the later notes down, and the rebuild brings the list rows back in line with
    // them.
    m_record.note.erase(m_record.note.begin() + row);
    RefillNotes();
}

void CAutorizatieDlg::OnAprobaNota()
{
    const int row = SelectedNota();
    if (row < 0)
        return;
    if (ShowMessage("Sigur doriti sa aprobati nota de prelungire ? ", 1) != 1)
        return;
    // The approval changes only the in-memory note; it is stored with the next save.
    m_record.note[static_cast<std::size_t>(row)].id_tip_stare_document = qel_acts::kStareAprobat;
    RefillNotes();
}

void CAutorizatieDlg::OnSelecteazaUnitate()
{
    CPersoaneJuridiceListDlg picker(this);
    picker.SetZoomOriginAtCursor();
    picker.SetMode(1);
    // Only a confirmed pick changes the combo.
    if (picker.exec() == IdOk)
        m_unitate->SelectById(picker.GetSelectedId());
}

void CAutorizatieDlg::OnSelecteazaPersoana()
{
    CPersoaneFiziceListDlg picker(this);
    picker.SetZoomOriginAtCursor();
    picker.SetMode(1);
    if (picker.exec() == IdOk)
        m_persoana->SelectById(picker.GetSelectedId());
}

void CAutorizatieDlg::ReadControls()
{
    m_record.id_tip_tehnologie_exploatare = m_tehnologie->GetSelectedId();
    // The authorised unit's combo supplies the record's id_tip_persoana_fj.
    m_record.id_tip_persoana_fj = m_unitate->GetSelectedId();
    m_record.numar = Text(m_numar);
    m_record.reprezentant = Text(m_reprezentant);
    m_record.cai_acces = Text(m_caiAcces);
    m_record.data = m_data->GetTime();
    m_record.data_predare = m_dataPredare->GetTime();
    m_record.pregatire_de_la = m_pregatireDeLa->GetTime();
    m_record.pregatire_pina_la = m_pregatirePinaLa->GetTime();
    m_record.exploatare_de_la = m_exploatareDeLa->GetTime();
    m_record.exploatare_pina_la = m_exploatarePinaLa->GetTime();
    m_record.exploatare2_de_la = m_exploatare2DeLa->GetTime();
    m_record.exploatare2_pina_la = m_exploatare2PinaLa->GetTime();
    m_record.data_reprimire = m_dataReprimire->GetTime();
}

void CAutorizatieDlg::OnSalveaza()
{
    // The required controls are checked before anything is copied, so a refused check leaves the
    // record as it was.
    if (!ValidateRequired())
        return;
    ReadControls();
    // A refused save leaves the editor open with its values; the data layer has said why.
    if (m_db.SaveAutorizatie(&m_record))
        accept();
}

void CAutorizatieDlg::OnAproba()
{
    // An id of -1 means the authorisation has never been stored, so there is nothing to approve
    // yet.
    if (m_record.id == -1)
        return;
    if (ShowMessage("Sigur doriti sa aprobati autorizatia ? ", 1) != 1)
        return;
    // Load reads the record back from the data layer, so the controls, the notes and the buttons
    // show the stored document in its new state.
    if (m_db.ApproveDocument(m_record.id, kTemplateId))
        Load();
}
