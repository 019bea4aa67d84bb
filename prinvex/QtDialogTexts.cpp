/*
 * Supplies Romanian texts for Qt's standard file, page setup, print and button dialogs through a
 * translator that looks them up in a fixed table. RomanianQtTexts::translate matches the context
 * and English text Qt passes against each row and returns the Romanian replacement.
 * ScopedRomanianQtTexts installs that translator on the running application when it is constructed
 * and removes it again when it is destroyed, so dialogs opened while it lives show Romanian texts.
 * It must be created after the application object exists. Texts absent from the table come back
 * empty, which Qt takes as no translation, so it shows the original English text.
 */
#include "prinvex/QtDialogTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace prinvex {
namespace {

// One row of the table. Qt asks for a text by the class that shows it and the exact English text,
// so both have to be written out here byte for byte.
struct Text {
    // The Qt class that requests the text. The same English word under two classes, such as "Form"
    // or "Open", needs a row for each.
    const char* context;
    // The English text exactly as Qt passes it, including '&' before a shortcut letter, "%1"
    // placeholders, trailing spaces and embedded newlines.
    const char* source;
    // The replacement keeps the same "%1" placeholders, because Qt fills them in after
    // translating. It also keeps one '&', so the control still has a shortcut letter.
    const char* romanian;
};

// Written without diacritics, like the rest of the program's window texts.
constexpr Text kTexts[] = {
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
        "%1\nDosarul nu a fost gasit.\nVerificati numele dosarului."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
        "%1\nFisierul nu a fost gasit.\nVerificati numele fisierului."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 exista deja.\nDoriti sa il inlocuiti?"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "&New Folder", "&Dosar nou"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "&Save", "&Salveaza"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
        "'%1' este protejat la scriere.\nDoriti totusi sa il stergeti?"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "All files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur doriti sa stergeti '%1'?"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Change to detail view mode", "Afisare cu detalii"},
    {"QFileDialog", "Change to list view mode", "Afisare ca lista"},
    {"QFileDialog", "Could not delete directory.", "Dosarul nu a putut fi sters."},
    {"QFileDialog", "Create New Folder", "Creeaza un dosar nou"},
    {"QFileDialog", "Create a New Folder", "Creeaza un dosar nou"},
    {"QFileDialog", "Delete", "Sterge"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Directories", "Dosare"},
    {"QFileDialog", "Directory:", "Dosar:"},
    {"QFileDialog", "File &name:", "&Nume fisier:"},
    {"QFileDialog", "Files", "Fisiere"},
    {"QFileDialog", "Files of type:", "Tip fisier:"},
    {"QFileDialog", "Find Directory", "Alegeti dosarul"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Go back", "Inapoi"},
    {"QFileDialog", "Go forward", "Inainte"},
    {"QFileDialog", "Go to the parent directory", "Dosarul parinte"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "List of places and bookmarks", "Locuri si semne de carte"},
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "New Folder", "Dosar nou"},
    {"QFileDialog", "Open", "Deschide"},
    {"QFileDialog", "Parent Directory", "Dosarul parinte"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "Remove", "Elimina"},
    {"QFileDialog", "Save As", "Salveaza ca"},
    {"QFileDialog", "Show ", "Afiseaza "},
    {"QFileDialog", "Show &hidden files", "Afiseaza fisierele &ascunse"},
    {"QFileDialog", "Sidebar", "Bara laterala"},
    {"QFileSystemModel", "Computer", "Calculator"},
    {"QFileSystemModel", "Date Modified", "Data modificarii"},
    {"QFileSystemModel", "Kind", "Fel"},
    {"QFileSystemModel", "My Computer", "Calculatorul meu"},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QPageSetupWidget", "Custom", "Personalizat"},
    {"QPageSetupWidget", "Form", "Formular"},
    {"QPageSetupWidget", "Height:", "Inaltime:"},
    {"QPageSetupWidget", "Inches (in)", "Inci (in)"},
    {"QPageSetupWidget", "Landscape", "Vedere"},
    {"QPageSetupWidget", "Margins", "Margini"},
    {"QPageSetupWidget", "Millimeters (mm)", "Milimetri (mm)"},
    {"QPageSetupWidget", "Orientation", "Orientare"},
    {"QPageSetupWidget", "Page Layout", "Asezarea paginii"},
    {"QPageSetupWidget", "Page order:", "Ordinea paginilor:"},
    {"QPageSetupWidget", "Page size:", "Marimea paginii:"},
    {"QPageSetupWidget", "Pages per sheet:", "Pagini pe foaie:"},
    {"QPageSetupWidget", "Paper", "Hartie"},
    {"QPageSetupWidget", "Paper source:", "Sursa hartiei:"},
    {"QPageSetupWidget", "Points (pt)", "Puncte (pt)"},
    {"QPageSetupWidget", "Portrait", "Portret"},
    {"QPageSetupWidget", "Reverse landscape", "Vedere inversata"},
    {"QPageSetupWidget", "Reverse portrait", "Portret inversat"},
    {"QPageSetupWidget", "Width:", "Latime:"},
    {"QPageSetupWidget", "bottom margin", "marginea de jos"},
    {"QPageSetupWidget", "left margin", "marginea din stanga"},
    {"QPageSetupWidget", "right margin", "marginea din dreapta"},
    {"QPageSetupWidget", "top margin", "marginea de sus"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Abort", "Abandoneaza"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Cancel", "Renunta"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "Discard", "Nu salva"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "Reset", "Reseteaza"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Save", "Salveaza"},
    {"QPlatformTheme", "Save All", "Salveaza tot"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 exista deja.\nDoriti sa il suprascrieti?"},
    {"QPrintDialog",
        "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
        "make sure ranges do not intersect with each other.",
        "%1 nu este scris corect. Despartiti paginile si intervalele prin ',', legati capetele unui interval prin '-' "
        "si nu lasati intervalele sa se suprapuna."},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
        "%1 este un dosar.\nAlegeti alt nume de fisier."},
    {"QPrintDialog", "&Options <<", "&Optiuni <<"},
    {"QPrintDialog", "&Options >>", "&Optiuni >>"},
    {"QPrintDialog", "&Print", "&Tipareste"},
    {"QPrintDialog", "All Pages", "Toate paginile"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "De jos in sus, de la stanga la dreapta"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "De jos in sus, de la dreapta la stanga"},
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflict la tiparirea fata-verso"},
    {"QPrintDialog", "Even Pages", "Paginile pare"},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
        "In fisierul %1 nu se poate scrie.\nAlegeti alt nume de fisier."},
    {"QPrintDialog", "Invalid Pages Definition", "Paginile nu sunt scrise corect"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "De la stanga la dreapta, de jos in sus"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "De la stanga la dreapta, de sus in jos"},
    {"QPrintDialog", "Local file", "Fisier local"},
    {"QPrintDialog", "Odd Pages", "Paginile impare"},
    {"QPrintDialog",
        "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
        "Optiunile 'Pagini pe foaie' si 'Setul de pagini' nu pot fi folosite impreuna.\nRenuntati la una dintre ele."},
    {"QPrintDialog", "Print", "Tiparire"},
    {"QPrintDialog", "Print To File ...", "Tiparire in fisier ..."},
    {"QPrintDialog", "Print to File (PDF)", "Tiparire in fisier (PDF)"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "De la dreapta la stanga, de jos in sus"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "De la dreapta la stanga, de sus in jos"},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
        "Prima pagina aleasa nu poate fi dupa ultima."},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
        "Setarile fata-verso sunt in conflict. Doriti sa le corectati?"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "De sus in jos, de la stanga la dreapta"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "De sus in jos, de la dreapta la stanga"},
    {"QPrintDialog", "Write PDF file", "Scrie fisier PDF"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflict intre optiunile avansate"},
    {"QPrintPropertiesDialog", "Job Options", "Optiunile lucrarii"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Conflict la asezarea paginii"},
    {"QPrintPropertiesDialog", "Printer Properties", "Proprietatile imprimantei"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
        "Optiunile de asezare a paginii sunt in conflict. Doriti sa le corectati?"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
        "Unele optiuni avansate sunt in conflict. Doriti sa le corectati?"},
    {"QPrintPropertiesWidget", "Advanced", "Avansat"},
    {"QPrintPropertiesWidget", "Form", "Formular"},
    {"QPrintPropertiesWidget", "Page", "Pagina"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
        "Unele optiuni sunt in conflict. Corectati-le."},
    {"QPrintSettingsOutput", "Collate", "Asamblare"},
    {"QPrintSettingsOutput", "Color", "Color"},
    {"QPrintSettingsOutput", "Color Mode", "Culori"},
    {"QPrintSettingsOutput", "Copies", "Copii"},
    {"QPrintSettingsOutput", "Copies:", "Copii:"},
    {"QPrintSettingsOutput", "Current Page", "Pagina curenta"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Tiparire fata-verso"},
    {"QPrintSettingsOutput", "Form", "Formular"},
    {"QPrintSettingsOutput", "Grayscale", "Tonuri de gri"},
    {"QPrintSettingsOutput", "Long side binding", "Legare pe latura lunga"},
    {"QPrintSettingsOutput", "Off", "Nu"},
    {"QPrintSettingsOutput", "Options", "Optiuni"},
    {"QPrintSettingsOutput", "Output Settings", "Setarile tiparirii"},
    {"QPrintSettingsOutput", "Page Set:", "Setul de pagini:"},
    {"QPrintSettingsOutput", "Pages", "Paginile"},
    {"QPrintSettingsOutput", "Pages from", "De la"},
    {"QPrintSettingsOutput", "Print all", "Toate paginile"},
    {"QPrintSettingsOutput", "Print range", "Ce se tipareste"},
    {"QPrintSettingsOutput", "Reverse", "In ordine inversa"},
    {"QPrintSettingsOutput", "Selection", "Selectia"},
    {"QPrintSettingsOutput", "Short side binding", "Legare pe latura scurta"},
    {"QPrintSettingsOutput",
        "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
        "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
        "Scrieti paginile sau intervalele despartite prin virgula; un interval are doua numere legate prin cratima. "
        "De exemplu 3,5-7,9 tipareste paginile 3, 5, 6, 7 si 9."},
    {"QPrintSettingsOutput", "to", "pana la"},
    {"QPrintWidget", "&Name:", "&Nume:"},
    {"QPrintWidget", "Form", "Formular"},
    {"QPrintWidget", "Location:", "Locatie:"},
    {"QPrintWidget", "Output &file:", "&Fisier:"},
    {"QPrintWidget", "P&roperties", "P&roprietati"},
    {"QPrintWidget", "Preview", "Previzualizare"},
    {"QPrintWidget", "Printer", "Imprimanta"},
    {"QPrintWidget", "Type:", "Tip:"},
};

}  // namespace

// Scans the whole table on each call. The disambiguation and count are ignored, so every variant
// of a source text gets the same Romanian text. An empty QString is Qt's sign that this translator
// has no entry, and Qt then falls back to the other installed translators and finally to the
// source text.
QString RomanianQtTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
    int /*n*/) const
{
    // Either pointer may be null; with nothing to compare, no translation is given.
    if (!context || !sourceText)
        return {};
    // find_if takes the first matching row, so row order matters only if a context and source pair
    // were written twice. The table is not searched by halves, so it need not be sorted.
    const auto found = std::find_if(std::begin(kTexts), std::end(kTexts), [&](const Text& t) {
        // strcmp is exact and case-sensitive, which is why "All Files (*)" and "All files (*)"
        // need separate rows. Any difference in spacing, punctuation or line breaks means no
        // match.
        return std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0;
    });
    // The stored texts are plain ASCII without diacritics, so decoding them as UTF-8 keeps every
    // character unchanged.
    return found != std::end(kTexts) ? QString::fromUtf8(found->romanian) : QString();
}

// Qt queries the most recently installed translator first, so this table takes precedence over
// translators installed before it for the same texts.
ScopedRomanianQtTexts::ScopedRomanianQtTexts()
{
    // Without an application object there is nothing to install into. The call is skipped and the
    // object has no effect, so it must be created after the application object.
    if (QCoreApplication::instance())
        installed_ = QCoreApplication::installTranslator(&texts_);
}

ScopedRomanianQtTexts::~ScopedRomanianQtTexts()
{
    // Only a translator this object actually installed is removed. The removal happens while
    // texts_, a member, still exists, so the application is not left holding a destroyed
    // translator.
    if (installed_)
        QCoreApplication::removeTranslator(&texts_);
}

}  // namespace prinvex
