#include "http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tallimer::test {
namespace {

constexpr int POLL_TICK_MS = 50;                 // how often a wait looks at the stop flag
constexpr std::size_t MAX_REQUEST_HEAD = 65536;  // a longer request head is cut there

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
  return {Answer::Kind::kSend, Head(nStatus, reason, headers, body.size()) + body, 0};
}

HttpTestServer::Answer HttpTestServer::Raw(const std::string& bytes) {
  return {Answer::Kind::kSend, bytes, 0};
}

HttpTestServer::Answer HttpTestServer::NeverAnswer() { return {Answer::Kind::kNeverAnswer, {}, 0}; }

HttpTestServer::Answer HttpTestServer::CloseMidBody(const std::string& body, std::size_t nSent) {
  return {Answer::Kind::kSend, Head(200, "OK", "", body.size()) + body.substr(0, nSent), 0};
}

HttpTestServer::Answer HttpTestServer::ResetMidBody(const std::string& body, std::size_t nSent) {
  return {Answer::Kind::kReset, Head(200, "OK", "", body.size()) + body.substr(0, nSent), 0};
}

HttpTestServer::Answer HttpTestServer::Huge(std::size_t nBytes, bool bAnnounceLength) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
  if (bAnnounceLength) head += "Content-Length: " + std::to_string(nBytes) + "\r\n";
  return {Answer::Kind::kStream, head + "\r\n", nBytes};
}

HttpTestServer::HttpTestServer(std::vector<Answer> script) : m_script(std::move(script)) {
  m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) throw std::runtime_error("test server: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // a free port
  socklen_t length = sizeof address;
  if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(m_listenFd, 8) != 0 ||
      getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(m_listenFd);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  m_nPort = ntohs(address.sin_port);
  m_thread = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
  Stop();
  close(m_listenFd);
}

void HttpTestServer::Stop() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

bool HttpTestServer::WaitFor(int fd, short events) {
  while (!m_bStop) {
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, POLL_TICK_MS);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return false;
}

void HttpTestServer::Run() {
  std::size_t nNext = 0;
  while (WaitFor(m_listenFd, POLLIN)) {
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++m_nConnections;
    // Past the end of the script a connection is closed without an answer.
    Serve(fd, nNext < m_script.size() ? &m_script[nNext] : nullptr);
    ++nNext;
    close(fd);
  }
}

std::string HttpTestServer::ReadRequestHead(int fd) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_HEAD &&
         WaitFor(fd, POLLIN)) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

bool HttpTestServer::SendAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    if (!WaitFor(fd, POLLOUT)) return false;
    const ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;  // the client has gone
    }
    m_nBytesSent += static_cast<std::size_t>(sent);
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

void HttpTestServer::Serve(int fd, const Answer* pAnswer) {
  const std::string request = ReadRequestHead(fd);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
  }
  if (!pAnswer) return;
  switch (pAnswer->kind) {
    case Answer::Kind::kSend: SendAll(fd, pAnswer->bytes.data(), pAnswer->bytes.size()); break;
    case Answer::Kind::kNeverAnswer: {
      // Until the client gives up and closes, or the server is stopped.
      char buffer[256];
      while (WaitFor(fd, POLLIN) && recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
      break;
    }
    case Answer::Kind::kReset: {
      SendAll(fd, pAnswer->bytes.data(), pAnswer->bytes.size());
      const linger reset{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      break;
    }
    case Answer::Kind::kStream: {
      if (!SendAll(fd, pAnswer->bytes.data(), pAnswer->bytes.size())) break;
      // Lines that look like a rate file, so that only the size can be the fault.
      std::string filler;
      while (filler.size() < 65536) filler += "currencyUSD=0.945050;\r\n";
      for (std::size_t nLeft = pAnswer->nStreamBytes; nLeft > 0;) {
        const std::size_t n = std::min(nLeft, filler.size());
        if (!SendAll(fd, filler.data(), n)) break;
        nLeft -= n;
      }
      break;
    }
  }
}

}  // namespace tallimer::test
