/*
 * Runs this same executable again as a child process and collects what it prints through a pipe.
 * Start spawns the child and keeps the read end; Poll gathers output without blocking until the
 * pipe ends, then Finish reaps the child and picks out the report line. A positive m_pid marks a
 * check under way, and both Finish and Stop reset it.
 */
#include "game/checker/check_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/core/log.h"

extern char** environ;

namespace game {

bool CheckProcess::Start(int id) {
  Stop();
  int pipeEnds[2];
  // Close-on-exec keeps both ends out of the child; only the copy made on its standard output
  // stays open there.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    eng::Log::Error(std::string("checker: cannot start a check: ") + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::string level = std::to_string(id);
  const char* argv[] = {exe.c_str(), "--check-level", level.c_str(), nullptr};
  pid_t pid = -1;
  const int error = ec ? ENOENT
                       : posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // The parent's write end is closed by now, or read would never report the end of the output.
  if (error != 0) {
    ::close(pipeEnds[0]);
    eng::Log::Error("checker: cannot start the check of level " + level + ": " + std::strerror(error));
    return false;
  }
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  m_id = id;
  m_pid = pid;
  m_out = pipeEnds[0];
  m_text.clear();
  return true;
}

std::optional<std::string> CheckProcess::Poll() {
  if (m_pid <= 0) return std::nullopt;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(m_out, buffer, sizeof buffer);
    if (n > 0) {
      m_text.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) return Finish();  // the check closed its output: it is done
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
    return Finish();
  }
}

std::optional<std::string> CheckProcess::Finish() {
  ::close(m_out);
  m_out = -1;
  ::waitpid(m_pid, nullptr, 0);
  m_pid = -1;
  // The report's first line is the level's; the summary follows it.
  const std::string name = "Level" + std::to_string(m_id) + ":";
  // The colon in `name` keeps level 1 from matching a line that starts with "Level12:".
  std::istringstream lines(m_text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(name)) return line;
  return name + " FAILED: the check stopped without a report";
}

void CheckProcess::Stop() {
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGTERM);
  ::waitpid(m_pid, nullptr, 0);
  ::close(m_out);
  m_pid = -1;
  m_out = -1;
}

}  // namespace game
