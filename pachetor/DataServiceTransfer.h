#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class DataServiceReplyReader;

// One POST to the data service, run to its end on the caller's thread while a wait hook keeps
// the caller alive. The reply's bytes go to a reply reader, which ends the transfer as soon as
// the reply is complete (or refused), whatever the service sends after it.
class DataServiceTransfer {
public:
    struct Limits {
        std::chrono::seconds connect;  // to make the connection
        std::chrono::seconds idle;     // without a byte of the reply (counted from the start)
        std::chrono::seconds overall;  // for the whole request: connection, sending and reply
    };

    enum class Outcome {
        Done,          // the reply reader holds the complete reply
        NotConnected,  // no connection could be made
        SendFailed,    // connected, but no reply came
        ReadFailed,    // the reply broke off
        TimedOut,      // a limit ran out with the connection made
        TooLong,       // the reply states a length beyond the reader's limit
        OutOfMemory,   // the reply could not be held
    };

    struct Result {
        Outcome outcome = Outcome::SendFailed;
        bool timedOut = false;  // a limit ran out (also while connecting)
        std::string reason;     // the transport's own words, for the log
    };

    DataServiceTransfer();
    ~DataServiceTransfer();
    DataServiceTransfer(const DataServiceTransfer&) = delete;
    DataServiceTransfer& operator=(const DataServiceTransfer&) = delete;

    // False when the transport could not be set up (no request can be made).
    [[nodiscard]] bool IsReady() const;

    // Posts the body (bytes as they go on the wire) to the URL; the wait hook is called several
    // times a second while the service is waited for.
    [[nodiscard]] Result Run(const std::string& url, const std::string& body, const Limits& limits,
        const std::function<void()>& waitHook, DataServiceReplyReader& reader);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};
