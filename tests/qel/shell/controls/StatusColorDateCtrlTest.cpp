#include "common/base/DateTime.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QCheckBox>
#include <QTest>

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

} // namespace
