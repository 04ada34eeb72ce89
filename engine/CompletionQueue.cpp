/*
 * Hands tasks between threads. `post` appends under the mutex, and `take` swaps the whole list out
 * so the tasks run without the lock held. The two `drain` overloads differ only in what a throwing
 * task does to the rest of the batch.
 */
#include "engine/CompletionQueue.hpp"

#include <cstddef>
#include <exception>
#include <iterator>
#include <utility>

namespace engine {

void CompletionQueue::post(Task task) {
    const std::lock_guard<std::mutex> hold(mutex_);
    tasks_.push_back(std::move(task));
}

std::vector<CompletionQueue::Task> CompletionQueue::take() {
    std::vector<Task> batch;
    const std::lock_guard<std::mutex> hold(mutex_);
    // The swap leaves `tasks_` empty, so tasks posted while the batch runs wait for the next
    // drain.
    batch.swap(tasks_);
    return batch;
}

std::size_t CompletionQueue::drain() {
    std::vector<Task> batch = take();
    std::size_t ran = 0;
    try {
        for (; ran < batch.size(); ++ran)
            batch[ran]();
    } catch (...) {
        // Put back what did not run, ahead of anything posted meanwhile.
        const std::lock_guard<std::mutex> hold(mutex_);
        // The +1 skips the task that threw; it is dropped, not re-queued. With 5 tasks where index
        // 2 throws, `ran` is 2 and tasks 3 and 4 go back to the front.
        tasks_.insert(tasks_.begin(),
                      std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(ran) + 1),
                      std::make_move_iterator(batch.end()));
        throw;
    }
    return ran;
}

std::size_t CompletionQueue::drain(const FailureReport& report) {
    const std::vector<Task> batch = take();
    for (const auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown error");
        }
    }
    // Failed tasks are counted too, so this is always the batch size.
    return batch.size();
}

} // namespace engine
