#pragma once
// Enumerations stored or authored by member name. Specialise EnumMembers<E> beside the enum:
//   template <> struct eng::EnumMembers<HatType> {
//     static constexpr std::pair<HatType, std::string_view> kList[] = {{HatType::Normal, "Normal"}, ...};
//   };
// Names are part of saved formats and templates, so they are spelled exactly as declared.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

template <class E>
struct EnumMembers;  // no primary definition: an enum without a member list is a compile error

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumMembers<E>::kList; };

// The member's name, or its decimal value when no member has it.
template <NamedEnum E>
std::string EnumToString(E value) {
  for (const auto& [member, name] : EnumMembers<E>::kList)
    if (member == value) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

// Case-sensitive member name, or a decimal number (any value, member or not). False when neither.
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& out) {
  for (const auto& [member, name] : EnumMembers<E>::kList) {
    if (name == text) {
      out = member;
      return true;
    }
  }
  long long number = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  out = static_cast<E>(number);
  return true;
}

}  // namespace eng
