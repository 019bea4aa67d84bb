#include "pachetor/DataServiceTransfer.h"

#include "pachetor/DataServiceReplyReader.h"

#include <curl/curl.h>

#include <new>
#include <string_view>

namespace {

constexpr const char* kAgentName = "Serviciu furnizare date";

// How long a request may wait for the service before the caller's wait hook runs (and runs
// again); quick requests never call it.
constexpr auto kWaitSlice = std::chrono::milliseconds(100);

struct CurlDeleter {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* handle) const noexcept { curl_multi_cleanup(handle); }
};

// What the transfer's callbacks see of one request.
struct Reception {
    DataServiceReplyReader& reader;
    bool connected = false;
    bool outOfMemory = false;
    std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
};

size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* reception = static_cast<Reception*>(user);
    reception->lastByte = std::chrono::steady_clock::now();
    try {
        // Returning less than was handed over ends the transfer: the reply is in (or refused).
        if (reception->reader.Take(std::string_view(data, size * count)) != DataServiceReplyReader::State::Reading)
            return 0;
    } catch (const std::bad_alloc&) {
        reception->outOfMemory = true;
        return 0;
    }
    return size * count;
}

// Called once the connection is made, before the request is sent.
int NoteConnected(void* user, char*, char*, int, int)
{
    static_cast<Reception*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

// The easy handle is on the multi handle for the length of one run, and taken off it before
// either goes.
class MultiRun {
public:
    MultiRun(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy)
    {
        added_ = multi_ && curl_multi_add_handle(multi_, easy_) == CURLM_OK;
    }
    ~MultiRun()
    {
        if (added_)
            curl_multi_remove_handle(multi_, easy_);
    }
    MultiRun(const MultiRun&) = delete;
    MultiRun& operator=(const MultiRun&) = delete;

    [[nodiscard]] bool Added() const { return added_; }

private:
    CURLM* multi_;
    CURL* easy_;
    bool added_ = false;
};

// Drives the transfer until it ends or a limit runs out; the transfer's own result.
CURLcode RunToEnd(CURLM* multi, CURL* curl, const DataServiceTransfer::Limits& limits,
    const std::function<void()>& waitHook, const Reception& reception)
{
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + limits.overall;
    auto nextHook = start + kWaitSlice;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (!running)
            break;
        if (curl_multi_poll(multi, nullptr, 0, static_cast<int>(kWaitSlice.count()), nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
        const auto now = std::chrono::steady_clock::now();
        // A service that sends nothing, or sends its reply a byte at a time, holds the request
        // no longer than the limits.
        if (now >= deadline || now - reception.lastByte >= limits.idle)
            return CURLE_OPERATION_TIMEDOUT;
        if (waitHook && now >= nextHook) {
            waitHook();
            nextHook = std::chrono::steady_clock::now() + kWaitSlice;
        }
    }
    CURLcode code = CURLE_FAILED_INIT;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            code = message->data.result;
    return code;
}

}  // namespace

struct DataServiceTransfer::Handles {
    std::unique_ptr<CURL, CurlDeleter> easy{curl_easy_init()};
    std::unique_ptr<CURLM, CurlMultiDeleter> multi{curl_multi_init()};
};

DataServiceTransfer::DataServiceTransfer() : handles_(std::make_unique<Handles>()) {}

DataServiceTransfer::~DataServiceTransfer() = default;

bool DataServiceTransfer::IsReady() const
{
    return handles_->easy && handles_->multi;
}

DataServiceTransfer::Result DataServiceTransfer::Run(const std::string& url, const std::string& body,
    const Limits& limits, const std::function<void()>& waitHook, DataServiceReplyReader& reader)
{
    Result result;
    if (!IsReady()) {
        result.reason = curl_easy_strerror(CURLE_FAILED_INIT);
        return result;
    }
    CURL* curl = handles_->easy.get();
    std::unique_ptr<curl_slist, CurlListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    headers.reset(curl_slist_append(headers.release(), "Cache-Control: no-cache"));
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
    Reception reception{reader};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kAgentName);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, NoteConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &reception);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connect.count()));
    // The machine's proxy settings (http_proxy, no_proxy) apply, except to a service on this
    // machine itself.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");

    CURLcode code = CURLE_FAILED_INIT;
    {
        const MultiRun run(handles_->multi.get(), curl);
        if (run.Added())
            code = RunToEnd(handles_->multi.get(), curl, limits, waitHook, reception);
    }
    // The handle lets go of the header list and the reception, which end with this call.
    curl_easy_reset(curl);

    result.reason = curl_easy_strerror(code);
    if (reception.outOfMemory)
        result.outcome = Outcome::OutOfMemory;
    else if (reader.GetState() == DataServiceReplyReader::State::TooLong)
        result.outcome = Outcome::TooLong;
    else if (reader.GetState() == DataServiceReplyReader::State::Complete)
        result.outcome = Outcome::Done;
    else if (!reception.connected)
        result.outcome = Outcome::NotConnected;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        result.outcome = Outcome::TimedOut;
    else if (code != CURLE_OK)
        result.outcome = reader.GetBytes().empty() ? Outcome::SendFailed : Outcome::ReadFailed;
    else
        result.outcome = reader.Finish() == DataServiceReplyReader::State::TooLong ? Outcome::TooLong : Outcome::Done;
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT
        && (result.outcome == Outcome::NotConnected || result.outcome == Outcome::TimedOut);
    return result;
}
