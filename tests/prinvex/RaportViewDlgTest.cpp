/*
 * These tests drive CRaportViewDlg the way a user would, and check what it renders, says, saves
 * and prints. Each test builds the dialog in a fresh temporary directory. Prepare points the
 * dialog at the probe report, two date parameters and the test database cluster. The test then
 * waits for the viewer's document to reach its page count and clicks toolbar buttons, found by
 * object name, with QTest. Save and print open blocking modal dialogs, so SaveAs and PrintToFile
 * answer them from timers or WithNextModal. RecordedMessages and RecordedLaunches capture what the
 * dialog would otherwise show or start.
 */
#include "ReportTestSupport.h"

#include "PgCluster.h"
#include "QtDialogDriver.h"
#include "prinvex/RaportViewDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

using prinvex::test::PdfPages;
using prinvex::test::PdfText;
using prinvex::test::RecordedMessages;
using tarvo::test::PgCluster;
using tarvo::test::VisibleTexts;
using tarvo::test::WithNextModal;

// With the two date parameters that Prepare adds, this probe renders three pages; several tests
// wait for exactly that count.
const std::string kProbe = PRINVEX_FIXTURES "/PROBE.RPT";

// A file that cannot be opened reads as an empty array, so comparing it with expected bytes fails
// rather than throwing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT inside this void helper returns only from the helper, and the calling test goes on
// after a failed write.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Records the programs the viewer starts instead of starting them.
class RecordedLaunches {
public:
    // Installs a launcher that appends the program name and returns true, and keeps the launcher
    // it replaced in previous_.
    RecordedLaunches()
        : previous_(prinvex::SetProgramLauncher([this](const std::string& program) {
            programs.push_back(program);
            return true;
        }))
    {
    }
    // Puts the earlier launcher back. Copying is deleted because the lambda captures this, and two
    // copies would each restore it.
    ~RecordedLaunches() { prinvex::SetProgramLauncher(std::move(previous_)); }
    RecordedLaunches(const RecordedLaunches&) = delete;
    RecordedLaunches& operator=(const RecordedLaunches&) = delete;
    // Program names in the order the dialog asked to start them.
    std::vector<std::string> programs;

private:
    prinvex::ProgramLauncher previous_;
};

class RaportViewDlgTest : public ::testing::Test {
protected:
    // The probe report reads this table, so it is created once before any test of the suite runs.
    static void SetUpTestSuite() { prinvex::test::CreateProbeTable(); }

    // The report is opened inside Prepare itself: MissingReportStillOpensAnEmptyViewer sees its
    // error message right after Prepare, before show.
    void Prepare(CRaportViewDlg& dlg, const std::string& report)
    {
        // The rendered PDF goes into this test's own temporary directory, so tests never share a
        // file and dir_ removes it afterwards.
        dlg.SetPdfPath(dir_.filePath(QStringLiteral("view.pdf")).toStdString());
        dlg.SetRaport(report);
        dlg.AddParameter("de_la", DateTime(2026, 1, 1));
        dlg.AddParameter("pana_la", DateTime(2026, 12, 31));
        // Connects through the cluster's socket directory to the test database as postgres with an
        // empty password.
        dlg.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0);
    }

    // Looked up by object name; findChild returns null when no such child exists, which the first
    // test asserts against.
    static QPdfView* Viewer(CRaportViewDlg& dlg) { return dlg.findChild<QPdfView*>(QStringLiteral("30003")); }
    // Reads the page label, whose text has the form "Pagina 1 din 3".
    static QString PageText(CRaportViewDlg& dlg) { return dlg.findChild<QLabel*>(QStringLiteral("page"))->text(); }

    // Each test gets a new directory, deleted with the fixture.
    QTemporaryDir dir_;
};

