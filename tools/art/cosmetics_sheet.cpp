// Review sheets of the shop's cosmetics on the character, drawn by the game's own skeleton
// runtime and renderer:  cosmetics_sheet OUT_DIR [PIXELS_PER_UNIT]
// Writes OUT_DIR/hats-<n>.png (ten hats a sheet, one a row) and OUT_DIR/skins-<n>.png (nine skins
// a sheet), each row the figure in every pose the game plays, and OUT_DIR/closeup.png (every hat
// and skin at three times the size, idle). 96 pixels per unit is the play size at 540x960.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/render_device.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

struct Pose {
  const char* animation;
  float time;
};

// Swings mid-lap; arrivals in their squash and in the pose they hold; win and lose mid-way.
constexpr Pose kPoses[] = {{"idle", 0},    {"idle", 0.8f},       {"z-fly-down", 0.3f}, {"z-fly-up", 0.3f},
                           {"z-fly-left-right", 0.3f}, {"hang", 0.15f}, {"hang", 1.2f}, {"hang-one-hand", 1.2f},
                           {"sit", 0.15f}, {"sit", 1.2f},         {"stand", 1.2f},      {"win", 0.3f},
                           {"lose", 0.8f}};
constexpr int kPoseCount = static_cast<int>(std::size(kPoses));

struct Look {
  std::string skin;  // "" for the plain look, "skin-none"
  std::string hat;   // "" for none
};

class Sheet {
 public:
  // Cells of width x height world units; the figure's root (the shoulder) at `rootY` of the
  // cell's height from its top.
  Sheet(int columns, int rows, float width, float height, float rootY, float pixelsPerUnit)
      : m_device(eng::RenderDevice::CreateHeadless(static_cast<int>(columns * width * pixelsPerUnit),
                                                   static_cast<int>(rows * height * pixelsPerUnit))),
        m_width(width * pixelsPerUnit),
        m_height(height * pixelsPerUnit),
        m_rootY(rootY),
        m_ppu(pixelsPerUnit) {
    m_device->Clear({0.906f, 0.953f, 1, 1});  // the sky's lower colour
  }

  void Draw(eng::Skeleton& skeleton, const Look& look, const Pose& pose, int column, int row) {
    skeleton.SetToSetupPose();
    skeleton.SetSkin(look.skin.empty() ? "skin-none" : look.skin);
    if (const eng::Animation* animation = skeleton.Data().FindAnimation(pose.animation))
      animation->Apply(skeleton, pose.time);
    if (!look.hat.empty()) skeleton.SetAttachment("hair-item", look.hat);
    skeleton.UpdateWorldTransform();
    const float cx = (static_cast<float>(column) + 0.5f) * m_width;
    const float cy = (static_cast<float>(row) + m_rootY) * m_height;
    eng::Affine2 toDevice{m_ppu, 0, 0, -m_ppu, cx, cy};
    eng::DrawContext ctx(*m_device, toDevice, m_device->height());
    eng::DrawSkeleton(skeleton, ctx, eng::Affine2{});
  }

  bool Save(const std::string& path) {
    const bool ok = m_device->SavePng(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
  }

 private:
  std::unique_ptr<eng::RenderDevice> m_device;
  float m_width, m_height, m_rootY, m_ppu;
};

std::vector<std::string> Named(const eng::SkeletonData& data, const char* prefix, int count, bool skins) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string name = prefix + std::to_string(i);
    const bool known = skins ? data.FindSkin(name) != nullptr
                             : data.FindSkin("default")->Find(data.FindSlotIndex("hair-item"), name) != nullptr;
    if (!known) std::fprintf(stderr, "missing: %s\n", name.c_str());
    names.push_back(known ? name : "");
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cosmetics_sheet OUT_DIR [PIXELS_PER_UNIT]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  const float ppu = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 96;
  auto data = eng::SkeletonData::LoadAsset("Charactor");
  if (!data) return 1;
  eng::Skeleton skeleton(data);
  const std::vector<std::string> hats = Named(*data, "hat", 30, false);
  const std::vector<std::string> skins = Named(*data, "skin", 18, true);
  bool ok = true;

  auto posed = [&](const std::vector<Look>& looks, const std::string& path) {
    // A swing turns the figure about its root: everything stays within 1.2 units of it.
    Sheet sheet(kPoseCount, static_cast<int>(looks.size()), 2.4f, 2.4f, 0.5f, ppu);
    for (size_t row = 0; row < looks.size(); ++row)
      for (int column = 0; column < kPoseCount; ++column)
        sheet.Draw(skeleton, looks[row], kPoses[column], column, static_cast<int>(row));
    ok = sheet.Save(path) && ok;
  };
  for (size_t first = 0; first < hats.size(); first += 10) {
    std::vector<Look> looks;
    for (size_t i = first; i < first + 10 && i < hats.size(); ++i) looks.push_back({"", hats[i]});
    posed(looks, out + "/hats-" + std::to_string(first / 10 + 1) + ".png");
  }
  for (size_t first = 0; first < skins.size(); first += 9) {
    std::vector<Look> looks;
    for (size_t i = first; i < first + 9 && i < skins.size(); ++i) looks.push_back({skins[i], hats[i % hats.size()]});
    posed(looks, out + "/skins-" + std::to_string(first / 9 + 1) + ".png");
  }

  const float big = 3 * ppu;
  const int columns = 8;
  const int items = static_cast<int>(hats.size() + skins.size());
  Sheet closeup(columns, (items + columns - 1) / columns, 1.3f, 1.9f, 0.6f, big);
  for (int i = 0; i < items; ++i) {
    const Look look = i < static_cast<int>(hats.size()) ? Look{"", hats[static_cast<size_t>(i)]}
                                                        : Look{skins[static_cast<size_t>(i) - hats.size()], ""};
    closeup.Draw(skeleton, look, kPoses[0], i % columns, i / columns);
  }
  ok = closeup.Save(out + "/closeup.png") && ok;
  return ok ? 0 : 1;
}
