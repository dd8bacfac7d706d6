#pragma once
// Bound methods authored in templates, for button handlers and event lists:
//   "onClick": [{"ref": "Canvas/Home", "component": "Home", "method": "OnClickBtnPlay"}]
// The path is a reference like any other (relative to the template's root); the method is one
// the component type registers with Fields<T>::Method, and an unknown one is a load error.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

class ActionList {
 public:
  struct Action {
    Handle<Component> target;  // null for an empty (null) entry, or once the target is gone
    const MethodInfo* method = nullptr;
  };

  static const FieldType& AuthoredType();

  // Calls each target that still exists, in list order; a target destroyed by an earlier action
  // of the same call is skipped.
  void Invoke() const;
  const std::vector<Action>& actions() const { return m_actions; }

 private:
  class Type;
  std::vector<Action> m_actions;
};

}  // namespace eng