TEST_F(RaportViewDlgTest, ShowsTheRenderedReportMaximisedAtActualSize)
{
    // Any message the dialog would show is recorded here; a clean render must leave the list
    // empty.
    RecordedMessages messages;
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    dlg.show();
    QPdfView* viewer = Viewer(dlg);
    ASSERT_NE(viewer, nullptr);
    // Rendering finishes after show returns, so the test polls until all three pages are loaded
    // (qWaitFor gives up after five seconds by default).
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->document()->pageCount() == 3; }));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(dlg.windowState() & Qt::WindowMaximized);
    // Actual size: a zoom factor of exactly 1.0 before any zoom button is pressed.
    EXPECT_DOUBLE_EQ(viewer->zoomFactor(), 1.0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Rapoarte - Situația cantităților pe specii"));
    EXPECT_EQ(PageText(dlg), QStringLiteral("Pagina 1 din 3"));

    // Each navigation click is followed by a wait, since the page label updates only once the
    // viewer has moved.
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("last")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PageText(dlg) == QStringLiteral("Pagina 3 din 3"); })) << PageText(dlg).toStdString();
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("previous")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PageText(dlg) == QStringLiteral("Pagina 2 din 3"); })) << PageText(dlg).toStdString();
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("first")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PageText(dlg) == QStringLiteral("Pagina 1 din 3"); })) << PageText(dlg).toStdString();
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("zoomIn")), Qt::LeftButton);
    // Starting at actual size, one step in gives 1.25.
    EXPECT_DOUBLE_EQ(viewer->zoomFactor(), 1.25);
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("fitWidth")), Qt::LeftButton);
    EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::FitToWidth);

    // Screenshots are taken only when PRINVEX_SNAPSHOT_DIR is set; otherwise the test ends here.
    if (const QByteArray dir = qgetenv("PRINVEX_SNAPSHOT_DIR"); !dir.isEmpty()) {
        dlg.showNormal();
        dlg.resize(1400, 900);
        QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("fitWidth")), Qt::LeftButton);
        // The pages are rendered in the background: wait until the first one shows ink.
        QImage shot;
        (void)QTest::qWaitFor([&] {
            shot = dlg.grab().toImage();
            // Samples a strip 80 pixels tall from row 80, over the middle half of the width. In a
            // 1400-pixel grab that is x 350 to 1049; one pixel with gray below 128 counts as ink.
            const QImage page = shot.copy(shot.width() / 4, 80, shot.width() / 2, 80);
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        return true;
            // No dark pixel yet: qWaitFor polls again until its 5000 ms limit.
            return false;
        }, 5000);
        // The wait's result is ignored, so a screenshot is saved even if no ink appeared.
        shot.save(QString::fromUtf8(dir) + QStringLiteral("/viewer.png"));
        QFile::copy(QString::fromStdString(dlg.GetPdfPath()), QString::fromUtf8(dir) + QStringLiteral("/probe.pdf"));
    }
}

TEST_F(RaportViewDlgTest, EnterStartsTheCalculatorAndEscapeCloses)
{
    RecordedLaunches launches;
    // The expected launches equal this variable's value, so the dialog takes the calculator's name
    // from it.
    qputenv("TARVO_CALCULATOR", "calculator-of-the-test");
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    // DoModal blocks in its own event loop, so the keys are sent from a zero-delay timer that
    // fires once that loop runs.
    QTimer::singleShot(0, &dlg, [&] {
        // Keys reach the dialog through the viewer, which has the focus.
        QTest::keyClick(Viewer(dlg), Qt::Key_Return);
        // Keypad Enter counts like Return, which is why two launches are expected.
        QTest::keyClick(Viewer(dlg), Qt::Key_Enter, Qt::KeypadModifier);
        // Enter starts the calculator without closing the dialog.
        EXPECT_TRUE(dlg.isVisible());
        QTest::keyClick(Viewer(dlg), Qt::Key_Escape);
    });
    // Escape rejects the dialog, and that ends DoModal.
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    // Cleared so later tests do not see the test's calculator name.
    qunsetenv("TARVO_CALCULATOR");
    EXPECT_EQ(launches.programs, (std::vector<std::string>{"calculator-of-the-test", "calculator-of-the-test"}));
}

TEST_F(RaportViewDlgTest, MissingReportStillOpensAnEmptyViewer)
{
    RecordedMessages messages;
    CRaportViewDlg dlg;
    // A path inside the empty temporary directory, so the report surely does not exist.
    const std::string missing = dir_.filePath(QStringLiteral("NU_EXISTA.RPT")).toStdString();
    Prepare(dlg, missing);
    // The failure is reported once, with the missing path appended to the message.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Catch err: Failed to open " + missing});
    dlg.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Viewer(dlg)->document()->pageCount(), 0);
    EXPECT_EQ(messages.texts.size(), 1u);  // the viewer adds no message of its own
    // No PDF file is written for a report that failed to open.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dlg.GetPdfPath())));
}

