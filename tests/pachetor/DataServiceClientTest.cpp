#include "DataServiceTestServer.h"
#include "TempFolder.h"
#include "pachetor/DataServiceClient.h"
#include "pachetor/DataServiceDynaset.h"
#include "pachetor/DataServiceReplyReader.h"
#include "pachetor/ServerIni.h"
#include "pachetor/ServiceLog.h"
#include "pachetor/ServiceText.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

using namespace pachetor_test;

namespace {

// A client pointed at a test server that answers every request with a fixed reply.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override { CDataServiceClient::ResetSession(); }
    void TearDown() override { CDataServiceClient::ResetSession(); }

    void Serve(std::string reply)
    {
        reply_ = std::move(reply);
        server_ = std::make_unique<DataServiceTestServer>([this](const ServiceForm&) { return reply_; });
        CDataServiceClient::s_strApplicationServer = "127.0.0.1";
        CDataServiceClient::s_nApplicationPort = server_->Port();
    }

    std::string reply_;
    std::unique_ptr<DataServiceTestServer> server_;
};

// What the data-service log got while the action ran.
std::string LoggedDuring(const std::function<void()>& action)
{
    const size_t before = ReadFile(ServiceLogPath()).size();
    action();
    const std::string log = ReadFile(ServiceLogPath());
    return log.size() > before ? log.substr(before) : std::string();
}

// The peak resident memory of this process so far.
long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(ServiceText, UrlEscapeReplacesTheReservedCharactersPercentFirst)
{
    EXPECT_EQ(UrlEscape("50% & a=b"), "50%25%20%26%20a%3Db");
    EXPECT_EQ(UrlEscape("%20"), "%2520");
    const std::string reserved = "% +$&,/:;=?@\"<>#{}|\\^~[]`";
    EXPECT_EQ(UrlEscape(reserved), "%25%20%2B%24%26%2C%2F%3A%3B%3D%3F%40%22%3C%3E%23%7B%7D%7C%5C%5E%7E%5B%5D%60");
    EXPECT_EQ(UrlEscape("a\xc8\x99z-_.!*'()"), "a\xc8\x99z-_.!*'()");
    for (const std::string& text : {reserved, std::string("%2520 x"), std::string("%%41;=")})
        EXPECT_EQ(UrlUnescape(UrlEscape(text)), text);
}

TEST(ServiceText, XmlUnescapeAndAttributes)
{
    EXPECT_EQ(XmlUnescape("&quot;a&apos; &lt;b&gt; &amp;lt; &x"), "\"a' <b> &lt; &x");
    const std::string tag = "<PARAMETRU tipio=1 null=0 tip=12 nume=\"data export\">";
    EXPECT_EQ(GetAttributeValue(tag, "tip"), "12");
    EXPECT_EQ(GetAttributeValue(tag, "NUME"), "data export");
    EXPECT_EQ(GetAttributeValue(tag, "lipsa"), "");
    EXPECT_EQ(FormatServiceDate(DateTime(2026, 3, 4, 5, 6, 7)), "04-03-2026 05:06:07");
    EXPECT_EQ(FormatServiceDate(DateTime()), "");
}

TEST(DataServiceParams, ListFormatNullsAndSizeLimit)
{
    CDataServiceParams params;
    ASSERT_EQ(params.AddInt("a", -1), 1);
    ASSERT_EQ(params.AddString("s", "x<y & z"), 1);
    params.SetNull("a");
    EXPECT_EQ(params.GetText(), "<PARAMETRI><PARAMETRU tipio=1 null=1 tip=2 nume=\"a\">-1</PARAMETRU>"
                                "<PARAMETRU tipio=1 null=0 tip=1 nume=\"s\">x&lt;y &amp; z</PARAMETRU></PARAMETRI>");

    params.SetNullFlag(true);
    ASSERT_EQ(params.AddDate("d", DateTime::Invalid()), 1);
    ASSERT_EQ(params.AddDouble("f", 2.5), 1);
    params.LoadReply(params.GetText());
    ASSERT_EQ(params.GetEntries().size(), 4u);
    EXPECT_EQ(params.Find("d")->null, 1);
    EXPECT_EQ(params.Find("d")->tip, 12);
    EXPECT_EQ(params.GetValue("s"), "x<y & z");
    EXPECT_EQ(params.GetValue("f"), "2.500000");

    // A value that does not fit in the 5120-byte list is refused and leaves the list as it was.
    const std::string before = params.GetText();
    EXPECT_EQ(params.AddString("big", std::string(5120, 'x')), 0);
    EXPECT_EQ(params.GetText(), before);
    int added = 0;
    while (params.AddString("p" + std::to_string(added), std::string(100, 'y')))
        ++added;
    EXPECT_GT(added, 30);
    EXPECT_LE(params.GetText().size(), CDataServiceParams::kMaxText);
}

