#pragma once

#include <functional>
#include <optional>
#include <string>

// The program's one message function. The data layer and the dialogs call ShowMessage and
// ShowMessageAt; the window layer installs the handler that runs the "Mesaj" dialog, and tests
// install one that answers without a window. Results: 1 "&Confirma", 2 "&Renunta" or Escape,
// 0 "&Iesire".

struct MessagePoint {
    int x = 0;
    int y = 0;
};

struct MessageRequest {
    std::string text;                   // UTF-8
    bool question = false;              // "&Confirma" / "&Renunta" instead of "&Iesire"
    std::optional<MessagePoint> origin; // screen point of ShowMessageAt, none for ShowMessage
};

using MessageHandler = std::function<int(const MessageRequest&)>;

// Installs the handler and returns the one it replaces. Without a handler a message is written
// to standard error and answered 0 (a question 2, "no").
MessageHandler SetMessageHandler(MessageHandler handler);

int ShowMessage(const std::string& text, int confirm = 0);
int ShowMessageAt(int x, int y, const std::string& text, int confirm = 0);
