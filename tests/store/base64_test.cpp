/*
 * Checks Base64 encoding and decoding against known pairs, by round trip, and with malformed text.
 * Decoding returns an optional, so empty text gives an empty byte list while bad text gives no
 * value.
 */
#include "engine/store/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesKnownVectors) {
  // The bytes FB FF BF split into the six-bit values 62, 63, 62, 63, which covers both symbols,
  // "+" and "/".
  const struct {
    std::vector<std::uint8_t> bytes;
    const char* text;
  } cases[] = {
      {Bytes(""), ""},
      {Bytes("f"), "Zg=="},
      {Bytes("fo"), "Zm8="},
      {Bytes("foo"), "Zm9v"},
      {Bytes("foob"), "Zm9vYg=="},
      {Bytes("fooba"), "Zm9vYmE="},
      {Bytes("foobar"), "Zm9vYmFy"},
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0x01}, "AQ=="},
      {{0x03, 0x04, 0x05}, "AwQF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(eng::Base64Decode(c.text), c.bytes);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  // Sizes 256, 255 and 254 leave remainders 1, 0 and 2 when divided by 3, so two, no and one
  // padding signs all occur.
  for (std::size_t size : {all.size(), all.size() - 1, all.size() - 2}) {
    std::vector<std::uint8_t> bytes(all.begin(), all.begin() + static_cast<long>(size));
    EXPECT_EQ(eng::Base64Decode(eng::Base64Encode(bytes)), bytes);
  }
}

TEST(Base64, RejectsTextThatIsNotPaddedBase64) {
  for (const char* text : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "Zm=v", "=Zm9", "Zg==Zg==", "Zm9-",
                           "Zm9_", "Zm9v\n", " Zm9", "Zm9\xC3"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(eng::Base64Decode(text).has_value());
  }
}

}  // namespace
