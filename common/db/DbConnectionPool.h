#pragma once

#include "common/base/DateTime.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDbConnection;

// One pooled connection.
struct DbPoolEntry {
    int index = -1;
    int useCount = 0;
    std::unique_ptr<CDbConnection> connection;
    DateTime openedAt;
    DateTime lastHandedOut;
    int inUse = 0;
    // Reserved for the request that is opening it.
    bool reserved = false;
};

// Keeps up to 100 open connections to one database for callers on several threads, hands out
// an idle one per request, and on a checker thread closes connections that served too many
// requests or have been open too long. Connections come from a factory, so tests can supply
// their own.
class CDbConnectionPool {
public:
    static constexpr int kMaxEntries = 100;
    using Factory = std::function<std::unique_ptr<CDbConnection>()>;
    using TraceHook = std::function<void(const std::string&)>;
    using Clock = std::function<DateTime()>;

    CDbConnectionPool();
    explicit CDbConnectionPool(Factory factory);
    CDbConnectionPool(const CDbConnectionPool&) = delete;
    CDbConnectionPool& operator=(const CDbConnectionPool&) = delete;
    // Also stops the checker thread (the owner may have forgotten Shutdown).
    virtual ~CDbConnectionPool();

    void SetCredentials(const std::string& server, const std::string& database, const std::string& user,
        const std::string& password);
    void SetNames(const std::string& name1, const std::string& name2);
    // Returns the pool-active flag.
    int Init(const std::string& name1, const std::string& name2, int count, int maxRequests, int idleMinutes,
        int periodMinutes);
    [[nodiscard]] CDbConnection* GetConnection();
    void ReleaseConnection(CDbConnection* connection);
    // The entry index, -1 on failure, -2 when it is already open.
    int OpenConnection(int index);
    [[nodiscard]] int FindClosedConnection();
    void CloseConnection(CDbConnection* connection);
    int RemoveConnection(int index);
    void Shutdown();

    // One pass of the checker (the thread runs it every periodMinutes).
    void CheckConnections();

    [[nodiscard]] int GetEntryCount() const;
    [[nodiscard]] int GetOpenCount() const;
    [[nodiscard]] int GetActiveRequests() const;
    [[nodiscard]] int IsActive() const;
    [[nodiscard]] bool HasCheckerThread() const;

    // The pool's traces go here (nowhere by default).
    void SetTraceHook(TraceHook hook);
    // Source of the current time (tests move it forwards).
    void SetClock(Clock clock);

private:
    void Trace(const std::string& text) const;
    int OpenConnectionLocked(std::unique_lock<std::mutex>& lock, int index);
    int FindClosedConnectionLocked();
    void CloseConnectionLocked(CDbConnection* connection);
    void StopChecker();
    void CheckerLoop(std::stop_token stop);

    Factory factory_;
    TraceHook trace_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::condition_variable_any checkerWake_;
    std::vector<std::unique_ptr<DbPoolEntry>> entries_;
    int entryCount_ = 10;
    int openCount_ = 0;
    int maxRequests_ = 0;
    int idleMinutes_ = 0;
    int periodMinutes_ = 0;
    int activeRequests_ = 0;
    bool checking_ = false;
    int active_ = 0;
    std::string name1_, name2_;
    std::string server_, database_, user_, password_;
    std::jthread checker_;
};
