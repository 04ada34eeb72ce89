#pragma once

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace testsupport {

/// A writer that opens the FIFO at `path` on a thread of its own and closes it at once. Code that opens
/// the FIFO for reading in the plain, blocking way is let through by it and reads an empty file, so such
/// code fails its test instead of hanging it. When no reader came, the destructor opens the FIFO for
/// reading without waiting, as often as it takes for the writer to get through, and joins it.
class FifoWriter {
public:
    explicit FifoWriter(std::filesystem::path path)
        : path_(std::move(path)), thread_([this] {
              const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
              if (fd >= 0)
                  ::close(fd);
              opened_ = true;
          }) {}
    ~FifoWriter() {
        while (!opened_) {
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::yield();
        }
        thread_.join();
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    std::filesystem::path path_;
    std::atomic<bool> opened_ = false;
    std::thread thread_;
};

} // namespace testsupport
