/*
 * Moves copies of one template between a waiting queue and a list of those in use. Active and
 * ActiveLocal take the longest-waiting copy or make a new one when none is left, and Deactive
 * sends it to the back of the queue. Init must come first, since MakeCopy returns null without a
 * container.
 */
#include "game/objects/pool/pool_options.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/transform.h"

namespace game {

std::string PoolOptions::TemplateName() const {
  if (!template_) return {};
  const std::string& name = template_->name();
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

eng::GameObject* PoolOptions::MakeCopy(eng::Vector3 pos, float ros) const {
  eng::GameObject* container = _container.Get();
  if (!template_ || !container) return nullptr;
  eng::GameObject* copy = eng::Instantiate(*template_, &container->transform());
  if (!copy) return nullptr;  // the loader has said why
  copy->SetName(TemplateName());
  copy->transform().SetPosition(pos);
  copy->transform().SetRotation(ros);
  return copy;
}

eng::GameObject* PoolOptions::TakeWaiting() {
  // A waiting copy destroyed by someone else is dropped rather than handed out.
  while (!inactive.empty()) {
    eng::GameObject* copy = inactive.front().Get();
    // Erased before the check, so a dead handle leaves the queue too and the loop moves on to the
    // next.
    inactive.erase(inactive.begin());
    if (copy && !copy->IsDestroyed()) return copy;
  }
  return nullptr;
}

void PoolOptions::Init(eng::GameObject& parent) {
  _container = &parent;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* copy = MakeCopy({}, 0);
    // A template that fails once is not tried again for the remaining count.
    if (!copy) return;
    inactive.push_back(copy);
    copy->SetActive(false);
  }
}

eng::GameObject* PoolOptions::Active(eng::Vector3 pos, float ros) {
  eng::GameObject* copy = TakeWaiting();
  if (copy) {
    copy->transform().SetPosition(pos);
    copy->transform().SetRotation(ros);
  } else if (!(copy = MakeCopy(pos, ros))) {
    return nullptr;
  }
  // Switched on only after it is placed, so a reused copy does not become active at its old spot.
  copy->SetActive(true);
  active.push_back(copy);
  return copy;
}

eng::GameObject* PoolOptions::ActiveLocal(eng::Vector3 localPos, float localRos, eng::Transform* parent) {
  eng::GameObject* copy = TakeWaiting();
  if (!copy && !(copy = MakeCopy({}, 0))) return nullptr;
  eng::Transform& t = copy->transform();
  // The parent is set before the local values, which are measured from it. Scale is reset as well,
  // since an earlier use may have changed it.
  t.SetParent(parent);
  t.SetLocalPosition(localPos);
  t.SetLocalRotation(localRos);
  t.SetLocalScale(eng::Vector3::One());
  copy->SetActive(true);
  active.push_back(copy);
  return copy;
}

void PoolOptions::Deactive(eng::GameObject& obj) {
  // ActiveLocal may have put the copy under another parent; back under the container it no longer
  // shares that parent's fate.
  if (eng::GameObject* container = _container.Get()) obj.transform().SetParent(&container->transform());
  obj.SetActive(false);
  auto it = std::find_if(active.begin(), active.end(), [&obj](const auto& h) { return h.Get() == &obj; });
  if (it != active.end()) active.erase(it);
  inactive.push_back(&obj);
}

void PoolOptions::DeactiveAll() {
  // Each pass shortens the list, because Deactive erases the copy's own handle from active. An
  // index or iterator held across that call would go stale.
  while (!active.empty()) {
    eng::GameObject* copy = active.back().Get();
    if (copy) Deactive(*copy);
    else active.pop_back();  // destroyed while handed out: nothing to take back
  }
}

bool PoolOptions::IsActive(const eng::GameObject& obj) const {
  return std::any_of(active.begin(), active.end(), [&obj](const auto& h) { return h.Get() == &obj; });
}

void PoolOptions::Describe(eng::Fields<PoolOptions>& f) {
  f.Field("template", &PoolOptions::template_).Field("count", &PoolOptions::count);
}

}  // namespace game
