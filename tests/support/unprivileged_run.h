#pragma once
// Runs a check as a user who is not root, for what only the file modes refuse (a read-only
// folder), which root is never refused: the tests often run as root (CI does). As root the check
// runs in a child process that drops to the unprivileged user "nobody" (uid and gid 65534, no
// supplementary groups); its gtest failures come back through a pipe and are reported in the
// calling test, as are a crash or an exception. Not root, it runs in this process.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

namespace unprivileged_detail {

constexpr uid_t kNobody = 65534;

inline void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// "<length>:<text>", so any text passes unchanged.
inline std::string field(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

inline bool readField(const std::string& from, std::size_t& at, std::string& text) {
    const std::size_t colon = from.find(':', at);
    if (colon == std::string::npos) return false;
    const std::size_t length = std::strtoull(from.c_str() + at, nullptr, 10);
    if (colon + 1 + length > from.size()) return false;
    text = from.substr(colon + 1, length);
    at = colon + 1 + length;
    return true;
}

// Drops root for good; "" when done, else why not.
inline std::string dropRoot() {
    if (::setgroups(0, nullptr) != 0) return std::string("setgroups: ") + std::strerror(errno);
    if (::setgid(kNobody) != 0) return std::string("setgid(65534): ") + std::strerror(errno);
    if (::setuid(kNobody) != 0) return std::string("setuid(65534): ") + std::strerror(errno);
    if (::setuid(0) == 0 || ::geteuid() == 0) return "root could be taken back";
    return "";
}

// The child: one record "S" + why when it cannot run the check, else "R" then one "F" record
// (file, line, message) per failure.
[[noreturn]] inline void runChild(int out, const std::function<void(const std::filesystem::path&)>& check,
                                  const std::filesystem::path& scratch) {
    if (const std::string why = dropRoot(); !why.empty()) {
        writeAll(out, "S" + field(why));
        std::_Exit(0);
    }
    writeAll(out, "R");
    testing::TestPartResultArray results;
    {
        // Both: a reporter of this thread (one that the caller's EXPECT_NONFATAL_FAILURE set, say)
        // would otherwise take this thread's failures past the one of all threads.
        using Reporter = testing::ScopedFakeTestPartResultReporter;
        const Reporter allThreads(Reporter::INTERCEPT_ALL_THREADS, &results);
        const Reporter thisThread(Reporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try {
            check(scratch);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the check threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "the check threw";
        }
    }
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed()) continue;
        writeAll(out, "F" + field(result.file_name() ? result.file_name() : "") + field(std::to_string(result.line_number())) +
                          field(result.message()));
    }
    std::_Exit(0);
}

}  // namespace unprivileged_detail

// Runs `check` as a user who is not root, handing it `scratch`: a fresh empty folder of that
// user's own, removed afterwards. False (with `whyNot`) only when the tests run as root and
// cannot become another user; the caller then skips what the check covers.
inline bool runUnprivileged(const std::function<void(const std::filesystem::path& scratch)>& check,
                            std::string& whyNot) {
    namespace detail = unprivileged_detail;
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-unprivileged-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch folder in " << std::filesystem::temp_directory_path() << ": "
                      << std::strerror(errno);
        return true;
    }
    const std::filesystem::path scratch = pattern;
    struct Removal {
        std::filesystem::path folder;
        ~Removal() {
            std::error_code ignored;
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
                if (entry.is_directory(ignored)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
            std::filesystem::remove_all(folder, ignored);
        }
    } removal{scratch};
    if (::geteuid() != 0) {
        check(scratch);
        return true;
    }
    if (::chown(scratch.c_str(), detail::kNobody, detail::kNobody) != 0) {
        whyNot = std::string("cannot hand a folder to uid 65534: ") + std::strerror(errno);
        return false;
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return true;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return true;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        detail::runChild(pipeEnds[1], check, scratch);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::size_t at = 1;
    if (report.starts_with("S")) {
        detail::readField(report, at, whyNot);
        whyNot = "cannot run as uid 65534: " + whyNot;
        return false;
    }
    if (!report.starts_with("R")) {
        ADD_FAILURE() << "the unprivileged check did not start (wait status " << status << ")";
        return true;
    }
    while (at < report.size() && report[at] == 'F') {
        ++at;
        std::string file, line, message;
        if (!detail::readField(report, at, file) || !detail::readField(report, at, line) ||
            !detail::readField(report, at, message))
            break;
        ADD_FAILURE_AT(file.c_str(), std::atoi(line.c_str())) << "(as uid 65534) " << message;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at != report.size())
        ADD_FAILURE() << "the unprivileged check ended abnormally (wait status " << status << ")";
    return true;
}

}  // namespace test_support
