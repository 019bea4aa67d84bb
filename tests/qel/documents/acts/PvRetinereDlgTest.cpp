// The retention/confiscation report editor on a freshly created agent database: with a scripted
// data access whose load hands out a stored report and whose save keeps what it is handed, and
// with the program's own data access, which loads and saves nothing.
#include "DocumentsTestSupport.h"
#include "FieldWalk.h"
#include "KeyboardDriver.h"
#include "ListDriver.h"

#include "common/db/DbLibrary.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "qel/documents/acts/PvRetinereRecord.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

namespace tarvo::test {
namespace {

constexpr StockLinesIds kLines{1030, 1031, 1024, 1025, 1002, 1004, 1000};
constexpr int kNumar = 1105;
constexpr int kData = 1016;
constexpr int kJudet = 1011;
constexpr int kPersoana = 1020;
constexpr int kSelecteaza = 1023;
constexpr int kControl = 1012;
constexpr int kTipRetinere = 1019;
constexpr int kDescriere = 1008;
constexpr int kSalveaza = 1003;

constexpr char kCaption[] = "Proces Verbal de Retinere / Confiscare";
constexpr char kLongPerson[] =
    "Direcţia Silvică Suceava - Ocolul Silvic Câmpulung Moldovenesc - Serviciul de Pază";
constexpr char kNaturalPerson[] = "Ştefănescu-Bădărău Ion";
constexpr char kDescription[] =
    "Transport de lemn de foc fără aviz de însoţire, oprit pe DN17 la Vama; "
    "marfa a fost predată Ocolului Silvic Câmpulung Moldovenesc spre păstrare";

// A data access whose lookups run on the test database, whose load hands out `stored` and whose
// save keeps a copy of every record it is handed, giving a new report `nextId`.
class ScriptedRetinereData : public CDataAccess {
public:
    int LoadPvRetinere(CPvRetinereRecord* record) override
    {
        loads.push_back(record->id);
        const int id = record->id;
        *record = stored;
        record->id = id;
        return 1;
    }

    int SavePvRetinere(CPvRetinereRecord* record) override
    {
        saves.push_back(*record);
        if (saveResult == 0)
            return 0;
        if (record->id == -1)
            record->id = nextId;
        return 1;
    }

    CPvRetinereRecord stored;
    std::vector<int> loads;
    std::vector<CPvRetinereRecord> saves;
    int saveResult = 1;
    int nextId = 4321;
};

SortimentRow Assortment(int id, const std::string& name, double quantity, double percent)
{
    SortimentRow line;
    line.id = id;
    line.name = name;
    line.cantitate = quantity;
    line.procent = percent;
    return line;
}

SpecieRow Species(int id, const std::string& name, std::vector<SortimentRow> lines)
{
    SpecieRow row;
    row.id = id;
    row.name = name;
    row.sortimente = std::move(lines);
    return row;
}

// Species and assortment lines as "species/assortment/quantity/percentage;...".
std::string LinesText(const SpecieArray& lines)
{
    std::string text;
    for (const SpecieRow& specie : lines) {
        if (specie.sortimente.empty())
            text += specie.name + "/-;";
        for (const SortimentRow& line : specie.sortimente)
            text += specie.name + "/" + line.name + "/" + StockLines::FormatNumber(line.cantitate) +
                    "/" + StockLines::FormatNumber(line.procent) + ";";
    }
    return text;
}

// Every field of a record that the editor hands over, as one comparable text.
std::string RecordText(const CPvRetinereRecord& r)
{
    return "id=" + std::to_string(r.id) + " judet=" + std::to_string(r.id_tip_judet) +
           " persoana=" + std::to_string(r.id_tip_persoana_fj) +
           " control=" + std::to_string(r.id_tip_control) +
           " tip=" + std::to_string(r.tip_retinere) +
           " stare=" + std::to_string(r.id_tip_stare_document) + " numar=" + r.numar +
           " data=" + r.data.Format("%d.%m.%Y") + " descriere=" + r.descriere +
           " linii=" + LinesText(r.lines);
}

// The control of the editor that has the focus: the edit field inside a combo or a date picker
// stands for its control.
int FocusedId(const QWidget* editor)
{
    for (QWidget* w = editor->focusWidget(); w != nullptr && w != editor; w = w->parentWidget())
        if (const int id = CtrlId(w, 0); id != 0)
            return id;
    return 0;
}

// A clerk's key presses into the editor's focused control; letters outside ASCII come as the
// text of a key the keyboard layout produces.
void Keys(const QWidget* editor, const std::string& text)
{
    for (const QChar c : QString::fromStdString(text)) {
        QWidget* target = editor->focusWidget();
        if (c.unicode() < 0x80)
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Key(const QWidget* editor, Qt::Key key)
{
    QTest::keyClick(editor->focusWidget(), key);
}

// Types the start of an entry's name into the focused combo and takes the first match with
// Enter, which moves on to the next control.
void TypeAndTakeFirst(const QWidget* editor, const std::string& start)
{
    Keys(editor, start);
    Key(editor, Qt::Key_Return);
}

std::vector<std::string> ComboTexts(const CMultiColumnCombo& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i)
        texts.push_back(EntryText(combo, combo.GetItemId(i)));
    return texts;
}

// Runs `action` on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
        if (modal->isVisible())
            modal->close();
    });
}

