#pragma once

#include "prinvex/PrinvexExport.h"
#include "prinvex/RaportValue.h"

#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace prinvex {
struct ReportState;
}

// One report: opens a report definition file, takes parameter values, logs on to the agent's
// database and renders the report to a PDF file. Failures are shown through the library's
// message function, or collected in the message buffer when messages are ignored. Results are
// 1 for success and 0 for failure; nothing throws.
class PRINVEX_EXPORT CCrystallReport {
public:
    CCrystallReport();
    virtual ~CCrystallReport();
    CCrystallReport(const CCrystallReport&) = delete;
    CCrystallReport& operator=(const CCrystallReport&) = delete;

    // Opens the report definition file; a report opened earlier is dropped. 1 when open.
    int SetRaport(std::string path);
    // Sets the value of the parameter of that name (compared ignoring case); 0 without an open
    // report or for a name the report does not declare.
    int AddParameter(std::string name, RaportValue value);
    // The same for the parameter at that position, counted from 1 in declaration order.
    int AddParameter(long index, RaportValue value);
    // Connects to the database the report's data sets run on. server is an ODBC data source or
    // a host (a Unix socket folder for a local PostgreSQL); trusted asks for the driver's
    // integrated login; oracle is accepted and has no effect. 1 when a report is open and the
    // connection stands. No ODBC data source is written: the report connects as the program
    // does, and the program's own connection may be a data source of the server's name, which
    // a rewrite, or a new one of that name, would take from it.
    int SetConexiune(std::string server, std::string database, std::string user, std::string password,
        int trusted, int oracle);
    // Runs the data sets and writes the report as PDF to fileName. The first text and the mode
    // are accepted and not used. 1 when the file was written.
    int SaveRaport(std::string unused, std::string fileName, int mode);
    // Prints the pages the last successful SaveRaport wrote, with the same data and print time,
    // as text and lines on the printer (its page range, orientation, page size, margins and,
    // where the printer leaves them to the program, its copies).
    // 0 when nothing was written yet or the printer cannot be printed on; shows no message.
    int PrintRaport(QPrinter& printer);
    // Drops the open report and the connection.
    void Clear();
    void SetIgnoreMessages(int flag) { ignoreMessages_ = flag; }
    // The names of the open report's parameters in declaration order.
    int FillParamList(std::vector<std::string>& names);
    // Classifies the named parameter: 8 whole number (or a number whose value text has neither
    // "." nor ","), 4 number with decimals, 12 date, 1 text; -1 and result 0 otherwise.
    int FindParamType(std::string name, std::string value, int& type, std::string& message);
    [[nodiscard]] std::string GetMessages() const { return messages_; }

    // Used by the viewer: whether a report is open, whether it is logged on, and its title.
    [[nodiscard]] int IsOpen() const;
    [[nodiscard]] int IsLoggedOn() const;
    [[nodiscard]] std::string GetTitle() const;

private:
    void Report(const std::string& text);

    std::unique_ptr<prinvex::ReportState> state_;
    int ignoreMessages_ = 0;
    std::string messages_;
};
