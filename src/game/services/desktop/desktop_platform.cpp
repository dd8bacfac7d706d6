/*
 * Answers the game's push, attribution and social calls locally by writing them to the log.
 * Completions go through the shared delivery queue and so reach the game in a frame update, while
 * push tokens and messages reach their listener directly on the thread that feeds them.
 */
#include "game/services/desktop/desktop_platform.h"

#include <fmt/format.h>

#include <random>
#include <utility>

#include "engine/core/log.h"
#include "game/services/desktop/desktop_delivery.h"

namespace game {

// The thread is the last member, so it is destroyed, and thereby joined, before the listeners and
// mutex that it uses.
DesktopPushMessaging::~DesktopPushMessaging() = default;  // joins the token thread

void DesktopPushMessaging::SetMessageReceived(std::function<void(const PushMessage&)> listener) {
  std::lock_guard lock(m_mutex);
  m_message = std::move(listener);
}

void DesktopPushMessaging::SetTokenReceived(std::function<void(const std::string& token)> listener) {
  std::lock_guard lock(m_mutex);
  m_token = std::move(listener);
}

void DesktopPushMessaging::SubscribeAsync(const std::string& topic, std::function<void(const TaskOutcome&)> done) {
  eng::Log::Info("push: subscribed to topic " + topic);
  DesktopDeliveryQueue().Post([done = std::move(done)] { if (done) done({}); });
}

void DesktopPushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
  eng::Log::Info(std::string("push: token registration at start-up ") + (enabled ? "on" : "off"));
}

void DesktopPushMessaging::RequestPermissionAsync(std::function<void(const TaskOutcome&)> done) {
  eng::Log::Info("push: permission to notify granted");
  DesktopDeliveryQueue().Post([done = std::move(done)] { if (done) done({}); });
  // Replacing the jthread joins the earlier one, so a second request waits until the first token
  // has been handed over. Each number is padded to eight hex digits: 255 becomes 000000ff.
  m_tokenThread = std::jthread([this] {
    std::random_device device;
    FeedToken(fmt::format("desktop-{:08x}{:08x}", device(), device()));
  });
}

// The listener runs with the mutex held, and the mutex is not recursive: a listener that sets a
// listener or feeds this object from inside the call would deadlock.
void DesktopPushMessaging::FeedToken(const std::string& token) {
  std::lock_guard lock(m_mutex);
  if (m_token) m_token(token);
}

void DesktopPushMessaging::FeedMessage(const PushMessage& message) {
  std::lock_guard lock(m_mutex);
  if (m_message) m_message(message);
}

void DesktopAttribution::TrackEvent(const std::string& eventToken) {
  eng::Log::Info("attribution: event " + eventToken);
}

// The token itself stays out of the log.
void DesktopAttribution::SetDeviceToken(const std::string& pushToken) {
  eng::Log::Info("attribution: push token set (" + std::to_string(pushToken.size()) + " characters)");
}

// The desktop window is never put in the background by the platform: `hidden` never comes.
void DesktopSocialNetwork::Init(std::function<void()> initialized, std::function<void(bool)>) {
  eng::Log::Info("social: starting");
  DesktopDeliveryQueue().Post([this, initialized = std::move(initialized)] {
    // Set before the callback, so IsInitialized is already true inside it.
    m_initialized = true;
    if (initialized) initialized();
  });
}

void DesktopSocialNetwork::ActivateApp() { eng::Log::Info("social: app activated"); }

}  // namespace game