TEST_F(RaportViewDlgTest, FailedLogOnShowsItsOneMessageAndAnEmptyViewer)
{
    RecordedMessages messages;
    CRaportViewDlg dlg;
    dlg.SetPdfPath(dir_.filePath(QStringLiteral("view.pdf")).toStdString());
    dlg.SetRaport(kProbe);
    // Like Prepare, but with a database name that does not exist and no date parameters, so
    // logging on fails.
    dlg.SetConexiune(PgCluster::Get().SocketDir(), "nu_exista", "postgres", "", 0, 0);
    dlg.show();
    QCoreApplication::processEvents();
    // This message appears only after show and an event pass, so the log-on is attempted when the
    // dialog is shown.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Catch err: Failed to logonserver "});
    EXPECT_EQ(Viewer(dlg)->document()->pageCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dlg.GetPdfPath())));
}

TEST_F(RaportViewDlgTest, ToolbarSpeaksRomanian)
{
    CRaportViewDlg dlg;
    struct Tool {
        const char* name;
        const char* text;
        const char* tip;
    };
    // Each entry gives a button's object name, its visible text and its tooltip.
    for (const Tool& t : {Tool{"first", "|<", "Prima pagina"}, Tool{"previous", "<", "Pagina anterioara"},
             Tool{"next", ">", "Pagina urmatoare"}, Tool{"last", ">|", "Ultima pagina"},
             Tool{"zoomOut", "-", "Micsoreaza"}, Tool{"zoomIn", "+", "Mareste"}, Tool{"zoom100", "100%", "Marime reala"},
             Tool{"fitWidth", "Latimea paginii", "Pagina pe toata latimea ferestrei"},
             Tool{"print", "Tipareste...", "Tipareste raportul"},
             Tool{"save", "Salveaza ca PDF...", "Salveaza o copie a raportului ca fisier PDF"}}) {
        const auto* button = dlg.findChild<QToolButton*>(QString::fromLatin1(t.name));
        // ASSERT stops the test at the first missing button, since the text checks would
        // dereference null.
        ASSERT_NE(button, nullptr) << t.name;
        EXPECT_EQ(button->text().toStdString(), t.text);
        EXPECT_EQ(button->toolTip().toStdString(), t.tip);
    }
}

// The print and save dialogs that the toolbar opens are Qt's own; their texts, the overwrite
// question included, are Romanian too.
TEST_F(RaportViewDlgTest, PrintAndSaveDialogsSpeakRomanian)
{
    struct Case {
        const char* tool;
        std::vector<std::string> romanian;
    };
    // Qt's English texts, none of which may appear in either dialog.
    const std::vector<std::string> english{"Print", "&Print", "Printer", "Cancel", "Copies", "Options", "Copies:",
        "Print range", "Print all", "Look in:", "File &name:", "Name", "Size", "Type", "Date Modified", "Back",
        "Detail View", "Save", "&Save"};
    const Case cases[] = {
        {"print", {"Tiparire", "Imprimanta", "Renunta", "Copii:", "Ce se tipareste", "Optiuni", "&Optiuni <<"}},
        {"save", {"Salveaza raportul ca PDF", "Salveaza", "Renunta", "Nume", "Marime", "Data modificarii", "Inapoi"}},
    };
    RecordedMessages messages;
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    dlg.show();
    // The toolbar acts on a rendered report, so the test waits for all three pages first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer(dlg)->document()->pageCount() == 3; }));
    const QByteArray snapshots = qgetenv("PRINVEX_SNAPSHOT_DIR");
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        // Clicking a toolbar button blocks inside the modal's event loop. This 50 ms poll runs in
        // that loop and handles the first modal other than the viewer itself.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal == &dlg)
                return;
            // Stopped at once so the modal is read and closed only one time.
            poll.stop();
            // The print dialog keeps its options folded until asked.
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("&Optiuni >>"))
                    button->click();
            // Texts are collected after unfolding, so the folded options' labels are checked too.
            texts = VisibleTexts(modal);
            if (!snapshots.isEmpty())
                modal->grab().save(QString::fromUtf8(snapshots) + "/viewer-" + QString::fromLatin1(c.tool) + ".png");
            // Rejecting the modal lets the blocked mouseClick return.
            modal->reject();
        });
        poll.start(50);
        QTest::mouseClick(dlg.findChild<QToolButton*>(QString::fromLatin1(c.tool)), Qt::LeftButton);
        // Stops the poll as well when no modal ever appeared; the empty texts then fail the next
        // check.
        poll.stop();
        ASSERT_FALSE(texts.empty()) << c.tool;
        for (const std::string& text : c.romanian)
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << c.tool << ": " << text;
        for (const std::string& text : english)
            EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << c.tool << ": " << text;
    }
    EXPECT_TRUE(messages.texts.empty());
    // The Romanian texts are the dialogs' only: Qt's own texts are left as they were.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Saves the shown report as a PDF through the toolbar, the way a clerk does: in the file
