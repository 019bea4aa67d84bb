#pragma once

#include "prinvex/RaportValue.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace reports {

// Everything the report viewer is handed for one run.
struct ReportRunRequest {
    std::string reportFile;
    // Name (Parametru.denumire) and value, in catalogue order.
    std::vector<std::pair<std::string, RaportValue>> parameters;
    std::string server;
    std::string database;
    std::string user;
    std::string password;
};

// Shows one report. The default constructs the report library's viewer dialog, hands it the
// file, the parameters and the connection, and runs it modally over the parent. Tests and
// tools replace it; an empty runner restores the default. Returns the runner replaced.
using ReportRunner = std::function<void(QWidget* parent, const ReportRunRequest& request)>;
ReportRunner SetReportRunner(ReportRunner runner);
void RunReport(QWidget* parent, const ReportRunRequest& request);

// The report dialogs show their failures in a plain message box with an OK button, not with
// the program's message dialog. Replaceable the same way.
using ReportDialogMessage = std::function<void(QWidget* parent, const std::string& text)>;
ReportDialogMessage SetReportDialogMessage(ReportDialogMessage handler);
void ShowReportDialogMessage(QWidget* parent, const std::string& text);

}  // namespace reports
