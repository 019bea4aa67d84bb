/*
 * Drives the act dialogs with demo data, passing each shown state and a file name to a screenshot
 * callback. ShootActs first shoots the calculation-type choice. It then checks that the demo UP
 * and UA exist and returns false when either is missing. Next it fills an automatic act, computes
 * its calculation, shoots each calculation tab and then the editor. A manual calculation on a
 * separate record supplies the volumes shot. The result is whether the automatic calculation
 * succeeded.
 */
#include "qel/shell/app/tools/ActShots.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/QelRecord.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/TipCalculDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/PageTabCtrl.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QtWidgets/QLineEdit>

#include <string>
#include <utility>

namespace {

using ShootFn = std::function<void(QWidget*, const char*)>;

// Selects the entry whose first text reads `text` and tells the dialog.
void Choose(QWidget* dialog, int comboId, const char* text)
{
    // A missing control, or one of another type, is skipped, so the shot goes on with that field
    // empty. Only the first text of each entry is compared, and the first match wins.
    auto* combo = qobject_cast<CMultiColumnCombo*>(FindDlgItem(dialog, comboId));
    if (combo == nullptr)
        return;
    for (const ComboEntry& entry : combo->State().Entries()) {
        if (!entry.texts.empty() && entry.texts.front() == text) {
            combo->SelectById(entry.id);
            // Emitting SelEndOk makes the dialog react as it would to a user's choice.
            emit combo->SelEndOk();
            return;
        }
    }
}

void SelectFirstRow(QWidget* page, int listId)
{
    // Selecting row 0 makes the page show the data of its first row. A control of another type is
    // ignored.
    if (auto* list = qobject_cast<CReportListCtrl*>(FindDlgItem(page, listId)))
        list->selectRow(0);
}

// The id of the demo row whose column reads `value`; 0 when there is none.
int DemoId(const std::string& table, const std::string& column, const std::string& value)
{
    // The value is placed inside single quotes in the query text.
    return theDb.GetScalarInt("select id from " + table + " where " + column + " = '" + value +
                                  "' and id > :id",
                              "id", "", "", "", 0);
}

// A working UA of the demo forest: 12A with Molid and Fag counted by diameter and class (an
// automatic act), or with their volumes by assortment (a manual one).
QelUaRow DemoUa(bool automatic)
{
    QelUaRow ua;
    // The id comes from the database and is 0 when there is no 12A row. ShootActs checks for that
    // before any UA is built.
    ua.id = DemoId("tip_ua", "cod_ua", "12A");
    ua.cod = "12A";
    ua.text2 = "12A";
    ua.suprafata = 12.5;
    ua.panta = 15;
    ua.suprafataRegenerare = 1.25;
    ua.procentRegenerare = 10;
    ua.inaltime = 2.5;
    ua.compozitie = "7MO 3FA";
    const struct {
        int id;
        const char* name;
        double diametru, inaltime, varsta, crestere;
    } species[] = {{100, "Molid", 28, 24, 90, 3.4}, {110, "Fag", 30, 23.5, 110, 2.8}};
    for (const auto& s : species) {
        QelSpecieRow row;
        row.id = s.id;
        row.name = s.name;
        row.diametruMediu = s.diametru;
        row.inaltimeMedie = s.inaltime;
        row.varsta = s.varsta;
        row.crestere = s.crestere;
        if (automatic) {
            int trees = 0;
            // Diameters run 20, 24, 28, 32, 36, 40. Class 1 is 40 − (d − 28)²/4, giving 24, 36,
            // 40, 36, 24, 4, and class 2 is a third of it. Each diameter adds class 1 + class 2 +
            // 3 trees (class 3 is 2 and class 4 is 1). That gives 35 + 51 + 56 + 51 + 35 + 8 = 236
            // trees for each species.
            for (int d = 20; d <= 40; d += 4) {
                DiametruRow diametru;
                diametru.diametru = d;
                diametru.pas = 4;
                diametru.clasa1 = 40 - (d - 28) * (d - 28) / 4;
                diametru.clasa2 = diametru.clasa1 / 3;
                diametru.clasa3 = 2;
                diametru.clasa4 = 1;
                trees += diametru.clasa1 + diametru.clasa2 + 3;
                row.diametre.push_back(diametru);
            }
            row.nrArbori = trees;
        } else {
            row.nrArbori = 1250;
            // Ten pairs of assortment id and quantity, added in the order listed.
            const std::pair<int, double> volumes[] = {{8, 120.5}, {9, 310.25}, {10, 95},
                                                      {11, 44.5},  {12, 12},    {17, 8.75},
                                                      {14, 30},    {15, 5.5},   {16, 2},
                                                      {13, 1250.75}};
            for (const auto& [id, quantity] : volumes) {
                SortimentRow sortiment;
                sortiment.id = id;
                sortiment.cantitate = quantity;
                row.sortimente.push_back(sortiment);
            }
            row.volumMediu = 0.5;
        }
        ua.specii.push_back(row);
    }
    return ua;
}

// The calculation dialog on the record's working UAs, its first UA and species selected.
void OpenCalculation(CCalculQelDlg& calcul, CQelRecord& record, int upId, bool automatic)
{
    // With animation off, the dialog appears at once in its final state for the shot.
    calcul.SetAnimation(false);
    calcul.SetUpId(upId);
    // The manual flag is the inverse of automatic: 0 for the automatic act, 1 for manual volumes.
    calcul.SetManual(automatic ? 0 : 1);
    calcul.SetRecord(&record);
    calcul.show();
    // The first UA row is selected on the first page, then the species page is shown and its first
    // row selected.
    SelectFirstRow(&calcul.UaPage(), 1001);
    calcul.Tabs().SelectPage(1);
    SelectFirstRow(&calcul.SpeciiPage(), 1002);
}

// A new automatic act on the demo deed: its header typed, its stand described on the
// calculation pages and computed, then the editor with the computed species.
bool ShootAutomaticAct(QWidget* parent, const ShootFn& shoot)
{
    CQelDlg editor(parent);
    editor.SetAnimation(false);
    editor.SetMode(2);
    editor.SetAutomat(1);
    editor.show();
    // Each header combo is chosen by control id and entry text, in this order. Every choice
    // signals the editor as a user's pick would.
    Choose(&editor, 1020, "Popescu Maria");
    Choose(&editor, 1021, "UP I");
    if (auto* name = qobject_cast<QLineEdit*>(FindDlgItem(&editor, 1110)))
        name->setText(QStringLiteral("Parchetul Valea Humorului de Sus, partida a doua"));
    Choose(&editor, 1012, "Taieri succesive");
    Choose(&editor, 1015, "Produse principale");
    Choose(&editor, 1017, "Inventariere integrala");
    Choose(&editor, 1019, "Trunchiuri si catarge");
    Choose(&editor, 1022, "SV 0123");
    Choose(&editor, 1024, "SV 0789");

    // The act's own save stores nothing in this program, so the calculation is opened on the
    // editor's record directly, as "Descriere arboret" would open it.
    CQelRecord& record = editor.Record();
    record.tip_calcul = CQelRecord::kCalculAutomat;
    record.uaRows.push_back(DemoUa(true));
    bool computed = false;
    {
        CCalculQelDlg calcul(&editor);
        calcul.SetEditor(&editor);
        OpenCalculation(calcul, record, DemoId("tip_up", "cod_up", "UP I"), true);
        calcul.Tabs().SelectPage(2);
        // Computes with the third page showing. The result becomes ShootActs' return value, and
        // the pages are then shot in the order 0, 1, 2.
        computed = calcul.Calculate();
        calcul.Tabs().SelectPage(0);
        shoot(&calcul, "act-calcul-ua.png");
        calcul.Tabs().SelectPage(1);
        // The species row is selected again after the page is shown once more, before its shot.
        SelectFirstRow(&calcul.SpeciiPage(), 1002);
        shoot(&calcul, "act-calcul-specii.png");
        calcul.Tabs().SelectPage(2);
        shoot(&calcul, "act-calcul-nr-arbori.png");
        // The calculation closes, and leaving this block destroys it before the editor's lists are
        // refilled.
        calcul.OnRenunta();
    }
    // The editor's lists are rebuilt from the record, which now holds the computed species, before
    // the editor is shot.
    editor.RefillLists();
    shoot(&editor, "act-editor.png");
    // The editor is closed by rejecting it, so the act is never saved.
    editor.reject();
    return computed;
}

void ShootManualVolumes(QWidget* parent, const ShootFn& shoot)
{
    // A standalone record, tied to no editor, carrying the manual UA with volumes by assortment.
    CQelRecord record;
    record.uaRows.push_back(DemoUa(false));
    CCalculQelDlg calcul(parent);
    OpenCalculation(calcul, record, DemoId("tip_up", "cod_up", "UP I"), false);
    calcul.Tabs().SelectPage(2);
    shoot(&calcul, "act-calcul-volume.png");
    calcul.reject();
}

}  // namespace

bool ShootActs(QWidget* parent, const ShootFn& shoot)
{
    {
        CTipCalculDlg choice(parent);
        choice.SetAnimation(false);
        choice.show();
        shoot(&choice, "act-tip-calcul.png");
        choice.reject();
    }
    // DemoId gives 0 when a demo row is missing. In that case only the choice dialog has been
    // shot, and the act shots are skipped.
    if (DemoId("tip_up", "cod_up", "UP I") <= 0 || DemoId("tip_ua", "cod_ua", "12A") <= 0)
        return false;
    const bool computed = ShootAutomaticAct(parent, shoot);
    ShootManualVolumes(parent, shoot);
    return computed;
}