// dialog, opened on the file's folder, types the name, closes the list of completions with
// Escape, presses Enter and confirms the overwrite question.
void SaveAs(CRaportViewDlg& dlg, const QString& path)
{
    // Tracks whether the name was already typed; the first pass over the file dialog types, later
    // passes press Return.
    bool typed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // An open completion list would take the keys, so it is closed first and this tick does
        // nothing else.
        if (QWidget* completions = QApplication::activePopupWidget()) {
            QTest::keyClick(completions, Qt::Key_Escape);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        // The question box is the overwrite confirmation; Yes is clicked so the save goes ahead.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            return;
        }
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        // fileNameEdit is the name field of Qt's widget-based file dialog; without it the poll
        // waits for a later tick.
        auto* name = chooser ? chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name == nullptr)
            return;
        if (!typed) {
            typed = true;
            // Opens the target's folder so only the bare file name needs typing.
            chooser->setDirectory(QFileInfo(path).absolutePath());
            // Selecting all makes the typed name replace any name the dialog suggests.
            name->selectAll();
            // Letters beyond ASCII come as the text of a key the keyboard layout produces.
            for (const QChar c : QFileInfo(path).fileName()) {
                // ASCII characters are sent as ordinary key clicks; others as a key event that
                // carries the character as text.
                if (c.unicode() < 0x80)
                    QTest::keyClick(name, static_cast<char>(c.unicode()));
                else
                    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            // Return is sent on a later tick, after the completion list that typing may open has
            // been closed.
            return;
        }
        // From a timer of its own: the overwrite question runs its own event loop, in which
        // this poll must go on to answer it.
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    });
    poll.start(50);
    // Blocks until the file dialog closes; the poll above does all the work meanwhile.
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("save")), Qt::LeftButton);
    poll.stop();
    // Fails when the poll never found a file dialog.
    EXPECT_TRUE(typed) << "no file dialog";
}

// "Salveaza ca PDF" replaces the chosen file only by a whole copy: over an earlier report the
// new one takes its place; the viewer's own PDF chosen as the target stays as it is; a copy
// that fails (the viewer's file is gone) shows the message and keeps the earlier report.
TEST_F(RaportViewDlgTest, SaveAsPdfNeverLosesAFile)
{
    RecordedMessages messages;
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer(dlg)->document()->pageCount() == 3; }));
    // The viewer's own rendered PDF, both a target and the source of each copy.
    const QString own = QString::fromStdString(dlg.GetPdfPath());
    const QByteArray rendered = ReadAll(own);
    ASSERT_FALSE(rendered.isEmpty());
    // A name with spaces and non-ASCII letters, so the typing path for such characters is
    // exercised.
    const QString earlier = dir_.filePath(QStringLiteral("Situatia stocurilor Ocolul Silvic Târgu Mureș 12.03.2026.pdf"));
    const QByteArray earlierBytes = "%PDF-1.4 raportul de ieri";

    struct Case {
        const char* name;
        QString target;
        std::function<void()> prepare;
        QByteArray expected;
        std::vector<std::string> messages;
    };
    // Each case prepares the files, then gives the target's expected bytes and messages. In the
    // third, the viewer's file is removed first, so the earlier report must keep its bytes.
    const Case cases[] = {
        {"over an earlier report", earlier, [&] { WriteAll(earlier, earlierBytes); }, rendered, {}},
        {"over the viewer's own PDF", own, [] {}, rendered, {}},
        {"copy that fails", earlier,
            [&] {
                WriteAll(earlier, earlierBytes);
                QFile::remove(own);
            },
            earlierBytes, {"Nu am putut salva raportul in " + earlier.toStdString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Listed before the save and compared afterwards, so a leftover temporary file or a lost
        // file both fail the case.
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        messages.texts.clear();
        SaveAs(dlg, c.target);
        EXPECT_EQ(messages.texts, c.messages);
        EXPECT_TRUE(ReadAll(c.target) == c.expected);
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), before) << "a file was added or lost";
    }
    // After all three saves, even the one whose source file was deleted, the viewer still shows
    // three pages.
    EXPECT_EQ(Viewer(dlg)->document()->pageCount(), 3);
}

