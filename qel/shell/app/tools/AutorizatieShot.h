#pragma once

#include <functional>

class QWidget;

// Takes the exploitation authorisation editor's screenshot ("autorizatie.png") on the logged-in
// demo database, with an authorisation loaded as a data layer that stores them would load it.
// `shoot` grabs a widget to the named file. False when the editor could not be shown.
bool ShootAutorizatie(QWidget* parent, const std::function<void(QWidget*, const char*)>& shoot);
