#include "common/base/DateTime.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QColor Background(const CStatusColorDateCtrl& picker)
{
    return picker.palette().color(QPalette::Base);
}

TEST(StatusColorDateCtrlTest, NoneBoxTurnsTheBackgroundGreen)
{
    CStatusColorDateCtrl picker;
    picker.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    picker.SetShowNone(true);
    picker.resize(140, 24);
    picker.show();
    ASSERT_TRUE(picker.SetTime(DateTime(2012, 6, 15)));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
    EXPECT_EQ(picker.text(), "15.06.2012");

    ASSERT_TRUE(picker.SetTime(DateTime::Null()));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredEmptyColor));
    EXPECT_FALSE(picker.IsFilled());
    EXPECT_FALSE(picker.NoneCheckBox()->isChecked());

    QTest::mouseClick(picker.NoneCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(picker.IsFilled());
    EXPECT_EQ(picker.GetTime(), DateTime(2012, 6, 15));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
}

TEST(StatusColorDateCtrlTest, EditingTheDateIsReadBack)
{
    CStatusColorDateCtrl picker;
    picker.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    picker.show();
    EXPECT_FALSE(picker.SetTime(DateTime::Null()));  // no box: it keeps a date
    EXPECT_TRUE(picker.IsFilled());
    picker.setDate(QDate(2009, 12, 31));
    EXPECT_EQ(picker.GetTime(), DateTime(2009, 12, 31));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
}

TEST(StatusColorDateCtrlTest, NoneBoxDoesNotCoverTheDate)
{
    CStatusColorDateCtrl plain;
    CStatusColorDateCtrl withBox;
    withBox.SetShowNone(true);
    const int box = withBox.NoneCheckBox()->sizeHint().width();
    EXPECT_GE(withBox.sizeHint().width(), plain.sizeHint().width() + box);
    EXPECT_GE(withBox.minimumSizeHint().width(), plain.minimumSizeHint().width() + box);
}

// A date filter is switched off and on again from the keyboard alone: the none box takes the
// focus in the tab order and Space toggles it.
TEST(StatusColorDateCtrlTest, NoneBoxIsReachedWithTabAndToggledWithSpace)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* picker = new CStatusColorDateCtrl(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(picker);
    layout->addWidget(after);
    picker->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    picker->SetShowNone(true);
    ASSERT_TRUE(picker->SetTime(DateTime(2013, 3, 1)));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    // Tab walks the date's day, month and year, then the box, then leaves.
    std::vector<QWidget*> visited;
    for (int i = 0; i < 8 && QApplication::focusWidget() != after; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    ASSERT_NE(std::ranges::find(visited, picker->NoneCheckBox()), visited.end());
    EXPECT_EQ(visited.back(), after);

    picker->NoneCheckBox()->setFocus();
    QTest::keyClick(picker->NoneCheckBox(), Qt::Key_Space);
    EXPECT_FALSE(picker->IsFilled());
    EXPECT_TRUE(picker->GetTime().IsNull());
    EXPECT_EQ(Background(*picker), FromColorRef(kRequiredEmptyColor));
    QTest::keyClick(picker->NoneCheckBox(), Qt::Key_Space);
    EXPECT_EQ(picker->GetTime(), DateTime(2013, 3, 1));
}

} // namespace
