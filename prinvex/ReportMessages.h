#pragma once

#include <functional>
#include <string>

namespace prinvex {

// The report library shows its failures in a plain message box with an OK button. Tests and
// other hosts replace the box with a handler of their own; an empty handler restores the box.
using MessageHandler = std::function<void(const std::string& text)>;

void ShowReportMessage(const std::string& text);
// Returns the handler that was installed before.
MessageHandler SetReportMessageHandler(MessageHandler handler);

// Starts a program without waiting for it (the viewer's Enter key opens a calculator); the
// default starts it detached. Replaceable like the message box.
using ProgramLauncher = std::function<bool(const std::string& program)>;

[[nodiscard]] bool LaunchProgram(const std::string& program);
ProgramLauncher SetProgramLauncher(ProgramLauncher launcher);

}  // namespace prinvex
