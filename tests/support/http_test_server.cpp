// SPDX-License-Identifier: GPL-3.0-or-later
#include "http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tallimer::test {
namespace {

// Plays scripted answers to clients over plain or TLS sockets. The static builders turn each case
// into bytes and a kind; a constructor stores the script and TLS context before Listen starts the
// thread, as Run reads both without a lock. That thread takes connections one after another:
// handshake, request head, answer, close. Its reads and writes go through Receive and SendAll,
// which hide TLS and wait in WaitFor, where the stop flag is polled. Counters are atomic and the
// recorded requests sit behind a mutex, so a test may read them while the server runs.
constexpr int POLL_TICK_MS = 50;                 // how often a wait looks at the stop flag
constexpr std::size_t MAX_REQUEST_HEAD = 65536;  // a longer request head is cut there

// Builds the status line and headers for a body of nLength bytes. The line buffer holds 127
// characters, so the reason must be short; `headers` are appended outside it and may have any
// length.
std::string Head(int nStatus, const std::string& reason, const std::string& headers,
                 std::size_t nLength) {
  char line[128];
  std::snprintf(line, sizeof line, "HTTP/1.1 %d %s\r\nContent-Length: %zu\r\n", nStatus,
                reason.c_str(), nLength);
  return line + headers + "\r\n";
}

}  // namespace

HttpTestServer::Answer HttpTestServer::Reply(int nStatus, const std::string& reason,
                                             const std::string& body, const std::string& headers) {
  return {Answer::Kind::SEND, Head(nStatus, reason, headers, body.size()) + body, 0};
}

HttpTestServer::Answer HttpTestServer::Raw(const std::string& bytes) {
  return {Answer::Kind::SEND, bytes, 0};
}

HttpTestServer::Answer HttpTestServer::NeverAnswer() { return {Answer::Kind::NEVER_ANSWER, {}, 0}; }

// The announced length is that of the whole body: "hello" with nSent 2 gives Content-Length: 5
// followed by "he". An nSent beyond the end sends the whole body, as substr clamps it.
HttpTestServer::Answer HttpTestServer::CloseMidBody(const std::string& body, std::size_t nSent) {
  return {Answer::Kind::SEND, Head(200, "OK", "", body.size()) + body.substr(0, nSent), 0};
}

HttpTestServer::Answer HttpTestServer::ResetMidBody(const std::string& body, std::size_t nSent) {
  return {Answer::Kind::RESET, Head(200, "OK", "", body.size()) + body.substr(0, nSent), 0};
}

// Only the head is stored here; Serve generates the nBytes of body while sending, so a huge answer
// needs no memory of that size.
HttpTestServer::Answer HttpTestServer::Huge(std::size_t nBytes, bool bAnnounceLength) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
  if (bAnnounceLength) head += "Content-Length: " + std::to_string(nBytes) + "\r\n";
  return {Answer::Kind::STREAM, head + "\r\n", nBytes};
}

HttpTestServer::HttpTestServer(std::vector<Answer> script) : m_script(std::move(script)) {
  Listen();
}

HttpTestServer::HttpTestServer(std::vector<Answer> script, const TlsIdentity& identity)
    : m_script(std::move(script)) {
  m_tls = SSL_CTX_new(TLS_server_method());
  if (m_tls == nullptr) throw std::runtime_error("test server: no TLS context");
  // The BIO reads the identity's own memory without copying it, so the PEM text must stay alive
  // until both are parsed.
  BIO* certificate = BIO_new_mem_buf(identity.certificatePem.data(),
                                     static_cast<int>(identity.certificatePem.size()));
  BIO* key = BIO_new_mem_buf(identity.keyPem.data(), static_cast<int>(identity.keyPem.size()));
  X509* x509 = PEM_read_bio_X509(certificate, nullptr, nullptr, nullptr);
  EVP_PKEY* pkey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
  // The certificate goes in first, so that loading the key also checks that the two belong
  // together.
  const bool bLoaded = x509 != nullptr && pkey != nullptr &&
                       SSL_CTX_use_certificate(m_tls, x509) == 1 &&
                       SSL_CTX_use_PrivateKey(m_tls, pkey) == 1;
  // The context holds its own references by now, and these free functions accept null after a
  // failed parse.
  X509_free(x509);
  EVP_PKEY_free(pkey);
  BIO_free(certificate);
  BIO_free(key);
  if (!bLoaded) {
    // A constructor that throws runs no destructor, so the context is freed here; Listen does the
    // same on its failure.
    SSL_CTX_free(m_tls);
    throw std::runtime_error("test server: cannot load the certificate");
  }
  Listen();
}

void HttpTestServer::Listen() {
  m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) throw std::runtime_error("test server: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // a free port
  socklen_t length = sizeof address;
  // After bind the kernel has chosen the port, and getsockname reads it back. The backlog lets
  // further clients connect while one is being served.
  if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(m_listenFd, 8) != 0 ||
      getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(m_listenFd);
    SSL_CTX_free(m_tls);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  m_nPort = ntohs(address.sin_port);
  // Started last, since Run uses the listening socket at once.
  m_thread = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
  // The thread must have ended before the socket and the context it uses are released.
  Stop();
  close(m_listenFd);
  SSL_CTX_free(m_tls);
}

// A second call does nothing more, because a joined thread is no longer joinable.
void HttpTestServer::Stop() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
  return (m_tls != nullptr ? "https" : "http") + std::string("://127.0.0.1:") +
         std::to_string(m_nPort) + path;
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

bool HttpTestServer::WaitFor(int fd, short events) {
  while (!m_bStop) {
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, POLL_TICK_MS);
    // An error or hang-up on the socket counts as ready too; the caller's next read or write then
    // reports it.
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return false;
}

