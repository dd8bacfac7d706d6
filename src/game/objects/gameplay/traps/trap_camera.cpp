/*
 * Runs an endless loop of steps that start one another. ShowSuong waits and then calls battat,
 * which flips contac, starts the lamp's fade and schedules SwitchPhase; SwitchPhase sets the
 * objects and starts ShowSuong again. One wait or delay is pending at a time, so another call to
 * battat would start a second loop beside the first.
 */
#include "game/objects/gameplay/traps/trap_camera.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tasks/sequence_runner.h"
#include "game/foundation/task_util.h"

namespace game {

namespace {

void SetEnabledIfSet(const eng::Handle<eng::Collider2D>& collider, bool enabled) {
  if (eng::Collider2D* c = collider.Get()) c->SetEnabled(enabled);
}

}  // namespace

void Trap_Camera::Start() {
  eng::StartSequence(*this, ShowSuong(this, timeOffStart));
}

eng::Sequence Trap_Camera::ShowSuong(eng::Handle<Trap_Camera> self, float time) {
  co_await eng::WaitSeconds(time);
  self->battat(!self->contac);
}

void Trap_Camera::battat(bool model) {
  contac = model;
  // A phase shorter than the fade would leave two fades fighting over the lamp: the new one wins.
  m_lampFade.Kill();
  // The fade starts from its far end, wherever the last one stopped: a lamp killed at 0.7 while
  // brightening jumps to 1 and then fades out.
  m_lamp = model ? 0.0f : 1.0f;
  const eng::Handle<Trap_Camera> self(this);
  // Both callbacks hold a handle, so a tween that outlives the component reads 0 and writes
  // nothing.
  m_lampFade = eng::Tween::To([self] { return self ? self->m_lamp : 0.0f; },
                              [self](float v) {
                                if (Trap_Camera* t = self.Get()) t->SetLamp(v);
                              },
                              model ? 1.0f : 0.0f, kLampFadeTime)
                   .SetTarget(*this);
  TaskUtil::Delay(
      *this,
      [self, model] {
        if (Trap_Camera* t = self.Get()) t->SwitchPhase(model);
      },
      kPhaseSwitchDelay);
}

void Trap_Camera::SetLamp(float alpha) {
  m_lamp = alpha;
  // The lamp's own tint is replaced by white at that opacity.
  if (eng::SpriteRenderer* lamp = DenBao.Get()) lamp->color = {1, 1, 1, alpha};
}

void Trap_Camera::SwitchPhase(bool model) {
  // DaoChieu inverts the meaning of the lamp: model true gives watching true when it is false, and
  // watching false when it is true.
  const bool watching = model != DaoChieu;
  SetEnabledIfSet(boxNvp, !watching);
  for (const auto& collider : listBoxNvp) SetEnabledIfSet(collider, watching ? reverse : !reverse);
  SetAllActive(objShows, watching);
  SetAllActive(objHides, !watching);
  // Closes the loop. With the default times the lamp changes at 4 s, 7.2 s, 10.4 s and so on.
  eng::StartSequence(*this, ShowSuong(this, duration));
}

void Trap_Camera::Describe(eng::Fields<Trap_Camera>& f) {
  f.Field("DenBao", &Trap_Camera::DenBao)
      .Field("boxNvp", &Trap_Camera::boxNvp)
      .Field("listBoxNvp", &Trap_Camera::listBoxNvp)
      .Field("objShows", &Trap_Camera::objShows)
      .Field("objHides", &Trap_Camera::objHides)
      .Field("contac", &Trap_Camera::contac)
      .Field("reverse", &Trap_Camera::reverse)
      .Field("duration", &Trap_Camera::duration)
      .Field("timeOffStart", &Trap_Camera::timeOffStart)
      .Field("DaoChieu", &Trap_Camera::DaoChieu);
}

}  // namespace game
