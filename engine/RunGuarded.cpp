/*
 * Runs a body and turns any exception that escapes it into a report and an exit code of -1.
 */
#include "engine/RunGuarded.hpp"

#include "engine/platform/ErrorBox.hpp"

#include <exception>

namespace engine {

int runGuarded(const std::function<int()>& body, const ErrorReporter& report) {
    std::string text;
    try {
        return body();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Unknown error";
    }
    // A supplied reporter replaces the message box.
    if (report)
        report("Error", text);
    else
        showErrorBox("Error", text);
    return -1;
}

} // namespace engine
