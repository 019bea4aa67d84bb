#pragma once

#include "qel/data/ShowMessage.h"

// Answers the program's messages with the "Mesaj" dialog (CMesajDlg), over the active window.
// ShowMessage zooms it from and back to its own centre, ShowMessageAt from and back to the
// given screen point. Returns the handler it replaces. Called once by the program at start.
MessageHandler InstallMessageDialog();

// Runs the dialog for one message and returns its result (0, 1 or 2).
int RunMessageDialog(const MessageRequest& request);
