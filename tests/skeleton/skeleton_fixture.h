#pragma once
// A small figure shared by the skeleton tests: a root, an arm turned up, a hand at the arm's end;
// a body, a hand with two pictures and an empty hat slot; a recolouring skin and an outline one.
#include <memory>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace skeleton_test {

inline constexpr std::string_view kFigure = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "hand", "attachment": "open"},
    {"name": "hat", "bone": "root"}
  ],
  "skins": {
    "default": {"attachments": {
      "body": {"body": {"sprite": "T/body"}},
      "hand": {"open": {"sprite": "T/open"}, "closed": {"sprite": "T/closed"}},
      "hat": {"cap": {"sprite": "T/cap", "y": 0.5}}
    }},
    "skin-none": {},
    "skin-red": {"attachments": {"body": {"body": {"sprite": "T/red-body"}}}},
    "skin-outline": {"outline": {"width": 6, "color": "#FFFFFF"}}
  },
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}},
      "slots": {"hand": {"attachment": [{"time": 0.5, "name": "closed"}]}}
    },
    "beat": {
      "duration": 1,
      "events": [{"time": 0.5, "name": "mid", "int": 7, "string": "x"}, {"time": 0, "name": "start"},
                 {"time": 1, "name": "end"}]
    },
    "lift": {
      "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 4}]}}
    }
  }
})";

inline std::shared_ptr<eng::SkeletonData> Figure() { return eng::SkeletonData::Parse(kFigure, "figure"); }

}  // namespace skeleton_test