class PvRetinereDlgTest : public DocumentsDbTest {
protected:
    static void SetUpTestSuite()
    {
        DocumentsDbTest::SetUpTestSuite();
        static bool added = false;
        if (added)
            return;
        added = true;
        Sql(std::string("insert into tip_persoana_fj (denumire, id_tip_persoana) values ('") +
            kLongPerson + "', 0), ('" + kNaturalPerson + "', 1)");
    }

    void SetUp() override
    {
        ASSERT_EQ(data_.Connect(PgCluster::Get().SocketDir(), kDocumentsDb, "postgres", ""), 1);
    }

    void TearDown() override
    {
        data_.Disconnect();
        SetDefaultConnection(&theDb.GetConnection());
    }

    // The editor on a data access, shown on a report id (-1 for a new one).
    static std::unique_ptr<CPvRetinereDlg> Open(CDataAccess& db, int id)
    {
        auto editor = std::make_unique<CPvRetinereDlg>(db);
        editor->SetAnimation(false);
        editor->SetId(id);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }

    // Fills every required field of an open editor with the mouse.
    void FillRequired(QWidget* editor)
    {
        ASSERT_TRUE(Choose(editor, kJudet, Judet()));
        ASSERT_TRUE(Choose(editor, kPersoana, LongPerson()));
        ASSERT_TRUE(Choose(editor, kControl, 3));
        ASSERT_TRUE(Choose(editor, kTipRetinere, 2));
        Item<QPlainTextEdit>(editor, kDescriere)->setPlainText(QString::fromUtf8(kDescription));
    }

    static int Judet() { return IdOf("tip_judet", "Suceava"); }
    static int LongPerson() { return IdOf("tip_persoana_fj", kLongPerson); }

    // A stored report with every field set and two species lines.
    static CPvRetinereRecord StoredReport()
    {
        CPvRetinereRecord r;
        r.numar = "PV-1250/2024";
        r.data = DateTime(2024, 3, 15);
        r.descriere = kDescription;
        r.id_tip_judet = Judet();
        r.id_tip_persoana_fj = LongPerson();
        r.id_tip_control = 3;
        r.tip_retinere = 2;
        r.id_tip_stare_document = 3;
        r.lines = {Species(Specie("Molid"), "Molid",
                           {Assortment(Sortiment("Busteni mijlociu pentru cherestea"),
                                       "Busteni mijlociu pentru cherestea", 1250.75, 0),
                            Assortment(Sortiment("Lemn pentru celuloza"), "Lemn pentru celuloza",
                                       3120.5, 0)}),
                   Species(Specie("Fag"), "Fag",
                           {Assortment(Sortiment("Lemn de foc gros"), "Lemn de foc gros", 1005, 35)})};
        return r;
    }

