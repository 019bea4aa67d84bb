/*
 * Holds the main window's command table and menu layout as compile-time arrays and answers lookups
 * on them. Commands() and FindCommandInfo() expose kCommands. MainMenu() exposes kMainMenu as a
 * flat list in which each Popup entry starts a pop-up that owns the entries up to the next Popup.
 * IsCommandEnabled() combines a command's enable rule with the connection state. The frame builds
 * its menu from MainMenu() and resolves each Command entry through FindCommandInfo().
 */
#include "qel/shell/app/CommandTable.h"

#include <algorithm>
#include <array>

namespace {

using E = CommandEnable;

// Each id appears once, so FindCommandInfo's first match is the only one. A non-zero last field is
// the register template that the frame's default handler opens for the command. Entries without
// one need their own case in the frame's handler, or choosing them does nothing.
constexpr std::array kCommands{
    CommandInfo{cmd::Conectare, "C&onectare", "", E::Always},
    CommandInfo{cmd::ImportExport, "Import / Export", "Import / Export", E::Never},
    CommandInfo{cmd::Salvare, "&Salvare Baza de Date", "Salvare Baza de Date", E::Connected},
    CommandInfo{cmd::Restaurare, "&R&estaurare Baza de Date", "R&estaurare Baza de Date",
                E::Connected},
    CommandInfo{cmd::AppExit, "I&esire", "Iesire din aplicatie", E::Always},
    CommandInfo{cmd::Avize, "Aviz de insotire", "Aviz de insotire", E::Connected, 173},
    CommandInfo{cmd::SeriiAvize, "Documente RS", "Documente RS", E::Connected, 171},
    CommandInfo{cmd::Justificari, "&Justificari Avize de Insotire ",
                "Justificari Avize de Insotire ", E::Connected, 169},
    CommandInfo{cmd::Nir, "Documente de intrare (NIR)", "Documente de intrare (NIR)",
                E::Connected, 159},
    CommandInfo{cmd::PvSortare, "Procese Verbale de Sortare", "Procese Verbale de Sortare",
                E::Connected, 161},
    CommandInfo{cmd::DocumenteIesire, "Documente de iesire (&Bonuri de consum)",
                "Bonuri de consum", E::Connected, 163},
    CommandInfo{cmd::Stocuri, "&Stocuri", "Stocuri", E::Connected, 165},
    CommandInfo{cmd::PvGaterare, "&Proces verbal de Gaterare", "Proces verbal de Gaterare",
                E::Connected, 167},
    CommandInfo{cmd::PersoaneJuridice, "Persoane &Juridice", "Persoane Juridice", E::Connected, 131},
    CommandInfo{cmd::PersoaneFizice, "Persoane &Fizice", "Persoane Fizice", E::Connected, 132},
    CommandInfo{cmd::Utilaje, "&Utilaje de Debitat", "Utilaje de Debitat", E::Connected, 135},
    CommandInfo{cmd::Gestiuni, "&Gestiuni", "Gestiuni", E::Connected, 134},
    CommandInfo{cmd::Ciocane, "&Ciocane de Marcat", "Ciocane de Marcat", E::Connected, 136},
    CommandInfo{cmd::Rapoarte, "Rapoarte &TARVO", "Rapoarte TARVO", E::Connected},
    CommandInfo{cmd::Manual, "&Manual", "Manual", E::Always},
    CommandInfo{cmd::AppAbout, "&Despre", "Afiseaza informatii despre program si versiune",
                E::Always},
    // Commands with handlers that the installed menu does not offer.
    CommandInfo{cmd::ActeQel, "Acte de &Qeluire", "", E::Connected, 154},
    CommandInfo{cmd::PvRetinere, "Procese Verbale de &Confiscare", "", E::Connected, 151},
    CommandInfo{cmd::FiseProprietate, "&Fise de Proprietate", "", E::Connected, 145},
    CommandInfo{cmd::ImportPachet, "Import", "", E::Connected},
    CommandInfo{cmd::Personalizare, "&Personalizare Agent", "", E::Connected},
    CommandInfo{cmd::ImportDbf, "", "", E::Connected},
};

constexpr MenuEntry Popup(std::string_view text)
{
    return {MenuEntry::Kind::Popup, text, 0};
}
constexpr MenuEntry Item(int id)
{
    return {MenuEntry::Kind::Command, {}, id};
}
constexpr MenuEntry kSeparator{MenuEntry::Kind::Separator, {}, 0};

// The first entry must be a Popup and every Item id must be in kCommands: the frame adds
// separators and commands to the last pop-up it opened, and it uses the lookup's result without a
// check.
constexpr std::array kMainMenu{
    Popup("&Administrare"), Item(cmd::Conectare), kSeparator, Item(cmd::ImportExport), kSeparator,
    Item(cmd::Salvare), kSeparator, Item(cmd::Restaurare), kSeparator, Item(cmd::AppExit),
    Popup("&Transport"), Item(cmd::Avize), kSeparator, Item(cmd::SeriiAvize), kSeparator,
    Item(cmd::Justificari),
    Popup("&Depozite"), Item(cmd::Nir), kSeparator, Item(cmd::PvSortare), kSeparator,
    Item(cmd::DocumenteIesire), kSeparator, Item(cmd::Stocuri), kSeparator, Item(cmd::PvGaterare),
    Popup("&Nomenclatoare"), Item(cmd::PersoaneJuridice), kSeparator, Item(cmd::PersoaneFizice),
    kSeparator, Item(cmd::Utilaje), kSeparator, Item(cmd::Gestiuni), kSeparator,
    Item(cmd::Ciocane),
    Popup("&Rapoarte"), Item(cmd::Rapoarte),
    Popup("&Despre"), Item(cmd::Manual), kSeparator, Item(cmd::AppAbout),
};

}  // namespace

std::span<const CommandInfo> Commands()
{
    return kCommands;
}

// Linear search over the table; returns nullptr for ids absent from it, such as cmd::FileNew.
const CommandInfo* FindCommandInfo(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [id](const CommandInfo& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::span<const MenuEntry> MainMenu()
{
    return kMainMenu;
}

// An unknown id is never enabled. Example: IsCommandEnabled(cmd::Manual, false) is true (Always),
// IsCommandEnabled(cmd::Nir, false) is false (Connected), and cmd::ImportExport is false in either
// state (Never).
bool IsCommandEnabled(int id, bool connected)
{
    const CommandInfo* info = FindCommandInfo(id);
    if (!info)
        return false;
    switch (info->enable) {
    case CommandEnable::Always:
        return true;
    case CommandEnable::Connected:
        return connected;
    case CommandEnable::Never:
        return false;
    }
    // Reached only by a value outside the three enumerators.
    return false;
}
