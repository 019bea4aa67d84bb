// The handover report's button states and damage cells, and the exploitation result's notes:
// which edits reach a chosen note, how list positions map to lines, what counts as a change.
#include "qel/documents/acts/PvReprimireLists.h"
#include "qel/documents/acts/RezultatExploatareNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Choice = RezultatExploatareNotes::Choice;

// Reference choices as id and name: two species and two assortments that the tests pass to AddLine
// and place in the stored notes.
const Choice kMolid{11, "Molid"};
const Choice kFag{12, "Fag"};
const Choice kBusteni{101, "Busteni gros pentru cherestea de rasinoase"};
const Choice kFoc{102, "Lemn de foc gros"};

// Renders each species line as "name: assortment=quantity/percent ...". std::to_string prints six
// decimals, so 1100 becomes "1100.000000". A species with no assortments renders as just "name:".
std::vector<std::string> Lines(const SpecieArray& lines)
{
    std::vector<std::string> out;
    for (const SpecieRow& s : lines) {
        std::string text = s.name + ":";
        for (const SortimentRow& a : s.sortimente)
            text += " " + a.name + "=" + std::to_string(a.cantitate) + "/" +
                    std::to_string(a.procent);
        out.push_back(text);
    }
    return out;
}

// Builds a stored note with a fixed date and one Molid species line holding one busteni assortment
// of 1234.5. Its percent is left at the default, which the expected strings show as 0.
RezultatExploatareRow Note(int id, const std::string& serie, const std::string& numar)
{
    RezultatExploatareRow note;
    note.id = id;
    note.serie = serie;
    note.numar = numar;
    note.data = DateTime(2026, 4, 7);
    SpecieRow molid;
    molid.id = kMolid.id;
    molid.name = kMolid.name;
    SortimentRow busteni;
    busteni.id = kBusteni.id;
    busteni.name = kBusteni.name;
    busteni.cantitate = 1234.5;
    molid.sortimente.push_back(busteni);
    note.specii.push_back(molid);
    return note;
}

