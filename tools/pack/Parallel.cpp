/*
 * Spreads numbered jobs over threads that take the next index from a shared counter, while a
 * process-wide count limits how many holders of `CoreInUse` run at once.
 */
#include "pack/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace nimbo::pack {
namespace {

const std::size_t kCores = std::max(1u, std::thread::hardware_concurrency());

std::mutex coreMutex;
std::condition_variable coreFreed;
std::size_t coresInUse = 0;

}  // namespace

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next = 0;
  const auto takeTurns = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (...) {
        failures[index] = std::current_exception();
      }
    }
  };
  // The calling thread works too, so a nested call advances even without new threads.
  std::vector<std::jthread> threads;
  while (threads.size() + 1 < std::min(count, kCores)) threads.emplace_back(takeTurns);
  takeTurns();
  // Clearing joins the threads; only then are all `failures` written.
  threads.clear();
  for (const auto& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Do not wait for other holders while holding one: they may need this core.
CoreInUse::CoreInUse() {
  std::unique_lock lock(coreMutex);
  coreFreed.wait(lock, [] { return coresInUse < kCores; });
  ++coresInUse;
}

CoreInUse::~CoreInUse() {
  const std::lock_guard lock(coreMutex);
  --coresInUse;
  coreFreed.notify_one();
}

}  // namespace nimbo::pack
