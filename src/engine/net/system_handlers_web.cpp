#include <emscripten.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/net/system_handlers.h"

namespace eng::net {

bool SystemReachable() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

// A new tab, so the game stays where it was; the page it opens gets no handle on the game's.
// With "noopener" window.open answers null even when the tab opened: only a throw is a failure.
EM_JS(int, OpenInNewTab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});

bool SystemOpenURL(const std::string& url) {
  if (OpenInNewTab(url.c_str()) != 0) return true;
  Log::Error(fmt::format("net: the browser would not open \"{}\"", url));
  return false;
}

}  // namespace eng::net
