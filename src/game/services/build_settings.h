#pragma once
// Settings of this build: the package identifier and the web pages the game opens. A port to a
// store sets them here and nowhere else.
#include <string_view>

namespace game::BuildSettings {

inline constexpr std::string_view kPackageIdentifier = "com.grapple.game";
inline constexpr std::string_view kStorePage = "https://grapple.example/store/com.grapple.game";
inline constexpr std::string_view kPrivacyPolicyPage = "https://grapple.example/privacy";
inline constexpr std::string_view kTermsOfServicePage = "https://grapple.example/terms";

}  // namespace game::BuildSettings
