/*
 * Carries out a character's arrival at a link target and the aftermath of a missed shot from it.
 * LinkObj works in two stages: it changes animation, parent, position and scale at once, then
 * leaves the follow-up pose, the win or lose call and the shows and hides to delayed steps. The
 * host of each delayed step decides how long it can survive: this target, the controller or the
 * current level. Those steps capture copies of handles, names and lists rather than reading this
 * target's fields later.
 */
#include "game/core/link/link.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/foundation/object_switch.h"
#include "game/foundation/task_util.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

// A pose figure's skeleton: on the figure or, hidden or not, below it.
eng::SkeletonAnimation* SkeletonOf(const Charactor* pose) {
  return pose ? pose->gameObject().GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr;
}

// Looks the controller up when called, which for the delayed outcomes is after the wait; without a
// controller nothing happens.
void CallOnController(void (GameController::*outcome)()) {
  if (GameController* gc = GameController::instance.Get()) (gc->*outcome)();
}

}  // namespace

// A level without a character leaves here before anything is changed or scheduled, so a win target
// has no effect either.
void Link::LinkObj(Level& lv, eng::Vector3 pos) {
  Charactor* ch = lv.charactor.Get();
  if (!ch) return;
  eng::Transform& body = ch->transform();
  // Must run before currentLink is overwritten below: arriving again at the same target then fails
  // this test and does not mirror the character back. A scale x of 1 becomes -1.
  if (flipCharactorFlyToTarget && ch->currentLink != eng::Handle<Link>(this)) {
    eng::Vector3 s = body.localScale();
    body.SetLocalScale({-s.x, s.y, s.z});
  }
  ch->currentLink = this;

  eng::SkeletonAnimation* skeleton = lv.ncSkeleton.Get();
  if (eng::SkeletonAnimation* pose = SkeletonOf(charactor.Get());
      skeleton && pose && !pose->animationName.empty())
    skeleton->AnimationState().SetAnimation(0, pose->animationName, false);
  if (eng::SkeletonAnimation* followUp = SkeletonOf(charactor2.Get())) {
    const eng::TrackEntry* current = followUp->AnimationState().GetCurrent(0);
    const float wait = TaskUtil::GetAnimationDuration(
        *followUp,
        current ? std::string_view(current->Animation().Name()) : followUp->animationName);
    // Hosted on this target, so the follow-up is dropped if the target goes first. The skeleton is
    // held by handle and checked again after the wait.
    TaskUtil::Delay(
        *this,
        [target = lv.ncSkeleton, name = followUp->animationName] {
          if (eng::SkeletonAnimation* s = target.Get())
            s->AnimationState().SetAnimation(0, name, false);
        },
        wait);
  }

  if (disableWhenLink)
    if (eng::Collider2D* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
  // Parenting comes before the placement below, so the local scale set there is relative to this
  // target.
  if (charactorChildWhenLink) body.SetParent(&transform(), true);

  if (Charactor* pose = charactor.Get()) {
    eng::Transform& p = pose->transform();
    const eng::Vector3 at = p.position();
    // Without fitOffsetPos the pose figure's position is taken whole. With it, one axis keeps the
    // arrival point: for pos (3, 2) and a figure at (5, 1), X gives (3, 1) and Y gives (5, 2).
    if (!fitOffsetPos)
      body.SetPosition(at);
    else if (changeDirection == ChangeDirection::X)
      body.SetPosition({pos.x, at.y, at.z});
    else
      body.SetPosition({at.x, pos.y, at.z});
    // This replaces any mirroring done above. As a child the character already inherits this
    // target's scale, so the figure's is copied as is; otherwise the two are multiplied, -1 by 2
    // giving -2.
    if (copyScale) {
      const eng::Vector3 poseScale = p.localScale();
      const eng::Vector3 own = transform().localScale();
      body.SetLocalScale(charactorChildWhenLink
                             ? poseScale
                             : eng::Vector3{poseScale.x * own.x, poseScale.y * own.y, 1});
    }
  }

  // Presses are blocked at once, not when the delay ends, so no new shot can be started by a press
  // while the outcome is pending. The swing's end sound plays only on targets that neither win nor
  // lose.
  if (isWin) {
    lv.blockLevel = true;
    TaskUtil::Delay(
        *this, [] { CallOnController(&GameController::DoWin); }, delayWin);
  } else if (isLose) {
    lv.blockLevel = true;
    TaskUtil::Delay(
        *this, [] { CallOnController(&GameController::DoLose); }, delayLose);
  } else if (SoundManager* sound = SoundManager::instance.Get()) {
    sound->PlayAudioClip(sound->endSwing);
  }

  // Exactly 0.1 means "at once"; the field keeps 0 for later arrivals.
  if (delayShow == 0.1f) delayShow = 0;
  // Shows and hides outlive the target and the level: they are hosted on the controller.
  eng::Component* host = GameController::instance.Get();
  // Without a controller this target hosts them, and they then last no longer than it does.
  if (!host) host = this;
  TaskUtil::Delay(
      *host,
      [shows = objShows, talks = talkObjsShow] {
        SetAllActive(shows, true);
        SetAllActive(talks, true);
      },
      delayShow);
  TaskUtil::Delay(
      *host, [offs = objOffs] { SetAllActive(offs, false); }, delayOff);
}

// Waits delayLose like a losing arrival, but hosted on the current level if there is one. Hiding
// runs before showing, so an object in both lists ends up shown.
void Link::ShowLose() {
  GameController* gc = GameController::instance.Get();
  eng::Component* host = gc ? static_cast<eng::Component*>(gc->currentLevel.Get()) : nullptr;
  if (!host) host = this;
  TaskUtil::Delay(
      *host,
      [offs = offLoses, shows = showLoses] {
        SetAllActive(offs, false);
        SetAllActive(shows, true);
      },
      delayLose);
}

void Link::Describe(eng::Fields<Link>& f) {
  f.Field("charactor", &Link::charactor)
      .Field("charactor2", &Link::charactor2)
      .Field("changeDirection", &Link::changeDirection)
      .Field("fitOffsetPos", &Link::fitOffsetPos)
      .Field("flipCharactor", &Link::flipCharactor)
      .Field("flipCharactorWhenFly", &Link::flipCharactorWhenFly)
      .Field("flipCharactorFlyToTarget", &Link::flipCharactorFlyToTarget)
      .Field("copyScale", &Link::copyScale)
      .Field("disableWhenLink", &Link::disableWhenLink)
      .Field("charactorChildWhenLink", &Link::charactorChildWhenLink)
      .Field("isWin", &Link::isWin)
      .Field("isLose", &Link::isLose)
      .Field("delayWin", &Link::delayWin)
      .Field("delayLose", &Link::delayLose)
      .Field("delayShow", &Link::delayShow)
      .Field("delayOff", &Link::delayOff)
      .Field("offLoses", &Link::offLoses)
      .Field("showLoses", &Link::showLoses)
      .Field("objShows", &Link::objShows)
      .Field("objOffs", &Link::objOffs)
      .Field("talkObjsShow", &Link::talkObjsShow)
      .Field("showOnFlys", &Link::showOnFlys)
      .Field("hideOnFlys", &Link::hideOnFlys)
      .Field("highlightObject", &Link::highlightObject)
      .Method("ShowLose", &Link::ShowLose);
}

}  // namespace game
