#pragma once
// One level's check (the one `--check-levels` runs: the hint wins, a miss loses) run in a process
// of its own, `grapple --check-level N`, so the game that asked goes on drawing frames while it
// plays, and its clock, pointer and services are left alone. Main thread only.
#include <sys/types.h>

#include <optional>
#include <string>

namespace game {

class CheckProcess {
 public:
  CheckProcess() = default;
  ~CheckProcess() { Stop(); }
  CheckProcess(const CheckProcess&) = delete;
  CheckProcess& operator=(const CheckProcess&) = delete;

  // Starts checking level `id`, stopping a check still under way; false, with an error line,
  // when no process could be started.
  bool Start(int id);
  // Once the check has ended: its report line ("Level3: ok (win in 4.2 s, miss lost)" or
  // "Level3: FAILED: ..."), handed out once. Nothing while it runs or when none was started.
  std::optional<std::string> Poll();
  bool Running() const { return m_pid > 0; }
  // Ends a check under way without a result.
  void Stop();

 private:
  std::optional<std::string> Finish();

  int m_id = 0;
  pid_t m_pid = -1;
  int m_out = -1;  // the read end of the check's standard output, non-blocking
  std::string m_text;
};

}  // namespace game
