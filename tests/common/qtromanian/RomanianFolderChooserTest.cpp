// The file dialog and the folder chooser of the programs on an English desktop: Romanian texts,
// dates as the program writes them, columns that show their titles and texts whole, and the
// keys a clerk uses.
#include "QtDialogDriver.h"
#include "RomanianQtFixture.h"
#include "common/qtromanian/FileDatesProxyModel.h"
#include "common/qtromanian/RomanianFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <utime.h>

namespace {

using tarvo::test::VisibleTexts;
using tarvo::test::WithNextModal;

const QString kLongName = QStringLiteral("Salvari vechi ale bazei de date 2025");
const QDateTime kModified(QDate(2025, 12, 28), QTime(20, 58));

void SetModified(const QString& path)
{
    const time_t modified = kModified.toSecsSinceEpoch();
    const utimbuf times{modified, modified};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

class RomanianFolderChooserTest : public tarvo::test::RomanianQtFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(kLongName));
        const time_t modified = kModified.toSecsSinceEpoch();
        const utimbuf times{modified, modified};
        ASSERT_EQ(::utime(QFile::encodeName(dir_.filePath(kLongName)).constData(), &times), 0);
    }

    // The chooser's list, once it shows the folder of the test.
    static QTreeView* LoadedList(const QWidget& chooser)
    {
        auto* view = chooser.findChild<QTreeView*>();
        if (view == nullptr || !QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }))
            return nullptr;
        return view;
    }

    QTemporaryDir dir_;
};

TEST_F(RomanianFolderChooserTest, ShowsFoldersOnlyWithRomanianTexts)
{
    ASSERT_TRUE(QFile(dir_.filePath(QStringLiteral("raport.pdf"))).open(QIODevice::WriteOnly));
    RomanianFolderChooser chooser(nullptr, QStringLiteral("Alegeti folder-ul unde se va face back-up"), dir_.path());
    chooser.show();
    ASSERT_NE(LoadedList(chooser), nullptr);
    EXPECT_EQ(chooser.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(chooser.testOption(QFileDialog::ShowDirsOnly));
    const std::vector<std::string> texts = VisibleTexts(&chooser);
    for (const char* romanian : {"Alegeti folder-ul unde se va face back-up", "Cauta in:", "Dosar:", "&Alege",
             "Renunta", "Nume", "Data modificarii", "Calculator"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), romanian), texts.end()) << romanian;
    for (const char* english : {"Look in:", "Directory:", "&Choose", "Choose", "Cancel", "Name", "Size", "Type",
             "Date Modified", "Computer", "Directories", "Files of type:"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), english), texts.end()) << english;
    ExpectNoEnglishQtText();
}

// The dates read as everywhere else in the program, and no column cuts its title or its texts,
// the long Romanian folder name included; the dialog is wide enough to show every column, and the
// places beside them.
TEST_F(RomanianFolderChooserTest, DatesAndColumnsShowWhole)
{
    {
        // The last file dialog left its places and its date column narrow; Qt keeps them for the next.
        QFileDialog last(nullptr, QStringLiteral("Alt dialog"), dir_.path());
        last.setOption(QFileDialog::DontUseNativeDialog);
        last.show();
        auto* splitter = last.findChild<QSplitter*>();
        auto* list = last.findChild<QTreeView*>();
        ASSERT_TRUE(splitter && list);
        splitter->setSizes({20, 600});
        list->header()->resizeSection(FileDatesProxyModel::DateColumn, 30);
    }
    RomanianFolderChooser chooser(nullptr, QStringLiteral("Alegeti folder-ul"), dir_.path());
    chooser.show();
    QTreeView* view = LoadedList(chooser);
    ASSERT_NE(view, nullptr);
    const QModelIndex folder = view->model()->index(0, 0, view->rootIndex());
    const QModelIndex date = folder.siblingAtColumn(FileDatesProxyModel::DateColumn);
    EXPECT_EQ(date.data().toString().toStdString(), "28.12.2025 20:58");
    EXPECT_EQ(view->model()->headerData(FileDatesProxyModel::DateColumn, Qt::Horizontal).toString().toStdString(),
        "Data modificarii");

    QHeaderView* header = view->header();
    const QFontMetrics metrics = view->fontMetrics();
    for (int column = 0; column < header->count(); ++column) {
        const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
        const QString text = folder.siblingAtColumn(column).data().toString();
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString();
        // The name has its icon before it.
        const int room = column == 0 ? view->iconSize().width() + metrics.averageCharWidth() : 0;
        EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(text) + room)
            << title.toStdString() << ": " << text.toStdString();
    }
    EXPECT_LE(header->length(), view->viewport()->width());

    // The places beside the folders ("Calculator" and the home folder) show whole too.
    auto* places = chooser.findChild<QListView*>();
    ASSERT_NE(places, nullptr);
    for (int row = 0; row < places->model()->rowCount(); ++row) {
        const QModelIndex place = places->model()->index(row, 0);
        EXPECT_LE(places->sizeHintForIndex(place).width(), places->viewport()->width())
            << place.data().toString().toStdString();
    }
}

