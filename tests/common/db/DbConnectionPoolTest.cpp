// The connection pool with connections that need no database.
#include "common/db/DbConnection.h"
#include "common/db/DbConnectionPool.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Shared by the test and every FakeConnection the pool's factory creates, so one place scripts
// open outcomes and counts opens and closes across all of the pool's connections.
struct FakeState {
    std::deque<bool> openResults;  // scripted results of the next opens (true when empty)
    // The counters are atomic because the threaded test can reopen connections from several worker
    // threads and from the checker at the same time.
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
};

// Stands in for a database connection: Open follows the scripted results in FakeState, and Close
// counts only a real change from open to closed.
class FakeConnection : public CDbConnection {
public:
    explicit FakeConnection(FakeState& state) : state_(state) {}
    // All four arguments are ignored. Every call counts as an open, even a failed one, and
    // consumes one scripted result, so {true, false} makes the first open succeed and the second
    // fail. With the deque empty, the open succeeds.
    int Open(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        ++state_.opens;
        bool ok = true;
        if (!state_.openResults.empty()) {
            ok = state_.openResults.front();
            state_.openResults.pop_front();
        }
        open_ = ok;
        return ok ? 1 : 0;
    }
    // Counting only when the connection was open means a second Close, or a Close after a failed
    // Open, leaves closes unchanged; the shutdown test relies on this when it expects exactly one
    // close.
    void Close() override
    {
        if (open_)
            ++state_.closes;
        open_ = false;
    }
    int IsOpen() const override { return open_ ? 1 : 0; }

    // The threaded test increments this while a worker holds the connection, so a previous value
    // other than zero reveals two holders at once.
    std::atomic<int> holders{0};

private:
    // Refers to the fixture's or the test's FakeState, which must outlive the connection; both
    // declare the state before the pool, so it is destroyed after the pool.
    FakeState& state_;
    bool open_ = false;
};

class PoolTest : public ::testing::Test {
protected:
    // The factory captures this, so each connection the pool creates reports into state_. state_,
    // now_ and traces_ are declared before pool_ and are therefore constructed before it.
    PoolTest()
        : pool_([this] { return std::make_unique<FakeConnection>(state_); })
    {
        // Collects every trace text so tests can check for one with Traced.
        pool_.SetTraceHook([this](const std::string& text) { traces_.push_back(text); });
        // The pool reads time only from now_, so a test moves time forward by assigning now_
        // rather than by waiting.
        pool_.SetClock([this] { return now_; });
        pool_.SetCredentials("server", "qel", "sa", "parola");
    }
    // Stops the pool, and any checker thread, even when a test ends early through a failed ASSERT.
    ~PoolTest() override { pool_.Shutdown(); }

    // Compares whole strings, so a trace must match exactly, not just contain the text.
    bool Traced(const std::string& text) const
    {
        return std::find(traces_.begin(), traces_.end(), text) != traces_.end();
    }

    FakeState state_;
    DateTime now_ = DateTime(2024, 1, 1, 8, 0, 0);
    std::vector<std::string> traces_;
    CDbConnectionPool pool_;
};

// Connection 0 opens and connection 1 fails. Init still reports success with one entry, and the
// trace names connection 1. A last Init argument of 0 starts no checker thread.
TEST_F(PoolTest, InitWithAFailedOpenKeepsTheOthers)
{
    state_.openResults = {true, false};
    EXPECT_EQ(pool_.Init("a", "b", 2, 0, 0, 0), 1);
    EXPECT_EQ(pool_.GetEntryCount(), 1);
    EXPECT_EQ(pool_.GetOpenCount(), 1);
    EXPECT_EQ(pool_.IsActive(), 1);
    EXPECT_FALSE(pool_.HasCheckerThread());
    EXPECT_TRUE(Traced("Eroare la deschidere conexiune nr. 1"));
    EXPECT_NE(pool_.GetConnection(), nullptr);
}

TEST_F(PoolTest, NegativeCountLeavesThePoolInactive)
{
    EXPECT_EQ(pool_.Init("a", "b", -1, 0, 0, 0), 0);
    EXPECT_EQ(pool_.IsActive(), 0);
}

// With one connection, every request gets the same entry. The limit of 3 is exceeded by the fourth
// use, which the trace shows as "sql:4". The close happens in CheckConnections, not on release.
// The reopen happens lazily in the next GetConnection, which is why opens goes from 1 to 2 only
// there.
TEST_F(PoolTest, AConnectionUsedTooOftenIsClosedAndReopenedLater)
{
    ASSERT_EQ(pool_.Init("a", "b", 1, 3, 0, 0), 1);
    CDbConnection* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        CDbConnection* c = pool_.GetConnection();
        ASSERT_NE(c, nullptr);
        if (!first)
            first = c;
        EXPECT_EQ(c, first);
        pool_.ReleaseConnection(c);
    }
    pool_.CheckConnections();
    EXPECT_EQ(first->IsOpen(), 0);
    EXPECT_TRUE(Traced("Inchid temporar conexiunea 0(sql:4)"));
    EXPECT_EQ(state_.opens, 1);

    CDbConnection* again = pool_.GetConnection();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->IsOpen(), 1);
    EXPECT_EQ(state_.opens, 2);
    pool_.ReleaseConnection(again);
    EXPECT_EQ(pool_.GetActiveRequests(), 0);
}

