#pragma once

#include <functional>
#include <string>

// The library's message box. It shows the package header problems (and the data-service
// client's memory failure) to the user; tests install a handler that answers without a window.
using PackageMessageHandler = std::function<void(const std::string&)>;

// Installs the handler and returns the one it replaces. Without one, the message goes to a
// message box when the program runs a Qt application, else to standard error.
PackageMessageHandler SetPackageMessageHandler(PackageMessageHandler handler);

void ShowPackageMessage(const std::string& text);
