#include "DateFieldDriver.h"
#include "DocumentsTestSupport.h"

#include "qel/documents/NirDlg.h"
#include "qel/shell/registers/ListDlg.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <memory>

// Dates typed as a clerk types them, in an entry note's date and in the entry notes' list
// filter: the same picker, the same keys.
namespace tarvo::test {
namespace {

class DateEntryTest : public DocumentsDbTest {};

TEST_F(DateEntryTest, EntryNoteKeepsTheDateTyped)
{
    auto nir = OpenEditor<CNirDlg>();
    ShowActive(*nir);
    auto* date = Item<CStatusColorDateCtrl>(nir.get(), 1016);
    ASSERT_NE(date, nullptr);
    CheckTypedDates(*nir, date);
    CheckCalendarKeys(*nir, date);

    // The date typed with dots is the date saved, and the next field gets nothing of it.
    ASSERT_NO_FATAL_FAILURE(TabInto(date));
    TypeKeys(*nir, "10.11.2025");
    Press(*nir, Qt::Key_Tab);
    EXPECT_EQ(TextOf(nir.get(), 1012), "") << "the depot got no keys";
    Type(nir.get(), 1106, "7301");
    Type(nir.get(), 1108, "SVDT");
    Type(nir.get(), 1107, "7302");
    ASSERT_TRUE(Choose(nir.get(), 1012, Gestiune("Depozit busteni Gura Humorului")));
    AddLine(nir.get(), {1030, 1031, 1024, 1025, 1021, 1023, 1004}, Specie("Molid"),
            Sortiment("Busteni gros pentru cherestea"), "5");
    Click(nir.get(), 1003);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Sql("select to_char(data, 'DD.MM.YYYY') from documente_intrare where id = " +
                  std::to_string(nir->GetId())),
              "10.11.2025");
}

TEST_F(DateEntryTest, EntryNoteListFilterKeepsTheDateTyped)
{
    std::unique_ptr<CListDlg> list(CreateRegisterList(159, nullptr));
    list->SetAnimation(false);
    ShowActive(*list);
    auto* date = Item<CStatusColorDateCtrl>(list.get(), 1016);
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(date->ShowsNone());
    CheckTypedDates(*list, date);
    CheckCalendarKeys(*list, date);

    // A day typed with dots from the year, where Shift+Tab lands, is the day searched.
    const std::string day = Sql("select to_char(min(data), 'DD.MM.YYYY') from documente_intrare");
    const int onTheDay = SqlInt("select count(*) from documente_intrare where data::date = "
                                "(select min(data)::date from documente_intrare)");
    ASSERT_LT(onTheDay, SqlInt("select count(*) from documente_intrare"));
    ASSERT_NO_FATAL_FAILURE(ResetDate(date));
    ASSERT_NO_FATAL_FAILURE(Arrive(*list, date, DateArrival::ShiftTab));
    TypeKeys(*list, day);
    EXPECT_EQ(TextOf(list.get(), 1010), "") << "the depot filter got no keys";
    EnterOn(*list, 1001);
    EXPECT_EQ(Item<CReportListCtrl>(list.get(), 1000)->GetRowCount(), onTheDay);
}

}  // namespace
}  // namespace tarvo::test
