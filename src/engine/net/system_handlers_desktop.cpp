/*
 * Answers from the operating system's list of network interfaces and opens pages through SDL.
 */
#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/log.h"
#include "engine/net/system_handlers.h"

namespace eng::net {

// A network interface that is up and is not the loopback one.
bool SystemReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  // Stops at the first match. An interface can be listed with no address at all, so ifa_addr is
  // tested before its family is read; only IPv4 and IPv6 count.
  for (ifaddrs* a = list; a && !found; a = a->ifa_next)
    found = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK) &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
  freeifaddrs(list);
  return found;
}

bool SystemOpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error(fmt::format("net: cannot open \"{}\": {}", url, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace eng::net
