/*
 * A blocking TCP client for server tests. It connects to a loopback port, sends raw bytes and
 * parses responses out of a buffer kept between calls, so pipelined replies arriving together can
 * be read one at a time. receive and closed_by_server both read through fill, which appends to
 * that buffer and records whether the peer closed cleanly.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fernholt::testing_support {

// A header name that appears twice keeps only its last value, since each line is assigned into the
// map.
struct raw_response {
  unsigned status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

// A bare TCP client, so tests can send exactly the bytes they mean, malformed ones included.
class raw_client {
 public:
  explicit raw_client(unsigned short port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // With a five-second receive timeout, a silent server makes recv fail, and receive returns
    // nullopt instead of hanging the test.
    timeval limit{5, 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is only recorded; callers check connected() before relying on the socket.
    connected_ =
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~raw_client() { ::close(socket_); }
  raw_client(const raw_client&) = delete;
  raw_client& operator=(const raw_client&) = delete;

  [[nodiscard]] bool connected() const { return connected_; }

  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
      // closed peer into a failed return instead of a SIGPIPE.
      const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) {
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // One response with a Content-Length body (or none); nullopt when the connection ends first.
  std::optional<raw_response> receive(bool head_only = false) {
    // Bytes left from an earlier read are searched first, since pipelined replies can arrive in a
    // single chunk.
    std::size_t end = pending_.find("\r\n\r\n");
    while (end == std::string::npos) {
      if (!fill()) {
        return std::nullopt;
      }
      end = pending_.find("\r\n\r\n");
    }
    raw_response answer;
    const std::string head = pending_.substr(0, end);
    pending_.erase(0, end + 4);
    // Takes the status from characters 9 to 11, which assumes a status line shaped like "HTTP/1.1
    // 200 OK".
    answer.status = static_cast<unsigned>(std::stoul(head.substr(9, 3)));
    std::size_t line = head.find("\r\n");
    while (line != std::string::npos) {
      // Each header line runs from just after one CR LF to the next. The last line has no CR LF
      // after it and runs to the end of the head.
      const std::size_t next = head.find("\r\n", line + 2);
      const std::string field =
          head.substr(line + 2, next == std::string::npos ? std::string::npos : next - line - 2);
      const std::size_t colon = field.find(':');
      std::string name = field.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Skips the colon and one space, so values are expected in the form "Name: value".
      answer.headers[name] = field.substr(colon + 2);
      line = next;
    }
    const auto length = answer.headers.find("content-length");
    // For a HEAD reply, Content-Length describes a body that is never sent, so head_only reads
    // none. With no Content-Length, the body is empty.
    const std::size_t size =
        head_only || length == answer.headers.end() ? 0 : std::stoul(length->second);
    while (pending_.size() < size) {
      if (!fill()) {
        return std::nullopt;
      }
    }
    // Anything after the body stays in pending_ for the next receive.
    answer.body = pending_.substr(0, size);
    pending_.erase(0, size);
    return answer;
  }

  // True when the server closed the connection (after any bytes still pending).
  bool closed_by_server() {
    // Reads until recv fails. The result is true only when that failure was a clean close, not the
    // timeout.
    while (fill()) {
    }
    return eof_;
  }

 private:
  bool fill() {
    char chunk[4096];
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got <= 0) {
      // Zero from recv means an orderly shutdown. A negative value, such as the receive timeout,
      // leaves eof_ false.
      eof_ = got == 0;
      return false;
    }
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int socket_;
  bool connected_ = false;
  bool eof_ = false;
  std::string pending_;
};

}  // namespace fernholt::testing_support