// The report is saved as any file is: through a link, the file it names takes the report and
// keeps its mode while the link stays; a read-only report is refused with the message and left
// as it was.
TEST_F(RaportViewDlgTest, SaveAsPdfSavesAsAnyFileIsSaved)
{
    RecordedMessages messages;
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer(dlg)->document()->pageCount() == 3; }));
    const QByteArray rendered = ReadAll(QString::fromStdString(dlg.GetPdfPath()));
    const QByteArray earlierBytes = "%PDF-1.4 raportul de ieri";
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Dosar comun")));
    const QString named = dir_.filePath(QStringLiteral("Dosar comun/Situatia stocurilor Târgu Mureș.pdf"));
    WriteAll(named, earlierBytes);
    // A mode of 0660 that the save must keep on the linked file.
    ASSERT_EQ(::chmod(QFile::encodeName(named).constData(), 0660), 0);
    const QString link = dir_.filePath(QStringLiteral("Raport comun.pdf"));
    // A relative link, resolved against the link's own folder, into the subfolder.
    ASSERT_EQ(::symlink("Dosar comun/Situatia stocurilor Târgu Mureș.pdf", QFile::encodeName(link).constData()), 0);

    SaveAs(dlg, link);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(ReadAll(named) == rendered);
    // The link must still be a link, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The same 0660 as set above: read and write for owner and group, nothing for others.
    EXPECT_EQ(QFileInfo(named).permissions(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup);

    const QString signedReport = dir_.filePath(QStringLiteral("Raport semnat.pdf"));
    WriteAll(signedReport, earlierBytes);
    // A read-only file (0444), which the save must refuse.
    ASSERT_EQ(::chmod(QFile::encodeName(signedReport).constData(), 0444), 0);
    // QDir::System adds broken links to the listing, so a dangling leftover would also be counted.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files | QDir::System);
    SaveAs(dlg, signedReport);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Nu am putut salva raportul in " + signedReport.toStdString()});
    EXPECT_TRUE(ReadAll(signedReport) == earlierBytes);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System), before) << "a file was added or lost";
}

// Types the text into the focused control key by key; letters beyond ASCII come as the text of
// a key the keyboard layout produces.
void TypeInto(QWidget* window, const QString& text)
{
    // ASCII keys go to the window, which hands them to the focused control; other characters are
    // sent straight to the focus widget as text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(window->windowHandle(), static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of the control by typed keys, as a clerk does with Ctrl+A.
void Retype(QWidget* window, QWidget* control, const QString& text)
{
    // The control must have focus before Ctrl+A, which goes to the window and acts on whatever is
    // focused.
    control->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the existing text, so the typed text replaces it instead of being appended.
    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    TypeInto(window, text);
}

// Prints the shown report through the toolbar on the printer that prints to a PDF file, the
// way a clerk does: in the print dialog picks that printer (the last of the list) with End,
// types the file's name and, for a range (`from` > 0), the first and last page; Enter prints.
void PrintToFile(CRaportViewDlg& dlg, const QString& path, int from, int to)
{
    // The first callback clicks print and the second handles the print dialog. Opened tells
    // whether that dialog was seen.
    const bool opened = WithNextModal(
        [&] { QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("print")), Qt::LeftButton); },
        [&](QWidget* print) {
            // Keys are sent to the window handle, so the dialog must be the active window first.
            print->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(print));
            auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            printers->setFocus(Qt::TabFocusReason);
            // End picks the last entry of the focused printer list.
            QTest::keyClick(print->windowHandle(), Qt::Key_End);
            Retype(print, print->findChild<QLineEdit*>(QStringLiteral("filename")), path);
            if (from > 0) {
                for (QAbstractButton* button : print->findChildren<QAbstractButton*>())
                    if (button->text() == QStringLiteral("&Optiuni >>"))
                        QTest::mouseClick(button, Qt::LeftButton);
                QTest::mouseClick(print->findChild<QRadioButton*>(QStringLiteral("printRange")), Qt::LeftButton);
                Retype(print, print->findChild<QSpinBox*>(QStringLiteral("from")), QString::number(from));
                Retype(print, print->findChild<QSpinBox*>(QStringLiteral("to")), QString::number(to));
            }
            // Return triggers the dialog's default button and prints.
            QTest::keyClick(print->windowHandle(), Qt::Key_Return);
        });
    EXPECT_TRUE(opened) << "no print dialog";
}

