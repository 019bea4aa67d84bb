#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

// A user account by its ids, with the groups it belongs to besides its own.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

// The account of that name, or nothing when the machine has none.
inline std::optional<Account> AccountNamed(const char* name)
{
    const passwd* entry = ::getpwnam(name); // a static buffer: copied at once
    return entry != nullptr ? std::optional(Account{entry->pw_uid, entry->pw_gid, {}}) : std::nullopt;
}

// The account an ordinary user's work runs under: the tests' own when they do not run as root,
// else `nobody` (CI runs as root, and root may write any file). Nothing when there is none.
inline std::optional<Account> OrdinaryAccount()
{
    if (::geteuid() != 0)
        return Account{::geteuid(), ::getegid(), {}};
    return AccountNamed("nobody");
}

// Gives a file or folder the tests made to the account, so that it may reach it as its own.
inline bool GiveTo(const std::string& path, const Account& account)
{
    return ::geteuid() != 0 || ::lchown(path.c_str(), account.uid, account.gid) == 0;
}

// Runs `work` in a child process under the account and its groups (switching to them when the
// tests run as root); the child exits with work's result, which is returned. 125 when the switch failed,
// -1 when the child could not be started or did not end normally.
inline int RunAs(const Account& account, const std::function<int()>& work)
{
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(account.groups.size(), account.groups.data()) != 0 ||
                                 ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0))
            ::_exit(125);
        ::_exit(work() & 0x7F);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace tarvo::test
