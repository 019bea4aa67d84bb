/*
 * Keeps up to kMaxEntries connections, made by a factory, that share one set of credentials. Init
 * opens the requested number and can start a checker thread that periodically closes idle
 * connections that are too old or have run too many requests. GetConnection hands out a free open
 * entry, reopening or recreating closed ones, and ReleaseConnection returns it and wakes waiters
 * on freed_. All fields are guarded by mutex_, but logins run with the lock released, using the
 * reserved flag so that two requests never open the same entry.
 */
#include "common/db/DbConnectionPool.h"

#include "common/db/DbConnection.h"

#include <chrono>
#include <cmath>

namespace {

// GetConnection waits at most 120000 ms for a running check to end.
constexpr auto kCheckWait = std::chrono::milliseconds(120000);
constexpr auto kRetryWait = std::chrono::milliseconds(50);
// Number of scans GetConnection makes before giving up. The count restarts each time it opens a
// connection.
constexpr int kPasses = 5;

// The trace texts carry "%d" marks for their numbers.
std::string Format(std::string text, int a, int b = 0)
{
    // Fills marks left to right: Format("nr. %d (%d)", 3, 7) gives "nr. 3 (7)". Values without a
    // mark are dropped.
    for (int value : {a, b}) {
        const size_t mark = text.find("%d");
        if (mark == std::string::npos)
            break;
        text.replace(mark, 2, std::to_string(value));
    }
    return text;
}

}  // namespace

CDbConnectionPool::CDbConnectionPool()
    : CDbConnectionPool([] { return std::make_unique<CDbConnection>(); })
{
}

// The clock defaults to DateTime::Now; SetClock replaces it.
CDbConnectionPool::CDbConnectionPool(Factory factory)
    : factory_(std::move(factory)), clock_([] { return DateTime::Now(); })
{
}

CDbConnectionPool::~CDbConnectionPool()
{
    StopChecker();
}

void CDbConnectionPool::SetTraceHook(TraceHook hook)
{
    std::lock_guard lock(mutex_);
    trace_ = std::move(hook);
}

void CDbConnectionPool::SetClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void CDbConnectionPool::Trace(const std::string& text) const
{
    // Most calls come with mutex_ held, so a hook that calls back into the pool would block on the
    // non-recursive mutex.
    if (trace_)
        trace_(text);
}

void CDbConnectionPool::SetCredentials(const std::string& server, const std::string& database,
    const std::string& user, const std::string& password)
{
    std::lock_guard lock(mutex_);
    server_ = server;
    database_ = database;
    user_ = user;
    password_ = password;
}

void CDbConnectionPool::SetNames(const std::string& name1, const std::string& name2)
{
    std::lock_guard lock(mutex_);
    name1_ = name1;
    name2_ = name2;
}

// entryCount_ is capped at kMaxEntries and drops by one for each failed opening. A negative count
// opens nothing and leaves active_ and the checker as they were. The checker starts only when
// periodMinutes > 0 and it is not already running.
int CDbConnectionPool::Init(const std::string& name1, const std::string& name2, int count, int maxRequests,
    int idleMinutes, int periodMinutes)
{
    std::unique_lock lock(mutex_);
    name1_ = name1;
    name2_ = name2;
    maxRequests_ = maxRequests;
    idleMinutes_ = idleMinutes;
    periodMinutes_ = periodMinutes;
    entryCount_ = std::min(count, kMaxEntries);
    for (int i = 0; i < entryCount_; ++i) {
        if (OpenConnectionLocked(lock, -1) < 0) {
            Trace(Format("Eroare la deschidere conexiune nr. %d", i));
            --entryCount_;
        }
    }
    if (count < 0)
        return active_;
    active_ = 1;
    if (periodMinutes_ > 0 && !checker_.joinable())
        checker_ = std::jthread([this](std::stop_token stop) { CheckerLoop(std::move(stop)); });
    return active_;
}

int CDbConnectionPool::OpenConnection(int index)
{
    std::unique_lock lock(mutex_);
    return OpenConnectionLocked(lock, index);
}

