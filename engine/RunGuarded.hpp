#pragma once

#include <functional>
#include <string>

namespace engine {

/// Receives the report of an uncaught error: a title and the error's text.
using ErrorReporter = std::function<void(const std::string& title, const std::string& text)>;

/// Runs `body` and returns its exit code. An error that escapes it is reported under the title "Error"
/// with the error's text (by default in a message box, on stderr when no display is there) and the
/// result is -1.
int runGuarded(const std::function<int()>& body, const ErrorReporter& report = {});

} // namespace engine
