#pragma once
// The GET behind --remote-config: the body of an http(s) address, or none with `error` set.
// Blocking; called on the remote configuration's worker thread.
#include <optional>
#include <string>

namespace game {

std::optional<std::string> FetchRemoteText(const std::string& url, std::string& error);

}  // namespace game
