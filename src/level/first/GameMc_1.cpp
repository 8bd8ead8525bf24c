/*
 * Ties the parts of level 1 together: it sorts scene labels into kinds, and hands each entered
 * scene to the rooms and close-ups or to the bouquet. When an item lands in the strip, the scene
 * on show decides what follows. Items that have served their purpose are removed from the strip
 * when a room is entered or an item's close-up is closed. Progress is read from the save each
 * time, so the order in which the player does things matters little here.
 */
#include "level/first/GameMc_1.h"

namespace nimbo {

using namespace first;

namespace {

constexpr std::array kMilestones{kTulips, kSpray, kRibbon, kBox, kWrapper, kCard, kSpareBouquet, kBouquet};

constexpr std::array<std::pair<std::string_view, SceneKind>, 7> kSceneKinds{{
    {"zoom41", SceneKind::Intro},
    {"zoom55", SceneKind::OpeningStory},
    {"zoom45", SceneKind::Objective},
    {"zoom54", SceneKind::ClosingStory},
    {"zoom12", SceneKind::FinalAnimation},
    {kBoxScene, SceneKind::ItemCloseUp},
    {kBouquetScene, SceneKind::ItemCloseUp},
}};

constexpr int kAllFlowersMessage = 3;

// Steps of the tutorial.
constexpr int kPickingFlowers = 5;
constexpr int kFlowersPicked = 6;
constexpr int kAskingForHint = 10;

}  // namespace

// The last three members are built from the reference members, which therefore have to stay
// declared above them in the class.
GameMc_1::GameMc_1(const Package& file, const LevelParts& parts)
    : strings_(file.strings),
      stage_(parts.stage),
      host_(parts.host),
      save_(parts.save),
      scenes_(parts.scenes),
      messages_(parts.messages),
      inventory_(parts.inventory),
      hintRequests_(parts.hintRequests),
      tutorial_(parts.tutorial),
      places_(scenes_, save_, parts.primitives),
      bouquet_(scenes_, save_, parts.sounds, parts.primitives),
      guide_(scenes_, save_, inventory_, bouquet_) {}

// An unknown id gives an empty string.
std::string GameMc_1::text(const std::string& id) const {
  const auto found = strings_.find(id);
  return found != strings_.end() ? found->second->at(stage_.language()) : std::string();
}

SceneInfo GameMc_1::describe(std::string_view label) const {
  if (isRoom(label)) return {SceneKind::Room};
  // Searched before the spots, because the box's scene is in both tables: as a spot it would come
  // out as a plain close-up with an empty room.
  for (const auto& [scene, kind] : kSceneKinds) {
    if (scene == label) return {kind};
  }
  const Spot* spot = spotOf(label);
  return spot != nullptr ? SceneInfo{SceneKind::CloseUp, std::string(spot->room)} : SceneInfo{};
}

void GameMc_1::enter(std::string_view label) {
  if (isRoom(label)) {
    places_.enterRoom(label);
    dropEmptyBox();
    if (label == kFlowerSpot.room) dropBoundFlowers();
  } else if (label == kBouquetScene) {
    bouquet_.enter();
  } else if (const Spot* spot = spotOf(label)) {
    if (spot == &kFlowerSpot && tutorial_.running()) tutorial_.setStep(kPickingFlowers);
    places_.enterCloseUp(*spot);
  }
}

std::optional<int> GameMc_1::hotspotId(std::string_view label) const {
  const Spot* spot = spotOf(label);
  // The door yields nothing, although it has a `hintId`, which the guide uses when it leads there.
  return spot != nullptr && spot != &kDoorSpot ? std::optional(spot->hintId) : std::nullopt;
}

std::string GameMc_1::itemName(int item) const { return text("item" + std::to_string(item)); }

std::optional<std::string> GameMc_1::closeUpOf(int item) const {
  if (item == kBox) return kBoxScene;
  // The flowers have the lowest numbers, 1 to 5, so one comparison covers them all.
  if (item <= kFlowers.back()) return kBouquetScene;
  return std::nullopt;
}

void GameMc_1::itemLanded(int item) {
  const std::string scene = scenes_.label();
  if (item == kBouquet) {
    scenes_.show("zoom45");
  } else if (scene == kBoxScene) {
    // The box holds a single item, so its close-up has nothing more to offer and gives way to the
    // scene before it.
    scenes_.show(scenes_.lastFrame);
  } else if (scene == kFlowerSpot.scene) {
    flowerLanded();
  }
}

void GameMc_1::flowerLanded() {
  Clip& mc1 = scenes_.at("mc1");
  places_.markFlowers(mc1);
  if (!kFlowerSpot.done(save_)) return;
  // The step is compared first, so a tutorial that stands at another step is not moved to this
  // one.
  if (tutorial_.running() && tutorial_.step() == kPickingFlowers) tutorial_.setStep(kFlowersPicked);
  scenes_.scope().on(mc1, Touch::Tap, [this] { messages_.Mcfun(kAllFlowersMessage, text("allFlowers")); });
}

void GameMc_1::itemCloseUpClosed() {
  dropEmptyBox();
  dropBoundFlowers();
  // Does not clash with the removal of the box above: that needs the chocolate taken, the promised
  // hint needs it still in the box.
  if (const auto promised = guide_.takePromisedHint()) hintRequests_.give(*promised);
}

void GameMc_1::dropEmptyBox() {
  // Until then the box has to stay, since its close-up is where the chocolate is taken.
  if (save_.taken(kChocolate)) inventory_.visiblefalse(kBox);
}

void GameMc_1::dropBoundFlowers() {
  // The flowers stay in the strip until the bouquet is taken, because they are what opens its
  // close-up.
  if (!goalReached()) return;
  for (const int flower : kFlowers) inventory_.visiblefalse(flower);
}

Hint GameMc_1::hint() {
  // At this step the request itself completes the tutorial, so the step is stored as 11 and the
  // tutorial finished before the hint is worked out.
  if (scenes_.label() == "main1" && tutorial_.offered() && tutorial_.step() == kAskingForHint) {
    save_.setField("puzzlesolved20", kAskingForHint + 1);
    tutorial_.tut_finish();
  }
  return guide_.hint();
}

Milestones GameMc_1::milestones() const {
  // Of the flowers only number 5 is counted; picking the other four does not change the result.
  const auto reached = std::ranges::count_if(kMilestones, [this](int item) { return save_.taken(item); });
  return {.reached = static_cast<int>(reached), .count = static_cast<int>(kMilestones.size())};
}

}  // namespace nimbo