// A negative index makes a new entry, which is listed only after its login succeeds. Returns the
// entry's index, -1 on failure or a full pool, and -2 when the connection is already open.
int CDbConnectionPool::OpenConnectionLocked(std::unique_lock<std::mutex>& lock, int index)
{
    std::unique_ptr<DbPoolEntry> fresh;
    DbPoolEntry* entry = nullptr;
    if (index < 0) {
        fresh = std::make_unique<DbPoolEntry>();
        fresh->connection = factory_();
        entry = fresh.get();
    } else {
        if (index >= static_cast<int>(entries_.size()))
            return -1;
        entry = entries_[static_cast<size_t>(index)].get();
    }
    if (!entry->connection)
        return -1;
    if (entry->connection->IsOpen()) {
        Trace(Format("Conexiunea nr. %d este deja deschisa.", index));
        return -2;
    }
    // The credentials are copied under the lock because SetCredentials may change them while it is
    // released.
    const std::string server = server_, database = database_, user = user_, password = password_;
    // The entry is reserved (or not yet listed), so the slow login can run without the lock.
    lock.unlock();
    const int opened = entry->connection->Open(user, password, server, database);
    lock.lock();
    if (!opened) {
        Trace(index < 0 ? std::string("Eroare la deschidere conexiune noua.")
                        : Format("Eroare la deschidere conexiune nr. %d.", index));
        return -1;
    }
    entry->openedAt = clock_();
    entry->inUse = 0;
    if (fresh) {
        // The pool may have filled while unlocked. In that case the fresh connection is closed and
        // destroyed with fresh.
        if (static_cast<int>(entries_.size()) >= kMaxEntries) {
            entry->connection->Close();
            return -1;
        }
        index = static_cast<int>(entries_.size());
        fresh->index = index;
        entries_.push_back(std::move(fresh));
    }
    Trace(Format("Deschis conexiune nr. %d", index));
    ++openCount_;
    return index;
}

int CDbConnectionPool::FindClosedConnection()
{
    std::lock_guard lock(mutex_);
    return FindClosedConnectionLocked();
}

int CDbConnectionPool::FindClosedConnectionLocked()
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        DbPoolEntry& e = *entries_[i];
        // Reserving the entry under the lock keeps concurrent requests from opening the same one.
        if (e.connection && !e.connection->IsOpen() && !e.reserved) {
            e.reserved = true;
            Trace(Format("Am gasit conexiunea inactiva nr. %d. pt. cerere %d", static_cast<int>(i), activeRequests_));
            return static_cast<int>(i);
        }
    }
    return -1;
}

CDbConnection* CDbConnectionPool::GetConnection()
{
    std::unique_lock lock(mutex_);
    // Returns nullptr, with activeRequests_ unchanged, if checking_ stays set for the whole wait.
    if (!freed_.wait_for(lock, kCheckWait, [this] { return !checking_; }))
        return nullptr;
    ++activeRequests_;
    size_t start = 0;
    int opened = -1;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (size_t i = start; i < entries_.size(); ++i) {
            DbPoolEntry& e = *entries_[i];
            // The entry this call just opened stays reserved for it; entries reserved by other
            // requests are skipped.
            const bool mine = static_cast<int>(i) == opened;
            // checking_ is tested again because the lock is released during logins and waits.
            if (!e.connection || e.inUse || (e.reserved && !mine) || checking_)
                continue;
            e.lastHandedOut = clock_();
            ++e.useCount;
            e.inUse = 1;
            e.reserved = false;
            Trace(Format("Dau conexiunea nr. %d\n", static_cast<int>(i)));
            return e.connection.get();
        }
        Trace(Format("Nu am gasit conexiune disponibila; nr. cerere=%d", activeRequests_));
        // Opening is tried while fewer connections are open than entries, or on the last pass.
        if (pass == kPasses - 1 || openCount_ < entryCount_) {
            int index = FindClosedConnectionLocked();
            int result = -1;
            if (index >= 0) {
                result = OpenConnectionLocked(lock, index);
            } else if (static_cast<int>(entries_.size()) < entryCount_) {
                // Entries whose first opening failed are made again.
                result = OpenConnectionLocked(lock, -1);
                // On success, a new entry is reserved so the rescan can hand it only to this
                // request.
                index = result;
                if (index >= 0)
                    entries_[static_cast<size_t>(index)]->reserved = true;
            }
            // -2 means the entry is already open, so a rescan from it is as useful as a fresh
            // opening.
            if (result >= 0 || result == -2) {
                start = static_cast<size_t>(index);
                opened = index;
                // Set to -1 so the loop's increment restarts the pass count at 0.
                pass = -1;
                continue;
            }
            // After a failed opening the reservation is dropped so another request can try that
            // entry.
            if (index >= 0 && index < static_cast<int>(entries_.size()))
                entries_[static_cast<size_t>(index)]->reserved = false;
        }
        // Waits up to 50 ms, or until a release or a finished check notifies freed_.
        freed_.wait_for(lock, kRetryWait);
    }
    // The count of active requests is lowered only on failure; a successful hand-out keeps it
    // until ReleaseConnection.
    --activeRequests_;
    Trace("Nu am conexiune disponibila.Fail.");
    return nullptr;
}

