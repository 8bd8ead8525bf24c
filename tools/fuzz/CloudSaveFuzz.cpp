// The cloud copy of the save as the game service hands it over: read as JSON, uploaded again, and taken
// over as the main save when it would load again at the next start.

#include "Fuzz.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/Json.h"
#include "shell/save/MainSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  const std::optional<Value> copy = fromJson(fuzz::bytesOf(data, size));
  if (!copy) return 0;
  const std::string uploaded = toJson(*copy);
  const std::optional<Value> downloaded = fromJson(uploaded);
  fuzz::require(downloaded.has_value(), "what the game uploads can be read back");
  fuzz::require(toJson(*downloaded) == uploaded, "uploading what was read back gives the same text");

  Storage& storage = fuzz::emptyStorage();
  MainSave save(storage);
  save.load();
  if (!save.replaceWith(copy->map())) return 0;
  MainSave next(storage);
  next.load();
  fuzz::require(next.tcoin.isStored(), "a copy that was taken over is valid at the next start");
  fuzz::require(amf3::encode(next.sharedobj3()) == amf3::encode(save.sharedobj3()),
                "the next start reads the copy that was taken over");
  return 0;
}
