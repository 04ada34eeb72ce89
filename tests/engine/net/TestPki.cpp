/*
 * Creates throwaway elliptic-curve keys and X.509 certificates with mbedTLS for transport tests. A
 * Maker holds the seeded random generator that both key generation and certificate signing draw
 * from. Key wraps one mbedTLS key and converts it to and from PEM, and certificate() assembles and
 * signs one certificate. The TestAuthority constructor signs its own certificate with its own key;
 * issue() reloads that key from the stored PEM to sign a leaf certificate for a fresh key. Every
 * mbedTLS failure becomes a std::runtime_error naming the failed step and its return code.
 */
#include "engine/net/TestPki.hpp"

#include <mbedtls/bignum.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/ecp.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <mbedtls/x509_crt.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace engine::net::test {

namespace {

// Zero means success, so each mbedTLS call can be wrapped directly; any other code becomes an
// exception carrying the step name and the numeric code.
void check(int rc, const char* what) {
    if (rc != 0)
        throw std::runtime_error(std::string("Test certificate: ") + what + " failed: " + std::to_string(rc));
}

/// The mbedTLS state needed to make keys and certificates.
struct Maker {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;

    Maker() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&random);
        // The generator must be seeded before any key generation or signature draws from it.
        check(mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy, nullptr, 0), "seeding");
    }
    ~Maker() {
        mbedtls_ctr_drbg_free(&random);
        mbedtls_entropy_free(&entropy);
    }
};

struct Key {
    mbedtls_pk_context pk;
    Key() { mbedtls_pk_init(&pk); }
    ~Key() { mbedtls_pk_free(&pk); }

    void generate(Maker& maker) {
        check(mbedtls_pk_setup(&pk, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY)), "key set-up");
        // Fixed to the P-256 curve. The set-up must come first, because mbedtls_pk_ec reads the
        // key context that the set-up allocated.
        check(mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(pk), mbedtls_ctr_drbg_random,
                                  &maker.random),
              "key generation");
    }
    void read(const std::string& pem) {
        // The length counts the terminating null, which mbedTLS needs in order to recognise PEM
        // input. No password is passed, so the key must be unencrypted.
        check(mbedtls_pk_parse_key(&pk, reinterpret_cast<const unsigned char*>(pem.c_str()), pem.size() + 1,
                                   nullptr, 0),
              "key parsing");
    }
    std::string pem() {
        std::vector<unsigned char> buffer(4096);
        check(mbedtls_pk_write_key_pem(&pk, buffer.data(), buffer.size()), "key writing");
        // mbedTLS writes a null-terminated PEM into the buffer, so the string ends at the first
        // null.
        return reinterpret_cast<const char*>(buffer.data());
    }
};

std::string certificate(Maker& maker, Key& subjectKey, Key& issuerKey, const std::string& subject,
                        const std::string& issuer, bool authority) {
    // Shared by all certificates made in the process, so serial numbers do not repeat: the first
    // certificate gets 1, the next gets 2, and so on.
    static std::atomic<int> serialNumber{1};
    mbedtls_x509write_cert writer;
    mbedtls_x509write_crt_init(&writer);
    mbedtls_mpi serial;
    mbedtls_mpi_init(&serial);
    std::vector<unsigned char> buffer(4096);
    int rc = mbedtls_mpi_lset(&serial, serialNumber++);
    // Each later step runs only while the earlier ones succeeded. This way the serial and the
    // writer are always freed below before check() can throw.
    if (rc == 0) {
        mbedtls_x509write_crt_set_version(&writer, MBEDTLS_X509_CRT_VERSION_3);
        mbedtls_x509write_crt_set_md_alg(&writer, MBEDTLS_MD_SHA256);
        mbedtls_x509write_crt_set_subject_key(&writer, &subjectKey.pk);
        mbedtls_x509write_crt_set_issuer_key(&writer, &issuerKey.pk);
        rc = mbedtls_x509write_crt_set_serial(&writer, &serial);
    }
    if (rc == 0)
        rc = mbedtls_x509write_crt_set_validity(&writer, "20200101000000", "20991231235959");
    if (rc == 0)
        rc = mbedtls_x509write_crt_set_subject_name(&writer, ("CN=" + subject).c_str());
    if (rc == 0)
        rc = mbedtls_x509write_crt_set_issuer_name(&writer, ("CN=" + issuer).c_str());
    if (rc == 0)
        rc = mbedtls_x509write_crt_set_basic_constraints(&writer, authority ? 1 : 0, -1);
    if (rc == 0)
        rc = mbedtls_x509write_crt_set_key_usage(&writer, authority ? MBEDTLS_X509_KU_KEY_CERT_SIGN
                                                                    : MBEDTLS_X509_KU_DIGITAL_SIGNATURE);
    if (rc == 0)
        rc = mbedtls_x509write_crt_pem(&writer, buffer.data(), buffer.size(), mbedtls_ctr_drbg_random,
                                       &maker.random);
    mbedtls_mpi_free(&serial);
    mbedtls_x509write_crt_free(&writer);
    check(rc, "certificate writing");
    return reinterpret_cast<const char*>(buffer.data());
}

} // namespace

TestAuthority::TestAuthority(const std::string& name) : name_(name) {
    Maker maker;
    Key key;
    key.generate(maker);
    // Self-signed: the same key and the same name serve as both subject and issuer.
    identity_.certificatePem = certificate(maker, key, key, name, name, true);
    identity_.keyPem = key.pem();
}

TestIdentity TestAuthority::issue(const std::string& commonName) const {
    Maker maker;
    Key authorityKey;
    // Only the PEM is kept, so each issue parses the authority key again; a fresh Maker on each
    // call keeps this method const.
    authorityKey.read(identity_.keyPem);
    Key key;
    key.generate(maker);
    return {certificate(maker, key, authorityKey, commonName, name_, false), key.pem()};
}

} // namespace engine::net::test
