#pragma once

#include <array>
#include <cstddef>

namespace nimbo {

/// One of the three bands of levels.
struct Chapter {
  int first;
  int last;
};

inline constexpr std::array<Chapter, 3> kChapters = {{{1, 30}, {31, 70}, {71, 100}}};

/// The position in `kChapters` of the chapter that holds a level.
constexpr std::size_t chapterOf(int level) {
  std::size_t index = 0;
  while (index + 1 < kChapters.size() && level > kChapters.at(index).last) ++index;
  return index;
}

}  // namespace nimbo
