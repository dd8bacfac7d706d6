#pragma once
// The engine log: one replaceable sink (spdlog by default) and a capture for tests.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
};

// While alive, every line is also recorded here (and not printed unless `echo`), so tests can
// assert the exact texts. Captures nest: the innermost one records.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_lines; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { m_lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> m_lines;
  bool m_echo;
  LogCapture* m_outer;
};

}  // namespace eng
