#pragma once

// The longest texts, in characters, that an export package carries of the texts the agent
// types: the export views (E_*) give each column at this length, and the central system's
// columns take at least as much. The editors let no more be typed, so nothing a clerk typed is
// cut on the way to the central system.
namespace exported_text {

// Persons (E_TIP_PERSOANA_FJ).
inline constexpr int kPersonName = 200;
inline constexpr int kRegistryNumber = 50;
inline constexpr int kAddress = 300;  // also a depot's address (E_TIP_GESTIUNE)
inline constexpr int kPhone = 50;     // telephone and fax
inline constexpr int kEmail = 100;
inline constexpr int kIdCardSeries = 10;
inline constexpr int kContactPerson = 200;

// Depots, machines and hammers (E_TIP_GESTIUNE, E_TIP_UTILAJ_DATE, E_TIP_CIOCAN).
inline constexpr int kDepotName = 200;
inline constexpr int kMachineName = 200;
inline constexpr int kHammerMark = 50;

// A document series: transport-note series and justifications, transport notes, the entry
// note's act series, exit documents.
inline constexpr int kSeries = 20;

// A transport note's loading point (E_AVIZE_INSOTIRE).
inline constexpr int kLoadingPoint = 200;

}  // namespace exported_text