TEST(ServerIni, ReadsSectionConexiuneWithDefaults)
{
    TempFolder folder;
    const struct {
        const char* content;
        const char* server;
        int port;
    } cases[] = {
        {nullptr, "localhost", 5005},
        {"[Conexiune]\napplication_server=central.example\napplication_port=8080\n", "central.example", 8080},
        {"[conexiune]\r\n APPLICATION_SERVER = \"srv\" \r\n", "srv", 5005},
        {"[Alta]\napplication_server=x\n[Conexiune]\napplication_port=abc\n", "localhost", 0},
        {"[Conexiune]\napplication_port=12ab\n", "localhost", 12},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("server.ini");
        std::filesystem::remove(path);
        if (c.content)
            WriteFile(path, c.content);
        const ServerIniValues values = ReadServerIni(path);
        EXPECT_EQ(values.server, c.server) << (c.content ? c.content : "(no file)");
        EXPECT_EQ(values.port, c.port) << (c.content ? c.content : "(no file)");
    }
}

TEST_F(ClientTest, StatementSendsEscapedFormAndReadsOutputs)
{
    Serve(ServiceReply("", "<PARAMETRI><PARAMETRU tipio=2 null=0 tip=2 nume=\"id_ret\">42</PARAMETRU></PARAMETRI>"));
    CDataServiceClient client;
    ASSERT_EQ(client.GetParams().AddString("nume", "50% & a=b <ş>"), 1);
    EXPECT_EQ(client.Execute("insert into t (nume) values (:nume)"), 0);
    EXPECT_EQ(client.GetParams().GetValue("id_ret"), "42");

    const auto bodies = server_->Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].rfind("section=call&sql=insert%20into%20t%20(nume)%20values%20(%3Anume)&parametri=", 0), 0u);
    EXPECT_NE(bodies[0].find("50%25%20%26amp%3B%20a%3Db%20%26lt%3B\xba%26gt%3B"), std::string::npos) << bodies[0];
    const auto forms = server_->Forms();
    CDataServiceParams received;
    received.LoadReply(forms[0].at("parametri"));
    EXPECT_EQ(received.GetValue("nume"), "50% & a=b <ş>");
}

TEST_F(ClientTest, ErrorTextsAndResults)
{
    Serve(ServiceReply("ORA-00001: cheie dubla", ""));
    CDataServiceClient client;
    EXPECT_EQ(client.Execute("insert"), 101);
    EXPECT_EQ(client.GetError(), " cheie dubla:ORA-00001");
    EXPECT_EQ(client.BeginTransaction(), 0);
    EXPECT_EQ(client.Commit(), 0);
    EXPECT_EQ(client.Rollback(), 0);
    CDataServiceDynaset rs;
    EXPECT_EQ(rs.Open(client, "select"), 0);

    reply_ = ServiceReply("", "") + "<EROARE>fara sfarsit";
    std::string text;
    ASSERT_EQ(client.Post("section=commit"), 1);
    EXPECT_EQ(client.GetTagText("LIPSA", text), 0);
    reply_ = "<?xml version=\"1.0\"?><LUNGIME>60</LUNGIME><EROARE>fara sfarsit";
    ASSERT_EQ(client.Post("section=commit"), 1);
    ASSERT_EQ(client.GetTagText("EROARE", text), 1);
    EXPECT_EQ(text, "Eroare interna in buffer");
    EXPECT_EQ(client.Post(""), 0);
}

// A reply of `total` bytes that states `declared` as its length.
std::string ReplyOfSize(const std::string& declared, size_t total)
{
    std::string reply = std::string(CDataServiceClient::kXmlHeader) + "<LUNGIME>" + declared + "</LUNGIME><EROARE></EROARE>";
    reply.resize(std::max(total, reply.size()), 'x');
    return reply;
}

