#pragma once

#include <atomic>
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

    explicit DataServiceTestServer(Handler handler);
    ~DataServiceTestServer();
    DataServiceTestServer(const DataServiceTestServer&) = delete;
    DataServiceTestServer& operator=(const DataServiceTestServer&) = delete;

    [[nodiscard]] int Port() const { return port_; }
    // The raw bodies received so far, as they came over the wire.
    [[nodiscard]] std::vector<std::string> Bodies() const;
    [[nodiscard]] std::vector<ServiceForm> Forms() const;

    // Decodes %XX escapes (and "+" as a space) of one form field.
    [[nodiscard]] static std::string DecodeField(const std::string& field);

private:
    void Run();
    void Serve(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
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

// A reply of the service: XML header, LUNGIME (the length of the whole reply in windows-1250
// bytes), EROARE, then the payload.
[[nodiscard]] std::string ServiceReply(const std::string& error, const std::string& payload);

}  // namespace pachetor_test
