#pragma once
// How an outside service's asynchronous call ended, as its continuation reports it.
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class TaskStatus { Completed, Canceled, Faulted };

struct TaskError {
  std::optional<int> messagingErrorCode;  // set when the messaging service raised it itself
  std::string text;
};

struct TaskOutcome {
  TaskStatus status = TaskStatus::Completed;
  std::vector<TaskError> errors;  // the flattened inner failures of a faulted task
};

}  // namespace game
