#pragma once

#include <string>

namespace engine::net::test {

/// A certificate with its private key, both PEM.
struct TestIdentity {
    std::string certificatePem;
    std::string keyPem;
};

/// A certificate authority made at run time (fresh P-256 key, self-signed, valid 2020-2099) that issues
/// server certificates; nothing of it is ever written outside a test's temporary folder.
class TestAuthority {
public:
    explicit TestAuthority(const std::string& name);

    const std::string& certificatePem() const { return identity_.certificatePem; }
    /// A server certificate for `commonName` (no subject alternative names), signed by this authority.
    TestIdentity issue(const std::string& commonName) const;

private:
    std::string name_;
    TestIdentity identity_;
};

} // namespace engine::net::test