    // Walking through the stored report (opened as 57) with Enter, Tab or Shift+Tab, typing
    // nothing, hands the save the report as loaded: its untouched lines stay unsent.
    void ExpectWalksSaveTheStoredReport()
    {
        CPvRetinereRecord expected = data_.stored;
        expected.id = 57;
        expected.lines.clear();
        ExpectWalksSaveTheStoredRecord(
            {.open = [&] { return std::shared_ptr<QWidget>(Open(data_, 57)); },
             .saveCount = [&] { return data_.saves.size(); },
             .expectLastSaveAsStored = [&] { EXPECT_EQ(RecordText(data_.saves.back()), RecordText(expected)); },
             .saveButton = kSalveaza},
            messages_);
    }

    ScriptedRetinereData data_;
};

TEST_F(PvRetinereDlgTest, LookupsAreReadFromTheDatabase)
{
    auto editor = Open(theDb, -1);
    EXPECT_EQ(editor->windowTitle().toStdString(), std::string(kCaption) + " - Adaugare");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});

    const auto* judet = Item<CMultiColumnCombo>(editor.get(), kJudet);
    EXPECT_EQ(judet->GetCount(), SqlInt("select count(*) from tip_judet"));
    EXPECT_EQ(EntryText(*judet, Judet()), "Suceava");
    EXPECT_EQ(ComboTexts(*Item<CMultiColumnCombo>(editor.get(), kControl)),
              (std::vector<std::string>{"Control in padure", "Control la depozit",
                                        "Control in trafic"}));
    const auto* tip = Item<CMultiColumnCombo>(editor.get(), kTipRetinere);
    EXPECT_EQ(ComboTexts(*tip), (std::vector<std::string>{"Fizica", "Valorica"}));
    EXPECT_EQ(tip->GetItemId(0), 1);
    EXPECT_EQ(tip->GetItemId(1), 2);

    // Legal persons only.
    const auto* persoana = Item<CMultiColumnCombo>(editor.get(), kPersoana);
    EXPECT_EQ(persoana->GetCount(), SqlInt("select count(*) from tip_persoana_fj where tip_persoana = 0"));
    EXPECT_EQ(EntryText(*persoana, LongPerson()), kLongPerson);
    EXPECT_EQ(EntryText(*persoana, IdOf("tip_persoana_fj", kNaturalPerson)), "");

    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), kLines.specie)->GetCount(),
              SqlInt("select count(*) from tip_specii where nivel = 3"));
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), kLines.sortiment)->GetCount(),
              SqlInt("select count(*) from w_tip_sortiment where id1 in (2, 3)"));

    // The firewood share is typed only for an assortment of subgroup 59.
    auto* procent = Item<QWidget>(editor.get(), kLines.procent);
    EXPECT_FALSE(procent->isEnabled());
    Choose(editor.get(), kLines.sortiment, Sortiment("Craci si vreascuri"));
    EXPECT_TRUE(procent->isEnabled());
    Choose(editor.get(), kLines.sortiment, Sortiment("Scanduri"));
    EXPECT_FALSE(procent->isEnabled());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

TEST_F(PvRetinereDlgTest, ProgramDataAccessOpensEmptyAndSaveKeepsTheEditorOpen)
{
    for (const int id : {7, -1}) {
        SCOPED_TRACE(id);
        auto editor = Open(theDb, id);
        EXPECT_EQ(editor->windowTitle().toStdString(),
                  std::string(kCaption) + (id == -1 ? " - Adaugare" : " - Modificare"));
        EXPECT_EQ(TextOf(editor.get(), kNumar), "");
        EXPECT_EQ(TextOf(editor.get(), kDescriere), "");
        for (const int combo : {kJudet, kPersoana, kControl, kTipRetinere})
            EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), combo)->GetSelectedId(), -1) << combo;
        EXPECT_EQ(Item<CReportListCtrl>(editor.get(), kLines.list)->GetRowCount(), 0);
        // An existing report takes the record's zero date; a new one starts today.
        const DateTime shown = Item<CStatusColorDateCtrl>(editor.get(), kData)->GetTime();
        EXPECT_EQ(shown.DatePart().ToOleDays(), id == -1 ? DateTime::Now().DatePart().ToOleDays() : 0.0);

        FillRequired(editor.get());
        Click(editor.get(), kSalveaza);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->GetId(), id);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    }
}

