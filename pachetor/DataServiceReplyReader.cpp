#include "pachetor/DataServiceReplyReader.h"

#include <algorithm>
#include <cstdlib>

long long DataServiceReplyReader::ReadDeclaredLength(std::string_view bytes)
{
    constexpr std::string_view open = "<LUNGIME>";
    const std::string_view head = bytes.substr(0, kFirstChunk);
    const size_t start = head.find(open);
    if (start == std::string_view::npos)
        return 0;
    const size_t end = head.find("</LUNGIME>", start);
    if (end == std::string_view::npos)
        return 0;
    // Read as atol reads (blanks, a sign, digits); a number too large for it saturates and is
    // then refused by the limit rather than wrapped.
    const std::string text(head.substr(start + open.size(), end - start - open.size()));
    return std::strtoll(text.c_str(), nullptr, 10);
}

DataServiceReplyReader::State DataServiceReplyReader::Take(std::string_view data)
{
    while (!data.empty() && state_ == State::Reading) {
        const size_t n = std::min(data.size(), wanted_ - bytes_.size());
        bytes_.append(data.data(), n);
        data.remove_prefix(n);
        if (bytes_.size() < wanted_)
            break;
        if (lengthRead_)
            state_ = State::Complete;
        else
            Decide();
    }
    return state_;
}

DataServiceReplyReader::State DataServiceReplyReader::Finish()
{
    if (state_ != State::Reading)
        return state_;
    if (!lengthRead_) {
        declared_ = ReadDeclaredLength(bytes_);
        lengthRead_ = true;
    }
    state_ = declared_ > 0 && static_cast<unsigned long long>(declared_) > maxLength_ ? State::TooLong
                                                                                       : State::Complete;
    return state_;
}

void DataServiceReplyReader::Decide()
{
    lengthRead_ = true;
    declared_ = ReadDeclaredLength(bytes_);
    // Without its length the reply is refused on what came so far: nothing more is read.
    if (declared_ <= 0) {
        state_ = State::Complete;
        return;
    }
    if (static_cast<unsigned long long>(declared_) > maxLength_) {
        state_ = State::TooLong;
        return;
    }
    wanted_ = std::max(static_cast<size_t>(declared_), bytes_.size());
    bytes_.reserve(wanted_);
    if (bytes_.size() >= wanted_)
        state_ = State::Complete;
}
