/*
 * Finds the class "LevelRoot" in a package, makes an instance of it and hands that, with a maker
 * of rules, to the `makeLevel` overload that builds the runtime. Level 1 gets rules written in
 * code, and other numbers get `ScriptedRules`.
 */
#include "level/LevelFactory.h"

#include "level/LevelParts.h"
#include "level/first/GameMc_1.h"
#include "level/scripted/ScriptedRules.h"

namespace nimbo {
namespace {

std::unique_ptr<LevelRules> rulesOf(const Package& package, int number, const LevelParts& parts) {
  if (number == 1) return std::make_unique<GameMc_1>(package, parts);
  // Every other level is described by data; its rules check the description.
  return std::make_unique<ScriptedRules>(package, number, parts);
}

}  // namespace

std::unique_ptr<Level> makeLevel(const Package& package, int number, Stage& stage, LevelHost& host,
                                 CommonCode& common) {
  const auto root = package.classes.find("LevelRoot");
  if (root == package.classes.end()) throw PackageError("the file holds no level");
  // The captures are references, which holds because the runtime calls this during its own
  // construction and does not keep it.
  const auto makeRules = [&](const LevelParts& parts) { return rulesOf(package, number, parts); };
  return makeLevel(Clip::create(root->second, "MainRefMc"), makeRules, stage, host, common);
}

}  // namespace nimbo
