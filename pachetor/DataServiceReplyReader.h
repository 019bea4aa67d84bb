#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Collects the bytes of one data-service reply as they arrive and says when the reply is
// complete. The reply states its own length (LUNGIME, within its first 1024 bytes): the first
// 1024 bytes are taken whole, then bytes up to that length; whatever the service sends after
// them is not read. A reply that states a length beyond the largest a real reply needs is
// refused before it is read, so a service cannot make the client hold more than that.
class DataServiceReplyReader {
public:
    enum class State {
        Reading,   // more bytes are wanted
        Complete,  // the reply is in; later bytes are not wanted
        TooLong,   // the stated length is beyond the limit
    };

    // The first bytes of a reply, where its length must stand.
    static constexpr std::size_t kFirstChunk = 1024;
    // The largest reply taken: the largest real one is the server's table list, well under
    // 64 KiB (fewer than 100 tables); a statement's output parameters stay under 5120 bytes.
    static constexpr std::size_t kMaxReplyLength = 1024 * 1024;

    explicit DataServiceReplyReader(std::size_t maxLength = kMaxReplyLength) : maxLength_(maxLength) {}

    // Takes the bytes that arrived (the part that belongs to the reply); the state after them.
    // Throws std::bad_alloc when the reply cannot be held.
    State Take(std::string_view data);
    // The service sent no more: the bytes received so far are the reply (unless their stated
    // length is beyond the limit).
    State Finish();

    [[nodiscard]] State GetState() const { return state_; }
    [[nodiscard]] const std::string& GetBytes() const { return bytes_; }
    // The length the reply states (0 when not read yet, missing or not a number).
    [[nodiscard]] long long GetDeclaredLength() const { return declared_; }
    [[nodiscard]] std::size_t GetMaxLength() const { return maxLength_; }

    // LUNGIME within the first 1024 bytes of a reply; 0 when missing or not a number.
    [[nodiscard]] static long long ReadDeclaredLength(std::string_view bytes);

private:
    // Reads the stated length from the first chunk and sets how many bytes the reply has.
    void Decide();

    std::size_t maxLength_;
    std::string bytes_;
    State state_ = State::Reading;
    bool lengthRead_ = false;
    long long declared_ = 0;
    std::size_t wanted_ = kFirstChunk;
};
