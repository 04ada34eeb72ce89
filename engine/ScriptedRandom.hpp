#pragma once

#include "engine/Random.hpp"

#include <cstddef>
#include <deque>
#include <initializer_list>

namespace engine {

/// A Random whose raw draws come from a script: each `next()` takes the next scripted value, and once
/// the script is used up falls back to the seeded generator. `draws()` counts every raw draw, so a test can
/// check how many draws an operation made.
class ScriptedRandom : public Random {
public:
    ScriptedRandom(std::initializer_list<double> values = {}, std::uint64_t seed = 1)
        : Random(seed), script_(values) {}

    void push(double value) { script_.push_back(value); }
    std::size_t remaining() const { return script_.size(); }
    std::size_t draws() const { return draws_; }

    double next() override {
        ++draws_;
        if (script_.empty())
            return Random::next();
        const double value = script_.front();
        script_.pop_front();
        return value;
    }

private:
    std::deque<double> script_;
    std::size_t draws_ = 0;
};

} // namespace engine
