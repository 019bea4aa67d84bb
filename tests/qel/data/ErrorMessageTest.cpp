/*
 * Checks how error texts are turned into what the user sees, how error log lines are laid out, and
 * how a column expression is read back by its alias.
 */
#include "qel/data/ColumnAlias.h"
#include "qel/data/ErrorMessage.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(ErrorTextForUser, ShortensAndUpperCasesTextsWithAColon)
{
    // Each case pairs an input text with the exact text expected back.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Eroare: cod=547 ,Violare de cheie! Detalii in plus", "EROARE:  COD=547 ,VIOLARE DE CHEIE!"},
        {"Eroare: cod=8 ,a! b! c", "EROARE:  COD=8 ,A! B!"},
        {"Eroare: cod=1 ,fara semn", "EROARE:  COD=1 ,FARA SEMN"},
        {"Eroare de comunicatie.Conexiunea s-a intrerupt.", "Eroare de comunicatie.Conexiunea s-a intrerupt."},
        {"x: \xC4\x83\xC3\xA2\xC3\xAE\xC8\x99\xC8\x9B \xC5\x9F\xC5\xA3", "EROARE:  \xC4\x82\xC3\x82\xC3\x8E\xC8\x98\xC8\x9A \xC5\x9E\xC5\xA2"},
        {"Nu ave\xC5\xA3i drepturi", "Nu ave\xC5\xA3i drepturi"},
    };
    // Texts with a colon get the part before it replaced by "EROARE:" and are upper-cased. They
    // are cut after their last '!', so "a! b! c" becomes "A! B!". Texts without a colon stay as
    // they are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorTextForUser(c.text), c.shown);
    }
}

TEST(ErrorLogLine, WritesTagAndCtimeStampThenTheTextAsItStands)
{
    const std::string line = ErrorLogLine("QEL", "100% gata %s %d");
    // Expects a leading newline, the tag in brackets and a ctime-shaped stamp. The '%' signs must
    // come through literally, so the text is not used as a format string.
    const std::regex form(R"(\n\[QEL\]\[[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}\] 100% gata %s %d)");
    EXPECT_TRUE(std::regex_match(line, form)) << line;
}

TEST(ColumnReadName, ReadsAnExpressionBackByItsAlias)
{
    EXPECT_EQ(ColumnReadName("Denumire"), "Denumire");
    // An " as " alias wins over the expression, and the test is case-blind about AS. The trailing
    // space after the alias is dropped.
    EXPECT_EQ(ColumnReadName("serie + ' ' + cast(numar as varchar(10)) as text_afisat"), "text_afisat");
    EXPECT_EQ(ColumnReadName("denumire AS Nume "), "Nume");
}

}  // namespace
