#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Note {
    const char* serie;
    const char* numar;
    const char* data;
    int id;
};

const Note kNotes[] = {
    {"VN", "10", "02/01/2011", 7},
    {"AB", "9", "31/12/2010", 8},
    {"CJ", "100", "", 9},
};

class ReportListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = std::make_unique<CReportListCtrl>();
        tester = std::make_unique<QAbstractItemModelTester>(
            const_cast<ReportListModel*>(&list->Model()), QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->SetColumns({"Serie", "Numar", "Data"});
        list->SetColumnTypes({kColumnText, kColumnInteger, kColumnDate});
        list->resize(400, 200);
    }

    void Fill(ListSink& sink)
    {
        sink.DeleteAllRows();
        for (const Note& note : kNotes) {
            const int row = sink.AddRow(note.serie);
            sink.SetCellText(row, 1, note.numar);
            sink.SetCellText(row, 2, note.data);
            sink.SetRowData(row, note.id);
        }
        sink.FinishFill();
    }

    QString Cell(int row, int column) const
    {
        return list->Model().index(row, column).data().toString();
    }

    QRect SectionRect(int column) const
    {
        QHeaderView* header = list->horizontalHeader();
        return QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    }

    std::unique_ptr<CReportListCtrl> list;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ReportListCtrlTest, RowsAppearOnlyAfterFinishFill)
{
    list->AddRow("A");
    list->AddRow("B");
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->GetRowCount(), 2);
    list->FinishFill();
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->AddRow("C", 0), 0);
    list->FinishFill();
    EXPECT_EQ(Cell(0, 0), "C");
    list->DeleteRows(0, 2);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "B");
    list->DeleteAllRows();
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(ReportListCtrlTest, FilledThroughTheSinkWithDataAndColours)
{
    Fill(*list);
    list->SetRowColors(1, 0x000000, kRequiredFilledColor);
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "VN");
    EXPECT_EQ(list->Model().index(2, 0).data(ReportListModel::RowDataRole).toInt(), 9);
    EXPECT_EQ(list->FindRowByData(8), 1);
    const QColor back = list->Model().index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_EQ(back, QColor(0xCA, 0xFF, 0xCA));
    EXPECT_EQ(list->Model().index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

    static_cast<ListSink&>(*list).SetColumnType(0, ListColumnType::Number);
    EXPECT_EQ(list->Model().Store().Column(0)->type, kColumnNumber);
}

TEST_F(ReportListCtrlTest, HeaderClicksSortAndSelectionFollowsItsRow)
{
    Fill(*list);
    list->show();
    list->selectRow(0);  // VN, id 7
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, SectionRect(1).center());
    EXPECT_EQ(Cell(0, 1), "100");
    EXPECT_EQ(Cell(2, 1), "9");
    EXPECT_EQ(list->GetRowData(list->GetFirstSelectedRow()), 7);
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, SectionRect(1).center());
    EXPECT_EQ(Cell(0, 1), "9");

    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, SectionRect(2).center());
    EXPECT_EQ(Cell(0, 2), "");
    EXPECT_EQ(Cell(1, 2), "31/12/2010");
    list->SortByColumn(2, 0);  // the restore dialog's newest-first order
    EXPECT_EQ(Cell(0, 2), "02/01/2011");
    EXPECT_EQ(Cell(2, 2), "");

    list->SetSortableHeader(false);  // an editor's line list keeps its order
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, SectionRect(0).center());
    EXPECT_EQ(Cell(0, 2), "02/01/2011");
}

// The header's arrow stands only over rows that are sorted by its column: a refill shows the
// rows in the order they were added and takes the arrow away until the next click.
TEST_F(ReportListCtrlTest, ARefillTakesTheSortArrowAway)
{
    Fill(*list);
    list->show();
    QHeaderView* header = list->horizontalHeader();
    EXPECT_FALSE(header->isSortIndicatorShown());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, SectionRect(0).center());
    ASSERT_EQ(Cell(0, 0), "VN");
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);

    Fill(*list);
    EXPECT_EQ(Cell(0, 0), "VN");
    EXPECT_EQ(Cell(1, 0), "AB");
    EXPECT_FALSE(header->isSortIndicatorShown());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, SectionRect(0).center());
    EXPECT_EQ(Cell(0, 0), "AB");  // the order flag carries over the fill: the second click sorts A to Z
    EXPECT_TRUE(header->isSortIndicatorShown());
}

