/*
 * Keeps the push permission and the registration in two storage files and answers from them.
 * requestAuthorisation() stores the tapped choice and announces it, and registerDevice() goes
 * ahead only if that choice was to allow. Registering again reuses the token found in the file it
 * rewrites.
 */
#include "services/providers/LocalPush.h"

#include <random>
#include <utility>

namespace nimbo {
namespace {

constexpr std::string_view kPermission = "push-permission";
constexpr std::string_view kRegistration = "push-registration";
constexpr const char* kAllow = "allow";
constexpr const char* kDeny = "deny";

std::string newToken() {
  std::random_device random;
  std::string token;
  for (int part = 0; part < 4; ++part) {
    constexpr char kDigits[] = "0123456789abcdef";
    // Each of the four random values gives eight hex digits, lowest first, so a token has 32: the
    // value 0x1f adds `f1000000`.
    for (unsigned bits = random(), count = 0; count < 8; ++count, bits >>= 4) token += kDigits[bits & 15];
  }
  return token;
}

/// The value of `key` in lines of "key=value".
std::string lineValue(const std::string& text, std::string_view key) {
  const std::string start = std::string(key) + "=";
  for (std::size_t at = 0; at < text.size();) {
    // A last line without a line break ends at the text's end. In `token=ab` the end is 8, which
    // leaves 8 - 0 - 6 = 2 characters, `ab`.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (text.compare(at, start.size(), start) == 0)
      return text.substr(at + start.size(), end - at - start.size());
    at = end + 1;
  }
  return {};
}

}  // namespace

PushAuthorisation LocalPush::authorisation() const {
  if (!storage_.exists(kPermission)) return PushAuthorisation::NotDetermined;
  return storage_.read(kPermission) == kAllow ? PushAuthorisation::Authorised : PushAuthorisation::Denied;
}

void LocalPush::requestAuthorisation() {
  if (prompt_) prompt_->remove();
  prompt_ = host_.stage().root().add(host_.getClass("PushPrompt"), "pushPrompt").ptr();
  for (const char* choice : {kAllow, kDeny}) {
    scope_.on(prompt_->at(choice), Touch::Tap, [this, choice] {
      storage_.replace(kPermission, choice);
      std::exchange(prompt_, nullptr)->remove();
      // authorisation() reads the file again, so the choice must be stored before this.
      authorisationChanged(authorisation());
    });
  }
}

void LocalPush::registerDevice() {
  scope_.after(0ms, [this] {
    if (authorisation() != PushAuthorisation::Authorised) return registerFailed("not authorised");
    // One token for the device, kept from registration to registration.
    std::string token = lineValue(storage_.read(kRegistration).value_or(""), "token");
    if (token.empty()) token = newToken();
    storage_.replace(kRegistration, "token=" + token + "\ncategory=" + config_.category +
                                        "\nchannel=" + config_.channelId + "\n");
    registered(token);
  });
}

}  // namespace nimbo
