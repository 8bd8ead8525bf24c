#pragma once

#include "level/LevelParts.h"
#include "level/first/Guide.h"
#include "level/first/Places.h"
#include "platform/packages/Package.h"

namespace nimbo {

/// The rules of level 1, in which Mira gathers flowers and trimmings in three rooms and binds a bouquet.
class GameMc_1 : public LevelRules {
 public:
  GameMc_1(const Package& file, const LevelParts& parts);

  SceneInfo describe(std::string_view label) const override;
  void enter(std::string_view label) override;
  std::optional<int> hotspotId(std::string_view label) const override;

  std::string itemName(int item) const override;
  std::optional<std::string> closeUpOf(int item) const override;
  std::vector<ItemUse> uses(int item) override { return bouquet_.uses(item); }
  void itemLanded(int item) override;
  void itemCloseUpClosed() override;

  Hint hint() override;
  Milestones milestones() const override;
  bool goalReached() const override { return save_.taken(first::kBouquet); }
  Move nextMove() override { return guide_.nextMove(); }
  /// The time of a level played to its end counts towards finishing the first three quickly.
  void completed(bool skipped) override {
    if (!skipped) host_.Achivement_Calcul(kTimeRule);
  }

 private:
  std::string text(const std::string& id) const;
  void flowerLanded();
  void dropEmptyBox();
  void dropBoundFlowers();

  Package::Named<std::shared_ptr<const LocalisedText>> strings_;
  const Stage& stage_;
  LevelHost& host_;
  LevelSave& save_;
  Scenes& scenes_;
  Messages& messages_;
  Inventory& inventory_;
  HintRequests& hintRequests_;
  Tutorial& tutorial_;
  first::Places places_;
  first::Bouquet bouquet_;
  first::Guide guide_;
};

}  // namespace nimbo
