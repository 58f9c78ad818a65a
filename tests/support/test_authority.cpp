// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace tallimer::test {
namespace {

// Both are in seconds, the unit X509_gmtime_adj takes its offsets in.
constexpr long HOUR = 3600;
constexpr long DAY = 24 * HOUR;

// Throws when an OpenSSL call has failed, so that no caller goes on with a null pointer or a
// half-made certificate.
void Check(bool bDone, const char* what) {
  if (!bDone) throw std::runtime_error(std::string("test authority: cannot ") + what);
}

// The caller owns the key: the constructor gives it to m_key, while Issue and SelfSigned leave
// IdentityOf to free it.
EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "make a key");
  return key;
}

// The context names both certificates because values such as "hash" and "keyid:always" are worked
// out from them. X509_add_ext appends a copy (-1 is the end of the list), so the extension made
// here is still freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Check(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "add an extension");
  X509_EXTENSION_free(extension);
}

// Negative offsets lie in the past: {-HOUR, DAY} began 3600 seconds ago and ends 86400 seconds
// from now.
struct Validity {
  long fromSeconds;  // from now
  long toSeconds;
};

// A certificate of `key` for `commonName`, signed with `issuerKey` by `issuer`;
// a null issuer makes it sign itself. `names` empty: an authority's certificate.
X509* MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer,
                      EVP_PKEY* issuerKey, const std::string& names, Validity validity) {
  // Shared by all authorities of the process, so that no two certificates get the same serial
  // number, even when made on several threads.
  static std::atomic<long> serial{1};
  X509* certificate = X509_new();
  Check(certificate != nullptr, "make a certificate");
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  X509_gmtime_adj(X509_getm_notBefore(certificate), validity.fromSeconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate), validity.toSeconds);
  // Has to come before the extensions, as the subject key identifier is a hash of this key.
  X509_set_pubkey(certificate, key);
  X509_NAME* subject = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // A certificate that signs itself takes its issuer name from its own subject, which must
  // therefore be filled in by now.
  X509* const signer = issuer != nullptr ? issuer : certificate;
  X509_set_issuer_name(certificate, X509_get_subject_name(signer));

  // This one goes first: the authority key identifier below is taken from the signer's subject key
  // identifier, and the signer may be this same certificate.
  AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
  AddExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
  // The choice hangs on the names, not on the signer: a certificate from SelfSigned has names and
  // so gets the server's extensions although it signs itself.
  if (names.empty()) {
    AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, signer, NID_subject_alt_name, names.c_str());
  }
  // Signing comes last because the signature covers all fields and extensions set above. X509_sign
  // returns the signature's length, or 0 on failure, hence the test for more than 0.
  Check(X509_sign(certificate, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0,
        "sign a certificate");
  return certificate;
}

// The PEM text that `write` puts into a buffer in memory.
template <typename Write>
std::string Pem(Write write) {
  BIO* bio = BIO_new(BIO_s_mem());
  Check(bio != nullptr && write(bio) == 1, "write PEM");
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  // The data still belongs to the BIO, so it is copied before BIO_free releases it.
  std::string pem(data, static_cast<std::size_t>(length));
  BIO_free(bio);
  return pem;
}

std::string CertificatePem(const X509* certificate) {
  return Pem([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

std::string KeyPem(const EVP_PKEY* key) {
  return Pem([key](BIO* bio) {
    // Without a cipher or a passphrase the key is written unencrypted, and a server can load it
    // without a prompt.
    return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  });
}

// Takes over both objects and frees them once their PEM text is made; the caller must not use them
// afterwards.
TlsIdentity IdentityOf(EVP_PKEY* key, X509* certificate) {
  TlsIdentity identity{CertificatePem(certificate), KeyPem(key)};
  X509_free(certificate);
  EVP_PKEY_free(key);
  return identity;
}

}  // namespace

void TestAuthority::KeyDeleter::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }
void TestAuthority::CertificateDeleter::operator()(x509_st* certificate) const {
  X509_free(certificate);
}

// m_key is made first, as the certificate is built from it and signed with it. The empty names ask
// for an authority's certificate.
TestAuthority::TestAuthority(const std::string& commonName) : m_key(NewKey()) {
  m_certificate.reset(MakeCertificate(m_key.get(), commonName, nullptr, nullptr, "", {-HOUR, DAY}));
}

TestAuthority::~TestAuthority() = default;

TlsIdentity TestAuthority::Issue(const std::string& names, bool bExpired) const {
  EVP_PKEY* key = NewKey();
  // The expired range runs from 25 hours ago to 1 hour ago; the other starts an hour back, so that
  // the certificate is already valid when it is first used.
  const Validity validity = bExpired ? Validity{-DAY - HOUR, -HOUR} : Validity{-HOUR, DAY};
  return IdentityOf(key, MakeCertificate(key, "Tallimer test server", m_certificate.get(),
                                         m_key.get(), names, validity));
}

TlsIdentity TestAuthority::SelfSigned(const std::string& names) {
  EVP_PKEY* key = NewKey();
  return IdentityOf(
      key, MakeCertificate(key, "Tallimer test server", nullptr, nullptr, names, {-HOUR, DAY}));
}

void TestAuthority::WriteCertificate(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << CertificatePem(m_certificate.get());
  Check(out.good(), "write the authority's certificate");
}

}  // namespace tallimer::test
