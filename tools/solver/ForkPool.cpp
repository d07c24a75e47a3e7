/*
 * Spreads numbered jobs over forked child processes and collects one string from each. Run tops up
 * the running children to jobs_, then waits in poll for output or a closed pipe, appends what it
 * reads to the job's slot and reaps a child once its pipe is at its end. The pipe is the way back,
 * since changes a child makes to its memory are lost to the caller.
 */
#include "tools/solver/ForkPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace solver {

namespace {

void WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

struct Child {
    pid_t pid;
    int index;
    int fd;
};

}  // namespace

std::vector<std::string> ForkPool::Run(int count, const std::function<std::string(int)>& job) const {
    std::vector<std::string> results(count);
    std::vector<Child> running;
    int next = 0;
    // Unwritten stdio text would be copied into each child and printed again by the child's own
    // flush, so it goes out before the first fork.
    std::fflush(nullptr);
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs_) {
            int fds[2];
            if (::pipe(fds) != 0) break;
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                WriteAll(fds[1], job(next));
                ::close(fds[1]);
                std::fflush(nullptr);
                ::_exit(0);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            running.push_back({pid, next++, fds[0]});
        }
        if (running.empty()) break;  // nothing could be started
        // Read as output arrives so that a child with a large result never blocks on its pipe.
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        // Walks backwards because erase shifts the later children down: removing child 2 leaves
        // children 0 and 1 still matched to polls 0 and 1.
        for (size_t i = polls.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buf[8192];
            ssize_t n = ::read(c.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                results[c.index].append(buf, static_cast<size_t>(n));
                continue;
            }
            ::close(c.fd);
            int status = 0;
            while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Text read before a crash is dropped too, so a crashed child does not leave half a
            // result.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) results[c.index].clear();
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return results;
}

}  // namespace solver
