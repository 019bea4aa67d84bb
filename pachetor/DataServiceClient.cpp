/*
 * Sends form-encoded requests to the data service and holds the reply that the tag readers and
 * statement calls work on. Post drops any old reply and runs one transfer with the static server
 * address and time limits. It hands the received bytes to TakeReply, which converts them to UTF-8.
 * When the declared length is missing, TakeReply stores the communication error instead and sets
 * s_bUseProxy, so every later Post returns -1 until ResetSession clears it. GetTagText, GetError
 * and ReplySucceeded read only the held reply. Execute, BeginTransaction, Commit and Rollback
 * chain Post and ReplySucceeded.
 */
#include "pachetor/DataServiceClient.h"

#include "common/text/TextCodec.h"
#include "pachetor/DataServiceReplyReader.h"
#include "pachetor/DataServiceTransfer.h"
#include "pachetor/PackageMessage.h"
#include "pachetor/ServiceLog.h"
#include "pachetor/ServiceText.h"

#include <chrono>
#include <new>

std::string CDataServiceClient::s_strApplicationServer = "localhost";
int CDataServiceClient::s_nApplicationPort = 5005;
bool CDataServiceClient::s_bUseProxy = false;
int CDataServiceClient::s_nConnectTimeout = 10;
int CDataServiceClient::s_nReplyTimeout = 30;
int CDataServiceClient::s_nRequestTimeout = 120;

void CDataServiceClient::ResetSession()
{
    s_bUseProxy = false;
}

std::string CDataServiceClient::BuildBody(std::string_view section, const std::string& sql, const std::string& params)
{
    // Only sql and params are escaped; section goes in as given. BuildBody("call", sql, "") ends
    // with "&parametri=".
    return "section=" + std::string(section) + "&sql=" + UrlEscape(sql) + "&parametri=" + UrlEscape(params);
}

void CDataServiceClient::FreeReply()
{
    reply_.clear();
    // Releases the memory of a large earlier reply instead of keeping its capacity.
    reply_.shrink_to_fit();
    hasReply_ = false;
}

int CDataServiceClient::Post(const std::string& body, bool expectLength)
{
    // The old reply is dropped before any check, so an empty body, a refusal or any failure leaves
    // no reply for the readers.
    FreeReply();
    if (body.empty())
        return 0;
    // Refused once any client has taken a reply without its length; nothing is logged or sent.
    if (s_bUseProxy)
        return -1;

    DataServiceTransfer transfer;
    if (!transfer.IsReady()) {
        LogServiceError("R8ZK Eroare: Nu s-a putut realiza sesiunea Internet.");
        return 0;
    }
    const std::string url = "http://" + s_strApplicationServer + ":" + std::to_string(s_nApplicationPort) + "/";
    const DataServiceTransfer::Limits limits{std::chrono::seconds(s_nConnectTimeout),
        std::chrono::seconds(s_nReplyTimeout), std::chrono::seconds(s_nRequestTimeout)};
    DataServiceReplyReader reader;
    // The body goes out in windows-1250, and waitHook_ runs while the transfer waits.
    const DataServiceTransfer::Result result = transfer.Run(url, Utf8ToCp1250(body), limits, waitHook_, reader);
    // A service that is too slow, or answers more than any reply needs, is the one failure the
    // user is told of: the communication error.
    communicationFailed_ = communicationFailed_ || result.timedOut
        || result.outcome == DataServiceTransfer::Outcome::TooLong;
    switch (result.outcome) {
    case DataServiceTransfer::Outcome::Done:
        return TakeReply(reader.GetBytes(), expectLength);
    case DataServiceTransfer::Outcome::OutOfMemory:
        LogServiceError("R8ZK Nu pot aloca memorie suficienta");
        ShowPackageMessage("Nu pot aloca memorie suficienta");
        return 0;
    case DataServiceTransfer::Outcome::NotConnected:
        LogServiceError("R8ZK Eroare la InternetConnect: " + result.reason);
        return 0;
    case DataServiceTransfer::Outcome::SendFailed:
        LogServiceError("R8ZK Eroare la HttpSendRequest: " + result.reason);
        return 0;
    case DataServiceTransfer::Outcome::ReadFailed:
        LogServiceError("R8ZK Eroare citire buffer: " + result.reason);
        return 0;
    case DataServiceTransfer::Outcome::TimedOut:
        LogServiceError("R8ZK " + std::string(kCommunicationError) + " Server-ul nu a raspuns la timp (raspuns "
            + std::to_string(s_nReplyTimeout) + " s, cerere " + std::to_string(s_nRequestTimeout)
            + " s): " + result.reason);
        return 0;
    case DataServiceTransfer::Outcome::TooLong:
        LogServiceError("R8ZK Eroare citire buffer: raspunsul anunta " + std::to_string(reader.GetDeclaredLength())
            + " octeti, peste limita de " + std::to_string(reader.GetMaxLength()));
        return 0;
    }
    // Reached only for an outcome value outside the listed ones.
    return 0;
}

int CDataServiceClient::TakeReply(const std::string& bytes, bool expectLength)
{
    FreeReply();
    const long long declared = DataServiceReplyReader::ReadDeclaredLength(bytes);
    // The error is returned as a held reply (1), so callers fail later through GetError or
    // ReplySucceeded with the communication error text.
    if (expectLength && declared <= 0) {
        reply_ = "<EROARE>" + std::string(kCommunicationError) + "</EROARE>";
        hasReply_ = true;
        s_bUseProxy = true;
        return 1;
    }
    try {
        // On bad_alloc the reply stays empty and hasReply_ false, since FreeReply already ran.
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
    // The header is removed only when the reply starts with it exactly.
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
    // The end tag is searched for after the start tag, from its first occurrence. For the reply
    // "<X>1</X>" with tag "X": start 0, open size 3, end 4, text "1".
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
    // The text is split at its first colon only, so "A:B:C" becomes "B:C:A".
    return error.substr(colon + 1) + ":" + error.substr(0, colon);
}

int CDataServiceClient::ReplySucceeded(const std::string& logPrefix, const std::string& sql)
{
    const std::string error = GetError();
    // A reply without an EROARE element, or with an empty one, counts as success.
    if (error.empty())
        return 1;
    LogServiceError(logPrefix + error + (sql.empty() ? std::string() : " SQL: " + sql));
    return 0;
}

int CDataServiceClient::Execute(const std::string& sql)
{
    const std::string body = BuildBody("call", sql, params_.GetText());
    // A refused Post (-1) and a failed one (0) both give 101.
    if (Post(body) != 1)
        return 101;
    if (!ReplySucceeded("R8ZK Eroare Executa Proces: ", sql))
        return 101;
    // The parameter list is replaced from the payload only after the reply passed the error check.
    params_.LoadReply(GetPayload());
    return 0;
}

int CDataServiceClient::BeginTransaction()
{
    // The transaction bodies are fixed texts and carry no sql or parametri fields.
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
