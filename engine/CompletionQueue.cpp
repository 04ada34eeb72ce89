#include "engine/CompletionQueue.hpp"

#include <cstddef>
#include <iterator>
#include <utility>

namespace engine {

void CompletionQueue::post(Task task) {
    const std::lock_guard<std::mutex> hold(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t CompletionQueue::drain() {
    std::vector<Task> batch;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        batch.swap(tasks_);
    }
    std::size_t ran = 0;
    try {
        for (; ran < batch.size(); ++ran)
            batch[ran]();
    } catch (...) {
        // Put back what did not run, ahead of anything posted meanwhile.
        const std::lock_guard<std::mutex> hold(mutex_);
        tasks_.insert(tasks_.begin(),
                      std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(ran) + 1),
                      std::make_move_iterator(batch.end()));
        throw;
    }
    return ran;
}

} // namespace engine
