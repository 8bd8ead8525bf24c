#pragma once

#include <cstddef>
#include <functional>

namespace nimbo::pack {

/// Runs `work(0)` … `work(count - 1)` side by side, and then rethrows the exception of the first that
/// threw. Calls may nest.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work);

/// Held during heavy work, so that nested parallel loops never run more of it than there are cores.
class CoreInUse {
 public:
  CoreInUse();
  ~CoreInUse();
  CoreInUse(const CoreInUse&) = delete;
  CoreInUse& operator=(const CoreInUse&) = delete;
};

}  // namespace nimbo::pack
