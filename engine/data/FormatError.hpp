#pragma once

#include <stdexcept>

namespace engine::data {

/// Raised for text in one of our data formats (tagged value text, CSV) that cannot be read or written.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine::data
