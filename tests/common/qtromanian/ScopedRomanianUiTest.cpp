// The programs' Romanian face on an English desktop: the calendars of the date fields, and the
// texts installed for a scope or for a whole run.
#include "QtDialogDriver.h"
#include "common/qtromanian/ScopedRomanianQtTexts.h"
#include "common/qtromanian/ScopedRomanianUi.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvo::test::VisibleTexts;
using tarvo::test::WithNextModal;

QString CancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// The day names over the calendar's days, from the left.
std::vector<std::string> DayNames(const QCalendarWidget& calendar)
{
    std::vector<std::string> names;
    const QAbstractItemModel* days = calendar.findChild<QTableView*>()->model();
    for (int column = 0; column < days->columnCount(); ++column) {
        const QString name = days->data(days->index(0, column)).toString();
        if (!name.isEmpty())
            names.push_back(name.toStdString());
    }
    return names;
}

TEST(ScopedRomanianUiTest, TheDesktopOfTheseTestsIsEnglish)
{
    EXPECT_EQ(QLocale::system().language(), QLocale::C);
    EXPECT_EQ(QLocale().standaloneMonthName(12).toStdString(), "December");
    EXPECT_EQ(CancelText().toStdString(), "Cancel");
}

// A date field's calendar, opened with a click on its arrow as the clerk opens it, names the
// months and days in Romanian and starts the week on Monday; the field keeps its dotted date.
TEST(ScopedRomanianUiTest, DateFieldCalendarIsRomanian)
{
    const ScopedRomanianUi romanian;
    QDateEdit field;
    field.setCalendarPopup(true);
    field.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field.setDate(QDate(2025, 12, 15));
    field.show();
    // The arrow of the calendar button, at the right end of the field.
    const QPoint arrow(field.width() - 6, field.height() / 2);
    std::vector<std::string> texts;
    std::vector<std::string> days;
    Qt::DayOfWeek firstDay = Qt::Sunday;
    ASSERT_TRUE(WithNextModal([&] { QTest::mouseClick(&field, Qt::LeftButton, {}, arrow); },
        [&](QWidget* popup) {
            const auto* calendar = popup->findChild<QCalendarWidget*>();
            ASSERT_NE(calendar, nullptr);
            texts = VisibleTexts(popup);
            days = DayNames(*calendar);
            firstDay = calendar->firstDayOfWeek();
            QTest::keyClick(popup, Qt::Key_Escape);
        }));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "decembrie"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "December"), texts.end());
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front(), "lun.");
    EXPECT_EQ(days.back(), "dum.");
    EXPECT_EQ(firstDay, Qt::Monday);
    EXPECT_EQ(field.text().toStdString(), "15.12.2025");
}

// Leaving the scope gives back the desktop's locale and Qt's own texts.
TEST(ScopedRomanianUiTest, EndsWithItsScope)
{
    {
        const ScopedRomanianUi romanian;
        EXPECT_EQ(QLocale().language(), QLocale::Romanian);
        EXPECT_EQ(CancelText().toStdString(), "Renunta");
    }
    EXPECT_EQ(QLocale().language(), QLocale::C);
    EXPECT_EQ(CancelText().toStdString(), "Cancel");
}

// The report library installs the texts around its own dialogs: in a program that has them for
// its whole run the library's scope must not take them away when it ends.
TEST(ScopedRomanianUiTest, DialogScopeInsideAWholeRun)
{
    {
        const ScopedRomanianQtTexts dialog;
        EXPECT_EQ(CancelText().toStdString(), "Renunta");
    }
    EXPECT_EQ(CancelText().toStdString(), "Cancel");

    const ScopedRomanianUi wholeRun;
    {
        const ScopedRomanianQtTexts dialog;
        EXPECT_EQ(CancelText().toStdString(), "Renunta");
    }
    EXPECT_EQ(CancelText().toStdString(), "Renunta");
}

}  // namespace
