#pragma once
// The social-network service: started once, told when the app is activated.
#include <functional>

namespace game {

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual bool IsInitialized() = 0;
  // `initialized` comes once; `hidden` gets whether the game is shown.
  virtual void Init(std::function<void()> initialized, std::function<void(bool isGameShown)> hidden) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace game