bool HttpTestServer::WaitForTls(Connection& connection, int nResult) {
  bool bWaited = false;
  switch (SSL_get_error(connection.ssl, nResult)) {
    case SSL_ERROR_WANT_READ: bWaited = WaitFor(connection.fd, POLLIN); break;
    case SSL_ERROR_WANT_WRITE: bWaited = WaitFor(connection.fd, POLLOUT); break;
    default: break;
  }
  // OpenSSL's error queue belongs to the thread, and a leftover entry would make SSL_get_error
  // misjudge a later connection.
  if (!bWaited) ERR_clear_error();
  return bWaited;
}

void HttpTestServer::Run() {
  // OpenSSL writes to the socket without MSG_NOSIGNAL: a client that has gone
  // must fail the write, not end the test with SIGPIPE.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::size_t nNext = 0;
  while (WaitFor(m_listenFd, POLLIN)) {
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Counted before the handshake, so a refused certificate raises this count without adding a
    // request.
    ++m_nConnections;
    Connection connection{fd, nullptr};
    if (Handshake(connection)) {
      // Past the end of the script a connection is closed without an answer.
      Serve(connection, nNext < m_script.size() ? &m_script[nNext] : nullptr);
    }
    // A failed handshake uses up its answer too: if the first connection fails, the second gets
    // m_script[1].
    ++nNext;
    if (connection.ssl != nullptr) {
      SSL_shutdown(connection.ssl);
      SSL_free(connection.ssl);
    }
    // SSL_free leaves a descriptor given by SSL_set_fd open, so it is closed here for both
    // protocols.
    close(fd);
  }
}

bool HttpTestServer::Handshake(Connection& connection) {
  if (m_tls == nullptr) return true;
  // Every TLS call returns at once, and waits in WaitFor, which a stop ends.
  fcntl(connection.fd, F_SETFL, fcntl(connection.fd, F_GETFL) | O_NONBLOCK);
  connection.ssl = SSL_new(m_tls);
  if (connection.ssl == nullptr || SSL_set_fd(connection.ssl, connection.fd) != 1) return false;
  for (;;) {
    const int nResult = SSL_accept(connection.ssl);
    if (nResult == 1) return true;
    if (!WaitForTls(connection, nResult)) return false;
  }
}

long HttpTestServer::Receive(Connection& connection, char* buffer, std::size_t n) {
  if (connection.ssl == nullptr) {
    if (!WaitFor(connection.fd, POLLIN)) return -1;
    return recv(connection.fd, buffer, n, 0);
  }
  for (;;) {
    const int nResult = SSL_read(connection.ssl, buffer, static_cast<int>(n));
    if (nResult > 0) return nResult;
    // Checked before WaitForTls, which would turn the client's orderly close into a failure.
    if (SSL_get_error(connection.ssl, nResult) == SSL_ERROR_ZERO_RETURN) return 0;
    if (!WaitForTls(connection, nResult)) return -1;
  }
}

std::string HttpTestServer::ReadRequestHead(Connection& connection) {
  std::string head;
  char buffer[4096];
  // The size is tested before each read, so the last one may pass the limit: 65535 bytes can grow
  // to 69631. Bytes after the blank line that came in the same read are kept.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_HEAD) {
    const long n = Receive(connection, buffer, sizeof buffer);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

bool HttpTestServer::SendAll(Connection& connection, const char* data, std::size_t n) {
  while (n > 0) {
    long sent = 0;
    if (connection.ssl == nullptr) {
      if (!WaitFor(connection.fd, POLLOUT)) return false;
      sent = send(connection.fd, data, n, MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return false;  // the client has gone
      }
    } else {
      const int nResult = SSL_write(connection.ssl, data, static_cast<int>(n));
      if (nResult <= 0) {
        // The retry passes the same data and length, as OpenSSL demands after an unfinished write.
        if (WaitForTls(connection, nResult)) continue;
        return false;
      }
      sent = nResult;
    }
    // Counts the answer's own bytes, heads included, without TLS overhead.
    m_nBytesSent += static_cast<std::size_t>(sent);
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

void HttpTestServer::Serve(Connection& connection, const Answer* pAnswer) {
  const std::string request = ReadRequestHead(connection);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before answering, so a client that has its answer finds its request in Requests().
    m_requests.push_back(request);
  }
  if (!pAnswer) return;
  switch (pAnswer->kind) {
    case Answer::Kind::SEND:
      SendAll(connection, pAnswer->bytes.data(), pAnswer->bytes.size());
      break;
    case Answer::Kind::NEVER_ANSWER: {
      // Until the client gives up and closes, or the server is stopped.
      char buffer[256];
      while (Receive(connection, buffer, sizeof buffer) > 0) {
      }
      break;
    }
    case Answer::Kind::RESET: {
      SendAll(connection, pAnswer->bytes.data(), pAnswer->bytes.size());
      // Lingering for zero seconds makes the later close in Run send a reset instead of a normal
      // end.
      const linger reset{1, 0};
      setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      break;
    }
    case Answer::Kind::STREAM: {
      if (!SendAll(connection, pAnswer->bytes.data(), pAnswer->bytes.size())) break;
      // Lines that look like a rate file, so that only the size can be the fault.
      std::string filler;
      while (filler.size() < 65536) filler += "currencyUSD=0.945050;\r\n";
      for (std::size_t nLeft = pAnswer->nStreamBytes; nLeft > 0;) {
        // The last piece is cut to fit: the filler is 2850 lines of 23 bytes, 65550 in all, so
        // 100000 bytes go out as 65550 and 34450.
        const std::size_t n = std::min(nLeft, filler.size());
        if (!SendAll(connection, filler.data(), n)) break;
        nLeft -= n;
      }
      break;
    }
  }
}

}  // namespace tallimer::test