TEST_F(ReportListCtrlTest, CtrlCCopiesSelectedRows)
{
    Fill(*list);
    list->SetSingleSelection(false);
    list->show();
    QApplication::clipboard()->setText("old");
    QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    EXPECT_TRUE(list->SelectRowByData(9));
    EXPECT_TRUE(list->SelectRowByData(7));
    EXPECT_FALSE(list->SelectRowByData(42));
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{0, 2}));
    QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Serie\tNumar\tData\t\r\nVN\t10\t02/01/2011\t\r\nCJ\t100\t\t\r\n");
}

TEST_F(ReportListCtrlTest, ColumnsInsertedLaterShowEmptyCells)
{
    Fill(*list);
    list->SetColumns({"X", nullptr, "ignored"});  // titles end at a null pointer
    EXPECT_EQ(list->GetColumnCount(), 4);
    list->DeleteAllRows();
    Fill(*list);
    // Room for every column at its own width.
    list->resize(900, 200);
    EXPECT_EQ(list->InsertColumnEx(99, "Nou", 60, kAlignRight, kColumnText), 4);
    EXPECT_EQ(list->GetColumnCount(), 5);
    EXPECT_EQ(list->columnWidth(4), 60);
    EXPECT_EQ(Cell(0, 4), "");
    EXPECT_EQ(list->Model().index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    list->SetColumnWidths({150, 40});
    EXPECT_GE(list->columnWidth(0), 150) << "the names take the spare width";
    // Narrower than its title "Numar": the title still shows whole.
    EXPECT_GT(list->columnWidth(1), list->horizontalHeader()->fontMetrics().horizontalAdvance("Numar"));
    EXPECT_EQ(list->columnWidth(4), 60);
    list->AutoSizeColumns(true);
    EXPECT_GE(list->columnWidth(2), list->fontMetrics().horizontalAdvance("02/01/2011") + 40);
}

TEST_F(ReportListCtrlTest, OneRowRefreshKeepsTheSelection)
{
    Fill(*list);
    list->selectRow(1);
    const int row = list->FindRowByData(8);
    list->SetCellText(row, 0, "ZZ");
    list->RedrawRow(row);
    list->FinishFill();
    EXPECT_EQ(Cell(1, 0), "ZZ");
    EXPECT_EQ(list->GetFirstSelectedRow(), 1);
}

// A field before the list and a button after it, as in the editors: Tab into the list selects
// the row it highlights, so that the buttons have a row to act on.
TEST_F(ReportListCtrlTest, ReachedFromTheKeyboardTheHighlightedRowIsSelected)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    list->setParent(&window);
    auto* button = new QPushButton(QStringLiteral("Sterge"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(list.get());
    layout->addWidget(button);
    list->SetSingleSelection(false);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // An empty list takes the focus and selects nothing.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->GetFirstSelectedRow(), -1);

    // Filled: the first row, with none current yet.
    Fill(*list);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{0});

    // The arrows move the selection with the highlight; back from the button with Shift+Tab
    // the selection stays as the clerk left it.
    QTest::keyClick(list.get(), Qt::Key_Down);
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{2});
    QTest::keyClick(list.get(), Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{2});

    // With the selection gone (a row removed), the row still highlighted is selected again.
    list->clearSelection();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{2});
    list->setParent(nullptr);
}

