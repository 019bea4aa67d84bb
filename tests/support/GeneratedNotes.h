#pragma once

#include <string>

namespace tarvo::test {

class PgCluster;

// Adds `count` transport notes of the demo agent to an agent database made with the demo data,
// as an agent's year of work looks to the exporter: one or two species lines per note, one to
// three assortment lines per species line, names with diacritics and characters the XML escapes,
// a note without lines every 50 notes, and, after all of them, a few lines added late to early
// notes (their keys come after every other note's lines). Set-based inserts: 100 000 notes take
// seconds.
void AddGeneratedTransportNotes(const PgCluster& cluster, const std::string& database, int count);

}  // namespace tarvo::test
