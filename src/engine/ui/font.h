#pragma once
// Fonts found by family name through fontconfig and opened with SDL2_ttf, one per family,
// weight and pixel size, kept for the life of the program (text is drawn on the main thread).
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng::ui::detail {

// The font at `pixelSize` (its em height in pixels), or null after an error line when
// fontconfig or SDL2_ttf cannot give one. A family fontconfig does not have is reported once
// and replaced by the one it offers instead.
TTF_Font* FindFont(std::string_view family, bool bold, int pixelSize);

}  // namespace eng::ui::detail
