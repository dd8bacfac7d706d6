#pragma once
// The desktop's push messaging, attribution and social network: their calls go to the log.
// Push hands out a made-up device token from a thread of its own once permission is asked, as a
// phone's messaging service does; Feed* deliver a token or a message from the calling thread.
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "game/services/sdk/attribution_service.h"
#include "game/services/sdk/push_messaging.h"
#include "game/services/sdk/social_network.h"

namespace game {

class DesktopPushMessaging final : public PushMessaging {
 public:
  ~DesktopPushMessaging() override;

  void SetMessageReceived(std::function<void(const PushMessage&)> listener) override;
  void SetTokenReceived(std::function<void(const std::string& token)> listener) override;
  void SubscribeAsync(const std::string& topic, std::function<void(const TaskOutcome&)> done) override;
  void SetTokenRegistrationOnInitEnabled(bool enabled) override;
  void RequestPermissionAsync(std::function<void(const TaskOutcome&)> done) override;

  // Any thread.
  void FeedToken(const std::string& token);
  void FeedMessage(const PushMessage& message);

 private:
  // Held while a listener runs, so one that unsubscribes waits for a delivery under way.
  std::mutex m_mutex;
  std::function<void(const PushMessage&)> m_message;
  std::function<void(const std::string&)> m_token;
  std::jthread m_tokenThread;
};

class DesktopAttribution final : public AttributionService {
 public:
  void TrackEvent(const std::string& eventToken) override;
  void SetDeviceToken(const std::string& pushToken) override;
};

class DesktopSocialNetwork final : public SocialNetwork {
 public:
  bool IsInitialized() override { return m_initialized; }
  void Init(std::function<void()> initialized, std::function<void(bool isGameShown)> hidden) override;
  void ActivateApp() override;

 private:
  bool m_initialized = false;
};

}  // namespace game
