#include "ExchangeTestSupport.h"

#include "prinvex/RaportViewDlg.h"
#include "qel/admin/exchange/CheckReport.h"

#include <QTimer>

#include <filesystem>
#include <string>

namespace tarvo::test {
namespace {

using CheckReportViewerTest = ExchangeDbTest;

// Without a test viewer the check reports open modally in the report viewer, with the
// definitions of the application's Rapoarte folder and the connection of the settings.
TEST_F(CheckReportViewerTest, DefaultViewerRendersEachCheckReport)
{
    theSettings.server = PgCluster::Get().SocketDir();
    theSettings.database = kExchangeDb;
    theSettings.user = "postgres";
    theSettings.password = "";
    for (const CheckReportKind kind : {CheckReportKind::Movements, CheckReportKind::Stocks, CheckReportKind::Skipped}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::string pdf;
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<CRaportViewDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(viewer, nullptr);
            pdf = viewer->GetPdfPath();
            viewer->reject();
        });
        ShowCheckReportWith(MakeCheckReport(kind, DateTime(2026, 11, 20), TARVO_APP_DIR));
        EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts().front();
        ASSERT_FALSE(pdf.empty());
        EXPECT_GT(std::filesystem::file_size(pdf), 0u);
        std::filesystem::remove(pdf);
    }
}

}  // namespace
}  // namespace tarvo::test
