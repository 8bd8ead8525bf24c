/*
 * Decides whether a hint goes straight to the display or through the host first. Paid kinds wait
 * for the host's answer, which may come later, and a refusal shows nothing.
 */
#include "level/HintRequests.h"

namespace nimbo {
namespace {

/// Nothing for a hint that is always free.
std::optional<ComeId> comeIdOf(Hint::Kind kind) {
  switch (kind) {
    case Hint::Kind::Room:
      return ComeId::Room;
    case Hint::Kind::Item:
      return ComeId::Item;
    case Hint::Kind::OtherRoom:
      return ComeId::OtherRoom;
    case Hint::Kind::Text:
      return ComeId::Text;
    case Hint::Kind::PaidPointer:
      return ComeId::Pointer;
    default:
      return std::nullopt;
  }
}

}  // namespace

HintRequests::HintRequests(Stage& stage, LevelHost& host, LevelSave& save, HintDisplay& display)
    : host_(host), save_(save), display_(display), scope_(stage) {}

void HintRequests::give(const Hint& hint) {
  const auto kind = comeIdOf(hint.kind);
  if (!kind) return display_.showHint(hint);
  if (kind == ComeId::Room || kind == ComeId::OtherRoom) HID_ = hint.id;

  const HelpCallback answer = scope_.guard([this, hint](bool granted) {
    if (!granted) return;
    std::vector<int> given = save_.numbers("arrShownHint");
    given.push_back(HID_);
    save_.setNumbers("arrShownHint", given);
    charged();
    display_.showHint(hint);
  });
  const int level = host_.walkNO();
  // OtherRoom uses the second list although it leads to a hotspot, so visiting that hotspot does
  // not make it free.
  const auto list = kind == ComeId::Room ? HelpRecord::SarrShownHint : HelpRecord::ZSarrShownHint;
  // Both calls carry the same answer; only the charge differs. Item 12 in level 1 has id 112 and
  // is looked up as "1112".
  if (save_.flag("tut_use") || host_.isRecorded(list, levelPuzzleKey(level, hint.id))) {
    host_.reduceHint(answer, level, hint.id, *kind);
  } else {
    host_.deductHintPuzzleCoins(answer, level, hint.id, *kind);
  }
}

// Records the key that give looks up for a room hint: hotspot 3 of level 1 becomes "13".
void HintRequests::visited(int hotspotId) {
  HID_ = hotspotId;
  host_.recordVisit(levelPuzzleKey(host_.walkNO(), hotspotId));
}

}  // namespace nimbo
