#pragma once
// Runs a program directly (no shell), waits for it, and returns its exit status with what it
// wrote to stdout and stderr.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ChildResult {
    int status = -1;  // the exit status; -1 when it could not start or did not exit
    std::string out, err;
};

inline ChildResult runChild(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    const std::string outPath = (scratch / ("child-" + tag + ".out")).string();
    const std::string errPath = (scratch / ("child-" + tag + ".err")).string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ChildResult r;
    if (started != 0) return r;
    int how = 0;
    if (waitpid(pid, &how, 0) == pid && WIFEXITED(how)) r.status = WEXITSTATUS(how);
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
