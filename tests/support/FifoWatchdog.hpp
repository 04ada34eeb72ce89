#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace testsupport {

/// Watches over a test in which code must refuse the FIFO at `path` without waiting on it. A plain,
/// blocking open for reading waits until a writer comes, which none ever does in a test: left alone, such
/// code would hang the test run without naming the test. If the code is still at work GRACE after the
/// watch began, a thread of the watchdog's opens the FIFO for writing (as often as it takes until the
/// watch ends), which lets a waiting reader through with an empty file, and notes that it had to. So a
/// test that waits fails within seconds, under its own name.
class FifoWatchdog {
public:
    /// Far longer than opening a file takes, even under the sanitizers on a busy machine.
    static constexpr std::chrono::seconds GRACE{5};

    explicit FifoWatchdog(std::filesystem::path path)
        : path_(std::move(path)), thread_([this] { watch(); }) {}
    ~FifoWatchdog() { stop(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    /// Ends the watch once the code under test has returned. True when that code waited on the FIFO until
    /// the watchdog let it through.
    bool stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        stopping_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return released_;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopping_.wait_for(lock, GRACE, [this] { return stopped_; }))
            return;
        // Still at work: a reader that waits on the open gets its writer. Without a reader the open fails
        // at once (ENXIO), so this never waits itself.
        while (!stopped_) {
            lock.unlock();
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                released_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lock.lock();
        }
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::atomic<bool> released_ = false;
    std::thread thread_;
};

} // namespace testsupport
