// Qt's own dialogs, context menus and standard buttons, opened and driven as the programs open
// them, on an English desktop: every text Qt asks for has its Romanian.
#include "QtDialogDriver.h"
#include "RomanianQtFixture.h"
#include "common/qtromanian/RomanianFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tarvo::test::VisibleTexts;
using tarvo::test::WithNextModal;

template <class W = QAbstractButton>
W* WithText(const QWidget* window, const QString& text)
{
    const QList<W*> all = window->findChildren<W*>();
    const auto found = std::find_if(all.begin(), all.end(), [&](const W* w) { return w->text() == text; });
    return found == all.end() ? nullptr : *found;
}

void Append(std::vector<std::string>& texts, const std::vector<std::string>& more)
{
    texts.insert(texts.end(), more.begin(), more.end());
}

void ExpectShown(const std::vector<std::string>& texts, const std::vector<std::string>& wanted)
{
    for (const std::string& text : wanted)
        EXPECT_THAT(texts, ::testing::Contains(text));
}

// Opens the context menu that a right click on the widget gives, and reads it.
std::vector<std::string> ContextMenuTexts(QWidget* widget)
{
    std::vector<std::string> texts;
    const bool shown = WithNextModal(
        [widget] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(widget, &click);
        },
        [&](QWidget* menu) {
            texts = VisibleTexts(menu);
            menu->close();
        });
    EXPECT_TRUE(shown) << "no context menu";
    return texts;
}

class QtDialogTextsTest : public tarvo::test::RomanianQtFixture {
protected:
    QTemporaryDir dir_;
};

// The print dialog as the report viewer opens it: its options unfolded, the printer properties
// with every tab (the job options of CUPS among them) and the message for a file it refuses.
TEST_F(QtDialogTextsTest, PrintDialogItsPropertiesAndItsMessage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, 3);
    // A folder where the file should be: the dialog refuses it with a message.
    printer.setOutputFileName(dir_.path());
    QPrintDialog dialog(&printer);
    std::vector<std::string> texts;
    ASSERT_TRUE(WithNextModal([&] { dialog.exec(); }, [&](QWidget* shown) {
        WithText(shown, QStringLiteral("&Optiuni >>"))->click();
        Append(texts, VisibleTexts(shown));
        EXPECT_TRUE(WithNextModal([&] { WithText(shown, QStringLiteral("P&roprietati"))->click(); },
            [&](QWidget* properties) {
                auto* tabs = properties->findChild<QTabWidget*>();
                for (int i = 0; tabs && i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    Append(texts, VisibleTexts(properties));
                }
                QTest::keyClick(properties, Qt::Key_Escape);
            }));
        EXPECT_TRUE(WithNextModal([&] { WithText(shown, QStringLiteral("&Tipareste"))->click(); },
            [&](QWidget* message) {
                Append(texts, VisibleTexts(message));
                QTest::keyClick(message, Qt::Key_Enter);
            }));
        QTest::keyClick(shown, Qt::Key_Escape);
    }));
    ExpectShown(texts, {"Tiparire", "Imprimanta", "Renunta", "Copii:", "Ce se tipareste", "Optiuni",
                           "Proprietatile imprimantei", "Pagina", "Optiunile lucrarii", "Controlul lucrarii",
                           "Tiparire programata:", "Tipareste imediat", "Prioritatea lucrarii:",
                           "Informatii de facturare:", "Pagini de separare", "La inceput:", "Fara",
                           "Asezarea paginii", (dir_.path() + " este un dosar.\nAlegeti alt nume de fisier.").toStdString()});
    ExpectNoEnglishQtText();
}

// The folder chooser of the backup and of the updater, with the message for a folder that does
// not exist and the context menu of its list.
TEST_F(QtDialogTextsTest, FolderChooserItsMessageAndItsMenu)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Salvari")));
    RomanianFolderChooser chooser(nullptr, QStringLiteral("Alegeti folder-ul unde se va face back-up"), dir_.path());
    chooser.show();
    auto* view = chooser.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }));
    std::vector<std::string> texts = VisibleTexts(&chooser);
    Append(texts, ContextMenuTexts(view->viewport()));
    QTest::keyClicks(chooser.focusWidget(), QStringLiteral("nu-exista"));
    EXPECT_TRUE(WithNextModal([&] { QTest::keyClick(chooser.focusWidget(), Qt::Key_Return); },
        [&](QWidget* message) {
            Append(texts, VisibleTexts(message));
            QTest::keyClick(message, Qt::Key_Escape);
        }));
    ExpectShown(texts, {"Cauta in:", "Dosar:", "&Alege", "Renunta", "Tip fisier:", "Dosare", "Nume", "Marime",
                           "Tip", "Data modificarii", "&Dosar nou", "Afiseaza fisierele &ascunse",
                           "nu-exista\nDosarul nu a fost gasit.\nVerificati numele dosarului.", "OK"});
    ExpectNoEnglishQtText();
}

// The report viewer's save dialog, with the question before a file is replaced.
TEST_F(QtDialogTextsTest, SaveDialogAndItsReplaceQuestion)
{
    QFile existing(dir_.filePath(QStringLiteral("raport.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QFileDialog dialog(nullptr, QStringLiteral("Salveaza raportul ca PDF"), dir_.path(),
        QStringLiteral("Fisiere PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    std::vector<std::string> texts;
    ASSERT_TRUE(WithNextModal([&] { dialog.exec(); }, [&](QWidget* shown) {
        Append(texts, VisibleTexts(shown));
        QTest::keyClicks(shown->focusWidget(), QStringLiteral("raport.pdf"));
        EXPECT_TRUE(WithNextModal([&] { QTest::keyClick(shown->focusWidget(), Qt::Key_Return); },
            [&](QWidget* question) {
                Append(texts, VisibleTexts(question));
                QTest::keyClick(question, Qt::Key_Escape);
            }));
        QTest::keyClick(shown, Qt::Key_Escape);
    }));
    ExpectShown(texts, {"&Nume fisier:", "&Salveaza", "Renunta", "Inapoi", "Inainte", "Dosarul parinte",
                           "raport.pdf exista deja.\nDoriti sa il inlocuiti?", "&Da", "&Nu"});
    ExpectNoEnglishQtText();
}

// Message boxes with the standard buttons the programs use, and their details button.
TEST_F(QtDialogTextsTest, MessageBoxButtons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Qel"), QStringLiteral("Continuati?"),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No | QMessageBox::Close);
    box.setDetailedText(QStringLiteral("Amanunte"));
    box.show();
    const std::vector<std::string> texts = VisibleTexts(&box);
    ExpectShown(texts, {"OK", "Renunta", "&Da", "&Nu", "Inchide", "Afiseaza detaliile..."});
    ExpectNoEnglishQtText();
}

// The context menus of the edits and of the date fields.
TEST_F(QtDialogTextsTest, ContextMenusOfEditsAndDates)
{
    QLineEdit line;
    QPlainTextEdit text;
    QDateEdit date;
    std::vector<std::string> texts;
    for (QWidget* edit : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&text), static_cast<QWidget*>(&date)}) {
        edit->show();
        QWidget* target = edit == &text ? text.viewport() : edit;
        Append(texts, ContextMenuTexts(target));
    }
    ExpectShown(texts, {"&Anuleaza", "&Refa", "&Taie", "&Copiaza", "&Lipeste", "Sterge", "Selecteaza tot",
                           "&Selecteaza tot", "&Mareste", "Micsorea&za"});
    ExpectNoEnglishQtText();
}

}  // namespace
