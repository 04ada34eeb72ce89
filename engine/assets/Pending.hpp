#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The result of a load that settles later: progress reports, then either completion with a value or
/// failure with a message. Main thread only: the loader reports from AssetRegistry::poll(), so every
/// callback runs on the main thread. A completion or error callback registered after the result settled
/// fires at once; progress callbacks are not replayed. Callbacks are dropped once the result settles, so
/// nothing they capture is kept alive longer than the load.
template <class T> class Pending {
public:
    using ProgressFn = std::function<void(std::size_t loaded, std::size_t total)>;
    using CompleteFn = std::function<void(const std::shared_ptr<T>& value)>;
    using ErrorFn = std::function<void(const std::string& message)>;

    Pending& onProgress(ProgressFn fn) {
        if (state_ == State::Running)
            progressFns_.push_back(std::move(fn));
        return *this;
    }
    Pending& onComplete(CompleteFn fn) {
        if (state_ == State::Complete)
            fn(value_);
        else if (state_ == State::Running)
            completeFns_.push_back(std::move(fn));
        return *this;
    }
    Pending& onError(ErrorFn fn) {
        if (state_ == State::Failed)
            fn(error_);
        else if (state_ == State::Running)
            errorFns_.push_back(std::move(fn));
        return *this;
    }

    bool isComplete() const { return state_ == State::Complete; }
    bool isError() const { return state_ == State::Failed; }
    bool settled() const { return state_ != State::Running; }
    const std::shared_ptr<T>& value() const { return value_; }
    const std::string& error() const { return error_; }
    std::size_t loaded() const { return loaded_; }
    std::size_t total() const { return total_; }

    // The loader's side. Reports after the result settled are ignored.
    void progress(std::size_t loaded, std::size_t total) {
        if (state_ != State::Running)
            return;
        loaded_ = loaded;
        total_ = total;
        // Index-based over the list as it stands: a callback may register another one.
        const std::size_t count = progressFns_.size();
        for (std::size_t i = 0; i < count && state_ == State::Running; ++i) {
            auto fn = progressFns_[i];
            fn(loaded, total);
        }
    }
    void complete(std::shared_ptr<T> value) {
        if (state_ != State::Running)
            return;
        state_ = State::Complete;
        value_ = std::move(value);
        auto fns = std::move(completeFns_);
        dropCallbacks();
        for (auto& fn : fns)
            fn(value_);
    }
    void fail(std::string message) {
        if (state_ != State::Running)
            return;
        state_ = State::Failed;
        error_ = std::move(message);
        auto fns = std::move(errorFns_);
        dropCallbacks();
        for (auto& fn : fns)
            fn(error_);
    }

private:
    enum class State { Running, Complete, Failed };

    void dropCallbacks() {
        progressFns_.clear();
        completeFns_.clear();
        errorFns_.clear();
    }

    State state_ = State::Running;
    std::shared_ptr<T> value_;
    std::string error_;
    std::size_t loaded_ = 0;
    std::size_t total_ = 0;
    std::vector<ProgressFn> progressFns_;
    std::vector<CompleteFn> completeFns_;
    std::vector<ErrorFn> errorFns_;
};

} // namespace engine
