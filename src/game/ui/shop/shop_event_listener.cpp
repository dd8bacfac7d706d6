/*
 * Copies the shop's worn item of one kind onto this object's skeleton or onto a rope. Start finds
 * the skeleton and subscribes to the change events, and both those events and the delayed call
 * from each enable end in UpdateData. That method reads the worn item from the shop at that
 * moment, so the events carry no data. When the shop, the item or the target is absent, the look
 * stays as it is.
 */
#include "game/ui/shop/shop_event_listener.h"

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/foundation/task_util.h"
#include "game/ui/shop/shop_popup.h"

namespace game {
namespace {

constexpr const char* kHatSlot = "hair-item";
constexpr const char* kFreeSkin = "skin-none";

}  // namespace

void ShopEventListener::Start() {
  // A Line listener works on `_lineRenderer` alone, so it needs no skeleton. For the other kinds
  // the lookup overwrites any handle set beforehand.
  if (_dataType != ShopDataType::Line) {
    _skeltonAnimation = gameObject().GetComponent<eng::SkeletonAnimation>();
    _skeletonGraphic = gameObject().GetComponent<eng::ui::SkeletonGraphic>();
  }
  // Every listener subscribes to all three events, whatever its kind; UpdateData drops those that
  // do not concern it.
  EventDispacher<>::AddListener(EventName::On_Line_Changed, Callback<>::Bind(this, &ShopEventListener::UpdateLine));
  EventDispacher<>::AddListener(EventName::On_Hat_Changed, Callback<>::Bind(this, &ShopEventListener::UpdateHat));
  EventDispacher<>::AddListener(EventName::On_Skin_Changed, Callback<>::Bind(this, &ShopEventListener::UpdateSkin));
}

void ShopEventListener::OnEnable() {
  // An update that finds no shop or no target is not repeated by itself; the next enable or change
  // event brings the next attempt.
  TaskUtil::DelayCall(*this, &ShopEventListener::UpdateOwnKind,
                      _dataType == ShopDataType::Hat ? kHatDelay : kOtherDelay);
}

void ShopEventListener::OnDestroy() {
  // Each removal binds the same object and method as the matching AddListener in Start, so the two
  // lists must change together.
  EventDispacher<>::RemoveListener(EventName::On_Line_Changed, Callback<>::Bind(this, &ShopEventListener::UpdateLine));
  EventDispacher<>::RemoveListener(EventName::On_Hat_Changed, Callback<>::Bind(this, &ShopEventListener::UpdateHat));
  EventDispacher<>::RemoveListener(EventName::On_Skin_Changed,
                                   Callback<>::Bind(this, &ShopEventListener::UpdateSkin));
}

void ShopEventListener::UpdateLine() {
  UpdateData(ShopDataType::Line);
}
void ShopEventListener::UpdateHat() {
  UpdateData(ShopDataType::Hat);
}
void ShopEventListener::UpdateSkin() {
  UpdateData(ShopDataType::Skin);
}

// Prefers the world skeleton when both components are present, and gives null when there is
// neither.
eng::Skeleton* ShopEventListener::TargetSkeleton() {
  if (eng::SkeletonAnimation* anim = _skeltonAnimation.Get()) return &anim->Skeleton();
  if (eng::ui::SkeletonGraphic* graphic = _skeletonGraphic.Get()) return &graphic->Skeleton();
  return nullptr;
}

void ShopEventListener::UpdateData(ShopDataType type) {
  if (type != _dataType) return;
  const ShopPopup* shop = ShopPopup::Current();
  if (!shop) return;
  switch (type) {
    case ShopDataType::Skin:
      // An empty skin name is swapped for the bare skin here, while an empty hat name is passed on
      // unchanged to clear the slot.
      if (const ShopSkinItem* skin = shop->CurrentSkin.Get())
        if (eng::Skeleton* skeleton = TargetSkeleton())
          skeleton->SetSkin(skin->Data.SkinName.empty() ? kFreeSkin : skin->Data.SkinName);
      break;
    case ShopDataType::Hat:
      if (const ShopHatItem* hat = shop->CurrentHat.Get())
        if (eng::Skeleton* skeleton = TargetSkeleton()) skeleton->SetAttachment(kHatSlot, hat->Data.AttachmentName);
      break;
    case ShopDataType::Line:
      // The material is loaded from its path on each update, so the rope follows the worn item's
      // data and holds no list of styles.
      if (const ShopLineItem* line = shop->CurrentLine.Get())
        if (eng::LineRenderer* rope = _lineRenderer.Get()) rope->material = eng::Material::LoadAsset(line->Data.MaterialPath);
      break;
  }
}

void ShopEventListener::Describe(eng::Fields<ShopEventListener>& f) {
  f.Field("_dataType", &ShopEventListener::_dataType)
      .Field("_skeltonAnimation", &ShopEventListener::_skeltonAnimation)
      .Field("_lineRenderer", &ShopEventListener::_lineRenderer)
      .Method("UpdateLine", &ShopEventListener::UpdateLine)
      .Method("UpdateHat", &ShopEventListener::UpdateHat)
      .Method("UpdateSkin", &ShopEventListener::UpdateSkin);
}

}  // namespace game
