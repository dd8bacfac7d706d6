/*
 * Every line goes through Write, which records it in the innermost live capture and forwards it to
 * spdlog when there is no capture or that capture echoes.
 */
#include "engine/core/log.h"

#include <spdlog/spdlog.h>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (g_capture) {
    g_capture->m_lines.push_back({level, std::string(text)});
    if (!g_capture->m_echo) return;
  }
  switch (level) {
    // The text is passed as an argument rather than as the format string, so braces in it print
    // unchanged.
    case LogLevel::Info: spdlog::info("{}", text); break;
    case LogLevel::Warning: spdlog::warn("{}", text); break;
    case LogLevel::Error: spdlog::error("{}", text); break;
  }
}

LogCapture::LogCapture(bool echo) : m_echo(echo), m_outer(g_capture) { g_capture = this; }
// Hands recording back to the enclosing capture, so captures must end in reverse order of
// creation.
LogCapture::~LogCapture() { g_capture = m_outer; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogLine& line : m_lines)
    if (line.level == level && line.text == text) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogLine& line : m_lines) n += line.level == level;
  return n;
}

}  // namespace eng
