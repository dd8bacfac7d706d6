/*
 * Answers whether a network is there and opens web pages, in both cases asking a replacement
 * first, if one is set, and the platform otherwise. OpenURL checks the address before either
 * opener sees it, so a replacement gets only what IsWebAddress accepts.
 */
#include "engine/net/web.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/system_handlers.h"

namespace eng::net {
namespace {

// A static inside the function is built on first use, so it can be set even from another file's
// start-up code.
std::function<bool()>& ReachabilityOverride() {
  static std::function<bool()> reachable;
  return reachable;
}

std::function<bool(const std::string&)>& OpenerOverride() {
  static std::function<bool(const std::string&)> open;
  return open;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

}  // namespace

bool InternetReachable() {
  if (ReachabilityOverride()) return ReachabilityOverride()();
  return SystemReachable();
}

void SetReachability(std::function<bool()> reachable) {
  ReachabilityOverride() = std::move(reachable);
}

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // A desktop handler given "-x" or a line break could read it as something else.
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
  return clean && !rest.empty() && rest.front() != '/';
}

bool OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error(fmt::format("net: refusing to open \"{}\": only http and https addresses are opened", url));
    return false;
  }
  std::string address(url);
  if (OpenerOverride()) return OpenerOverride()(address);
  return SystemOpenURL(address);
}

void SetUrlOpener(std::function<bool(const std::string&)> open) {
  OpenerOverride() = std::move(open);
}

}  // namespace eng::net
