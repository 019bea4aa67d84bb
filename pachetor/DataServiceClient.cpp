#include "pachetor/DataServiceClient.h"

#include "common/text/TextCodec.h"
#include "pachetor/PackageMessage.h"
#include "pachetor/ServiceLog.h"
#include "pachetor/ServiceText.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

std::string CDataServiceClient::s_strApplicationServer = "localhost";
int CDataServiceClient::s_nApplicationPort = 5005;
bool CDataServiceClient::s_bUseProxy = false;
int CDataServiceClient::s_nConnectTimeout = 10;
int CDataServiceClient::s_nReplyTimeout = 30;

namespace {

constexpr size_t kFirstChunk = 1024;
constexpr const char* kAgentName = "Serviciu furnizare date";

struct CurlDeleter {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* handle) const noexcept { curl_multi_cleanup(handle); }
};

struct Reception {
    std::string bytes;
    bool outOfMemory = false;
    std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
};

size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* reception = static_cast<Reception*>(user);
    reception->lastByte = std::chrono::steady_clock::now();
    try {
        reception->bytes.append(data, size * count);
    } catch (const std::bad_alloc&) {
        reception->outOfMemory = true;
        return 0;
    }
    return size * count;
}

// How long a request may wait for the service before the caller's wait hook runs (and runs
// again); quick requests never call it.
constexpr auto kWaitSlice = std::chrono::milliseconds(100);

