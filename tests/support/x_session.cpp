/*
 * Drives an X session from outside for tests, through external programs. Long-running ones (Xvfb,
 * openbox) start through SpawnWith, and the object that keeps the process id later signals and
 * reaps it; short-lived tools (xdotool, xprop, xwd) run through Capture as shell command lines
 * with DISPLAY set in front. A VirtualDisplay gets its name once Xvfb reports a display number,
 * and the window manager, window searches and pixel dumps all depend on that name. Window ids
 * travel between the calls as the text xdotool prints. Waiting for windows and for the window
 * manager is done by polling with WaitFor.
 */
#include "tests/support/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

// What a shell command printed, and whether it ended with status 0.
bool Capture(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  // Appends by count, not as a C string, because a dump from xwd is binary and holds zero bytes.
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  return pclose(pipe) == 0;
}

// Needs offset + 4 <= bytes.size(), which the caller checks. The cast to uint8_t keeps a byte of
// 0x80 or more from being sign-extended over the others: 00 00 01 2C gives 300.
uint32_t BigEndian32(const std::string& bytes, std::size_t offset) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

pid_t SpawnWith(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                const posix_spawn_file_actions_t* actions) {
  std::vector<std::string> environment(extraEnvironment);
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The pointers go into strings owned by environment, so they are taken only after it is
  // complete: growing the vector could move short strings and leave the pointers dangling.
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  // Searches PATH for argv[0], so arguments must not be empty. A process id returned here is the
  // caller's to wait for, or the ended child stays a zombie.
  return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
  return SpawnWith(arguments, extraEnvironment, nullptr);
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const std::string& standardErrorFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const pid_t pid = SpawnWith(arguments, extraEnvironment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  char pattern[] = "/tmp/dropwheel-xvfb-log-XXXXXX";
  const int log = mkstemp(pattern);
  if (log < 0) return;
  // Only the file's name is needed from here on: the server opens it again by path as its standard
  // error.
  close(log);
  m_log = pattern;
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child drops the read end but inherits the write end, whose number it is given after
  // -displayfd.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_log.c_str(), O_WRONLY | O_APPEND, 0);
  // -noreset: a server resets when its last client leaves, and closes the connections still being
  // set up then; with short-lived clients such as xdotool coming and going, the program's own
  // connection would now and then be dropped at start.
  m_server =
      SpawnWith({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Must come before the read: while this process held a write end, a server that died early would
  // never produce end of file, and the loop below would block forever.
  close(fds[1]);
  // Xvfb writes the display's number and a newline once it accepts clients.
  std::string number;
  // Ends at the newline or at end of file, so "99" and a newline give ":99", while a server that
  // exits without writing leaves the name empty.
  for (char c = 0; m_server > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
  close(fds[0]);
  if (!number.empty()) m_name = ":" + number;
}

bool VirtualDisplay::Answers() const {
  return WaitFor([this] { return Xdotool("getdisplaygeometry"); }, std::chrono::seconds(5));
}

// With WNOHANG, waitid also returns 0 for a child that is still running, leaving si_pid at 0;
// comparing si_pid with the server's id tells the two cases apart.
std::string VirtualDisplay::Diagnosis() const {
  std::string diagnosis = "display " + m_name;
  if (m_server <= 0) {
    diagnosis += ": its server was stopped";
  } else if (siginfo_t ended{}; waitid(P_PID, static_cast<id_t>(m_server), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                ended.si_pid == m_server) {
    // Not reaped here: Stop() still owns the process id.
    diagnosis += ended.si_code == CLD_EXITED ? ": its server exited with status " + std::to_string(ended.si_status)
                                             : ": its server was killed by signal " + std::to_string(ended.si_status);
  } else {
    diagnosis += Answers() ? ": its server answers" : ": its server runs but does not answer";
  }
  std::string said;
  Capture("cat " + m_log, said);
  return diagnosis + (said.empty() ? "" : "; it said: " + said);
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
  if (!m_log.empty()) unlink(m_log.c_str());
}

// Waits until the server has really ended. Resetting the id makes a second call, such as the
// destructor's, do nothing instead of signalling an id the system may have reused.
void VirtualDisplay::Stop() {
  if (m_server <= 0) return;
  kill(m_server, SIGTERM);
  waitpid(m_server, nullptr, 0);
  m_server = -1;
}

// The arguments are pasted into a shell command line, so the caller must quote what the shell
// would interpret.
bool VirtualDisplay::Xdotool(const std::string& arguments, std::string* output) const {
  std::string ignored;
  return Capture("DISPLAY=" + m_name + " xdotool " + arguments + " 2>/dev/null", output ? *output : ignored);
}

// The window is a number as text; std::stoul throws on anything else, including the empty string
// FindWindow returns when it finds nothing.
bool VirtualDisplay::AskToClose(const std::string& window) const {
  Display* display = XOpenDisplay(m_name.c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(std::stoul(window));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask and no propagation, the X server delivers the event to the client that
  // created the window.
  const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);  // which flushes the event to the server
  return sent;
}

std::string VirtualDisplay::FindWindow(const std::string& title) const {
  std::string windows;
  WaitFor([&] { return Xdotool("search --name '^" + title + "$'", &windows) && !windows.empty(); });
  return windows.substr(0, windows.find('\n'));
}

std::pair<int, int> VirtualDisplay::WindowSize(const std::string& window) const {
  std::string geometry;
  // --shell prints WIDTH=... and HEIGHT=... lines among others.
  if (!Xdotool("getwindowgeometry --shell " + window, &geometry)) return {0, 0};
  const auto value = [&geometry](const std::string& name) {
    // The leading newline ties the match to the start of a line. The + 2 skips that newline and
    // the equals sign, and atoi stops at the line's end.
    const std::size_t at = geometry.find("\n" + name + "=");
    return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + name.size() + 2);
  };
  return {value("WIDTH"), value("HEIGHT")};
}

// The exec makes openbox take over the shell's process, so m_process is its own id and the
// destructor's signal reaches it.
WindowManager::WindowManager(const VirtualDisplay& display) {
  if (display.Name().empty()) return;
  // Quietly: it misses the menu file of a desktop that has none.
  m_process = Spawn({"sh", "-c", "exec openbox 2>/dev/null"}, {"DISPLAY=" + display.Name()});
  if (m_process <= 0) return;
  // A window manager that runs announces itself on the root window.
  std::string output;
  m_running = WaitFor([&] {
    return Capture("DISPLAY=" + display.Name() + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", output) &&
           output.find("window id") != std::string::npos;
  });
}

WindowManager::~WindowManager() {
  // Tests the process, not m_running, so an openbox that never announced itself is ended too.
  if (m_process <= 0) return;
  kill(m_process, SIGTERM);
  waitpid(m_process, nullptr, 0);
}

std::vector<std::string> VirtualDisplay::WindowsTitled(const std::string& title) const {
  std::string list;
  Xdotool("search --name '^" + title + "$'", &list);
  std::vector<std::string> windows;
  // For "12\n34\n" the loop takes 0 to 2, then 3 to 5, and stops at start 6, the list's size.
  for (std::size_t start = 0, end = 0; start < list.size(); start = end + 1) {
    end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) windows.push_back(list.substr(start, end - start));
  }
  return windows;
}

std::optional<WindowPixels> WindowPixels::Take(const VirtualDisplay& display, const std::string& window) {
  WindowPixels pixels;
  if (!Capture("DISPLAY=" + display.Name() + " xwd -silent -id " + window, pixels.m_dump)) return std::nullopt;
  const std::string& dump = pixels.m_dump;
  // The fixed part of an xwd header is 100 bytes of big-endian 32-bit fields, so this size check
  // covers every offset read below.
  if (dump.size() < 100 || BigEndian32(dump, 44) != 32) return std::nullopt;  // 32 bits per pixel only
  pixels.m_width = BigEndian32(dump, 16);
  pixels.m_height = BigEndian32(dump, 20);
  pixels.m_leastSignificantFirst = BigEndian32(dump, 28) == 0;
  pixels.m_bytesPerLine = BigEndian32(dump, 48);
  pixels.m_firstPixel = BigEndian32(dump, 0) + std::size_t{BigEndian32(dump, 76)} * 12;  // header, then colours
  return pixels;
}

std::optional<uint32_t> WindowPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height) return std::nullopt;
  // Rows are m_bytesPerLine apart, which may exceed four times the width. With 3200 bytes per
  // line, pixel (2, 1) lies 3208 bytes after the first.
  const std::size_t at = m_firstPixel + std::size_t(y) * m_bytesPerLine + std::size_t(x) * 4;
  // Guards against a dump cut short, whose header promises more pixels than follow.
  if (at + 4 > m_dump.size()) return std::nullopt;
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Least significant first, the bytes 99 33 00 00 are read from the last to the first and give
    // 0x003399.
    value = value << 8 | static_cast<uint8_t>(m_dump[at + (m_leastSignificantFirst ? 3 - i : i)]);
  }
  return value & 0xFFFFFF;
}

// Takes a new dump at each call and answers false when that fails, so it can be polled while the
// window is still being drawn.
bool GameMenuShown(const VirtualDisplay& display, const std::string& window) {
  const std::optional<WindowPixels> pixels = WindowPixels::Take(display, window);
  const std::optional<uint32_t> colour = pixels ? pixels->At(300, 560) : std::nullopt;
  if (!colour) return false;
  // Compared as the program draws them, in 5-6-5: white (255, 255, 255), and the lit item's blue
  // (0, 51, 153).
  const uint32_t rgb565 = (*colour >> 19 & 0x1F) << 11 | (*colour >> 10 & 0x3F) << 5 | (*colour >> 3 & 0x1F);
  // The blue 0x003399 narrows to red 0, green 51 >> 2 = 12 and blue 153 >> 3 = 19, and 12 << 5 |
  // 19 is 0x0193.
  return rgb565 == 0xFFFF || rgb565 == 0x0193;
}
