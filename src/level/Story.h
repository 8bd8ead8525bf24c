#pragma once

#include <optional>

#include "level/LevelRules.h"
#include "level/LevelSounds.h"
#include "level/Tutorial.h"

namespace nimbo {

/// The scenes before a level's first room and after its goal: intro, opening story, objective, closing
/// story and final animation, and the cut-scenes that a level may put between them. Each leads on to the
/// next one that the level has, so none of them is a dead end.
class Story {
 public:
  Story(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save, Tutorial& tutorial,
        const LevelSounds& sounds, LevelRules& rules);

  /// Throws `MissingClip` when a scene of the story lacks a part that the story shows in it: a level file
  /// comes from outside, and must be refused as it loads rather than fail in play.
  void requireParts() const;
  /// Where play starts or goes on.
  std::string firstScene();
  /// Runs the entry of the scene on show, if it is one of the story's.
  void enter(const SceneInfo& scene);
  void showObjective();
  /// The move that gets past a scene of the story.
  Move nextMove(SceneKind kind) const;

 private:
  std::optional<std::string> sceneOf(SceneKind kind) const;
  /// Shows the level's scene of that kind; false when it has none.
  bool show(SceneKind kind);

  void intro();
  void endIntro();
  void pages(Clip& story, const std::string& readKey, const Action& end);
  void endOpeningStory();
  void objective();
  void leaveObjective();
  void endClosingStory();
  void animation(Clip& clip, const std::string& seenKey, std::string_view sound, Action end);
  void cutscene(const std::string& next);

  LevelHost& host_;
  Scenes& scenes_;
  LevelSave& save_;
  Tutorial& tutorial_;
  const LevelSounds& sounds_;
  LevelRules& rules_;
  Scope scope_;
  bool adshow1_ = false;  ///< The rules have been told that the task is completed.
};

}  // namespace nimbo
