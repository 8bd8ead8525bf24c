/*
 * Answers consent requests from one stored file, whose presence means the question was answered
 * and whose text holds the choice.
 */
#include "services/providers/LocalConsent.h"

#include <utility>

namespace nimbo {
namespace {

constexpr std::string_view kFile = "advert-consent";
constexpr const char* kAccept = "accept";
constexpr const char* kDecline = "decline";

}  // namespace

void LocalConsent::requestUpdate(Answer answer) {
  scope_.after(0ms, [answer = std::move(answer)] { answer(true); });
}

ConsentStatus LocalConsent::status() const {
  // A decline counts as Obtained too, so the form is not required again.
  return storage_.exists(kFile) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

bool LocalConsent::accepted() const { return storage_.read(kFile) == kAccept; }

void LocalConsent::showForm(std::function<void()> dismissed) {
  if (form_) form_->remove();
  form_ = host_.stage().root().add(host_.getClass("ConsentForm"), "consentForm").ptr();
  for (const char* choice : {kAccept, kDecline}) {
    scope_.on(form_->at(choice), Touch::Tap, [this, choice, dismissed] {
      storage_.replace(kFile, choice);
      // `form_` is emptied before `dismissed` runs, so isShowing() is already false inside the
      // callback.
      std::exchange(form_, nullptr)->remove();
      dismissed();
    });
  }
}

}  // namespace nimbo
