#pragma once
// The attribution service: events identified by a token, and the device's push token.
#include <string>

namespace game {

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const std::string& eventToken) = 0;
  virtual void SetDeviceToken(const std::string& pushToken) = 0;
};

}  // namespace game
