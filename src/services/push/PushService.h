#pragma once

#include <string>
#include <vector>

#include "platform/Signal.h"

namespace nimbo {

enum class PushAuthorisation { Authorised, NotDetermined, Denied };

/// What the push service is set up with.
struct PushConfig {
  struct Action {
    std::string title, identifier;
    bool destructive = false;
  };
  bool sandbox = false;
  bool showInForeground = true;  ///< Notifications show also while the game is in front.
  std::string category;
  std::vector<Action> actions;  ///< Of the category, in this order.
  std::string channelId, channelName;
};

/// The service that shows notifications sent to this device. It shows them itself; the game only asks for
/// the permission and registers.
class PushService {
 public:
  virtual ~PushService() = default;

  /// Whether the device has the service, with the kind of messaging the game uses.
  virtual bool isSupported() const = 0;
  virtual void setUp(const PushConfig& config) = 0;
  virtual PushAuthorisation authorisation() const = 0;
  /// Asks the player; the answer comes as `authorisationChanged`.
  virtual void requestAuthorisation() = 0;
  /// The answer comes as `registered` with the device token, or as `registerFailed`.
  virtual void registerDevice() = 0;

  Signal<PushAuthorisation> authorisationChanged;
  Signal<const std::string&> registered;
  Signal<const std::string&> registerFailed;
  /// A notification arrived or was chosen, with its payload; an action of one was chosen, by its identifier.
  Signal<const std::string&> notification;
  Signal<const std::string&> action;
};

}  // namespace nimbo
