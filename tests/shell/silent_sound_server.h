#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

// A sound server that has stopped answering: a socket where PulseAudio's clients look for their
// server ($XDG_RUNTIME_DIR/pulse/native) that takes every connection and never says a word.
class SilentSoundServer {
 public:
  explicit SilentSoundServer(const std::filesystem::path& runtimeFolder) {
    const std::filesystem::path path = runtimeFolder / "pulse" / "native";
    std::filesystem::create_directories(path.parent_path());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) return;
    std::strcpy(address.sun_path, path.c_str());
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0) return;
    if (bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0) {
      close(m_listener);
      m_listener = -1;
    }
  }
  ~SilentSoundServer() {
    for (const int connection : m_connections) close(connection);
    if (m_listener >= 0) close(m_listener);
  }
  SilentSoundServer(const SilentSoundServer&) = delete;
  SilentSoundServer& operator=(const SilentSoundServer&) = delete;

  bool Listening() const { return m_listener >= 0; }

  // Takes the connections that wait; whether a client holds one open that is still unanswered.
  bool HoldsAnOpenConnection() {
    for (int connection; (connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      m_connections.push_back(connection);
    }
    return std::any_of(m_connections.begin(), m_connections.end(), [](int connection) {
      pollfd peer{connection, POLLRDHUP, 0};
      return poll(&peer, 1, 0) == 0;
    });
  }

 private:
  int m_listener = -1;
  std::vector<int> m_connections;
};
