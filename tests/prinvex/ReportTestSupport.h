#pragma once

#include "RomanianLocale.h"
#include "prinvex/ReportMessages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace prinvex::test {

// One QApplication for the whole test binary (reports render with Qt's fonts). A message that
// no test expects fails the test instead of opening a box nobody closes. The library runs in a
// host whose whole locale is Romanian, whatever the environment of the test run.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        locale_.emplace();
        ASSERT_TRUE(locale_->Active()) << tarvo::test::RomanianLocale::kMissing;
        SetReportMessageHandler([](const std::string& text) { ADD_FAILURE() << "unexpected message: " << text; });
    }
    void TearDown() override
    {
        SetReportMessageHandler({});
        locale_.reset();
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "prinvex_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    std::optional<tarvo::test::RomanianLocale> locale_;
};

// Answers the library's message boxes while it lives and keeps their texts.
class RecordedMessages {
public:
    RecordedMessages()
        : previous_(SetReportMessageHandler([this](const std::string& text) { texts.push_back(text); }))
    {
    }
    ~RecordedMessages() { SetReportMessageHandler(std::move(previous_)); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<std::string> texts;

private:
    MessageHandler previous_;
};

// The text of a PDF file as pdftotext reads it (reading order, no layout); of one page only
// when `page` (from 1) is given.
inline std::string PdfText(const std::string& path, int page = 0)
{
    std::string text;
    const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    const std::string command = "pdftotext -enc UTF-8" + pages + " '" + path + "' - 2>&1";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
            text.append(buf, n);
        pclose(pipe);
    }
    return text;
}

inline int PdfPages(const std::string& path)
{
    std::string info;
    const std::string command = "pdfinfo '" + path + "' 2>&1";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
            info.append(buf, n);
        pclose(pipe);
    }
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The table the sample report PROBE.RPT reads, in the test database: four named rows (two
// species in 2026, one row of 2025) and 90 numbered lots of a third species.
void CreateProbeTable();

// The tables the sample report LIVRARI.RPT reads: three deliveries to receivers whose names are
// far longer than their column, from a depot with a long name, quantities 1234.5, 15500, 0.25.
extern const char* const kLongReceivers[3];
extern const char* const kLongDepot;
void CreateDeliveriesTables();

// The text with every run of white space made one space, so that a name wrapped onto several
// lines reads as it was written.
std::string Collapsed(const std::string& text);

}  // namespace prinvex::test
