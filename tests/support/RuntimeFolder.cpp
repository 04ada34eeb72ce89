#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

/// A run without a login session (CI, a service user) has no XDG_RUNTIME_DIR. System libraries then keep
/// their runtime files elsewhere: the sound server's client, which SDL loads when a test opens the real
/// audio device, makes a "pulse-…" folder in the temporary folder that outlives the run. Such a run gets a
/// runtime folder of its own for the length of the run, removed with everything in it at its end. A run
/// inside a session keeps the session's folder.
class RuntimeFolder final : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* session = std::getenv("XDG_RUNTIME_DIR"); session && *session)
            return;
        folder_.emplace();
        ::setenv("XDG_RUNTIME_DIR", folder_->path().c_str(), 1);
    }
    void TearDown() override {
        if (!folder_)
            return;
        ::unsetenv("XDG_RUNTIME_DIR");
        folder_.reset();
    }

private:
    std::optional<testsupport::ScratchDir> folder_;
};

// Registered before gtest's main runs the tests.
::testing::Environment* const registered [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new RuntimeFolder);

} // namespace
