#pragma once
// Push messaging. Its message and token notices may arrive on any thread.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/services/sdk/task_outcome.h"

namespace game {

struct PushNotification {
  std::string title;
  std::string body;
  std::optional<std::string> androidChannelId;  // set when the notice has phone-platform parameters
};

struct PushMessage {
  std::optional<PushNotification> notification;
  std::string from;
  std::string link;
  std::map<std::string, std::string> data;
};

class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  // An empty function unsubscribes.
  virtual void SetMessageReceived(std::function<void(const PushMessage&)> listener) = 0;
  virtual void SetTokenReceived(std::function<void(const std::string& token)> listener) = 0;
  virtual void SubscribeAsync(const std::string& topic, std::function<void(const TaskOutcome&)> done) = 0;
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  virtual void RequestPermissionAsync(std::function<void(const TaskOutcome&)> done) = 0;
};

}  // namespace game
