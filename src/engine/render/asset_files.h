#pragma once
// File lookup for sprites and materials, kept behind one function so it can move to the content
// module's Resources without touching the loaders.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::detail {

// The first existing "<assets>/<folder><name>.<ext>", trying folders in order and, in each,
// extensions in order; "" when there is none. Folders end in "/" ("" is the assets root).
std::string FindAssetFile(std::string_view name, std::initializer_list<std::string_view> folders,
                          std::initializer_list<std::string_view> extensions);

}  // namespace eng::detail
