#pragma once

#include "qel/data/ShowMessage.h"

#include <deque>
#include <string>
#include <vector>

namespace tarvo::test {

// Answers the program's messages without a window while it lives: records every message and
// returns the queued answers in order (0 for a message, 2 for a question once the queue is empty).
class ScriptedMessages {
public:
    ScriptedMessages()
        : previous_(SetMessageHandler([this](const MessageRequest& r) { return Answer(r); }))
    {
    }
    ~ScriptedMessages() { SetMessageHandler(std::move(previous_)); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void QueueAnswer(int answer) { answers_.push_back(answer); }

    const std::vector<MessageRequest>& Shown() const { return shown_; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& r : shown_)
            texts.push_back(r.text);
        return texts;
    }
    void Forget() { shown_.clear(); }

private:
    int Answer(const MessageRequest& request)
    {
        shown_.push_back(request);
        if (answers_.empty())
            return request.question ? 2 : 0;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    MessageHandler previous_;
    std::deque<int> answers_;
    std::vector<MessageRequest> shown_;
};

}  // namespace tarvo::test
