/*
 * Tests the memory for a tune: the start state asks for a demonstration, each right chime raises
 * the count by one, and a wrong one leads back to the start state, so the tune is played again.
 * The general search solves it, and from any state finds just the notes that remain.
 */
#include <array>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Chimes ring a tune, and the player rings it back. The state is how many notes were right so far,
/// and whether the tune is to be played now.
class Sequence : public PuzzleRules {
 public:
  Sequence(int difficulty, Dice& dice) : chimes_(3 + difficulty) {
    const int length = std::array{4, 5, 7}[difficulty - 1];
    while (std::ssize(tune_) < length) {
      const int chime = dice.below(chimes_);
      // A chime equal to the last note is thrown again, so no note comes twice in a row.
      if (tune_.empty() || chime != tune_.back()) tune_.push_back(chime);
    }
    addControls("chime", chimes_);
    // It must follow the chimes, since after knows it by its move being chimes_: with 4 chimes,
    // they are the moves 0 to 3 and this is 4.
    controls_.emplace_back("listen");
    start_ = {0, true};
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    if (move == chimes_) return PuzzleStep{start_, "switch", "Watch the tune"};
    const std::string words = "Ring the " + symbolName(move);
    // The count of right notes is also the index of the note due next. The state must be unsolved,
    // or the index would be past the tune's end.
    if (move != tune_[state[kRight]]) return PuzzleStep{start_, "wrong", words};
    return PuzzleStep{{state[kRight] + 1, false}, numbered("note", move), words};
  }

  bool solved(const State& state) const override { return state[kRight] == std::ssize(tune_); }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    looks.reserve(tune_.size());
    for (int note = 0; note < std::ssize(tune_); ++note) {
      looks.push_back({.clip = numbered("lamp", note), .alpha = note < state[kRight]});
    }
    return looks;
  }

  std::vector<Cue> demonstration(const State& state) const override {
    if (!state[kPlaying]) return {};
    std::vector<Cue> cues;
    for (const int chime : tune_) cues.push_back({controls_[chime], numbered("note", chime)});
    return cues;
  }

 private:
  enum { kRight, kPlaying };

  int chimes_;
  std::vector<int> tune_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeSequence(int difficulty, Dice& dice) {
  return std::make_unique<Sequence>(difficulty, dice);
}

}  // namespace nimbo
