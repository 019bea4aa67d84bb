#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pachetor_test {

// The form fields of one request, decoded and in UTF-8.
using ServiceForm = std::map<std::string, std::string>;

// A small HTTP server for the tests: listens on 127.0.0.1 on a free port, reads one POST per
// connection, hands its form fields to the handler and sends back what the handler returns
// (a UTF-8 text, sent as windows-1250), then closes the connection.
class DataServiceTestServer {
public:
    using Handler = std::function<std::string(const ServiceForm&)>;

    // How a reply goes out. Whole: at once, its size in the HTTP header. Dribble: a byte at a
    // time with a pause after each. Endless: at once, then `trailing` more bytes (or until the
    // client hangs up). The last two give no size in the header: the connection's end ends them.
    // Only the requests `picks` accepts go out so (all without it); the others go out whole.
    struct Delivery {
        enum class Kind { Whole, Dribble, Endless };
        Kind kind = Kind::Whole;
        std::chrono::milliseconds pause{0};
        std::uint64_t trailing = 0;
        std::function<bool(const ServiceForm&)> picks;
    };

    explicit DataServiceTestServer(Handler handler);
    ~DataServiceTestServer();
    DataServiceTestServer(const DataServiceTestServer&) = delete;
    DataServiceTestServer& operator=(const DataServiceTestServer&) = delete;

    [[nodiscard]] int Port() const { return port_; }
    void SetDelivery(const Delivery& delivery);
    // The bytes sent after the replies so far (Endless), as far as the client took them.
    [[nodiscard]] std::uint64_t TrailingSent() const { return trailingSent_; }
    // The raw bodies received so far, as they came over the wire.
    [[nodiscard]] std::vector<std::string> Bodies() const;
    [[nodiscard]] std::vector<ServiceForm> Forms() const;

    // Decodes %XX escapes (and "+" as a space) of one form field.
    [[nodiscard]] static std::string DecodeField(const std::string& field);

private:
    void Run();
    void Serve(int connection);
    void Send(int connection, const ServiceForm& form, const std::string& reply);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> trailingSent_{0};
    mutable std::mutex mutex_;
    Delivery delivery_;
    std::vector<std::string> bodies_;
    std::vector<ServiceForm> forms_;
    std::thread thread_;
};

// A service that takes connections and never answers: it listens on 127.0.0.1 on a free
// port and accepts nothing, so a client's connection completes (the system queues it) and
// its request waits for a reply that never comes.
class SilentService {
public:
    SilentService();
    ~SilentService();
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

    [[nodiscard]] int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
};

// Sets one of the client's time limits (in seconds) for the life of the object.
class TimeoutOverride {
public:
    TimeoutOverride(int& limit, int seconds) : limit_(limit), previous_(limit) { limit_ = seconds; }
    ~TimeoutOverride() { limit_ = previous_; }
    TimeoutOverride(const TimeoutOverride&) = delete;
    TimeoutOverride& operator=(const TimeoutOverride&) = delete;

private:
    int& limit_;
    int previous_;
};

// A reply of the service: XML header, LUNGIME (the length of the whole reply in windows-1250
// bytes), EROARE, then the payload.
[[nodiscard]] std::string ServiceReply(const std::string& error, const std::string& payload);

}  // namespace pachetor_test