TEST_F(PvRetinereDlgTest, LoadedReportIsShownFieldByFieldAndSavedWithoutItsUntouchedLines)
{
    data_.stored = StoredReport();
    auto editor = Open(data_, 57);
    EXPECT_EQ(data_.loads, std::vector<int>{57});
    EXPECT_EQ(editor->windowTitle().toStdString(), std::string(kCaption) + " - Modificare");
    EXPECT_EQ(TextOf(editor.get(), kNumar), "PV-1250/2024");
    EXPECT_EQ(Item<CStatusColorDateCtrl>(editor.get(), kData)->GetTime().Format("%d.%m.%Y"),
              "15.03.2024");
    EXPECT_EQ(TextOf(editor.get(), kDescriere), kDescription);
    EXPECT_EQ(TextOf(editor.get(), kJudet), "Suceava");
    EXPECT_EQ(TextOf(editor.get(), kPersoana), kLongPerson);
    EXPECT_EQ(TextOf(editor.get(), kControl), "Control in trafic");
    EXPECT_EQ(TextOf(editor.get(), kTipRetinere), "Valorica");
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(editor.get(), kLines.list)),
              (std::vector<std::string>{"Molid|Busteni mijlociu pentru cherestea|1250.75|0.00",
                                        "Molid|Lemn pentru celuloza|3120.50|0.00",
                                        "Fag|Lemn de foc gros|1005.00|35.00"}));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});

    Click(editor.get(), kSalveaza);
    ASSERT_EQ(data_.saves.size(), 1u);
    CPvRetinereRecord expected = data_.stored;
    expected.id = 57;
    expected.lines.clear();  // untouched lines are not handed over
    EXPECT_EQ(RecordText(data_.saves[0]), RecordText(expected));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), CResizeDialogEx::IdOk);
    EXPECT_EQ(editor->GetId(), 57);
}

// Walking through a loaded report with Enter, Tab or Shift+Tab, typing nothing, hands the save
// the report as loaded: its date keeps its time of day, its untouched lines stay unsent.
TEST_F(PvRetinereDlgTest, WalkingThroughChangesNothingSaved)
{
    data_.stored = StoredReport();
    data_.stored.data = DateTime(2024, 3, 15, 8, 20, 0);
    ExpectWalksSaveTheStoredReport();
}

// The description keeps the line breaks it was stored with: saved at once or after a walk
// through the fields, byte for byte; with a line added by Control+Enter, in its "\r\n" form.
TEST_F(PvRetinereDlgTest, DescriptionKeepsItsStoredLineBreaks)
{
    const std::string lines = "Transport de lemn de foc fără aviz de însoţire\r\noprit pe DN17 la Vama";
    data_.stored = StoredReport();
    data_.stored.descriere = lines;
    {
        auto editor = Open(data_, 57);
        Click(editor.get(), kSalveaza);
        ASSERT_EQ(data_.saves.size(), 1u);
        EXPECT_EQ(data_.saves.back().descriere, lines);
    }
    ExpectWalksSaveTheStoredReport();

    auto editor = Open(data_, 57);
    Item<QWidget>(editor.get(), kDescriere)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor->focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    Keys(editor.get(), "marfa predata Ocolului Silvic");
    Click(editor.get(), kSalveaza);
    EXPECT_EQ(data_.saves.back().descriere, lines + "\r\nmarfa predata Ocolului Silvic");
}