TEST(PvReprimireLists, ButtonsFollowTheState)
{
    struct Case {
        int state;
        bool set;
        bool validare;
        bool listeaza;
    };
    // Of these states, only 1 and 3 enable any button: state 1 enables set and validare, state 3
    // enables set and listeaza.
    const Case cases[] = {{1, true, true, false}, {3, true, false, true}, {2, false, false, false},
                          {5, false, false, false}, {6, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const auto states = pv_reprimire::ButtonsForState(c.state);
        EXPECT_EQ(states.set, c.set);
        EXPECT_EQ(states.validare, c.validare);
        EXPECT_EQ(states.listeaza, c.listeaza);
    }
}

TEST(PvReprimireLists, DamageShowsItsValuesAsTyped)
{
    PrejudiciuRow damage;
    damage.cantitate = 1500.25;
    damage.valoare_unitara = 12.5;
    // The total is shown as stored (99.00), not recomputed as 1500.25 × 12.5. Quantities keep
    // their typed decimals, while both values get two decimals.
    damage.valoare_totala = 99;  // not quantity times unit value
    const auto cells = pv_reprimire::DamageCells(damage, "Vatamarea semintisului");
    EXPECT_EQ(cells, (std::array<std::string, 4>{"Vatamarea semintisului", "1500.25", "12.50",
                                                 "99.00"}));
}

TEST(RezultatExploatareNotes, LinesWithoutAChosenNoteChangeOnlyTheCurrentRow)
{
    RezultatExploatareNotes notes({Note(7, "SVAA", "1001")});
    // No note is chosen, so both lines go to the current row only. The stored note keeps its
    // single Molid line, and Changed stays false.
    EXPECT_TRUE(notes.AddLine(kFag, kFoc, 1100, 35));
    EXPECT_TRUE(notes.AddLine(kFag, kBusteni, 20, 0));
    EXPECT_EQ(Lines(notes.Current().specii),
              (std::vector<std::string>{"Fag: Lemn de foc gros=1100.000000/35.000000 "
                                        "Busteni gros pentru cherestea de rasinoase=20.000000/0.000000"}));
    EXPECT_EQ(notes.Notes().size(), 1u);
    EXPECT_EQ(Lines(notes.Notes()[0].specii).size(), 1u);
    EXPECT_FALSE(notes.Changed());

    // AddNote appends a copy of the current row under the new series, number and date. The copy
    // keeps id -1 and the Fag line added above, and its date shows as dd/mm/yyyy.
    notes.AddNote("SVAB", "2002", DateTime(2026, 5, 1));
    ASSERT_EQ(notes.Notes().size(), 2u);
    EXPECT_EQ(notes.Notes()[1].id, -1);
    EXPECT_EQ(notes.NoteCells()[1], (std::array<std::string, 3>{"SVAB", "2002", "01/05/2026"}));
    EXPECT_EQ(notes.Notes()[1].specii.size(), 1u);
    EXPECT_TRUE(notes.Changed());
}

TEST(RezultatExploatareNotes, AChosenNoteGetsTheSameEdits)
{
    RezultatExploatareNotes notes({Note(7, "SVAA", "1001"), Note(8, "SVAA", "1002")});
    // Choosing position 1 makes note 8 the current row, so each later edit is applied to both
    // Current and Notes()[1].
    notes.ChooseNote(1);
    EXPECT_EQ(notes.Current().id, 8);
    ASSERT_TRUE(notes.AddLine(kFag, kFoc, 1100, 35));
    // Molid already has a line in note 8, so this assortment joins that species line. That is why
    // LineRows lists Molid foc before Fag foc.
    ASSERT_TRUE(notes.AddLine(kMolid, kFoc, 2, 0));
    EXPECT_TRUE(notes.Changed());
    EXPECT_EQ(Lines(notes.Notes()[1].specii), Lines(notes.Current().specii));
    EXPECT_EQ(Lines(notes.Notes()[0].specii).size(), 1u) << "the other note is untouched";

    // Positions count the assortment lines in list order: Molid busteni, Molid foc, Fag foc.
    const auto rows = notes.LineRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].cells, (std::array<std::string, 3>{"Molid", "Lemn de foc gros", "2.00"}));
    // specie is the index of the row's species line: Fag is the second species, so 1.
    EXPECT_EQ(rows[2].specie, 1u);
    ASSERT_TRUE(notes.RemoveLine(2));
    EXPECT_EQ(Lines(notes.Notes()[1].specii),
              (std::vector<std::string>{"Molid: Busteni gros pentru cherestea de rasinoase="
                                        "1234.500000/0.000000 Lemn de foc gros=2.000000/0.000000",
                                        "Fag:"}))
        << "the emptied species line stays";
    EXPECT_EQ(Lines(notes.Notes()[1].specii), Lines(notes.Current().specii));
    // After the removal only two assortment rows remain, so position 2 is past the end and is
    // refused.
    EXPECT_FALSE(notes.RemoveLine(2));

    // Adding the chosen note again lists it twice, with its id and lines.
    notes.AddNote("SVAA", "1002", DateTime(2026, 4, 7));
    ASSERT_EQ(notes.Notes().size(), 3u);
    EXPECT_EQ(notes.Notes()[2].id, 8);
    EXPECT_EQ(Lines(notes.Notes()[2].specii), Lines(notes.Notes()[1].specii));
    // AddNote clears the choice, so the next AddLine changes only the current row and not the copy
    // at position 2.
    EXPECT_EQ(notes.ChosenNote(), -1);
    ASSERT_TRUE(notes.AddLine(kFag, kFoc, 1, 0));
    EXPECT_NE(Lines(notes.Notes()[2].specii), Lines(notes.Current().specii))
        << "after Adauga no note is chosen";
}

TEST(RezultatExploatareNotes, RefusedEditsChangeNothing)
{
    RezultatExploatareNotes notes({Note(7, "SVAA", "1001")});
    notes.ChooseNote(0);
    // Each refusal: a species id of -1, a negative quantity, a percent above 100, a negative
    // position and a note index past the end. None of them counts as a change.
    EXPECT_FALSE(notes.AddLine({-1, ""}, kFoc, 1, 0));
    EXPECT_FALSE(notes.AddLine(kFag, kFoc, -1, 0));
    EXPECT_FALSE(notes.AddLine(kFag, kFoc, 1, 100.5));
    EXPECT_FALSE(notes.RemoveLine(-1));
    EXPECT_FALSE(notes.RemoveNote(1));
    EXPECT_FALSE(notes.Changed());
    // An unknown index clears the choice but leaves Current as it was.
    notes.ChooseNote(5);
    EXPECT_EQ(notes.ChosenNote(), -1);
    EXPECT_EQ(notes.Current().id, 7) << "an unknown note leaves the current row";
    EXPECT_TRUE(notes.RemoveNote(0));
    EXPECT_TRUE(notes.Notes().empty());
    EXPECT_TRUE(notes.Changed());
}

TEST(RezultatExploatareNotes, ANewRowStartsOnDayZero)
{
    // With no notes, Current is a fresh row with id -1 and the zero DateTime, which formats as the
    // OLE day zero, 30/12/1899.
    const RezultatExploatareNotes notes({});
    EXPECT_EQ(notes.Current().id, -1);
    EXPECT_EQ(notes.Current().data.Format("%d/%m/%Y"), "30/12/1899");
}

}  // namespace
