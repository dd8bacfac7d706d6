#pragma once
// What the game may ask of the network besides requests: is there any, and open a page.
#include <functional>
#include <string>
#include <string_view>

namespace eng::net {

// True when the device has a network interface that is up and is not the loopback one: whether
// a request could leave the machine, not whether a given server answers.
bool InternetReachable();
// Replaces the answer of InternetReachable (tests, a run without network); null restores it.
void SetReachability(std::function<bool()> reachable);

// True for an absolute http or https address with a host and no spaces or control characters.
bool IsWebAddress(std::string_view url);
// Opens a web page with the desktop's handler. Anything but an http or https address is
// refused with an error line and nothing is opened; false then, or when the handler failed.
bool OpenURL(std::string_view url);
// Replaces the desktop handler (tests, headless runs); null restores it.
void SetUrlOpener(std::function<bool(const std::string&)> open);

}  // namespace eng::net