void CDbConnectionPool::ReleaseConnection(CDbConnection* connection)
{
    {
        std::lock_guard lock(mutex_);
        // The entry is found by pointer. activeRequests_ drops even when no entry matches.
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->connection.get() == connection) {
                entries_[i]->inUse = 0;
                Trace(Format("Free conexiunea nr. %d\n", static_cast<int>(i)));
                break;
            }
        }
        --activeRequests_;
    }
    freed_.notify_all();
}

void CDbConnectionPool::CloseConnection(CDbConnection* connection)
{
    std::lock_guard lock(mutex_);
    CloseConnectionLocked(connection);
}

void CDbConnectionPool::CloseConnectionLocked(CDbConnection* connection)
{
    if (!connection)
        return;
    connection->Close();
    // openCount_ drops on every call, so callers pass only open connections.
    --openCount_;
}

// Returns 1 even for an index out of range. Erasing moves every later entry down one position.
int CDbConnectionPool::RemoveConnection(int index)
{
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return 1;
    DbPoolEntry& e = *entries_[static_cast<size_t>(index)];
    if (e.connection && e.connection->IsOpen())
        CloseConnectionLocked(e.connection.get());
    Trace(Format("Inchidere definitiv conexiune nr. %d.", index));
    entries_.erase(entries_.begin() + index);
    --entryCount_;
    return 1;
}

// An idle entry is closed when its useCount exceeds maxRequests_ or it has been open for
// idleMinutes_ or more; a limit of 0 disables that test. An entry opened 30.5 minutes ago counts
// as 30 minutes and is closed when idleMinutes_ is 30.
void CDbConnectionPool::CheckConnections()
{
    {
        std::lock_guard lock(mutex_);
        Trace(Format("Verificare conexiuni; nr cereri active=%d", activeRequests_));
        checking_ = true;
        Trace("Start verificare stare conexiuni.");
        const DateTime now = clock_();
        for (size_t i = 0; i < entries_.size(); ++i) {
            DbPoolEntry& e = *entries_[i];
            if (!e.connection || e.inUse)
                continue;
            const int minutes = static_cast<int>(now.DaysSince(e.openedAt) * 1440.0 + 5.787037037037037e-6);
            const bool tooMany = maxRequests_ > 0 && e.useCount > maxRequests_;
            const bool tooOld = idleMinutes_ > 0 && minutes >= idleMinutes_;
            if (!tooMany && !tooOld)
                continue;
            // Closed entries stay marked in use until a request opens them again.
            e.inUse = 1;
            if (tooOld)
                Trace(Format("Inchid temporar conexiunea nr. %d(min:%d)", static_cast<int>(i), minutes));
            else
                Trace(Format("Inchid temporar conexiunea %d(sql:%d)", static_cast<int>(i), e.useCount));
            CloseConnectionLocked(e.connection.get());
            // The count restarts, so a reopened entry is judged on its new requests.
            e.useCount = 0;
        }
        checking_ = false;
        Trace("Stop verificare stare conexiuni.");
    }
    freed_.notify_all();
}

void CDbConnectionPool::CheckerLoop(std::stop_token stop)
{
    // Checks at once, then sleeps periodMinutes_. The predicate is always false, so only the
    // timeout or a stop request ends the wait.
    while (!stop.stop_requested()) {
        CheckConnections();
        std::unique_lock lock(mutex_);
        checkerWake_.wait_for(lock, stop, std::chrono::minutes(periodMinutes_), [] { return false; });
    }
}

void CDbConnectionPool::StopChecker()
{
    if (checker_.joinable()) {
        // The stop request also wakes the stop-token wait in CheckerLoop.
        checker_.request_stop();
        checkerWake_.notify_all();
        checker_.join();
    }
}

void CDbConnectionPool::Shutdown()
{
    // The checker is stopped before taking mutex_, because CheckerLoop needs the mutex to finish
    // and join would block forever otherwise.
    StopChecker();
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        Trace(Format("Inchidere conexiune %d", static_cast<int>(i)));
        if (entries_[i]->connection && entries_[i]->connection->IsOpen())
            CloseConnectionLocked(entries_[i]->connection.get());
    }
    // Destroys every entry, including any that are handed out.
    entries_.clear();
    active_ = 0;
}

int CDbConnectionPool::GetEntryCount() const
{
    std::lock_guard lock(mutex_);
    return entryCount_;
}

int CDbConnectionPool::GetOpenCount() const
{
    std::lock_guard lock(mutex_);
    return openCount_;
}

int CDbConnectionPool::GetActiveRequests() const
{
    std::lock_guard lock(mutex_);
    return activeRequests_;
}

int CDbConnectionPool::IsActive() const
{
    std::lock_guard lock(mutex_);
    return active_;
}

bool CDbConnectionPool::HasCheckerThread() const
{
    return checker_.joinable();
}
