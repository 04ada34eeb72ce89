#pragma once

#include "engine/net/LocalHttpsServer.hpp"
#include "engine/net/TestPki.hpp"
#include "engine/net/TransportSettings.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace engine::net::test {

/// A test authority trusted through a roots file of its own, a server certificate it issued for
/// localhost (served on 127.0.0.1), and settings with generous time-outs (tests of time-outs shorten them).
class TransportFixture : public ::testing::Test {
protected:
    TransportFixture() {
        settings.trustedRoots = folder.write("roots.pem", authority.certificatePem()).string();
        settings.connectTimeout = std::chrono::seconds(5);
        settings.readTimeout = std::chrono::seconds(5);
        settings.requestTimeout = std::chrono::seconds(10);
    }

    TestAuthority authority{"Brakmor Test Root"};
    TestIdentity localhost = authority.issue("localhost");
    testsupport::ScratchDir folder;
    TransportSettings settings;
};

} // namespace engine::net::test
