/*
 * Sets up a board of sliding blocks from a drawn layout and decides which pushes are legal. The
 * constructor turns letters into shapes_, which stay fixed, and into start_, the first cells; a
 * state holds just the first cells, so both must be read by the same block index. after() asks
 * taken() about the one cell a push needs, and solved() uses the distance that movesAtLeast()
 * counts.
 */
#include <algorithm>
#include <string_view>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

constexpr Grid kGrid{5, 5};
constexpr int kMostBlocks = 9;

/// Row by row, for each difficulty. A letter is a block, and "a" is the one with the key.
constexpr std::string_view kLayouts[3][6] = {
    {"ggh.. ..hf. aacfb e.c.b edd..", "ffccc .ddeh aa.eh ..ggg .bb..", "bgf.. bgfcc aa.h. ..eh. ..edd",
     "...ff ..cd. aacdg ...eg bb.e.", "ee.bb ddd.. aac.. ..c.g ffhhg", "gee.. g.h.b aahcb ffdc. ..d.."},
    {"..fee ..fcc aa.g. .b.g. .bddd", "fbbh. f.chd aac.d ...gg .eee.", "....f bbbdf aa.de g.c.e g.chh",
     ".bchh .bcii aagf. e.gf. e..dd", "g.dd. g.cf. aacf. .eehh ..bbb", ".bee. .bhdd aah.i f.c.i f.cgg"},
    {"ccff. .dddh aae.h b.eg. biig.", "dd.ii ..ccc aaf.. g.fhb geehb", "...cc bbb.h aagdh i.gde iff.e",
     "hiid. h.edf aae.f ..cbb ggc..", ".hbbb .hec. aaec. igg.d i.ffd", "ehh.c e..bc aadbg ..d.g ..fff"}};

/// Blocks that slide along their length, until the one with the key reaches the lock on the right.
/// Each has a control at either end. The state is the first cell of each block.
class Blocks : public PuzzleRules {
 public:
  Blocks(int difficulty, Dice& dice) {
    const auto& layouts = kLayouts[difficulty - 1];
    const std::string_view rows = layouts[dice.below(static_cast<int>(std::size(layouts)))];
    const bool upsideDown = dice.below(2) == 1;
    std::string cells;
    for (int row = 0; row < kGrid.rows; ++row) {
      // The stride is one more than the columns because of the space between rows: row 1 starts at
      // character 6, or at 18 when upside down. The key keeps its place either way, since it lies
      // in the middle row of each layout.
      cells +=
          rows.substr(static_cast<std::size_t>(upsideDown ? kGrid.rows - 1 - row : row) * (kGrid.columns + 1),
                      kGrid.columns);
    }
    // The letters of a layout must run on from "a" without a gap, since the first one missing ends
    // the loop.
    for (char letter = 'a'; cells.find(letter) != std::string::npos; ++letter) {
      const int first = static_cast<int>(cells.find(letter));
      start_.push_back(first);
      // In the first layout "h" has cells 2 and 7; cell 3 is not "h", so it is upright with length
      // 2.
      shapes_.push_back({static_cast<int>(std::ranges::count(cells, letter)), cells[first + 1] != letter});
      for (const char* end : {".back", ".forth"}) controls_.push_back(numbered("block", letter - 'a') + end);
    }
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    // Moves count in the order in which the constructor adds the controls, so move 5 pushes block
    // 2 forth.
    const int block = move / 2;
    const bool forth = move % 2 == 1;
    const Shape& shape = shapes_[block];
    const int onward = shape.upright ? Grid::Down : Grid::Right;
    const int direction = forth ? onward : Grid::opposite(onward);
    // A push is one cell long, so only the cell beyond the leading end must be free: a key of two
    // in cell 10 needs cell 12 to go forth.
    const auto ahead = kGrid.neighbour(shape.cell(state[block], forth ? shape.length - 1 : 0), direction);
    if (!ahead || taken(state, *ahead)) return {};
    State next = state;
    next[block] = *kGrid.neighbour(state[block], direction);
    const std::string name = block == 0 ? "the key" : "the block that begins in " + kGrid.words(state[block]);
    return PuzzleStep{next, "slide", "Push " + name + ' ' + Grid::directionName(direction)};
  }

  bool solved(const State& state) const override { return movesAtLeast(state) == 0; }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    for (int block = 0; block < kMostBlocks; ++block) {
      PieceLook& look =
          looks.emplace_back(PieceLook{.clip = numbered("block", block), .frame = kUnusedFrame});
      // Clips without a block in this layout still get a look, to show the unused frame.
      if (block >= std::ssize(shapes_)) continue;
      look.slot = numbered("cell", state[block]);
      look.frame = block == 0 ? kKeyFrame : shapes_[block].length - 1 + 2 * shapes_[block].upright;
    }
    return looks;
  }

 private:
  /// Frames 1 to 4 of a block are short and long lying, then short and long upright.
  static constexpr int kKeyFrame = 5;
  static constexpr int kUnusedFrame = 6;

  struct Shape {
    int length;
    bool upright;

    int cell(int first, int along) const { return first + along * (upright ? kGrid.columns : 1); }
  };

  int movesAtLeast(const State& state) const override {
    // A push brings the key one cell nearer at best, so this never exceeds the real count. From
    // cell 10, a key of two has 5 - 2 - 0 = 3 to go.
    return kGrid.columns - shapes_[0].length - state[0] % kGrid.columns;
  }

  bool taken(const State& state, int cell) const {
    for (std::size_t block = 0; block < shapes_.size(); ++block) {
      for (int along = 0; along < shapes_[block].length; ++along) {
        if (shapes_[block].cell(state[block], along) == cell) return true;
      }
    }
    return false;
  }

  std::vector<Shape> shapes_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeBlocks(int difficulty, Dice& dice) {
  return std::make_unique<Blocks>(difficulty, dice);
}

}  // namespace nimbo
