#pragma once
// The font file of a family and weight, found the platform's way: fontconfig on the desktop,
// the fonts bundled with the assets in the browser.
#include <optional>
#include <string>

namespace eng::ui::detail {

// The file, or nullopt after an error line when there is none. A family the platform does not
// have may be replaced by another (reported once).
std::optional<std::string> FontFile(const std::string& family, bool bold);

}  // namespace eng::ui::detail
