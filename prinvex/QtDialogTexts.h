#pragma once

#include <QTranslator>

namespace prinvex {

// Romanian for the texts of Qt's own dialogs that the viewer opens (the print dialog, the save
// dialog with its overwrite question, their standard buttons): Qt ships no Romanian
// translation of them. Texts it does not know stay as Qt has them.
class RomanianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }
};

// Installs the Romanian texts into the application for its lifetime, for one dialog.
class ScopedRomanianQtTexts {
public:
    ScopedRomanianQtTexts();
    ~ScopedRomanianQtTexts();
    ScopedRomanianQtTexts(const ScopedRomanianQtTexts&) = delete;
    ScopedRomanianQtTexts& operator=(const ScopedRomanianQtTexts&) = delete;

private:
    RomanianQtTexts texts_;
    bool installed_ = false;
};

}  // namespace prinvex
