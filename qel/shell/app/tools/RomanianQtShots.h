#pragma once

#include <functional>

class CMainFrame;
class QWidget;

// Takes the screenshots of the widgets that Qt draws for the program, in Romanian whatever the
// desktop's language: a date field's calendar opened over the handover report editor
// ("calendar.png"), the backup's folder chooser behind "Cauta" ("salvare-cauta.png") and the
// backup dialog with the chosen folder ("salvare.png"), the package import's file chooser
// ("import-pachet-cauta.png"), the print dialog with its options ("tiparire.png"), its chooser
// of the file to print to ("tiparire-fisier.png") and the printer properties on their job
// options ("tiparire-optiuni.png").
// `shoot` grabs a widget to the named file; `withModal` runs its second function on the modal
// dialog that its first one opens. False when a window did not come up.
bool ShootRomanianQt(CMainFrame* frame, const std::function<void(QWidget*, const char*)>& shoot,
                     const std::function<void(const std::function<void()>&, const std::function<void(QWidget*)>&)>&
                         withModal);
