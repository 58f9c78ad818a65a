// SPDX-License-Identifier: GPL-3.0-or-later
// A small HTTP server for tests: it listens on 127.0.0.1 on a free port, serves one
// connection at a time from a script of answers (one answer per connection, in
// order), and records the raw request head of every connection it accepted. It
// never connects anywhere itself. Every wait is bounded: the destructor stops it
// within a fraction of a second whatever the client does. Given a certificate, it
// speaks HTTPS instead; a client that refuses the certificate sends no request
// (the connection ends in the handshake, or right after it with an empty head).
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http_page.h"
#include "scoped_environment.h"
#include "scoped_library.h"
#include "test_authority.h"

// OpenSSL's context and connection types, without its headers.
struct ssl_ctx_st;
struct ssl_st;

namespace tallimer::test {

// Short bounds for a download from the test server, so that a stalled server
// fails the test in seconds rather than minutes.
inline HttpLimits QuickLimits() {
  HttpLimits limits;
  limits.nConnectTimeoutMs = 5000;
  limits.nStallTimeoutSec = 1;
  limits.nTotalTimeoutMs = 20000;
  return limits;
}

// The transfer library that downloads load, another for the lifetime of the
// object.
using ScopedTransferLibrary = ScopedLibraryFile<SetTransferLibraryFile>;

class HttpTestServer {
 public:
  struct Answer {
    enum class Kind {
      SEND,          // send `bytes`, then close the connection
      NEVER_ANSWER,  // read the request and answer nothing until the client leaves
      RESET,         // send `bytes`, then reset the connection
      STREAM,        // send `bytes`, then `nStreamBytes` more of filler, then close
    };
    Kind kind = Kind::SEND;
    std::string bytes;
    std::size_t nStreamBytes = 0;
  };

  // A complete answer with its Content-Length; `headers` are further header
  // lines, each ending in CR LF.
  static Answer Reply(int nStatus, const std::string& reason, const std::string& body,
                      const std::string& headers = std::string());
  // An answer sent as given (status line, headers, body): without a Content-Length
  // the body ends where the server closes the connection.
  static Answer Raw(const std::string& bytes);
  static Answer NeverAnswer();
  // Announces `body` whole but sends only its first `nSent` bytes, then closes.
  static Answer CloseMidBody(const std::string& body, std::size_t nSent);
  // Announces `body` whole, sends its first `nSent` bytes, then resets the connection.
  static Answer ResetMidBody(const std::string& body, std::size_t nSent);
  // A 200 answer of `nBytes` bytes of filler, its length announced or not.
  static Answer Huge(std::size_t nBytes, bool bAnnounceLength);

  explicit HttpTestServer(std::vector<Answer> script);
  // An HTTPS server with this certificate and key.
  HttpTestServer(std::vector<Answer> script, const TlsIdentity& identity);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Stops serving and waits for the server's thread; the destructor does it too.
  void Stop();

  int Port() const { return m_nPort; }
  // "http://127.0.0.1:<port>" (https for an HTTPS server) followed by `path`.
  std::string Url(const std::string& path = "/") const;

  // The raw request heads received so far, up to and including the blank line.
  std::vector<std::string> Requests() const;
  int Connections() const { return m_nConnections.load(); }
  // Bytes of answers written into connections so far.
  std::size_t BytesSent() const { return m_nBytesSent.load(); }

 private:
  // One accepted connection; `ssl` only for HTTPS.
  struct Connection {
    int fd;
    ssl_st* ssl;
  };

  void Listen();
  void Run();
  void Serve(Connection& connection, const Answer* pAnswer);
  bool Handshake(Connection& connection);
  std::string ReadRequestHead(Connection& connection);
  // What has arrived, waiting for it: > 0 bytes, 0 at the end, < 0 on a failure
  // or a stop.
  long Receive(Connection& connection, char* buffer, std::size_t n);
  bool SendAll(Connection& connection, const char* data, std::size_t n);
  bool WaitFor(int fd, short events);
  // Waits for what OpenSSL's last call on the connection asked for; false, with
  // OpenSSL's errors cleared, when it failed instead or the wait ended.
  bool WaitForTls(Connection& connection, int nResult);

  std::vector<Answer> m_script;
  ssl_ctx_st* m_tls = nullptr;
  int m_listenFd = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nConnections{0};
  std::atomic<std::size_t> m_nBytesSent{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requests;
  std::thread m_thread;
};

}  // namespace tallimer::test