TEST_F(PvRetinereDlgTest, NewReportTypedWithTheKeyboardIsSavedExactlyAsTyped)
{
    auto editor = Open(data_, -1);
    const QWidget* e = editor.get();
    EXPECT_TRUE(data_.loads.empty());
    Item<QWidget>(e, kNumar)->setFocus();

    Keys(e, "PV-2048/2024");
    Key(e, Qt::Key_Return);
    EXPECT_EQ(FocusedId(editor.get()), kData);
    // A new report's date starts at the moment the editor opened; the day typed keeps that time.
    const DateTime opened = Item<CStatusColorDateCtrl>(e, kData)->GetTime();
    Keys(e, "28112024");
    EXPECT_EQ(Item<CStatusColorDateCtrl>(e, kData)->GetTime().Format("%d.%m.%Y"), "28.11.2024");
    Key(e, Qt::Key_Return);
    EXPECT_EQ(FocusedId(editor.get()), kJudet);
    TypeAndTakeFirst(e, "Sucea");
    EXPECT_EQ(FocusedId(editor.get()), kPersoana);
    TypeAndTakeFirst(e, "Direcţia Silvică Suc");
    EXPECT_EQ(FocusedId(editor.get()), kSelecteaza);
    Key(e, Qt::Key_Tab);
    EXPECT_EQ(FocusedId(editor.get()), kControl);
    TypeAndTakeFirst(e, "Control la");
    EXPECT_EQ(FocusedId(editor.get()), kTipRetinere);
    TypeAndTakeFirst(e, "Fiz");
    EXPECT_EQ(FocusedId(editor.get()), kDescriere);
    Keys(e, kDescription);
    Key(e, Qt::Key_Return);
    EXPECT_EQ(FocusedId(editor.get()), kLines.specie);

    // Two assortments of one species and a firewood line with its share.
    TypeAndTakeFirst(e, "Molid");
    TypeAndTakeFirst(e, "Busteni gros");
    Keys(e, "1250.5");
    Click(editor.get(), kLines.adauga);
    Choose(editor.get(), kLines.sortiment, Sortiment("Stalpi"));
    Type(editor.get(), kLines.cantitate, "2000");
    Click(editor.get(), kLines.adauga);
    Choose(editor.get(), kLines.specie, Specie("Fag"));
    Choose(editor.get(), kLines.sortiment, Sortiment("Lemn de foc subtire"));
    Type(editor.get(), kLines.cantitate, "1100.25");
    Type(editor.get(), kLines.procent, "40");
    Click(editor.get(), kLines.adauga);
    EXPECT_EQ(Rows(*Item<CReportListCtrl>(editor.get(), kLines.list)),
              (std::vector<std::string>{"Molid|Busteni gros pentru cherestea|1250.50|0.00",
                                        "Molid|Stalpi|2000.00|0.00",
                                        "Fag|Lemn de foc subtire|1100.25|40.00"}));

    Click(editor.get(), kSalveaza);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    ASSERT_EQ(data_.saves.size(), 1u);
    CPvRetinereRecord expected;
    expected.id = -1;
    expected.numar = "PV-2048/2024";
    expected.data = DateTime(2024, 11, 28);
    expected.descriere = kDescription;
    expected.id_tip_judet = Judet();
    expected.id_tip_persoana_fj = LongPerson();
    expected.id_tip_control = 2;
    expected.tip_retinere = 1;
    expected.id_tip_stare_document = 1;
    expected.lines = {Species(Specie("Molid"), "Molid",
                              {Assortment(Sortiment("Busteni gros pentru cherestea"),
                                          "Busteni gros pentru cherestea", 1250.5, 0),
                               Assortment(Sortiment("Stalpi"), "Stalpi", 2000, 0)}),
                      Species(Specie("Fag"), "Fag",
                              {Assortment(Sortiment("Lemn de foc subtire"), "Lemn de foc subtire",
                                          1100.25, 40)})};
    EXPECT_EQ(RecordText(data_.saves[0]), RecordText(expected));
    EXPECT_EQ(data_.saves[0].data,
              DateTime(2024, 11, 28, opened.hour(), opened.minute(), opened.second()));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->GetId(), 4321);
}

TEST_F(PvRetinereDlgTest, EachEmptyRequiredFieldStopsTheSaveAtItsControl)
{
    const int required[] = {kJudet, kPersoana, kControl, kTipRetinere, kDescriere};
    for (const int missing : required) {
        SCOPED_TRACE(missing);
        auto editor = Open(data_, -1);
        FillRequired(editor.get());
        if (missing == kDescriere)
            Item<QPlainTextEdit>(editor.get(), kDescriere)->setPlainText("  \n ");
        else
            Item<CMultiColumnCombo>(editor.get(), missing)->SelectIndex(-1);
        messages_.Forget();
        Click(editor.get(), kSalveaza);
        ASSERT_EQ(messages_.Shown().size(), 1u);
        EXPECT_EQ(messages_.Shown()[0].text,
                  "Casutele marcate cu galben sunt obligatoriu de completat!");
        EXPECT_FALSE(messages_.Shown()[0].question);
        EXPECT_TRUE(messages_.Shown()[0].origin.has_value());
        EXPECT_EQ(FocusedId(editor.get()), missing);
        EXPECT_TRUE(data_.saves.empty());
        EXPECT_TRUE(editor->isVisible());
    }
}

