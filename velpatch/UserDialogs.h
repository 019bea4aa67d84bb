#pragma once

#include <functional>
#include <optional>
#include <string>

// The updater's two modal questions to the user, replaceable so that tests answer them without
// a window: a plain message box, and the choice of a folder.

using MessageBoxHandler = std::function<void(const std::string& text)>;
using FolderChooserHandler =
    std::function<std::optional<std::string>(const std::string& title, const std::string& startFolder)>;

// Install a handler and get the previous one back; an empty handler restores the window.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
FolderChooserHandler SetFolderChooserHandler(FolderChooserHandler handler);

void ShowMessageBox(const std::string& text);
[[nodiscard]] std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder);
