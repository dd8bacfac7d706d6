/*
 * Builds a toast from a template, fills in its text, places its panel and schedules its removal.
 * ShowMessage drives the other two operations, and currentClone links one call to the next so that
 * a new toast replaces the one before it.
 */
#include "game/ui/toast_util.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr float kEdgeOffset = 100;

// Passes null through, so calls can be nested down the hierarchy and a missing level ends in null
// instead of a crash.
eng::Transform* FirstChild(eng::Transform* t) {
  return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

}  // namespace

void ToastUtil::ShowMessage(std::string_view msg, Position position, float time) {
  if (!useToastUtil) return;
  // The old toast goes before the template is loaded, so a failed load leaves no toast on screen.
  if (eng::GameObject* shown = currentClone.Get()) eng::Destroy(*shown);
  std::shared_ptr<eng::Template> tmpl = eng::Template::LoadAsset(kTemplate);
  if (!tmpl) {
    eng::Log::Error("toast: no template \"" + std::string(kTemplate) + "\"");
    return;
  }
  eng::GameObject* toast = eng::Instantiate(*tmpl);
  if (!toast) return;  // the loader has said why
  eng::Transform* panel = FirstChild(&toast->transform());
  eng::Transform* label = FirstChild(FirstChild(panel));
  eng::ui::Text* text = label ? label->gameObject().GetComponent<eng::ui::Text>() : nullptr;
  eng::ui::RectTransform* rect = panel ? panel->gameObject().GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!text || !rect)
    eng::Log::Error("toast: \"" + std::string(kTemplate) + "\" needs a panel rectangle and a text below it");
  if (text) text->text = msg;
  if (rect) SetPosition(*rect, position);
  // A toast that lacks its text or panel rectangle is still recorded and timed, so it too gets
  // removed.
  currentClone = toast;
  RemoveClone(*toast, time);
}

void ToastUtil::SetPosition(eng::ui::RectTransform& rectTransform, Position position) {
  if (!useToastUtil) return;
  eng::Vector2 anchor;
  eng::Vector2 offset;
  switch (position) {
    case Position::Top: anchor = {0.5f, 1}; offset = {0.5f, -kEdgeOffset}; break;
    case Position::Center: anchor = {0.5f, 0.5f}; offset = {0.5f, 0}; break;
    case Position::Bottom: anchor = {0.5f, 0}; offset = {0.5f, kEdgeOffset}; break;
    default: return;
  }
  // Equal minimum and maximum anchors pin the panel to one point of its parent without stretching
  // it. For Top that point is the middle of the upper edge, and the offset of -100 moves the panel
  // down from there.
  rectTransform.SetAnchors(anchor, anchor);
  rectTransform.SetAnchoredPosition(offset);
}

void ToastUtil::RemoveClone(eng::GameObject& clone, float time) {
  if (!useToastUtil) return;
  // A newer message may have destroyed this toast before its time is up. The handle then gives
  // null, and the old timer leaves the newer toast alone.
  eng::Tween::DelayedCall(time, [toast = eng::Handle<eng::GameObject>(&clone)] {
    if (eng::GameObject* go = toast.Get()) eng::Destroy(*go);
  });
}

}  // namespace game