TEST_F(PvRetinereDlgTest, VolumeAndShareOfTheLineEntryAreCheckedOnSave)
{
    // A new report with its lines cannot be saved while the line-entry numbers are not valid.
    const struct {
        const char* volume;
        const char* share;
        int control;
    } cases[] = {
        {"", "0", kLines.cantitate},
        {"-1500", "0", kLines.cantitate},
        {"1200", "", kLines.procent},
        {"1200", "100.5", kLines.procent},
        {"1200", "-1", kLines.procent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " / " + c.share);
        auto editor = Open(data_, -1);
        FillRequired(editor.get());
        AddLine(editor.get(), kLines, Specie("Fag"), Sortiment("Lemn de foc subtire"), "1500", "25");
        Item<QLineEdit>(editor.get(), kLines.cantitate)->setText(c.volume);
        Item<QLineEdit>(editor.get(), kLines.procent)->setText(c.share);
        messages_.Forget();
        Click(editor.get(), kSalveaza);
        ASSERT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"});
        EXPECT_TRUE(messages_.Shown()[0].origin.has_value());
        EXPECT_EQ(FocusedId(editor.get()), c.control);
        EXPECT_TRUE(data_.saves.empty());
        EXPECT_TRUE(editor->isVisible());
    }
}

TEST_F(PvRetinereDlgTest, AdaugaChecksTheNumbersBeforeTheChoices)
{
    auto editor = Open(data_, -1);
    const auto* list = Item<CReportListCtrl>(editor.get(), kLines.list);

    // A volume but no species: nothing happens.
    Type(editor.get(), kLines.cantitate, "1750");
    Click(editor.get(), kLines.adauga);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});

    // A wrong volume is reported even before a species is chosen.
    Item<QLineEdit>(editor.get(), kLines.cantitate)->clear();
    Click(editor.get(), kLines.adauga);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"});
    EXPECT_EQ(FocusedId(editor.get()), kLines.cantitate);

    // A share above 100 on a firewood assortment.
    messages_.Forget();
    Choose(editor.get(), kLines.specie, Specie("Fag"));
    Choose(editor.get(), kLines.sortiment, Sortiment("Lemn de foc gros"));
    Type(editor.get(), kLines.cantitate, "1750");
    Type(editor.get(), kLines.procent, "101");
    Click(editor.get(), kLines.adauga);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"});
    EXPECT_EQ(FocusedId(editor.get()), kLines.procent);
    EXPECT_EQ(list->GetRowCount(), 0);

    Type(editor.get(), kLines.procent, "100");
    Click(editor.get(), kLines.adauga);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"Fag|Lemn de foc gros|1750.00|100.00"});
}

TEST_F(PvRetinereDlgTest, StergeAsksAndKeepsTheSpeciesOfItsLastAssortment)
{
    data_.stored = StoredReport();
    auto editor = Open(data_, 57);
    auto* list = Item<CReportListCtrl>(editor.get(), kLines.list);

    // "&Renunta" keeps the line, and untouched lines are still not handed over.
    SelectRow(*list, 2);
    Click(editor.get(), kLines.sterge);
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "Sigur doriti sa stergeti specia selectata ? ");
    EXPECT_TRUE(messages_.Shown()[0].question);
    EXPECT_EQ(list->GetRowCount(), 3);

    // "&Confirma" removes only the assortment line; the emptied species stays in the report.
    messages_.QueueAnswer(1);
    SelectRow(*list, 2);
    Click(editor.get(), kLines.sterge);
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{
                               "Molid|Busteni mijlociu pentru cherestea|1250.75|0.00",
                               "Molid|Lemn pentru celuloza|3120.50|0.00"}));
    Click(editor.get(), kSalveaza);
    ASSERT_EQ(data_.saves.size(), 1u);
    EXPECT_EQ(LinesText(data_.saves[0].lines),
              "Molid/Busteni mijlociu pentru cherestea/1250.75/0.00;"
              "Molid/Lemn pentru celuloza/3120.50/0.00;Fag/-;");
    EXPECT_EQ(data_.saves[0].id_tip_stare_document, 3);

    // With no row selected nothing is asked.
    auto again = Open(data_, 57);
    messages_.Forget();
    Click(again.get(), kLines.sterge);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

