#include "RomanianQtFixture.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace tarvo::test {
namespace {

// Texts that read the same in Romanian: key names (printed in English on Romanian keyboards
// too), key sequences, units, layouts of pages on a sheet, paper formats named after their
// standard, and Qt's layout-direction marker.
bool ReadsTheSameInRomanian(const std::string& context, const std::string& source)
{
    static const struct {
        const char* context;
        const char* source;  // a regular expression for the whole text
    } kSame[] = {
        {"QShortcut", ".*"},
        {"QGuiApplication", "QT_LAYOUT_DIRECTION"},
        {"QFileDialog", R"(Alt\+\w+)"},
        {"QPageSetupWidget", R"(mm|Pica \(.*\)|Didot \(DD\)|Cicero \(CC\))"},
        {"QPrintDialog", R"(\d+ \(\d+x\d+\))"},
        {"QPrintWidget", R"(\.\.\.)"},
        {"QPageSize",
            R"(%1 x %2 in|(JIS )?[AB]\d+|ANSI [A-E]|PRC \d+K|Super [AB]|[AB]\d (Extra|Plus)|)"
            R"((Letter|Legal|Tabloid) (Extra|Plus)|(Letter|Tabloid|Ledger) / ANSI [AB]|)"
            R"(Legal|Statement|Quarto|(Executive|Folio) \([\d.]+ x [\d.]+ in\))"},
    };
    const QString text = QString::fromStdString(source);
    return std::any_of(std::begin(kSame), std::end(kSame), [&](const auto& same) {
        const QRegularExpression whole(QRegularExpression::anchoredPattern(QString::fromUtf8(same.source)));
        return context == same.context && whole.match(text).hasMatch();
    });
}

}  // namespace

QString UnansweredQtTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
    int /*n*/) const
{
    if (context && sourceText)
        asked_.emplace(context, sourceText);
    return {};
}

std::set<std::pair<std::string, std::string>> UnansweredQtTexts::English() const
{
    std::set<std::pair<std::string, std::string>> english;
    std::copy_if(asked_.begin(), asked_.end(), std::inserter(english, english.end()),
        [](const auto& text) { return !ReadsTheSameInRomanian(text.first, text.second); });
    return english;
}

RomanianQtFixture::RomanianQtFixture()
{
    QCoreApplication::installTranslator(&unanswered_);
    romanian_ = std::make_unique<ScopedRomanianUi>();
    // Installing asks whether Qt speaks Romanian already.
    unanswered_.Forget();
}

RomanianQtFixture::~RomanianQtFixture()
{
    romanian_.reset();
    QCoreApplication::removeTranslator(&unanswered_);
}

void RomanianQtFixture::ExpectNoEnglishQtText() const
{
    for (const auto& [context, source] : unanswered_.English())
        ADD_FAILURE() << "no Romanian for " << context << " \"" << source << "\"";
}

}  // namespace tarvo::test
