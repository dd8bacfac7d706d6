/*
 * Plays one level: the player aims, a hand flies out to the aimed point, and the charactor swings
 * after it or the level is lost. Pointer presses and held controls both end in AimAt, which sets
 * the angle, the target point and the link flag. Fire then raises isFire, and Update runs MoveHand
 * until the hand arrives. With link set, StartSwing and BeginFlight raise isFly and Fly carries
 * the charactor over; otherwise Miss leads to the controller's DoLose. Win and Lose set the
 * result, and after that Update moves neither the hand nor the charactor.
 */
#include "game/core/level/level.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/hint/level_hint.h"
#include "game/core/input/input_manager.h"
#include "game/core/input/input_util.h"
#include "game/core/link/link.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/foundation/object_switch.h"
#include "game/foundation/task_util.h"
#include "game/settings/section_settings.h"
#include "game/sound/level_sound.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

constexpr float kUnblockDelay = 0.1f;
constexpr float kTalkObjShowTime = 0.5f;
constexpr float kTalkObjMinShown = 2;  // seconds of play before a press may hide the bubble
constexpr float kSwingDelay = 0.2f;
constexpr float kMissDelay = 0.5f;
constexpr float kMissLoseDelay = 0.01f;

// Takes the clip as a pointer to member, so it is read only once the sound manager is known to
// exist; without a manager nothing plays.
void PlayClip(std::shared_ptr<eng::AudioClip> SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(sound->*clip);
}

// An unset handle counts as not showing, so callers may dereference the handle after a true
// result.
bool IsShowing(const eng::Handle<eng::GameObject>& go) {
  return go && go->activeSelf();
}

void FlipX(eng::Transform& t) {
  eng::Vector3 s = t.localScale();
  t.SetLocalScale({-s.x, s.y, s.z});
}

// Planar towards `to` by at most `step`, at depth 0.
eng::Vector3 StepTowards(eng::Vector3 from, eng::Vector3 to, float step) {
  eng::Vector2 p = eng::math::MoveTowards(from.xy(), to.xy(), step);
  return {p.x, p.y, 0};
}

bool Arrived(eng::Vector3 at, eng::Vector3 target) {
  return eng::Vector2::Distance(at.xy(), target.xy()) <= Level::kArriveDistance;
}

// The aim from `from` towards `pointer`, `reach` long: its end point and its angle in degrees.
struct Aim {
  eng::Vector2 end;
  float angle;
};
Aim AimFrom(eng::Vector2 from, eng::Vector2 pointer, float reach) {
  // The pointer gives only the direction. From (0, 0) with a reach of 10, a pointer at (3, 4)
  // gives the end (6, 8), beyond the pointer itself.
  eng::Vector2 end = from + (pointer - from).Normalized() * reach;
  return {end, eng::math::Angle(end - from)};
}