// The programs' file dialogs (export, imports, personalisation, the viewer's save) are the same
// dialog showing files: Romanian texts, the program's dates, and a file's size and type whole.
TEST_F(RomanianFolderChooserTest, FileDialogShowsFilesWithTheSameDatesAndWholeColumns)
{
    const QString package = dir_.filePath(QStringLiteral("Ocolul Silvic Valea Putnei 2025.trvp"));
    {
        QFile file(package);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(1234567, 'x')), 1234567);
    }
    const time_t modified = kModified.toSecsSinceEpoch();
    const utimbuf times{modified, modified};
    ASSERT_EQ(::utime(QFile::encodeName(package).constData(), &times), 0);

    RomanianFileDialog chooser(nullptr, QStringLiteral("Alegeti pachetul"), dir_.path());
    chooser.setNameFilters({QStringLiteral("Fisiere de export (*.trvp)"), QStringLiteral("Toate Fisierele (*)")});
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.show();
    auto* view = chooser.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
    QModelIndex file;
    for (int row = 0; row < 2; ++row)
        if (view->model()->index(row, 0, view->rootIndex()).data().toString().endsWith(QStringLiteral(".trvp")))
            file = view->model()->index(row, 0, view->rootIndex());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(file.siblingAtColumn(FileDatesProxyModel::DateColumn).data().toString().toStdString(), "28.12.2025 20:58");
    const QFontMetrics metrics = view->fontMetrics();
    for (int column = 1; column < view->header()->count(); ++column) {
        const QString text = file.siblingAtColumn(column).data().toString();
        EXPECT_GT(view->header()->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
    }
    const std::vector<std::string> texts = VisibleTexts(&chooser);
    for (const char* romanian : {"Cauta in:", "&Deschide", "Renunta", "Tip fisier:", "Marime", "Data modificarii"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), romanian), texts.end()) << romanian;
    ExpectNoEnglishQtText();
}

// The chooser of the file to print to, opened with the print dialog's "..." button, is a file
// dialog that Qt makes itself: it shows the program's dates too, and no column cuts its texts.
TEST_F(RomanianFolderChooserTest, PrintDialogsFileChooserShowsDatesAndColumnsWhole)
{
    const QString earlier = dir_.filePath(QStringLiteral("Situatia stocurilor Valea Putnei.pdf"));
    ASSERT_TRUE(QFile(earlier).open(QIODevice::WriteOnly));
    ASSERT_NO_FATAL_FAILURE(SetModified(earlier));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir_.filePath(QStringLiteral("raport.pdf")));
    QPrintDialog print(&printer);
    bool listed = false;
    ASSERT_TRUE(WithNextModal([&] { print.exec(); }, [&](QWidget* shown) {
        auto* browse = shown->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_NE(browse, nullptr);
        EXPECT_TRUE(WithNextModal([&] { browse->click(); }, [&](QWidget* chooser) {
            auto* view = chooser->findChild<QTreeView*>();
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
            QModelIndex file;
            for (int row = 0; row < 2; ++row) {
                const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                if (index.data().toString().endsWith(QStringLiteral(".pdf")))
                    file = index;
            }
            ASSERT_TRUE(file.isValid());
            EXPECT_EQ(file.siblingAtColumn(FileDatesProxyModel::DateColumn).data().toString().toStdString(),
                "28.12.2025 20:58");
            QHeaderView* header = view->header();
            const QFontMetrics metrics = view->fontMetrics();
            for (int column = 0; column < header->count(); ++column) {
                const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
                const QString text = file.siblingAtColumn(column).data().toString();
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString();
                const int room = column == 0 ? view->iconSize().width() + metrics.averageCharWidth() : 0;
                EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(text) + room)
                    << title.toStdString() << ": " << text.toStdString();
            }
            EXPECT_LE(header->length(), view->viewport()->width());
            listed = true;
            QTest::keyClick(chooser, Qt::Key_Escape);
        }));
        QTest::keyClick(shown, Qt::Key_Escape);
    }));
    EXPECT_TRUE(listed);
}