// The lines are removed by position: a header click leaves their order as it is, and "Sterge"
// removes the line reached with Tab and the arrows.
TEST_F(PvRetinereDlgTest, LinesKeepTheirOrderAndLoseTheLineChosenFromTheKeyboard)
{
    data_.stored = StoredReport();
    auto editor = Open(data_, 57);
    auto& list = *Item<CReportListCtrl>(editor.get(), kLines.list);
    const std::vector<std::string> before = Rows(list);
    ASSERT_EQ(before.size(), 3u);
    ClickHeader(list, 2);
    ClickHeader(list, 2);
    ASSERT_EQ(Rows(list), before);

    TabInto(&list);
    QTest::keyClick(&list, Qt::Key_Down);
    messages_.QueueAnswer(1);
    Click(editor.get(), kLines.sterge);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{before[0], before[2]}));
}

TEST_F(PvRetinereDlgTest, RefusedSaveKeepsTheEditorOpenWithItsValues)
{
    data_.saveResult = 0;
    auto editor = Open(data_, -1);
    FillRequired(editor.get());
    Type(editor.get(), kNumar, "PV-1001");
    Click(editor.get(), kSalveaza);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(editor->GetId(), -1);
    EXPECT_EQ(TextOf(editor.get(), kNumar), "PV-1001");

    data_.saveResult = 1;
    Click(editor.get(), kSalveaza);
    ASSERT_EQ(data_.saves.size(), 2u);
    EXPECT_EQ(data_.saves[1].id, -1);
    EXPECT_EQ(RecordText(data_.saves[1]), RecordText(data_.saves[0]));
    EXPECT_EQ(editor->GetId(), 4321);
}

TEST_F(PvRetinereDlgTest, SelecteazaTakesTheLegalPersonPickedInItsRegister)
{
    auto editor = Open(data_, -1);
    const int person = LongPerson();
    OnNextModal([person](QWidget* list) {
        Click(list, 1001);  // Cauta
        auto* rows = Item<CReportListCtrl>(list, 1000);
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(rows->SelectRowByData(person));
        Click(list, 1206);  // Selecteaza
    });
    Click(editor.get(), kSelecteaza);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), kPersoana)->GetSelectedId(), person);

    // Closing the register without a choice changes nothing.
    OnNextModal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    Click(editor.get(), kSelecteaza);
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), kPersoana)->GetSelectedId(), person);
}

TEST_F(PvRetinereDlgTest, LookupsThatFailAreReportedAndTheEditorStillOpens)
{
    // Each failed query is reported by the data layer first, then by the editor.
    data_.Disconnect();
    auto editor = Open(data_, -1);
    const std::string lost = "Eroare de comunicatie.Conexiunea s-a intrerupt.";
    EXPECT_EQ(messages_.Texts(),
              (std::vector<std::string>{lost, "Nu am putut incarca nomenclatorul de judete !",
                                        lost, "Nu am putut incarca nomenclatorul de tip control !",
                                        lost, "Nu am putut incarca nomenclatorul de tip persoana !",
                                        lost, "Nu am putut incarca specii !",
                                        lost, "Nu am putut incarca sortimente !"}));
    for (const auto& shown : messages_.Shown())
        EXPECT_FALSE(shown.question) << shown.text;
    for (const int combo : {kJudet, kControl, kPersoana, kLines.specie, kLines.sortiment})
        EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), combo)->GetCount(), 0) << combo;
    EXPECT_EQ(Item<CMultiColumnCombo>(editor.get(), kTipRetinere)->GetCount(), 2);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PvRetinereDlgTest, RetentionListRunnerGivesBackTheIdItWasGiven)
{
    // The program's data access saves nothing, so the list never re-reads a row.
    for (const int id : {-1, 12}) {
        OnNextModal([](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle().left(38).toStdString(), kCaption);
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        EXPECT_EQ(RunPvRetinereEditor(nullptr, id), id);
    }
}

}  // namespace
}  // namespace tarvo::test
