// The main program's pictures read with their own readers (into memory of its own for the
// background) equal what reading them by file name gives, and the main window shows the
// background stretched exactly as before.
#include "AppTestSupport.h"

#include "common/records/AppSettings.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/QelView.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <future>

namespace {

const QString kBackground = QStringLiteral(":/qel/res/background.jpg");

TEST(AppPictures, ReadAsByFileName)
{
    tarvo::test::QtApp();
    const QImage byName(kBackground);
    const QImage read = ReadBackgroundPicture();
    ASSERT_FALSE(byName.isNull());
    EXPECT_EQ(read.size(), QSize(1600, 1000));
    EXPECT_EQ(read.format(), byName.format());
    EXPECT_TRUE(read == byName);
    EXPECT_TRUE(StartReadingBackgroundPicture().get() == byName);

    const QIcon iconByName(QStringLiteral(":/qel/res/app.png"));
    const QIcon icon = AppIcon();
    EXPECT_EQ(icon.availableSizes(), iconByName.availableSizes());
    for (const QSize size : {QSize(256, 256), QSize(32, 32), QSize(16, 16)}) {
        SCOPED_TRACE(size.width());
        EXPECT_TRUE(icon.pixmap(size).toImage() == iconByName.pixmap(size).toImage());
    }
}

// Without its initial update the view draws no text: only the picture.
TEST(AppPictures, ViewStretchesThePictureAsBefore)
{
    tarvo::test::QtApp();
    theSettings = AppSettings{};
    const QImage whole(kBackground);
    CQelView view;
    // The maximised offscreen window's view, a usual desktop one, one larger than the picture.
    for (const QSize size : {QSize(800, 547), QSize(1024, 640), QSize(1920, 1030)}) {
        SCOPED_TRACE(size.width());
        view.resize(size);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage before = whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_TRUE(shown == before);
    }
}

TEST(AppPictures, FrameShowsThePictureItIsGiven)
{
    tarvo::test::QtApp();
    theSettings = AppSettings{};
    CMainFrame frame(std::async(std::launch::deferred, [] {
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        return red;
    }));
    frame.resize(640, 480);
    const QImage shown = frame.GetActiveView()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(shown.width() - 10, shown.height() / 2), QColor(Qt::red));
}

}  // namespace