// The reply is its first 1024 bytes, then bytes up to the length it states; what the service
// sends after that is not part of it, however the bytes arrive.
TEST_F(ClientTest, ReplyIsReadUpToItsStatedLength)
{
    const struct {
        const char* declared;
        size_t sent;
        size_t held;
    } cases[] = {
        {"300", 300, 300},      // a sound reply
        {"2000", 5000, 2000},   // more sent than stated
        {"1024", 4096, 1024},
        {"200", 600, 600},      // the first chunk, cut short by the end of the reply, held whole
        {"300", 5000, 1024},    // the first 1024 bytes held whole
        {"3000", 2500, 2500},   // the service stops before the stated length
        {"1048576", 1048576, 1048576},  // the largest reply taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.declared) + " stated, " + std::to_string(c.sent) + " sent");
        const std::string sent = ReplyOfSize(c.declared, c.sent);
        for (const size_t piece : {size_t{1}, size_t{100}, size_t{1023}, sent.size()}) {
            DataServiceReplyReader reader;
            for (size_t at = 0; at < sent.size() && reader.GetState() == DataServiceReplyReader::State::Reading; at += piece)
                reader.Take(std::string_view(sent).substr(at, piece));
            EXPECT_EQ(reader.Finish(), DataServiceReplyReader::State::Complete) << piece;
            EXPECT_EQ(reader.GetBytes(), sent.substr(0, c.held)) << piece;
        }
        Serve(sent);
        CDataServiceClient client;
        ASSERT_EQ(client.Post("section=commit"), 1);
        EXPECT_EQ(client.GetReply(), sent.substr(0, c.held));
    }
}

// A stated length beyond the largest reply is refused before the reply is read: the request
// fails with the communication error, and nothing of that size is held.
TEST_F(ClientTest, ReplyStatingMoreThanAnyReplyNeedsIsRefused)
{
    for (const char* declared : {"1048577", "2147483648", "99999999999999999999999"}) {
        SCOPED_TRACE(declared);
        DataServiceReplyReader reader;
        EXPECT_EQ(reader.Take(ReplyOfSize(declared, 4096)), DataServiceReplyReader::State::TooLong);
        DataServiceReplyReader shortReply;
        shortReply.Take(ReplyOfSize(declared, 100));
        EXPECT_EQ(shortReply.Finish(), DataServiceReplyReader::State::TooLong);

        Serve(ReplyOfSize(declared, 1 << 20));
        CDataServiceClient client;
        const std::string logged = LoggedDuring([&] { EXPECT_EQ(client.Post("section=commit"), 0); });
        EXPECT_TRUE(client.CommunicationFailed());
        EXPECT_NE(logged.find("R8ZK Eroare citire buffer"), std::string::npos) << logged;
    }
}

// A service that goes on sending after a sound reply (here up to 1 GiB) does not hold the
// request: the reply ends at its stated length and the next request goes out as usual.
TEST_F(ClientTest, BytesSentAfterTheStatedLengthAreNotRead)
{
    constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;
    const std::string sound = ServiceReply("", "<PARAMETRI><PARAMETRU tipio=2 null=0 tip=2 nume=\"id_ret\">7</PARAMETRU></PARAMETRI>");
    Serve(sound);
    server_->SetDelivery({DataServiceTestServer::Delivery::Kind::Endless, {}, kGiB, nullptr});
    CDataServiceClient client;
    const long before = PeakMemoryKiB();
    EXPECT_EQ(client.Execute("call"), 0);
    // The first 1024 bytes are taken whole: the reply and the start of what followed it.
    EXPECT_EQ(client.GetReply(), sound + std::string(DataServiceReplyReader::kFirstChunk - sound.size(), ' '));
    EXPECT_EQ(client.GetParams().GetValue("id_ret"), "7");
    EXPECT_EQ(client.Commit(), 1);
    EXPECT_LT(PeakMemoryKiB() - before, 64L * 1024);
    EXPECT_LT(server_->TrailingSent(), kGiB / 4);
    EXPECT_FALSE(client.CommunicationFailed());
}

TEST_F(ClientTest, ReplyWithoutLengthFailsThisAndEveryLaterRequest)
{
    Serve("<?xml version=\"1.0\"?><EROARE></EROARE>");
    CDataServiceClient client;
    ASSERT_EQ(client.Post("section=commit"), 1);
    EXPECT_EQ(client.GetError(), std::string(CDataServiceClient::kCommunicationError));
    EXPECT_EQ(client.Commit(), 0);
    EXPECT_EQ(client.Post("section=commit"), -1);
    EXPECT_EQ(client.Execute("x"), 101);
    EXPECT_EQ(server_->Bodies().size(), 1u) << "later requests never reach the service";
}

