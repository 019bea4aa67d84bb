/*
 * Drives CPageTabCtrl as a real widget: QWidget pages are added under keys, a tab is clicked, and
 * the test checks which page is visible, where it sits below the tab bar and that the control
 * deletes its pages.
 */
#include "qel/shell/controls/PageTabCtrl.h"

#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PageTabCtrlTest, ClickingATabShowsItsPageOnly)
{
    auto tabs = std::make_unique<CPageTabCtrl>();
    tabs->resize(400, 300);
    tabs->show();
    auto* first = new QWidget;
    auto* second = new QWidget;
    const QPointer<QWidget> firstGuard = first;
    const QPointer<QWidget> secondGuard = second;
    EXPECT_EQ(tabs->AddPage(1, "Date generale", first), 0);
    EXPECT_EQ(tabs->AddPage(2, "Calcul", second), 1);
    // Adding selects the new tab, and this one has no page, so neither page shows yet.
    EXPECT_EQ(tabs->AddPage(3, "Fara pagina", nullptr), 2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());  // the page-less tab is selected

    QTest::mouseClick(tabs->TabBar(), Qt::LeftButton, {}, tabs->TabBar()->tabRect(0).center());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(tabs->GetCurSel(), 0);
    // The bar grows with its first tab, also when the control was sized before it.
    EXPECT_GE(tabs->TabBar()->height(), tabs->TabBar()->tabRect(0).height());
    // The page starts 3 pixels below the tab row and 2 from the left; its right edge is 400 minus
    // 3, less one because QRect's right() is inclusive.
    EXPECT_EQ(first->geometry().top(), tabs->TabBar()->tabRect(0).height() + 3);
    EXPECT_EQ(first->geometry().left(), 2);
    EXPECT_EQ(first->geometry().right(), 400 - 3 - 1);

    tabs->SelectPage(1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(tabs->FindPage(2)->title, "Calcul");

    // QPointer turns null when its widget is deleted, so both guards show that destroying the
    // control freed the pages.
    tabs.reset();
    EXPECT_TRUE(firstGuard.isNull());
    EXPECT_TRUE(secondGuard.isNull());
}

} // namespace
