#include "game/services/remote_fetch.h"

namespace game {

// A page cannot wait for a fetch: the page itself fetches remote_config.json beside it into the
// data folder before the game starts, and the game reads that file.
std::optional<std::string> FetchRemoteText(const std::string&, std::string& error) {
  error = "the browser build reads the remote configuration its page fetched, not an address";
  return std::nullopt;
}

}  // namespace game