// Degrees into (-180, 180].
float Wrap(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

eng::Vector2 Direction(float degrees) {
  const float r = degrees * eng::math::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void Level::Start() {
  // A sound assigned in the level's data is kept; the search through the children is only the
  // fallback.
  if (!levelSound) levelSound = gameObject().GetComponentInChildren<LevelSound>();
  if (eng::GameObject* h = hint.Get()) levelHint = h->GetComponent<LevelHint>();
  if (!charactor || !charactor->handPos || !handSprite || !inputManager)
    eng::Log::Error("game: level \"" + gameObject().name() +
                    "\" needs charactor (with handPos), handSprite and inputManager to be played");
  // Presses are refused until Unblock runs a moment later, which also brings up the talk bubble.
  blockLevel = true;
  TaskUtil::DelayCall(*this, &Level::Unblock, kUnblockDelay);
}

void Level::Unblock() {
  blockLevel = false;
  ShowTalkObj();
}

void Level::ShowTalkObj() {
  // The negative x scale mirrors the bubble for levels with revertX.
  if (eng::GameObject* talk = talkObj.Get())
    eng::DoScale(talk->transform(), eng::Vector3{revertX ? -1.0f : 1.0f, 1, 0},
                 eng::Motion::Seconds(kTalkObjShowTime));
}

void Level::Update() {
  GameController* gc = GameController::instance.Get();
  // Input is read and the bubble's time counted only in Play. The two movements below are outside
  // this test, so a throw already under way goes on when the state leaves Play.
  if (gc && gc->currentState == State::Play) {
    ReadInput();
    timeHideTalkObj += eng::Time::deltaTime();
  }
  // The hand waits while a press is held; MouseUp clears isMousePressed before it fires.
  if (!isMousePressed && isFire && !IsFinished()) MoveHand();
  if (isFly && !IsFinished()) Fly();
}

bool Level::TakesPress() const { return !blockLevel && !isFire && !isFly && !IsFinished(); }

void Level::ReadInput() {
  // A press that has begun needs only this to go on, while a new one must pass the stricter
  // TakesPress.
  const bool frozen = blockLevel || isWin || isLose;
  // The user interface is asked only at the press itself, so a drag that began on the field may
  // cross a button and still aim.
  if (eng::Input::GetMouseButtonDown(0) && !InputUtil::CheckTouchUI() && TakesPress()) {
    isMousePressed = true;
    m_aimHeld = false;  // the pointer takes the aim over
    MouseDown();
  } else if (eng::Input::GetMouseButton(0) && isMousePressed && !frozen) {
    MouseEnter();
  } else if (eng::Input::GetMouseButtonUp(0) && isMousePressed && !frozen) {
    MouseUp();
  } else if (!isMousePressed && (m_aimHeld || eng::Input::AnyControl()) && TakesPress() && TakesKeys()) {
    // Runs each frame while an aim is held, even with no control down, so that the aim follows a
    // target that moves.
    ReadHeldAim();
  }
}

bool Level::TakesKeys() const {
  GameController* gc = GameController::instance.Get();
  if (!gc || gc->currentState != State::Play || IsFinished()) return false;
  // The middle of the screen is play field unless a popup or a panel lies over it.
  const eng::Vector2 middle{static_cast<float>(eng::Input::screenWidth()) * 0.5f,
                            static_cast<float>(eng::Input::screenHeight()) * 0.5f};
  return eng::ui::UiEventSystem::RaycastAll(middle).empty();
}

// Starts or continues an aim without the pointer. Turn, stick and Next are applied in this order,
// so within one frame the later one decides where the aim goes.
void Level::ReadHeldAim() {
  using eng::Control;
  using eng::Input;
  // Left is positive because angles grow counter-clockwise; both keys together cancel out.
  const float turn = (Input::GetControl(Control::Left) ? 1.0f : 0.0f) - (Input::GetControl(Control::Right) ? 1.0f : 0.0f);
  const eng::Vector2 stick = Input::stick();
  const bool pointed = stick.Magnitude() >= kStickDeadZone;
  const bool next = Input::GetControlDown(Control::Next);
  const bool fire = Input::GetControlDown(Control::Submit);
  if (!m_aimHeld) {
    // Some other control may have brought us here, and it must not start an aim.
    if (turn == 0 && !pointed && !next && !fire) return;
    MouseDown();  // the same start as a press: the hand, the bubble and the tutorial go
    m_aimHeld = true;
    m_heldTarget = nullptr;
    m_tapTarget = nullptr;
    if (fire && turn == 0 && !pointed && !next) {
      AimAt(HeldAimPoint());  // the first press shows the aim; the next one fires
      return;
    }
  }
  if (turn != 0) TurnHeldAim(turn);
  if (pointed) {
    m_heldAngle = eng::math::Angle(stick);
    m_heldTarget = nullptr;
  }
  if (next) {
    eng::Vector2 point;
    if (eng::Transform* target = NextTarget(point)) HoldAimAt(target, point);
  }
  // Has to come before Fire, which uses the angle and target point that AimAt sets.
  AimAt(HeldAimPoint());
  if (fire) Fire();
}

void Level::TurnHeldAim(float turn) {
  using eng::Control;
  using eng::Input;
  if (m_heldTarget) m_heldAngle = angle;  // turning leaves the target: go on from where it aimed
  m_heldTarget = nullptr;
  const bool fine = Input::GetControl(Control::Fine);
  // The frame of the key press turns by one fixed step and restarts the timer. Nothing more
  // happens until kTurnRepeatDelay has passed, so a short tap moves exactly one step and a longer
  // hold turns steadily at a speed in degrees per second.
  if (Input::GetControlDown(Control::Left) || Input::GetControlDown(Control::Right)) {
    m_turnHeldSeconds = 0;
    m_heldAngle = Wrap(m_heldAngle + turn * (fine ? kFineTurnStep : kTurnStep));
    return;
  }
  m_turnHeldSeconds += eng::Time::deltaTime();
  if (m_turnHeldSeconds > kTurnRepeatDelay)
    m_heldAngle = Wrap(m_heldAngle + turn * (fine ? kFineTurnSpeed : kTurnSpeed) * eng::Time::deltaTime());
}

void Level::HoldAimAt(eng::Transform* target, eng::Vector2 world) {
  m_aimHeld = true;
  m_heldTarget = target;
  // The point is kept in the target's own space, so it stays on the same spot of a target that
  // moves or turns.
  m_heldLocal = target ? target->InverseTransformPoint(world) : eng::Vector3{world};
}

eng::Vector2 Level::HeldAimPoint() const {
  game::Charactor* ch = charactor.Get();
  const eng::Vector2 hand = ch && ch->handPos ? ch->handPos->position().xy() : eng::Vector2{};
  // Once the target is gone or was never set, the aim falls back to the direction in m_heldAngle.
  if (eng::Transform* target = m_heldTarget.Get()) return target->TransformPoint(m_heldLocal).xy();
  return hand + Direction(m_heldAngle) * maxDistance;
}

// Finds the next reachable link counter-clockwise from the present aim. Writes `point` only when
// it finds one; on null it is left untouched.
eng::Transform* Level::NextTarget(eng::Vector2& point) const {
  game::Charactor* ch = charactor.Get();
  if (!ch || !ch->handPos) return nullptr;
  const eng::Vector2 hand = ch->handPos->position().xy();
  // While a target is held, m_heldAngle may be out of date; angle is what the last AimAt measured.
  const float from = m_heldTarget ? angle : m_heldAngle;
  eng::Transform* best = nullptr;
  // Just above the largest turn possible below, so even the target aimed at now is chosen when it
  // is the only one.
  float bestTurn = 361;
  for (Link* target : gameObject().GetComponentsInChildren<Link>()) {
    const eng::Collider2D* collider = target->GetComponent<eng::Collider2D>();
    // The link the charactor hangs from is no destination.
    if (!collider || !collider->enabled() || target == ch->currentLink.Get()) continue;
    const eng::Vector2 centre = collider->bounds().center();
    const Aim aim = AimFrom(hand, centre, maxDistance);
    bool inReach = false;
    // The collider may be anywhere along the line; it need not be the first one hit.
    for (const eng::RaycastHit2D& hit : eng::Physics2D::LinecastAll(hand, aim.end, static_cast<uint32_t>(hitLayer)))
      inReach = inReach || hit.collider == collider;
    if (!inReach) continue;
    // Counter-clockwise from the aim; the one aimed at now comes last.
    float turn = Wrap(aim.angle - from);
    // Makes every turn positive. With the aim at 90 degrees, a target at 100 gives 10, one at 80
    // gives 350, and one at 90 gives 360 and so comes last. The half degree absorbs small
    // differences around the present aim.
    if (turn < 0.5f) turn += 360;
    if (turn < bestTurn) {
      bestTurn = turn;
      best = &target->transform();
      point = centre;
    }
  }
  return best;
}

void Level::MoveHand() {
  eng::SpriteRenderer* hand = handSprite.Get();
  if (!hand) return;
  eng::Transform& t = hand->transform();
  t.SetPosition(StepTowards(t.position(), targetPosFire, kHandSpeed * eng::Time::deltaTime()));
  DrawAimFire();
  if (!Arrived(t.position(), targetPosFire)) return;
  // Lowered before the outcome is chosen, so each throw is settled once.
  isFire = false;
  if (link)
    StartSwing();
  else
    Miss();
}

void Level::StartSwing() {
  if (eng::SkeletonAnimation* skeleton = ncSkeleton.Get())
    skeleton->AnimationState().SetAnimation(0, SwingAnimation(angle), true);
  game::Charactor* ch = charactor.Get();
  // The link being left, not the one just reached: its own lists and flip setting apply to the
  // departure.
  if (Link* hanging = ch ? ch->currentLink.Get() : nullptr) {
    if (hanging->flipCharactorWhenFly) FlipX(ch->transform());
    SetAllActive(hanging->showOnFlys, true);
    SetAllActive(hanging->hideOnFlys, false);
  }
  TaskUtil::DelayCall(*this, &Level::BeginFlight, kSwingDelay);
}

void Level::BeginFlight() {
  isFly = true;
  // Fly sends the matching On_ResumeMove when the charactor arrives.
  EventDispacher<>::Dispatch(EventName::On_PauseMove);
  PlayClip(&SoundManager::swing);
}

// The loss comes in steps: the hand and its line vanish now, the link's losing look follows after
// kMissDelay, and DoLose comes kMissLoseDelay after that.
void Level::Miss() {
  TaskUtil::DelayCall(*this, &Level::LoseAfterMiss, kMissDelay);
  SetActiveIfSet(handSprite, false);
  if (GameController* gc = GameController::instance.Get()) SetActiveIfSet(gc->aimFire, false);
}

void Level::LoseAfterMiss() {
  game::Charactor* ch = charactor.Get();
  if (Link* hanging = ch ? ch->currentLink.Get() : nullptr) hanging->ShowLose();
  TaskUtil::Delay(
      *this,
      [] {
        // Looked up when the delay ends rather than captured, since the controller may be gone by
        // then.
        if (GameController* gc = GameController::instance.Get()) gc->DoLose();
      },
      kMissLoseDelay);
}

void Level::Fly() {
  game::Charactor* ch = charactor.Get();
  if (!ch) return;
  if (IsShowing(talkObj)) talkObj->SetActive(false);
  // The first entry stands for the whole list: if it is hidden, the others are not touched.
  if (Link* hanging = ch->currentLink.Get())
    if (!hanging->talkObjsShow.empty() && IsShowing(hanging->talkObjsShow.front()))
      SetAllActive(hanging->talkObjsShow, false);
  DrawAimFire();

  eng::Transform& t = ch->transform();
  t.SetPosition(StepTowards(t.position(), targetPosFly, kHandSpeed * eng::Time::deltaTime()));
  // The first frame of the flight takes the charactor off its present parent; later frames find it
  // already home.
  if (eng::Transform* home = ch->originalParent.Get(); t.parent() != home) t.SetParent(home, true);
  if (!Arrived(t.position(), targetPosFly)) return;

  // Lowered before the landing is passed on, so whatever LinkObj or the events call already sees
  // the flight as over.
  isFly = false;
  EventDispacher<>::Dispatch(EventName::On_ResumeMove);
  // This is the level's own currentLink, the target picked by AimAt; the charactor's currentLink
  // is the one it hung from.
  if (Link* target = currentLink.Get()) {
    target->LinkObj(*this, targetPosFly);
    if (LevelHint* h = levelHint.Get()) h->Link(*target);
    PlayClip(&SoundManager::endSwing);
  }
  if (GameController* gc = GameController::instance.Get()) SetActiveIfSet(gc->aimFire, false);
  SetActiveIfSet(handSprite, false);
  EventDispacher<>::Dispatch(EventName::On_Normalize);
}

// Both movements call this, so the line grows while the hand flies out and shortens as the
// charactor follows it.
void Level::DrawAimFire() {
  GameController* gc = GameController::instance.Get();
  eng::LineRenderer* line = gc ? gc->aimFire.Get() : nullptr;
  eng::SpriteRenderer* hand = handSprite.Get();
  game::Charactor* ch = charactor.Get();
  if (!line || !hand || !ch || !ch->handPos) return;
  line->gameObject().SetActive(true);
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, ch->handPos->position());
  line->SetPosition(1, hand->transform().position());
}

void Level::MouseDown() {
  SetActiveIfSet(handSprite, false);
  if (IsShowing(talkObj) && timeHideTalkObj >= kTalkObjMinShown) talkObj->SetActive(false);
  if (GameController* gc = GameController::instance.Get()) {
    SetActiveIfSet(gc->aimLine, false);
    SetActiveIfSet(gc->aimLineFail, false);
    SetActiveIfSet(gc->aimFire, false);
    if (Level* current = gc->currentLevel.Get()) current->HideTutorial();
  }
  // Lets MouseUp recognise a tap, which is released before any held frame has aimed.
  m_aimedSincePress = false;
}

void Level::MouseEnter() {
  if (!isMousePressed) return;
  InputManager* input = inputManager.Get();
  if (!input) return;
  m_aimedSincePress = true;
  AimAt(input->MousePosToWorld().xy());
}

// The one place where an aim is worked out, for pointer, keys and stick alike. Besides drawing the
// aim it leaves the angle, targetPosFire, link, m_aimHit and, on a link, currentLink for Fire and
// the later steps.
void Level::AimAt(eng::Vector2 pointer) {
  game::Charactor* ch = charactor.Get();
  GameController* gc = GameController::instance.Get();
  if (!ch || !ch->handPos || !gc) return;
  const eng::Vector3 hand = ch->handPos->position();
  const Aim aim = AimFrom(hand.xy(), pointer, maxDistance);
  const std::vector<eng::RaycastHit2D> hits =
      eng::Physics2D::LinecastAll(hand.xy(), aim.end, static_cast<uint32_t>(hitLayer));
  angle = aim.angle;
  FaceTowards(pointer);

  m_aimHit = hits.empty() ? nullptr : &hits.front().collider->gameObject();
  if (!hits.empty()) {
    eng::GameObject& hitObject = hits.front().collider->gameObject();
    const std::string layer = eng::LayerMask::LayerToName(hitObject.layer());
    if (layer == "Link") currentLink = hitObject.GetComponent<Link>();
    // The aim ends at the first hit, so the hand flies no further than that surface.
    targetPosFire = {hits.front().point.x, hits.front().point.y, 0};
    SetActiveIfSet(gc->aimLine, true);
    SetActiveIfSet(gc->aimLineFail, false);
    // A border stops the line but cannot be caught: with link false, a shot at it ends in Miss.
    if (layer == "LinkBorder") {
      link = false;
      EventDispacher<>::Dispatch(EventName::On_Normalize);
    } else {
      link = true;
      eng::GameObject* highlight = &hitObject;
      // The link may name another object to light up; otherwise the object hit is used.
      if (Link* target = currentLink.Get())
        if (eng::Component* h = target->highlightObject.Get()) highlight = &h->gameObject();
      EventDispacher<eng::GameObject*>::Dispatch(EventName::On_Highlight, highlight);
    }
  } else {
    // With nothing hit, the aim runs its full length and a shot there is a miss.
    targetPosFire = {aim.end.x, aim.end.y, 0};
    SetActiveIfSet(gc->aimLineFail, false);
    SetActiveIfSet(gc->aimLine, true);
    link = false;
  }

  // The two markers exclude each other, and both are moved so that either is in place when shown.
  SetActiveIfSet(aimLinkObj, link);
  SetActiveIfSet(aimDefaultObj, !link);
  for (const auto* marker : {&aimLinkObj, &aimDefaultObj})
    if (eng::GameObject* m = marker->Get()) m->transform().SetPosition(targetPosFire);
  if (eng::LineRenderer* line = gc->aimLine.Get())
    gc->UpdateAimLine(*line, hand, targetPosFire, link);
}

// Needs a charactor: AimAt has already returned if there is none.
void Level::FaceTowards(eng::Vector2 pointer) {
  game::Charactor* ch = charactor.Get();
  Link* hanging = ch->currentLink.Get();
  // A link without flipCharactor fixes the way the charactor faces while it hangs there.
  if (hanging && !hanging->flipCharactor) return;
  eng::Transform& t = ch->transform();
  const float facing = AimFrom(t.position().xy(), pointer, maxDistance).angle;
  eng::Vector3 s = t.localScale();
  // Only the sign of the scale changes, so the size is kept. A pointer at 90 degrees still gives a
  // positive x, one at 120 a negative x.
  s.x = (facing >= -90 && facing <= 90) ? std::fabs(s.x) : -std::fabs(s.x);
  t.SetLocalScale(s);
}

void Level::MouseUp() {
  // A tap has no held frame: aim at the release point rather than at the last aim's target.
  if (!m_aimedSincePress) MouseEnter();
  // Must follow the MouseEnter above, which does nothing once this is false.
  isMousePressed = false;
  if (TapAims()) return;
  Fire();
}

// Returns true when the release was used up by the aim and must not fire, false when MouseUp
// should go on to Fire.
bool Level::TapAims() {
  InputManager* input = inputManager.Get();
  if (!SectionSettings::TapToAim() || !input) return false;
  const eng::Vector2 at = input->MousePosToWorld().xy();
  // Both points are in world units, so kTapDistance is too.
  if (eng::Vector2::Distance(at, input->initialWorldFingerDown.xy()) > kTapDistance) {
    m_tapTarget = nullptr;  // a drag fires as ever
    return false;
  }
  eng::GameObject* hit = m_aimHit.Get();
  if (link && hit && hit == m_tapTarget.Get()) {
    m_tapTarget = nullptr;  // the second tap on the target
    return false;
  }
  if (link && hit) {
    m_tapTarget = hit;
    // Holds the exact spot tapped. ReadHeldAim then keeps the aim up to date until a second tap on
    // this target or the Submit control fires.
    HoldAimAt(&hit->transform(), at);
  } else {
    m_tapTarget = nullptr;  // a tap beside every target fires nothing: it takes the aim away
    HideAim();
  }
  return true;
}

void Level::HideAim() {
  SetActiveIfSet(aimDefaultObj, false);
  SetActiveIfSet(aimLinkObj, false);
  if (GameController* gc = GameController::instance.Get()) SetActiveIfSet(gc->aimLine, false);
  EventDispacher<>::Dispatch(EventName::On_Normalize);
}

void Level::Fire() {
  m_aimHeld = false;
  m_heldAngle = angle;  // a later held aim starts along this shot
  // From here Update drives the hand, whether or not the aim found a link.
  isFire = true;
  PlayClip(&SoundManager::shoot);
  SetActiveIfSet(aimDefaultObj, false);
  SetActiveIfSet(aimLinkObj, false);
  if (GameController* gc = GameController::instance.Get()) {
    SetActiveIfSet(gc->aimLine, false);
    SetActiveIfSet(gc->aimFire, false);
    SetActiveIfSet(gc->aimLineFail, false);
  }
  game::Charactor* ch = charactor.Get();
  if (eng::SpriteRenderer* hand = handSprite.Get(); hand && ch && ch->handPos) {
    hand->gameObject().SetActive(true);
    hand->sprite = handOpenSprite;
    hand->transform().SetPosition(ch->handPos->position());
    hand->transform().SetRotation(angle);
  }
  // The flight gets its own copy, fixed at the shot: it heads for this point even if the target
  // moves on.
  targetPosFly = targetPosFire;
}

// Ends the flight where the charactor is: the landing steps in Fly, such as LinkObj, do not run.
void Level::StopFlying() {
  isFly = false;
  if (GameController* gc = GameController::instance.Get()) SetActiveIfSet(gc->aimFire, false);
  SetActiveIfSet(handSprite, false);
}

void Level::Win(Callback<> callback) {
  // The first result stands: a win after a loss, or a second win, does nothing and never runs the
  // callback.
  if (IsFinished()) return;
  isWin = true;
  ShowPose2(true);
  SetActiveIfSet(talkObj, false);
  SetActiveIfSet(handSprite, false);
  if (LevelSound* sound = levelSound.Get()) sound->PlayWinSound();
  TaskUtil::Delay(
      *this, [callback] { callback(); }, 1);
}

void Level::Lose() {
  if (IsFinished()) return;
  isLose = true;
  SetActiveIfSet(talkObj, false);
  SetActiveIfSet(handSprite, false);
  ShowPose2(false);
}

// The order matters for an object in both lists: on a win it ends up shown, on a loss hidden.
void Level::ShowPose2(bool won) {
  if (won) {
    SetAllActive(offWins, false);
    SetAllActive(showWins, true);
  } else {
    SetAllActive(showLoses, true);
    SetAllActive(offLoses, false);
  }
}

void Level::HideTutorial() {
  SetActiveIfSet(tutorial, false);
}

// The markers appear only if Start found a LevelHint on the hint object.
void Level::UseHint() {
  SetActiveIfSet(hint, true);
  SetActiveIfSet(tutorial, true);
  if (LevelHint* h = levelHint.Get()) h->ShowHint();
}

void Level::HideHint() {
  if (LevelHint* h = levelHint.Get()) h->HideHint();
  SetActiveIfSet(hint, false);
}

// The traps are only switched off; their objects stay in the level.
void Level::DestroyTraps() {
  SetAllActive(traps, false);
}

game::Charactor* Level::Charactor() const {
  return charactor.Get();
}

void Level::SetCharactor(game::Charactor* value) {
  charactor = value;
}

const std::string& Level::SwingAnimation(float degrees) const {
  // The ranges overlap and the first match counts: -25 is down although it lies within 30 degrees
  // of level. -10, 160 and -170 are horizontal, and what remains, such as 45, is up.
  if (degrees >= -160 && degrees <= -20) return fly_Down_Anim;
  if ((degrees >= -30 && degrees <= 30) || degrees >= 150 || degrees <= -150)
    return fly_Horizontal_Anim;
  return fly_Up_Anim;
}

void Level::Describe(eng::Fields<Level>& f) {
  // The held aim's own members, such as m_aimHeld and m_heldAngle, are not registered here.
  f.Field("levelSound", &Level::levelSound)
      .Field("isWin", &Level::isWin)
      .Field("isLose", &Level::isLose)
      .Field("blockLevel", &Level::blockLevel)
      .Field("hint", &Level::hint)
      .Field("tutorial", &Level::tutorial)
      .Field("traps", &Level::traps)
      .Field("inputManager", &Level::inputManager)
      .Field("ncSkeleton", &Level::ncSkeleton)
      .Field("charactor", &Level::charactor)
      .Field("talkObj", &Level::talkObj)
      .Field("revertX", &Level::revertX)
      .Field("aimDefaultObj", &Level::aimDefaultObj)
      .Field("aimLinkObj", &Level::aimLinkObj)
      .Field("handSprite", &Level::handSprite)
      .Field("handOpenSprite", &Level::handOpenSprite)
      .Field("maxDistance", &Level::maxDistance)
      .Field("hitLayer", &Level::hitLayer)
      .Field("offWins", &Level::offWins)
      .Field("showWins", &Level::showWins)
      .Field("offLoses", &Level::offLoses)
      .Field("showLoses", &Level::showLoses)
      .Field("targetPosFire", &Level::targetPosFire)
      .Field("targetPosFly", &Level::targetPosFly)
      .Field("angle", &Level::angle)
      .Field("fly_Down_Anim", &Level::fly_Down_Anim)
      .Field("fly_Up_Anim", &Level::fly_Up_Anim)
      .Field("fly_Horizontal_Anim", &Level::fly_Horizontal_Anim)
      .Field("currentLink", &Level::currentLink)
      .Field("isMousePressed", &Level::isMousePressed)
      .Field("link", &Level::link)
      .Field("isFire", &Level::isFire)
      .Field("isFly", &Level::isFly)
      .Field("timeHideTalkObj", &Level::timeHideTalkObj)
      .Field("levelHint", &Level::levelHint)
      .Method("ShowTalkObj", &Level::ShowTalkObj)
      .Method("HideTutorial", &Level::HideTutorial)
      .Method("UseHint", &Level::UseHint)
      .Method("HideHint", &Level::HideHint)
      .Method("DestroyTraps", &Level::DestroyTraps)
      .Method("StopFlying", &Level::StopFlying);
}

}  // namespace game