TEST(FromColorRefTest, ConvertsWindowsByteOrder)
{
    EXPECT_EQ(FromColorRef(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(FromColorRef(0xFB9C8F), QColor(0x8F, 0x9C, 0xFB));
    EXPECT_EQ(FromColorRef(0xFFCEFFFF), QColor(0xFF, 0xFF, 0xCE));  // the high byte is ignored
    EXPECT_EQ(ToColorRef(QColor(0xCA, 0xFF, 0xCA)), kRequiredFilledColor);
    EXPECT_EQ(ToColorRef(FromColorRef(0x123456)), 0x123456u);
}

// A persons list as the register fills it: long names and 13-digit personal codes in columns
// made for another font, in a list wider than its columns.
TEST(ReportListCtrlWidths, NamesTakeTheSpareWidthAndNothingIsCut)
{
    CReportListCtrl list;
    list.SetColumns({"Nume", "CNP", "Obiect principal de activitate", "Nr"});
    list.SetColumnWidths({100, 70, 40, 30});
    list.SetColumnTypes({kColumnText, kColumnText, kColumnText, kColumnInteger});
    list.resize(900, 200);
    list.show();
    const std::string longName = "SC DEMO LEMN SI PRODUSE FORESTIERE BUCOVINA SRL";
    for (int i = 0; i < 3; ++i) {
        const int row = list.AddRow(i == 1 ? longName : "Ion");
        list.SetCellText(row, 1, "1000000000013");
        list.SetCellText(row, 3, std::to_string(1250 + i));
    }
    list.FinishFill();

    const QFontMetrics cells = list.fontMetrics();
    const QFontMetrics titles = list.horizontalHeader()->fontMetrics();
    EXPECT_GT(list.columnWidth(0), cells.horizontalAdvance(QString::fromStdString(longName)));
    EXPECT_GT(list.columnWidth(1), cells.horizontalAdvance(QStringLiteral("1000000000013")));
    for (int c = 0; c < list.GetColumnCount(); ++c)
        EXPECT_GT(list.columnWidth(c), titles.horizontalAdvance(QString::fromStdString(list.GetColumnTitle(c)))) << c;
    int total = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        total += list.columnWidth(c);
    EXPECT_EQ(total, list.viewport()->width()) << "the name column takes what is left";

    // A narrower window gives the spare width back, down to what the names need.
    const int wide = list.columnWidth(0);
    list.resize(700, 200);
    QApplication::processEvents();
    EXPECT_LT(list.columnWidth(0), wide);
    EXPECT_GT(list.columnWidth(0), cells.horizontalAdvance(QString::fromStdString(longName)));

    // Too narrow for them all: the other columns shrink to their titles and texts before the
    // list scrolls, and still cut nothing.
    list.resize(420, 200);
    QApplication::processEvents();
    EXPECT_GT(list.columnWidth(0), cells.horizontalAdvance(QString::fromStdString(longName)));
    EXPECT_GT(list.columnWidth(1), cells.horizontalAdvance(QStringLiteral("1000000000013")));
    for (int c = 0; c < list.GetColumnCount(); ++c)
        EXPECT_GT(list.columnWidth(c), titles.horizontalAdvance(QString::fromStdString(list.GetColumnTitle(c)))) << c;

    // A width the user drags stays when the window changes size.
    list.resize(900, 200);
    list.horizontalHeader()->resizeSection(2, 300);
    list.resize(1000, 200);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(2), 300);
    total = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        total += list.columnWidth(c);
    EXPECT_EQ(total, list.viewport()->width());
}

// Only the name column (the text column given the widest width) takes the spare width, also
// when it comes after columns that the widths were set on first.
struct NameColumnCase {
    const char* name;
    std::vector<std::string> titles;
    std::vector<unsigned> widths;
    int nameColumn;
};

class ReportListNameColumn : public ::testing::TestWithParam<NameColumnCase> {};

TEST_P(ReportListNameColumn, TakesTheSpareWidthAlone)
{
    const NameColumnCase& c = GetParam();
    // Columns set on a list already shown, as the register windows set theirs.
    CReportListCtrl list;
    list.resize(900, 200);
    list.show();
    list.SetColumns(c.titles);
    list.SetColumnWidths(c.widths);
    const int row = list.AddRow("GV-01");
    list.SetCellText(row, static_cast<int>(c.titles.size()) - 1, "Gater orizontal cu banda");
    list.FinishFill();
    QApplication::processEvents();
    int total = 0;
    for (int col = 0; col < list.GetColumnCount(); ++col) {
        total += list.columnWidth(col);
        if (col != c.nameColumn) {
            EXPECT_LT(list.columnWidth(col), list.columnWidth(c.nameColumn)) << col;
        }
    }
    EXPECT_EQ(total, list.viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ReportListNameColumn,
    ::testing::Values(
        NameColumnCase{"NamesFirst", {"Nume", "CNP", "Serie", "Numar"}, {100, 70, 40, 70}, 0},
        NameColumnCase{"NamesLast",
                       {"Denumire", "Vechime", "Productivitate", "Randament", "Tip Utilaj"},
                       {100, 70, 70, 70, 140},
                       4}),
    [](const ::testing::TestParamInfo<NameColumnCase>& p) { return std::string(p.param.name); });

} // namespace
