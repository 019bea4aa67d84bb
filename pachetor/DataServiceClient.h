#pragma once

#include "pachetor/DataServiceParams.h"

#include <functional>
#include <string>
#include <string_view>

// The client of the central HTTP data service. Every request is one form-encoded POST on a new
// connection; the reply is an XML text that carries its own length (LUNGIME) and an error text
// (EROARE). Traffic is windows-1250 on the wire; texts here are UTF-8.
class CDataServiceClient {
public:
    // Where the service listens (from "server.ini"), and whether a reply without its length was
    // met: from then on every request of this load of the library fails at once.
    static std::string s_strApplicationServer;
    static int s_nApplicationPort;
    static bool s_bUseProxy;
    // Seconds a request may take to reach the service, may go without receiving a byte of its
    // reply, and may take as a whole (connection, sending and the whole reply).
    static int s_nConnectTimeout;
    static int s_nReplyTimeout;
    static int s_nRequestTimeout;
    // Back to the state of a fresh load of the library.
    static void ResetSession();

    static constexpr std::string_view kXmlHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    static constexpr std::string_view kCommunicationError = "Eroare la comunicare cu server-ul. Reincercati.";

    CDataServiceClient() = default;
    virtual ~CDataServiceClient() = default;
    CDataServiceClient(const CDataServiceClient&) = delete;
    CDataServiceClient& operator=(const CDataServiceClient&) = delete;

    // 1 a reply is held; 0 failure (logged); -1 refused after a reply without its length.
    // The reply is read up to the length it states (its first 1024 bytes at least), never past
    // the largest reply taken (DataServiceReplyReader). While the request waits for the service,
    // the wait hook is called several times a second.
    [[nodiscard]] int Post(const std::string& body, bool expectLength = true);

    // Called while a request waits (the caller keeps its window alive from there).
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }
    // True once a request of this client got no answer within the time limits, or an answer
    // longer than any reply.
    [[nodiscard]] bool CommunicationFailed() const { return communicationFailed_; }

    // A statement: 0 success (the reply's output parameters replace the parameter list),
    // 101 failure (logged).
    [[nodiscard]] int Execute(const std::string& sql);
    [[nodiscard]] int BeginTransaction();
    [[nodiscard]] int Commit();
    [[nodiscard]] int Rollback();

    // The EROARE text; "A:B" comes back as "B:A".
    [[nodiscard]] std::string GetError() const;
    // The text between "<tag>" and "</tag>" of the reply: 1 found (a start tag without its end
    // tag gives "Eroare interna in buffer"), 0 no reply or no such element.
    [[nodiscard]] int GetTagText(std::string_view tag, std::string& text) const;

    [[nodiscard]] size_t GetLength() const { return hasReply_ ? reply_.size() : 0; }
    // The reply after its XML header.
    [[nodiscard]] std::string_view GetPayload() const;
    [[nodiscard]] size_t GetPayloadLength() const { return GetPayload().size(); }
    [[nodiscard]] CDataServiceParams& GetParams() { return params_; }
    [[nodiscard]] const std::string& GetReply() const { return reply_; }
    void FreeReply();

    // "section=<name>&sql=<escaped>&parametri=<escaped>".
    [[nodiscard]] static std::string BuildBody(std::string_view section, const std::string& sql, const std::string& params);

protected:
    // A query's result set waits and fails on behalf of the client it is opened with.
    friend class CDataServiceDynaset;

    // Holds the bytes the service sent (windows-1250) as the reply: 1, or 0 when they cannot be
    // held (logged). A reply without its length, where one is expected, becomes the
    // communication error and turns the session's proxy flag on, as Post describes.
    [[nodiscard]] int TakeReply(const std::string& bytes, bool expectLength);

    // 1 when the reply's EROARE is empty; else the error is logged under the prefix.
    [[nodiscard]] int ReplySucceeded(const std::string& logPrefix, const std::string& sql);

    std::string reply_;
    bool hasReply_ = false;
    CDataServiceParams params_;
    std::function<void()> waitHook_;
    bool communicationFailed_ = false;
};
