#include "ExchangeTestSupport.h"

#include "qel/admin/exchange/PackageProgress.h"

#include <QLabel>
#include <QProgressBar>

namespace tarvo::test {
namespace {

TEST(PackageProgressTest, TextAlwaysBarOnlyForARangeThatMovesIt)
{
    QtApp();
    struct Step {
        const char* text;
        int position;
        int range;
        int expectedMaximum;
        int expectedValue;
    };
    // The bar starts at 0..100, value 0.
    const Step steps[] = {
        {"Tabela: \t3", 0, 0, 100, 0},       // no range: the bar stays
        {"Tabela: \t4", 2, 5, 5, 2},         // a range: 0..5 at 2
        {"Tabela: \t5", 2, 9, 5, 2},         // same position: the new range is not taken
        {"Comprimare fisier...", 7, 10, 10, 7},
        {"Export finalizat...", 0, 0, 10, 7},
    };
    QLabel label;
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(ShowPackageProgress(&label, &bar, s.text, s.position, s.range), 0);
        EXPECT_EQ(label.text().toStdString(), s.text);
        EXPECT_EQ(bar.maximum(), s.expectedMaximum);
        EXPECT_EQ(bar.value(), s.expectedValue);
    }
}

}  // namespace
}  // namespace tarvo::test
