#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Work handed from worker threads to the thread that drains the queue (the main thread). A worker keeps
/// a share of the queue (std::shared_ptr) for as long as it may post, so a queue nobody drains any more
/// (its owner gone, the program leaving) stays valid for the worker and is freed by the last share.
/// `post` is safe from any thread; `drain` runs on the draining thread only.
class CompletionQueue {
public:
    using Task = std::function<void()>;
    /// Told the text of what a task threw.
    using FailureReport = std::function<void(const std::string& what)>;

    /// Adds `task` at the end; it runs on the next `drain`.
    void post(Task task);
    /// Runs the tasks posted so far, oldest first, on the calling thread and outside the queue's lock, so
    /// a task may post again (that task waits for the next drain). Returns how many ran. A task that
    /// throws ends the drain; the tasks after it stay queued.
    std::size_t drain();
    /// As `drain`, but a task that throws is reported to `report` and dropped, and the drain goes on with
    /// the next task. Returns how many ran, the failed ones counted.
    std::size_t drain(const FailureReport& report);

private:
    /// Empties the queue into the batch to run.
    std::vector<Task> take();

    std::mutex mutex_;
    std::vector<Task> tasks_;
};

} // namespace engine
