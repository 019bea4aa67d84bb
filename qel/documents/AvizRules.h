#pragma once

#include "common/base/DateTime.h"
#include "qel/data/AvizRecord.h"
#include "qel/data/NirRecord.h"

#include <string>

// What the transport-note editor decides without a window: the series checks, the sender
// check and the entry note generated from a saved note.
namespace aviz_rules {

inline constexpr char kNotDeclaredMessage[] =
    "Gruparea serie si numar nu se afla printre seriile declarate ! ";
inline constexpr char kCancelledMessage[] =
    "Gruparea serie si numar se afla printre seriile declarate anulate ! ";
inline constexpr char kNoLinesMessage[] = "Introduceti cel putin o specie si un sortiment";
inline constexpr char kNoDepotMessage[] = "Selectati un depozit.";
inline constexpr char kNoLoadingPointMessage[] = "Completati punctul de incarcare.";
inline constexpr char kSavedMessage[] =
    "Inregistrarea s-a salvat cu succes! Puteti continua cu alt aviz ...";

// Sender kinds, as the radio group numbers them.
inline constexpr int kSenderPj = 0;
inline constexpr int kSenderPf = 1;
inline constexpr int kSenderQel = 2;
inline constexpr int kSenderAlte = 3;

// Counts the declared ranges of the series that hold both numbers (a single note is checked as a
// range from its number to itself); the series and the numbers are bound parameters.
[[nodiscard]] std::string DeclaredCountSql();
// Counts the cancelled ranges of the series that share at least one number with the range.
[[nodiscard]] std::string CancelledCountSql();

// The two series checks through the count query: the number (and the last number of a range,
// when lastNumber is above 0) must lie in exactly one declared range, and no number of the
// range in a cancelled one. The message that stops the save, or "" when both checks pass. A
// failed count query stops the save too.
[[nodiscard]] std::string CheckSeries(const std::string& serie, int number, int lastNumber);

// The sender check of the save: "" when the note's sender is complete.
[[nodiscard]] std::string CheckSender(const CAvizRecord& note);

// The entry note of a note received by the agent itself: its series, number, date and a copy of
// its lines as the accompanying act's.
[[nodiscard]] CNirRecord MakeEntryNote(const CAvizRecord& note, const DateTime& nirDate,
                                       int depotId, int nirNumber);

}  // namespace aviz_rules
