/*
 * Routes every message through one replaceable handler kept in a function-local static; with none
 * installed, Dispatch prints the text and answers as if declined.
 */
#include "qel/data/ShowMessage.h"

#include <iostream>
#include <utility>

namespace {

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

int Dispatch(const MessageRequest& request)
{
    if (const MessageHandler& handler = Handler())
        return handler(request);
    std::cerr << "Mesaj: " << request.text << '\n';
    // 2 is "&Renunta", so an unattended question is refused.
    return request.question ? 2 : 0;
}

}  // namespace

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

int ShowMessage(const std::string& text, int confirm)
{
    return Dispatch({text, confirm != 0, std::nullopt});
}

int ShowMessageAt(int x, int y, const std::string& text, int confirm)
{
    return Dispatch({text, confirm != 0, MessagePoint{x, y}});
}
