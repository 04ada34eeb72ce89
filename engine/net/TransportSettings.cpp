/*
 * Keeps the process's transport settings behind a mutex: current() returns a copy, which is the
 * defaults until replaceForTests stores something; storing nullopt restores the defaults.
 */
#include "engine/net/TransportSettings.hpp"

#include <mutex>
#include <utility>

namespace engine::net {

namespace {

struct Override {
    std::mutex mutex;
    std::optional<TransportSettings> settings;
};

Override& replaced() {
    static Override instance;
    return instance;
}

} // namespace

TransportSettings TransportSettings::current() {
    Override& state = replaced();
    std::lock_guard<std::mutex> hold(state.mutex);
    return state.settings.value_or(TransportSettings{});
}

void TransportSettings::replaceForTests(std::optional<TransportSettings> settings) {
    Override& state = replaced();
    std::lock_guard<std::mutex> hold(state.mutex);
    state.settings = std::move(settings);
}

} // namespace engine::net
