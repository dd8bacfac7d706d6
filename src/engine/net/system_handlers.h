#pragma once
// The platform's own answers behind web.h, without its checks and test overrides.
#include <string>

namespace eng::net {

// Whether a request could leave the device.
bool SystemReachable();
// Opens an http(s) page with the platform's handler; false after an error line when it failed.
bool SystemOpenURL(const std::string& url);

}  // namespace eng::net