TEST_F(PoolTest, CheckerLimits)
{
    struct Case {
        int maxRequests, idleMinutes, uses, minutesLater;
        bool closed;
    };
    // Zero for both limits disables both checks: 50 uses over 600 minutes stay open. Exactly 3
    // uses against a limit of 3 is not over it. Idle time of 9 minutes against 10 stays open,
    // while exactly 10 closes, so the idle limit counts when it is reached.
    const Case cases[] = {
        {0, 0, 50, 600, false},
        {3, 0, 3, 0, false},
        {0, 10, 1, 9, false},
        {0, 10, 1, 10, true},
    };
    // Each case builds its own state, clock and pool, declared in that order so the pool is
    // destroyed first and no case sees another case's counts.
    for (const Case& c : cases) {
        FakeState state;
        DateTime now(2024, 1, 1, 8, 0, 0);
        CDbConnectionPool pool([&] { return std::make_unique<FakeConnection>(state); });
        pool.SetClock([&] { return now; });
        ASSERT_EQ(pool.Init("a", "b", 1, c.maxRequests, c.idleMinutes, 0), 1);
        for (int i = 0; i < c.uses; ++i)
            pool.ReleaseConnection(pool.GetConnection());
        // AddDays takes fractional days, so minutes are divided by 1440; for example, 10 minutes
        // become about 0.00694 days.
        now = now.AddDays(c.minutesLater / 1440.0);
        pool.CheckConnections();
        EXPECT_EQ(state.closes, c.closed ? 1 : 0) << c.maxRequests << "/" << c.idleMinutes << "/" << c.minutesLater;
        pool.Shutdown();
    }
}

TEST_F(PoolTest, ConnectionsInUseAreNotHandedOutTwice)
{
    ASSERT_EQ(pool_.Init("a", "b", 2, 0, 0, 0), 1);
    CDbConnection* a = pool_.GetConnection();
    CDbConnection* b = pool_.GetConnection();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Both busy and no room for more: the request gives up after its passes.
    EXPECT_EQ(pool_.GetConnection(), nullptr);
    EXPECT_TRUE(Traced("Nu am conexiune disponibila.Fail."));
    pool_.ReleaseConnection(a);
    EXPECT_EQ(pool_.GetConnection(), a);
}

// Eight workers make 200 requests each against three connections limited to 5 requests, while a
// checker closes overused connections every 200 µs. A null result only means all connections were
// busy, so that iteration is skipped.
TEST_F(PoolTest, ManyThreadsAndTheCheckerShareThePool)
{
    ASSERT_EQ(pool_.Init("a", "b", 3, 5, 0, 0), 1);
    std::atomic<bool> overlap{false};
    std::atomic<int> served{0};
    std::vector<std::jthread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto* c = static_cast<FakeConnection*>(pool_.GetConnection());
                if (!c)
                    continue;
                // Flags a connection handed to two workers at once, or handed out while the
                // checker had it closed.
                if (c->holders.fetch_add(1) != 0 || !c->IsOpen())
                    overlap = true;
                ++served;
                // Dropped before the release so the next holder finds zero.
                c->holders.fetch_sub(1);
                pool_.ReleaseConnection(c);
            }
        });
    }
    std::jthread checker([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            pool_.CheckConnections();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // Destroying the jthreads joins them, so every worker has finished before the checker is told
    // to stop.
    workers.clear();
    checker.request_stop();
    checker.join();
    EXPECT_FALSE(overlap);
    EXPECT_GT(served, 0);
    // Each successful request was released, so no request may remain counted.
    EXPECT_EQ(pool_.GetActiveRequests(), 0);
}

// A nonzero last Init argument starts a checker thread. Shutdown must stop it promptly rather than
// wait out its interval, and it closes the single open connection exactly once.
TEST_F(PoolTest, TheCheckerThreadStopsOnShutdown)
{
    ASSERT_EQ(pool_.Init("a", "b", 1, 0, 0, 60), 1);
    EXPECT_TRUE(pool_.HasCheckerThread());
    const auto start = std::chrono::steady_clock::now();
    pool_.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(pool_.HasCheckerThread());
    EXPECT_EQ(pool_.IsActive(), 0);
    EXPECT_EQ(state_.closes, 1);
}

// With the pool registered and no default connection, the recordset takes a connection from the
// pool while it lives and releases it in its destructor. The pool is unregistered afterwards
// because it is destroyed with the fixture.
TEST_F(PoolTest, ARecordsetTakesItsConnectionFromThePoolAndGivesItBack)
{
    ASSERT_EQ(pool_.Init("a", "b", 1, 0, 0, 0), 1);
    SetConnectionPool(&pool_);
    SetDefaultConnection(nullptr);
    {
        CDbRecordset rs(1);
        EXPECT_NE(rs.GetConnection(), nullptr);
        EXPECT_EQ(pool_.GetActiveRequests(), 1);
    }
    EXPECT_EQ(pool_.GetActiveRequests(), 0);
    SetConnectionPool(nullptr);
}

}  // namespace