// The print button prints the report as text and lines, page for page as the viewer shows it:
// the chosen pages, in the report's orientation, in a file about as large as the viewer's own.
TEST_F(RaportViewDlgTest, PrintsTheShownPagesAsText)
{
    // The landscape report is the probe with only its orientation attribute changed, written into
    // the temporary directory.
    QByteArray landscape = ReadAll(QString::fromStdString(kProbe));
    landscape.replace("orientation=\"portrait\"", "orientation=\"landscape\"");
    const QString landscapeReport = dir_.filePath(QStringLiteral("PROBA_PEISAJ.RPT"));
    WriteAll(landscapeReport, landscape);

    struct Case {
        const char* name;
        std::string report;
        // from = 0 prints every page; to is then ignored.
        int from, to;   // 0: all pages
        bool landscape;
    };
    const Case cases[] = {
        {"pages 2 to 3", kProbe, 2, 3, false},
        {"a landscape report, all pages", landscapeReport.toStdString(), 0, 0, true},
    };
    const QByteArray snapshots = qgetenv("PRINVEX_SNAPSHOT_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedMessages messages;
        CRaportViewDlg dlg;
        Prepare(dlg, c.report);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer(dlg)->document()->pageCount() > 0; }));
        const std::string shown = dlg.GetPdfPath();
        const int count = Viewer(dlg)->document()->pageCount();
        // The file name holds from, so the two cases print to different files ("… 2.pdf" and "…
        // 0.pdf").
        const QString printed = dir_.filePath(QStringLiteral("Registrul cantităților Târgu Mureș %1.pdf").arg(c.from));

        PrintToFile(dlg, printed, c.from, c.to);

        EXPECT_TRUE(messages.texts.empty());
        // For "pages 2 to 3", first = 2 and last = 3, so two printed pages are expected; with from
        // = 0, first = 1 and last = count.
        const int first = c.from > 0 ? c.from : 1;
        const int last = c.from > 0 ? c.to : count;
        ASSERT_EQ(PdfPages(printed.toStdString()), last - first + 1);
        for (int page = first; page <= last; ++page)
            EXPECT_EQ(PdfText(printed.toStdString(), page - first + 1), PdfText(shown, page)) << "page " << page;
        QPdfDocument document;
        ASSERT_EQ(document.load(printed), QPdfDocument::Error::None);
        const QSizeF sheet = document.pagePointSize(0);
        // A landscape sheet is wider than it is tall, so width > height must equal the case's
        // flag.
        EXPECT_EQ(sheet.width() > sheet.height(), c.landscape);
        // The printed file must stay below twice the viewer's PDF; a 40 KB viewer file allows up
        // to 80 KB.
        EXPECT_LT(QFileInfo(printed).size(), 2 * QFileInfo(QString::fromStdString(shown)).size());
        if (!snapshots.isEmpty())
            QFile::copy(printed, QString::fromUtf8(snapshots) + "/viewer-printed-" + QString::number(c.from) + ".pdf");
    }
}

TEST_F(RaportViewDlgTest, ExportWritesThePdfWithoutShowing)
{
    CRaportViewDlg dlg;
    Prepare(dlg, kProbe);
    const std::string target = dir_.filePath(QStringLiteral("export.pdf")).toStdString();
    // Export writes to the target without showing the dialog; the page count proves the whole
    // report was written.
    dlg.Export("", target, 0);
    EXPECT_EQ(prinvex::test::PdfPages(target), 3);
}

}  // namespace
