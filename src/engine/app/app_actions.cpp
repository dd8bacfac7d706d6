/*
 * Keeps one handler slot for the whole process and calls it synchronously, dropping actions while
 * it is empty.
 */
#include "engine/app/app_actions.h"

namespace eng {
namespace {

AppActionHandler& Handler() {
  static AppActionHandler handler;
  return handler;
}

}  // namespace

void SetAppActionHandler(AppActionHandler handler) { Handler() = std::move(handler); }

void SendAppAction(AppAction action) {
  if (Handler()) Handler()(action);
}

}  // namespace eng