// Saving over an existing file asks first, under the dialog's title, in a question wide enough
// for its title bar to show that title whole beside the bar's buttons (Qt's own question is
// only as wide as its text): "Nu" goes back to the dialog, "Da" chooses the file, asked once.
TEST_F(RomanianFolderChooserTest, ReplaceQuestionShowsTheWholeTitle)
{
    const QString title = QStringLiteral("Salveaza raportul ca PDF");
    // A short name: the question's text is narrower than its title.
    const QString existing = dir_.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    // The title, and the bar's close, maximise and minimise buttons, a square of a line each.
    const int titleBar = titleMetrics.horizontalAdvance(title) + 3 * titleMetrics.height();

    struct Case {
        QMessageBox::StandardButton answer;
        int result;
    };
    for (const Case c : {Case{QMessageBox::No, QDialog::Rejected}, Case{QMessageBox::Yes, QDialog::Accepted}}) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "Da" : "Nu");
        RomanianFileDialog dialog(nullptr, title, dir_.path(), QStringLiteral("Fisiere PDF (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        int result = -1;
        int questions = 0;
        ASSERT_TRUE(WithNextModal([&] { result = dialog.exec(); }, [&](QWidget* shown) {
            QTest::keyClicks(shown->focusWidget(), QStringLiteral("r.pdf"));
            EXPECT_TRUE(WithNextModal([&] { QTest::keyClick(shown->focusWidget(), Qt::Key_Return); },
                [&](QWidget* asked) {
                    ++questions;
                    auto* question = qobject_cast<QMessageBox*>(asked);
                    ASSERT_NE(question, nullptr);
                    EXPECT_EQ(question->windowTitle(), title);
                    EXPECT_EQ(question->text().toStdString(), "r.pdf exista deja.\nDoriti sa il inlocuiti?");
                    EXPECT_GT(question->width(), titleBar);
                    QTest::mouseClick(question->button(c.answer), Qt::LeftButton);
                }));
            if (c.answer == QMessageBox::No) {
                EXPECT_TRUE(shown->isVisible()) << "Nu goes back to the dialog";
                QTest::keyClick(shown, Qt::Key_Escape);
            }
        }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(questions, 1);
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{existing});
        }
    }
    ExpectNoEnglishQtText();
}

// A folder typed into "Dosar:" and Enter choose it; Escape cancels.
TEST_F(RomanianFolderChooserTest, EnterChoosesTheTypedFolderAndEscapeCancels)
{
    struct Case {
        const char* name;
        QString typed;
        Qt::Key key;
        QString chosen;
    };
    const Case cases[] = {
        {"enter", kLongName, Qt::Key_Return, dir_.filePath(kLongName)},
        {"escape", kLongName, Qt::Key_Escape, QString()},
    };
    for (const Case& c : cases) {
        QString chosen = QStringLiteral("-");
        EXPECT_TRUE(WithNextModal([&] { chosen = RomanianFolderChooser::Choose(nullptr, QStringLiteral("Alege"), dir_.path()); },
            [&](QWidget* chooser) {
                ASSERT_NE(LoadedList(*chooser), nullptr);
                QTest::keyClicks(chooser->focusWidget(), c.typed);
                QTest::keyClick(chooser->focusWidget(), c.key);
            }))
            << c.name;
        EXPECT_EQ(chosen.toStdString(), c.chosen.toStdString()) << c.name;
    }
}

}  // namespace
