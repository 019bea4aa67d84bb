#pragma once

#include "common/base/DateTime.h"

#include <array>
#include <optional>
#include <string>

// The parts of a date as the picker shows them ("dd.MM.yyyy"), in the order they are typed.
enum class DatePart { Day, Month, Year };

// A date being typed into the picker: the digits and separators typed since the clerk last
// came into it, clicked it or pressed another key, read as the parts of a date. The picker
// shows Text() while the entry lasts and takes FinalDate() when it ends.
//
// - Digits fill the part the entry is on; a part that can take no more digits ("10" or "4" in
//   the day, "11" or "3" in the month) moves on to the next part by itself.
// - A separator (".", "/", "-", ",") ends the part it is typed in (a short "1" is day 01) and
//   moves to the next part; right after a part that moved on by itself it only confirms that
//   move. In the year it moves nowhere.
// - The day is read against the longest month: "30" typed while the picker shows February is
//   the 30th of the month typed next.
// - An entry that begins on the month or the year changes that part, unless it outgrows it: a
//   separator after one or two year digits, or a fifth year digit, shows that the clerk typed a
//   whole date, and the keys are read again from the day.
class TypedDateEntry {
public:
    // Where the caret stands in Text(): the part being typed with the caret after its digits,
    // or a part just moved into, selected whole.
    struct Caret {
        int start = 0;
        int length = 0;
    };

    [[nodiscard]] static bool IsSeparator(char key);
    [[nodiscard]] static bool IsDigit(char key) { return key >= '0' && key <= '9'; }

    // Starts an entry on the part the picker is on, over the date it shows.
    void Begin(DatePart part, const DateTime& shown);
    // Forgets the entry.
    void End();
    [[nodiscard]] bool IsActive() const { return active_; }

    // Reads a digit or a separator; false when the key is refused and changes nothing.
    bool Type(char key);
    // Takes the last key back; false when no key was typed.
    bool Erase();

    [[nodiscard]] DatePart Part() const { return part_; }
    // The date as shown while it is typed: each part as typed ("3", "2" of a year begun), the
    // parts not typed as the shown date has them.
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] Caret CaretAt() const;
    // The date typed when no part is half typed and the date exists; the parts not typed are
    // the shown date's.
    [[nodiscard]] std::optional<DateTime> CompleteDate() const;
    // The date the entry leaves when it ends: a part typed short counts as typed ("3" is day 3),
    // a year of two digits is read as 19yy or 20yy as everywhere else, one of one or three
    // digits is not taken, and a day past the end of its month is the month's last day.
    [[nodiscard]] DateTime FinalDate() const;

private:
    [[nodiscard]] std::string& Typed(DatePart part) { return typed_[static_cast<std::size_t>(part)]; }
    [[nodiscard]] const std::string& Typed(DatePart part) const { return typed_[static_cast<std::size_t>(part)]; }
    [[nodiscard]] std::string PartText(DatePart part) const;
    [[nodiscard]] int PartValue(DatePart part) const;
    bool TypeDigit(char key);
    bool TypeSeparator();
    void MoveOn();
    // Reads the keys again from the day, as a whole date.
    void RetypeFromDay(const std::string& keys);
    void Replay(DatePart startPart, const std::string& keys);

    bool active_ = false;
    DateTime shown_;
    DatePart startPart_ = DatePart::Day;
    DatePart part_ = DatePart::Day;
    std::string keys_;
    std::array<std::string, 3> typed_;
    // The part was just moved into and nothing is typed in it yet: it is shown selected.
    bool partSelected_ = true;
    // The last digit filled its part and moved on by itself.
    bool movedByItself_ = false;
};
