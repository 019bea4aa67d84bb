#pragma once

#include <string>

// A static text that shows a value, such as the row counter of a register window.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void SetText(const std::string& text) = 0;
};
