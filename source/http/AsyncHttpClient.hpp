#pragma once

#include "http/IHttpClient.hpp"

#include <memory>
#include <mutex>

namespace brakmor {

/// Runs each request on a worker thread of its own and reports through the request's callbacks on that
/// thread. The requests of one client take `lock` in turn, from just before the request is built until its
/// callback has returned, so they never overlap; the lock is released on every path, errors, time-outs
/// and a throwing callback included (its exception is logged and dropped).
/// Lifetime rule: workers are detached and own all they use (a copy of the request, the transport
/// settings taken at `get`, a share of the lock), so neither destroying the client nor leaving the
/// program waits for a request, and no worker touches the client. A worker still running at exit ends
/// with the process; its time-outs bound how long it lives otherwise. What a callback captures must stay
/// alive as long as the worker may call it (capture shared ownership).
class AsyncHttpClient : public IHttpClient {
public:
    AsyncHttpClient();

    /// Starts the worker and returns before anything is sent. If no thread can be started, `error` is
    /// called at once on the calling thread.
    void get(const HttpRequestParams& params) override;

private:
    std::shared_ptr<std::mutex> lock_;
};

} // namespace brakmor
