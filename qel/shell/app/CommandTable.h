#pragma once

#include <span>
#include <string_view>

// The main window's commands: ids, menu texts, status-bar prompts and when each can be chosen.

enum class CommandEnable {
    Always,     // also before a login
    Connected,  // only while the database is connected
    Never,      // greyed at all times
};

struct CommandInfo {
    int id;
    std::string_view text;    // menu text with its mnemonic
    std::string_view prompt;  // status-bar prompt; empty when the command has none
    CommandEnable enable;
    int registerTemplate = 0;  // the register list the command opens; 0 for none
};

// Command ids.
namespace cmd {
inline constexpr int Conectare = 32772;
inline constexpr int ActeQel = 32773;
inline constexpr int PvRetinere = 32774;
inline constexpr int FiseProprietate = 32775;
inline constexpr int PersoaneJuridice = 32776;
inline constexpr int PersoaneFizice = 32777;
inline constexpr int Gestiuni = 32778;
inline constexpr int Utilaje = 32779;
inline constexpr int Ciocane = 32780;
inline constexpr int Rapoarte = 32781;
inline constexpr int Manual = 32782;
inline constexpr int Avize = 32784;
inline constexpr int SeriiAvize = 32785;
inline constexpr int Justificari = 32786;
inline constexpr int Nir = 32787;
inline constexpr int PvSortare = 32788;
inline constexpr int DocumenteIesire = 32789;
inline constexpr int Stocuri = 32790;
inline constexpr int PvGaterare = 32791;
inline constexpr int ImportExport = 32792;
inline constexpr int ImportPachet = 32793;
inline constexpr int Salvare = 32794;
inline constexpr int Restaurare = 32795;
inline constexpr int Personalizare = 32796;
inline constexpr int ImportDbf = 32797;
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
}  // namespace cmd

// One entry of an installed menu: a pop-up, a command of it, or a separator.
struct MenuEntry {
    enum class Kind { Popup, Command, Separator };
    Kind kind;
    std::string_view popupText;  // Popup only
    int commandId;               // Command only
};

// Every command with a handler, menu or not.
[[nodiscard]] std::span<const CommandInfo> Commands();
// nullptr for an unknown id.
[[nodiscard]] const CommandInfo* FindCommandInfo(int id);
// The menu the main window installs, pop-ups in order, each followed by its entries.
[[nodiscard]] std::span<const MenuEntry> MainMenu();
// Whether a command can be chosen in the given connection state.
[[nodiscard]] bool IsCommandEnabled(int id, bool connected);
