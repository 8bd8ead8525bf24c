#pragma once

// Included by the targets whose input is a package. Changed bytes in a zip file mostly break its checksums,
// so the fuzzer would seldom get past them: this mutator mostly changes one entry and packs the zip file
// again, most often the index or the data. Now and then it changes the zip file itself.

#ifdef NIMBO_FUZZING

#include <cstring>
#include <iterator>
#include <random>

#include "platform/packages/Package.h"
#include "platform/packages/Zip.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace nimbo::fuzz {

inline ZipEntries::iterator chosenEntry(ZipEntries& entries, std::minstd_rand& random) {
  const unsigned choice = random() % 10;
  const auto found = entries.find(choice < 4 ? "index" : "data/level");
  if (choice < 7 && found != entries.end()) return found;
  return std::next(entries.begin(), static_cast<long>(random() % entries.size()));
}

inline std::size_t mutateEntry(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  if (random() % 8 == 0) return 0;
  try {
    ZipEntries entries = unzip({reinterpret_cast<const char*>(data), size});
    if (entries.empty()) return 0;
    std::string& bytes = chosenEntry(entries, random)->second;
    const std::size_t length = bytes.size();
    bytes.resize(length + length / 4 + 64);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), length, bytes.size()));
    const std::string packed = zip(entries);
    if (packed.size() > maxSize) return 0;
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
  } catch (const PackageError&) {
    return 0;
  }
}

}  // namespace nimbo::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  const std::size_t mutated = nimbo::fuzz::mutateEntry(data, size, maxSize, seed);
  return mutated > 0 ? mutated : LLVMFuzzerMutate(data, size, maxSize);
}

#endif
