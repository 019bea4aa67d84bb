#pragma once

class QWidget;

// Entry points of the main frame's "Salvare Baza de Date" and "Restaurare Baza de Date"
// commands. Both run their dialog modally over `parent`, zooming from the mouse position,
// after a login (they use the server, database, user and password of theSettings).

// Runs the backup dialog.
void RunBackupCommand(QWidget* parent);

// Runs the restore dialog. A restore disconnects theDb and connects it again with the login of
// theSettings; returns true when a restore succeeded (theDb is connected to the restored
// database then). When it returns false theDb may still be disconnected (a reconnection that
// failed): the caller should show the connection state from theDb.IsConnected().
bool RunRestoreCommand(QWidget* parent);
