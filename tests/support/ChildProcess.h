#pragma once
// Runs a program directly (no shell), waits for it, and returns its exit status with what it
// wrote to stdout and stderr; optionally under a memory cap and a time limit, with more
// environment.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
#define BUSYDAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUSYDAY_ASAN 1
#endif
#endif

struct ChildOptions {
    // Memory the child may take, 0 for no cap: its address space, or under AddressSanitizer
    // (which reserves terabytes of address space) its resident memory.
    size_t memoryMb = 0;
    int seconds = 0;               // killed after that long; 0 waits for ever
    std::vector<std::string> env;  // NAME=value, over what this process has
    // Bytes a file the child writes may grow to, 0 for no limit: a write past it fails as on a
    // full disk (with EFBIG, not a signal). Its stdout and stderr files are held to it too.
    size_t fileBytes = 0;
};

struct ChildResult {
    int status = -1;       // the exit status; -1 when it could not start or did not exit
    int signal = 0;        // the signal that ended it
    bool timedOut = false;  // killed at the time limit
    std::string out, err;
};

inline ChildResult runChild(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                            const ChildOptions& options = {}) {
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    const std::string outPath = (scratch / ("child-" + tag + ".out")).string();
    const std::string errPath = (scratch / ("child-" + tag + ".err")).string();
    // Everything the child needs is made before the fork: after it, only plain system calls.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment: this process's, with the options' entries over it, and the memory cap
    // added to AddressSanitizer's options.
    std::vector<std::string> env = options.env;
    auto given = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (auto& e : options.env)
            if (e.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!given(*e)) env.emplace_back(*e);
#ifdef BUSYDAY_ASAN
    if (options.memoryMb) {
        auto asan = std::find_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
        if (asan == env.end()) asan = env.insert(env.end(), "ASAN_OPTIONS=");
        *asan += (asan->size() > 13 ? ":" : "") + std::string("hard_rss_limit_mb=") + std::to_string(options.memoryMb);
    }
#endif
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ChildResult r;
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        if (options.fileBytes) {
            signal(SIGXFSZ, SIG_IGN);  // kept across exec
            rlimit cap{options.fileBytes, options.fileBytes};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(127);
        }
#ifndef BUSYDAY_ASAN
        if (options.memoryMb) {
            rlimit cap{options.memoryMb << 20, options.memoryMb << 20};
            if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(127);
        }
#endif
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int how = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &how, options.seconds ? WNOHANG : 0);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return r;
        if (done == 0 && std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, &how, 0);
            r.timedOut = true;
            break;
        }
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(how) && !r.timedOut) r.status = WEXITSTATUS(how);
    if (WIFSIGNALED(how) && !r.timedOut) r.signal = WTERMSIG(how);
    auto slurp = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}