// One request run to its end while the wait hook keeps the caller alive; the easy handle is
// taken off the multi handle before either goes.
class Transfer {
public:
    explicit Transfer(CURL* easy) : easy_(easy), multi_(curl_multi_init())
    {
        added_ = multi_ && curl_multi_add_handle(multi_.get(), easy_) == CURLM_OK;
    }
    ~Transfer()
    {
        if (added_)
            curl_multi_remove_handle(multi_.get(), easy_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Runs the request; a reply that sends no byte for replyTimeout (counted from the start,
    // then from the last byte) ends it as timed out.
    CURLcode Run(const std::function<void()>& waitHook, const Reception& reception,
        std::chrono::seconds replyTimeout)
    {
        if (!added_)
            return CURLE_FAILED_INIT;
        int running = 1;
        auto nextHook = std::chrono::steady_clock::now() + kWaitSlice;
        while (running) {
            if (curl_multi_perform(multi_.get(), &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (!running)
                break;
            if (curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(kWaitSlice.count()), nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
            const auto now = std::chrono::steady_clock::now();
            if (now - reception.lastByte >= replyTimeout)
                return CURLE_OPERATION_TIMEDOUT;
            if (waitHook && now >= nextHook) {
                waitHook();
                nextHook = std::chrono::steady_clock::now() + kWaitSlice;
            }
        }
        CURLcode result = CURLE_FAILED_INIT;
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_)
                result = message->data.result;
        return result;
    }

private:
    CURL* easy_;
    std::unique_ptr<CURLM, CurlMultiDeleter> multi_;
    bool added_ = false;
};

// LUNGIME within the first 1024 bytes; 0 when missing.
long ReadDeclaredLength(const std::string& bytes)
{
    const std::string_view head = std::string_view(bytes).substr(0, kFirstChunk);
    const size_t start = head.find("<LUNGIME>");
    if (start == std::string_view::npos)
        return 0;
    const size_t end = head.find("</LUNGIME>", start);
    if (end == std::string_view::npos)
        return 0;
    return std::atol(std::string(head.substr(start + 9, end - start - 9)).c_str());
}

}  // namespace

void CDataServiceClient::ResetSession()
{
    s_bUseProxy = false;
}

std::string CDataServiceClient::BuildBody(std::string_view section, const std::string& sql, const std::string& params)
{
    return "section=" + std::string(section) + "&sql=" + UrlEscape(sql) + "&parametri=" + UrlEscape(params);
}

void CDataServiceClient::FreeReply()
{
    reply_.clear();
    reply_.shrink_to_fit();
    hasReply_ = false;
}

int CDataServiceClient::Post(const std::string& body, bool expectLength)
{
    FreeReply();
    if (body.empty())
        return 0;
    if (s_bUseProxy)
        return -1;

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        LogServiceError("R8ZK Eroare: Nu s-a putut realiza sesiunea Internet.");
        return 0;
    }
    const std::string url = "http://" + s_strApplicationServer + ":" + std::to_string(s_nApplicationPort) + "/";
    const std::string wire = Utf8ToCp1250(body);
    std::unique_ptr<curl_slist, CurlListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    headers.reset(curl_slist_append(headers.release(), "Cache-Control: no-cache"));
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
    Reception reception;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, kAgentName);
    curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, wire.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(wire.size()));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // A service that cannot be reached, or takes the connection but sends nothing, is taken as
    // gone after its timeout, rather than holding the user's window.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(s_nConnectTimeout));
    // The machine's proxy settings (http_proxy, no_proxy) apply, except to a service on this
    // machine itself.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");

    CURLcode result = CURLE_OK;
    {
        Transfer transfer(curl.get());
        result = transfer.Run(waitHook_, reception, std::chrono::seconds(s_nReplyTimeout));
    }
    if (reception.outOfMemory) {
        LogServiceError("R8ZK Nu pot aloca memorie suficienta");
        ShowPackageMessage("Nu pot aloca memorie suficienta");
        return 0;
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        timedOut_ = true;
        LogServiceError("R8ZK " + std::string(kCommunicationError) + " Server-ul nu a raspuns la timp (conectare "
            + std::to_string(s_nConnectTimeout) + " s, raspuns " + std::to_string(s_nReplyTimeout)
            + " s): " + curl_easy_strerror(result));
        return 0;
    }
    if (result != CURLE_OK) {
        if (reception.bytes.empty())
            LogServiceError(std::string("R8ZK Eroare la HttpSendRequest: ") + curl_easy_strerror(result));
        else
            LogServiceError(std::string("R8ZK Eroare citire buffer: ") + curl_easy_strerror(result));
        return 0;
    }

    return TakeReply(reception.bytes, expectLength);
}

int CDataServiceClient::TakeReply(const std::string& bytes, bool expectLength)
{
    FreeReply();
    const long declared = ReadDeclaredLength(bytes);
    if (expectLength && declared <= 0) {
        reply_ = "<EROARE>" + std::string(kCommunicationError) + "</EROARE>";
        hasReply_ = true;
        s_bUseProxy = true;
        return 1;
    }
    try {
        reply_ = Cp1250ToUtf8(bytes);
    } catch (const std::bad_alloc&) {
        LogServiceError("R8ZK Nu pot aloca memorie suficienta");
        ShowPackageMessage("Nu pot aloca memorie suficienta");
        return 0;
    }
    hasReply_ = true;
    return 1;
}

std::string_view CDataServiceClient::GetPayload() const
{
    if (!hasReply_)
        return {};
    std::string_view reply(reply_);
    if (reply.substr(0, kXmlHeader.size()) == kXmlHeader)
        reply.remove_prefix(kXmlHeader.size());
    return reply;
}

int CDataServiceClient::GetTagText(std::string_view tag, std::string& text) const
{
    text.clear();
    if (!hasReply_)
        return 0;
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const size_t start = reply_.find(open);
    if (start == std::string::npos)
        return 0;
    const size_t end = reply_.find(close, start + open.size());
    if (end == std::string::npos) {
        text = "Eroare interna in buffer";
        return 1;
    }
    text = reply_.substr(start + open.size(), end - start - open.size());
    return 1;
}

std::string CDataServiceClient::GetError() const
{
    std::string error;
    if (!GetTagText("EROARE", error))
        return {};
    error = XmlUnescape(error);
    const size_t colon = error.find(':');
    if (colon == std::string::npos)
        return error;
    return error.substr(colon + 1) + ":" + error.substr(0, colon);
}

int CDataServiceClient::ReplySucceeded(const std::string& logPrefix, const std::string& sql)
{
    const std::string error = GetError();
    if (error.empty())
        return 1;
    LogServiceError(logPrefix + error + (sql.empty() ? std::string() : " SQL: " + sql));
    return 0;
}

int CDataServiceClient::Execute(const std::string& sql)
{
    const std::string body = BuildBody("call", sql, params_.GetText());
    if (Post(body) != 1)
        return 101;
    if (!ReplySucceeded("R8ZK Eroare Executa Proces: ", sql))
        return 101;
    params_.LoadReply(GetPayload());
    return 0;
}

int CDataServiceClient::BeginTransaction()
{
    return Post("section=begintransaction") == 1 && ReplySucceeded("Eroare BeginTransaction: ", {}) ? 1 : 0;
}

int CDataServiceClient::Commit()
{
    return Post("section=commit") == 1 && ReplySucceeded("R8ZK Eroare commit: ", {}) ? 1 : 0;
}

int CDataServiceClient::Rollback()
{
    return Post("section=rollback") == 1 && ReplySucceeded("R8ZK Eroare Rollback: ", {}) ? 1 : 0;
}
