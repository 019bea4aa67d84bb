#pragma once

#include <QTranslator>

// Romanian for the texts of Qt's own dialogs, context menus and standard buttons (print and
// page dialogs, file and folder choosers, message boxes): Qt ships no Romanian translation of
// them. Texts it does not know stay as Qt has them.
class RomanianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }
};