TEST_F(ClientTest, NoServiceListeningFailsToConnect)
{
    Serve("");
    const int port = server_->Port();
    server_.reset();
    CDataServiceClient::s_nApplicationPort = port;
    CDataServiceClient client;
    const std::string logged = LoggedDuring([&] {
        EXPECT_EQ(client.Post("section=commit"), 0);
        EXPECT_EQ(client.Execute("x"), 101);
    });
    EXPECT_NE(logged.find("R8ZK Eroare la InternetConnect"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("HttpSendRequest"), std::string::npos) << logged;
    EXPECT_FALSE(client.CommunicationFailed());
}

// A service that takes the connection and never answers ends each request after the reply
// timeout; meanwhile the caller's wait hook keeps its window alive, and the failure is the
// communication error.
TEST_F(ClientTest, ServiceThatNeverAnswersTimesOutWhileTheCallerStaysAlive)
{
    const SilentService silent;
    CDataServiceClient::s_strApplicationServer = "127.0.0.1";
    CDataServiceClient::s_nApplicationPort = silent.Port();
    std::optional<TimeoutOverride> limit(std::in_place, CDataServiceClient::s_nReplyTimeout, 2);
    CDataServiceClient client;
    int waits = 0;
    client.SetWaitHook([&] { ++waits; });
    CDataServiceDynaset rs;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rs.Open(client, "select id from exporttabele"), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    limit.reset();

    EXPECT_TRUE(client.CommunicationFailed());
    EXPECT_GE(elapsed, std::chrono::seconds(2));
    EXPECT_LT(elapsed, std::chrono::seconds(6));
    // Called several times a second while waiting.
    EXPECT_GE(waits, 8);
    // The session is not spoilt: the next request goes out again.
    Serve(ServiceReply("", ""));
    EXPECT_EQ(client.Commit(), 1);
}

// A service that sends its reply a byte at a time, each soon after the last, is ended by the
// limit on the whole request, with the communication error.
TEST_F(ClientTest, ServiceThatDribblesIsEndedByTheRequestLimit)
{
    Serve(ServiceReply("", std::string(2000, ' ')));
    server_->SetDelivery({DataServiceTestServer::Delivery::Kind::Dribble, std::chrono::milliseconds(50), 0, nullptr});
    const TimeoutOverride limit(CDataServiceClient::s_nRequestTimeout, 2);
    CDataServiceClient client;
    int waits = 0;
    client.SetWaitHook([&] { ++waits; });
    const auto start = std::chrono::steady_clock::now();
    const std::string logged = LoggedDuring([&] { EXPECT_EQ(client.Commit(), 0); });
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(client.CommunicationFailed());
    EXPECT_GE(elapsed, std::chrono::seconds(2));
    EXPECT_LT(elapsed, std::chrono::seconds(6));
    EXPECT_GE(waits, 8);
    EXPECT_NE(logged.find(std::string(CDataServiceClient::kCommunicationError)), std::string::npos) << logged;
}

TEST_F(ClientTest, DynasetRowsNullsAndEscapes)
{
    Serve(ServiceReply("", "<STRUCTURE><ID>1</ID><ID_TABELA_DEP>2</ID_TABELA_DEP><DENUMIRE>3</DENUMIRE></STRUCTURE>"
                           "<ROW id=\"1\"><ID_TABELA_DEP>7</ID_TABELA_DEP><ID>1</ID><DENUMIRE>a &amp; &lt;b&gt;</DENUMIRE></ROW>"
                           "<ROW id=\"2\"><ID>2</ID><ID_TABELA_DEP NULL=\"TRUE\"></ID_TABELA_DEP>"
                           "<DENUMIRE NULL=\"FALSE\">x</DENUMIRE></ROW>"
                           "<ROW id=\"3\"><ID>3</ID></ROW>"));
    CDataServiceClient client;
    CDataServiceDynaset rs;
    ASSERT_EQ(rs.Open(client, "select"), 1);
    EXPECT_EQ(rs.GetColumns(), (std::vector<std::string>{"ID", "ID_TABELA_DEP", "DENUMIRE"}));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetInt("id"), 1);
    EXPECT_EQ(rs.GetInt("Id_Tabela_Dep"), 7);
    EXPECT_EQ(rs.GetString("denumire"), "a & <b>");
    EXPECT_EQ(rs.MoveNext(), 1);
    EXPECT_EQ(rs.GetInt("id"), 2);
    EXPECT_EQ(rs.GetInt("id_tabela_dep"), -1);
    EXPECT_EQ(rs.GetString("denumire"), "x");
    EXPECT_EQ(rs.MoveNext(), 1);
    EXPECT_EQ(rs.GetInt("id"), 3);
    EXPECT_FALSE(rs.GetValue("denumire").has_value()) << "a column missing from its row is not read from the next";
    EXPECT_FALSE(rs.GetValue("necunoscuta").has_value());
    EXPECT_EQ(rs.MoveNext(), 0);
    EXPECT_TRUE(rs.IsEOF());

    reply_ = ServiceReply("", "<STRUCTURE><ID>1</ID></STRUCTURE>");
    CDataServiceDynaset empty;
    ASSERT_EQ(empty.Open(client, "select"), 1);
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(empty.GetInt("id"), -1);
}
