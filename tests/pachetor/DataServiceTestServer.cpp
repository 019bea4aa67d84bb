/*
 * Runs a loopback HTTP server on its own thread that answers form POSTs for the tests, plus a
 * listener that never answers and a builder for service replies. The constructor binds a free port
 * and starts Run, which takes one connection at a time. Serve reads the request and records its
 * body and decoded form under mutex_. Send then writes the handler's reply in the way the current
 * Delivery asks. The destructor sets stop_ and joins, so the polling and sending loops check stop_
 * to end promptly.
 */
#include "DataServiceTestServer.h"

#include "common/text/TextCodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace pachetor_test {

namespace {

// Loops because send may write only part of the buffer. MSG_NOSIGNAL turns a peer that hung up
// into an error instead of SIGPIPE, and any error or zero-byte send gives false.
bool SendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string ServiceReply(const std::string& error, const std::string& payload)
{
    const std::string header = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    const std::string rest = "<EROARE>" + error + "</EROARE>" + payload;
    // fixed counts the windows-1250 bytes of everything but the LUNGIME digits, because the reply
    // travels converted to windows-1250 while the returned text is UTF-8.
    const size_t fixed = Utf8ToCp1250(header + "<LUNGIME></LUNGIME>" + rest).size();
    // LUNGIME must count its own digits, so the length is found as a fixed point: with fixed = 98,
    // 98+2 gives 100, then 98+3 gives 101, and 98+3 = 101 holds, so LUNGIME is 101.
    size_t length = fixed;
    while (fixed + std::to_string(length).size() != length)
        length = fixed + std::to_string(length).size();
    return header + "<LUNGIME>" + std::to_string(length) + "</LUNGIME>" + rest;
}

SilentService::SilentService()
{
    // Only listens and never accepts: the kernel completes up to the backlog of 16 connections, so
    // clients connect and then wait for a reply.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

SilentService::~SilentService()
{
    ::close(listener_);
}

DataServiceTestServer::DataServiceTestServer(Handler handler)
    : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("socket");
    // Lets the port be bound again while old connections on it linger.
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Started last, after listener_ and port_ are set, because Run reads listener_ on the new
    // thread.
    thread_ = std::thread([this] { Run(); });
}

DataServiceTestServer::~DataServiceTestServer()
{
    // stop_ is set before the join: Run sees it within one 50 ms poll, and Send's dribble and
    // trailing loops check it between writes. The listener is closed only once the thread is gone.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listener_);
}

std::vector<std::string> DataServiceTestServer::Bodies() const
{
    // A copy taken under the lock, since Serve appends from the server thread.
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::vector<ServiceForm> DataServiceTestServer::Forms() const
{
    std::lock_guard lock(mutex_);
    return forms_;
}

std::string DataServiceTestServer::DecodeField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A '%' becomes a byte only when two hex digits follow; "%zz" or a "%4" at the end stay as
        // they are. Example: "a%3Db+c" gives "a=b c". The bytes are not converted from
        // windows-1250 here.
        if (field[i] == '%' && i + 2 < field.size() + 0 && std::isxdigit(static_cast<unsigned char>(field[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
            out += static_cast<char>(std::strtol(field.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else if (field[i] == '+') {
            out += ' ';
        } else {
            out += field[i];
        }
    }
    return out;
}

void DataServiceTestServer::Run()
{
    while (!stop_) {
        pollfd poll{listener_, POLLIN, 0};
        // Waits at most 50 ms so stop_ is seen soon. Connections are served one after another on
        // this thread, so a slow delivery holds up the next client.
        if (::poll(&poll, 1, 50) <= 0)
            continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        Serve(connection);
        ::close(connection);
    }
}

void DataServiceTestServer::Serve(int connection)
{
    std::string request;
    char buffer[8192];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    for (;;) {
        // Stops once the headers, the 4-byte blank line and contentLength body bytes are in; a
        // request without Content-Length ends right after its headers.
        if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + contentLength)
            break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // A connection that closes or fails before the request is complete is dropped, neither
        // recorded nor answered.
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
        // The headers are parsed once, lowercased so the name matches in any case; strtoul skips
        // the spaces after the colon.
        if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
            std::string headers = request.substr(0, headerEnd);
            for (char& c : headers)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const size_t at = headers.find("content-length:");
            if (at != std::string::npos)
                contentLength = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
        }
    }
    const std::string body = request.substr(headerEnd + 4, contentLength);
    ServiceForm form;
    size_t start = 0;
    // The <= lets the pair after the last '&' be read. An empty body or a trailing '&' yields an
    // empty pair, skipped for lacking '='. Keys stay undecoded, and a repeated key keeps its last
    // value.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            form[pair.substr(0, equals)] = Cp1250ToUtf8(DecodeField(pair.substr(equals + 1)));
        start = end + 1;
    }
    {
        std::lock_guard lock(mutex_);
        bodies_.push_back(body);
        forms_.push_back(form);
    }
    // The handler's UTF-8 text goes out converted to windows-1250.
    Send(connection, form, Utf8ToCp1250(handler_(form)));
}

void DataServiceTestServer::SetDelivery(const Delivery& delivery)
{
    std::lock_guard lock(mutex_);
    delivery_ = delivery;
}

void DataServiceTestServer::Send(int connection, const ServiceForm& form, const std::string& reply)
{
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock so a SetDelivery during a slow send does not change this reply
        // midway.
        delivery = delivery_;
    }
    // A picks that rejects the form falls back to a whole reply with Content-Length.
    if (delivery.kind == Delivery::Kind::Whole || (delivery.picks && !delivery.picks(form))) {
        SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: "
                + std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
        return;
    }
    // Without Content-Length, the client can only find the reply's end by the connection closing.
    if (!SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n"))
        return;
    if (delivery.kind == Delivery::Kind::Dribble) {
        for (const char byte : reply) {
            if (stop_ || !SendAll(connection, std::string(1, byte)))
                return;
            std::this_thread::sleep_for(delivery.pause);
        }
        return;
    }
    if (!SendAll(connection, reply))
        return;
    // Trailing bytes go in 64 KiB chunks, so the count rounds up: trailing = 100000 sends two
    // chunks, 131072 bytes.
    const std::string filler(64 * 1024, ' ');
    for (std::uint64_t sent = 0; sent < delivery.trailing && !stop_; sent += filler.size()) {
        if (!SendAll(connection, filler))
            return;
        // Counted only after a chunk was fully handed to the socket, so TrailingSent shows how
        // much the client took before hanging up.
        trailingSent_ += filler.size();
    }
}

}  // namespace pachetor_test
