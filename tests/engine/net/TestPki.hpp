#pragma once

#include <filesystem>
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

/// A temporary folder removed with everything in it when destroyed.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    /// Writes `text` into the file `name` of the folder and gives its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

} // namespace engine::net::test
