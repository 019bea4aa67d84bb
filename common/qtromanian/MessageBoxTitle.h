#pragma once

class QMessageBox;

// The width a window's title bar needs to show the window's title whole: the title set in the
// bold title-bar font, and the bar's icon and buttons beside it.
[[nodiscard]] int TitleBarWidth(const QMessageBox& box);

// Widens the message box, as far as its screen allows, so that its title bar shows its whole
// title; Qt sizes a message box for its text and leaves only a little room for the title. Call
// it once the box has its title, text and buttons.
void MakeRoomForTitle(QMessageBox& box);
