#pragma once
// Keeps a test that reads a FIFO from hanging when the code under test blocks opening it: while
// the object lives, a thread opens the FIFO's writing end whenever a reader waits at it and
// closes it at once. A reader that refuses FIFOs never waits; one that opens a FIFO blocking is
// let go and reads an empty text, so its fault shows as a failed expectation, not a hung suite.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace test_support {

class FifoRelease {
public:
    explicit FifoRelease(std::filesystem::path fifo)
        : fifo_(std::move(fifo)), thread_([this] {
              while (!stop_.load()) {
                  // Succeeds only when a reader has it open (or waits to): nobody else is disturbed.
                  const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoRelease() {
        stop_.store(true);
        thread_.join();
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

private:
    std::filesystem::path fifo_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace test_support
