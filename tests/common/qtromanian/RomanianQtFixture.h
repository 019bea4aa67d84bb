#pragma once

#include "common/qtromanian/ScopedRomanianUi.h"

#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace tarvo::test {

// Records every text that Qt asks for and that the Romanian texts, installed after it and so
// asked first, left unanswered.
class UnansweredQtTexts : public QTranslator {
public:
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation,
        int n) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }

    // (context, source text) pairs, the ones that read the same in Romanian left out.
    [[nodiscard]] std::set<std::pair<std::string, std::string>> English() const;
    void Forget() { asked_.clear(); }

private:
    mutable std::set<std::pair<std::string, std::string>> asked_;
};

// The programs' Romanian face (locale and texts) on the English desktop of these tests, with the
// texts that Qt asked for and got no Romanian for.
class RomanianQtFixture : public ::testing::Test {
protected:
    RomanianQtFixture();
    ~RomanianQtFixture() override;

    // Fails with the list of Qt texts that stayed English since the fixture was made.
    void ExpectNoEnglishQtText() const;

    UnansweredQtTexts unanswered_;
    std::unique_ptr<ScopedRomanianUi> romanian_;
};

}  // namespace tarvo::test
