// SPDX-License-Identifier: GPL-3.0-or-later
// A certificate authority made for one test, at run time: its own key and
// self-signed certificate, and server certificates it issues. Nothing of it is
// stored, so no certificate of the tests can ever expire between two runs.
#pragma once

#include <memory>
#include <string>

// OpenSSL's key and certificate types, without its headers.
struct evp_pkey_st;
struct x509_st;

namespace tallimer::test {

// A server's certificate and private key, in PEM.
struct TlsIdentity {
  std::string certificatePem;
  std::string keyPem;
};

class TestAuthority {
 public:
  explicit TestAuthority(const std::string& commonName);
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  // A server certificate for the subject alternative names `names` (such as
  // "IP:127.0.0.1" or "DNS:rates.example"), signed by this authority; valid from
  // an hour ago for a day, or, when `bExpired`, for a day that ended an hour ago.
  TlsIdentity Issue(const std::string& names, bool bExpired = false) const;
  // A certificate for `names` that signs itself, issued by no authority.
  static TlsIdentity SelfSigned(const std::string& names);

  // The authority's certificate in PEM, written to `path`: what a client trusts.
  void WriteCertificate(const std::string& path) const;

 private:
  struct KeyDeleter {
    void operator()(evp_pkey_st* key) const;
  };
  struct CertificateDeleter {
    void operator()(x509_st* certificate) const;
  };
  std::unique_ptr<evp_pkey_st, KeyDeleter> m_key;
  std::unique_ptr<x509_st, CertificateDeleter> m_certificate;
};

}  // namespace tallimer::test
