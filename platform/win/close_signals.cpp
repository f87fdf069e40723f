#include "platform/win/close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "platform/win/window_messages.h"

namespace {

constexpr std::array ClosingSignals{SIGTERM, SIGINT, SIGHUP};
constexpr char StopWatching = 0;

// The pipe's writing end, for the handler: writing is all a signal handler may safely do here.
std::atomic<int> g_writeFd = -1;
std::array<struct sigaction, ClosingSignals.size()> g_previous{};
// Which signals have our handler: one ignored when the program started (nohup) stays ignored.
std::array<bool, ClosingSignals.size()> g_handled{};
// A closing signal has come: the program is closing as it asked.
std::atomic<bool> g_closeRequested = false;

void OnSignal(int signal) {
  const int savedErrno = errno;
  g_closeRequested = true;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(g_writeFd.load(), &byte, 1);
  errno = savedErrno;
}

}  // namespace

void PostCloseRequest(MessageQueue& queue) {
  g_closeRequested = true;
  queue.Post({nullptr, WM_CLOSE, 0, 0});
}

bool CloseWasRequestedBySignal() { return g_closeRequested; }

bool IsCloseRequest(const MSG& msg) { return msg.hwnd == nullptr && msg.message == WM_CLOSE; }

CloseOnSignals::CloseOnSignals() : m_queue(MessageQueue::OfCurrentThread()) {
  g_closeRequested = false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_readFd = fds[0];
  g_writeFd = fds[1];
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < ClosingSignals.size(); ++i) {
    sigaction(ClosingSignals[i], nullptr, &g_previous[i]);
    g_handled[i] = g_previous[i].sa_handler != SIG_IGN;
    if (g_handled[i]) sigaction(ClosingSignals[i], &action, nullptr);
  }
  m_watcher = std::thread([this] { Watch(); });
}

CloseOnSignals::~CloseOnSignals() {
  if (m_readFd < 0) return;
  // Once a signal has asked the program to close, more of them (a logout sends a few) find it on
  // its way out already: they are ignored rather than ending it with another status.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < ClosingSignals.size(); ++i) {
    if (g_handled[i]) sigaction(ClosingSignals[i], g_closeRequested ? &ignore : &g_previous[i], nullptr);
  }
  [[maybe_unused]] const ssize_t written = write(g_writeFd.load(), &StopWatching, 1);
  m_watcher.join();
  close(g_writeFd.exchange(-1));
  close(m_readFd);
}

void CloseOnSignals::Watch() {
  for (;;) {
    pollfd ready{m_readFd, POLLIN, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    char byte = StopWatching;
    while (read(m_readFd, &byte, 1) == 1) {
      if (byte == StopWatching) return;
      PostCloseRequest(*m_queue);
    }
  }
}
