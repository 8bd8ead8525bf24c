// Feeds kept inputs to a fuzz target, so that a build without a fuzzer still runs every case that a fuzzer
// once found. Each argument is a file or a folder of files; a run that finds no file at all fails.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> casesIn(const std::filesystem::path& argument) {
  if (!std::filesystem::is_directory(argument)) return {argument};
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(argument)) {
    if (entry.is_regular_file()) cases.push_back(entry.path());
  }
  std::ranges::sort(cases);
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  for (int argument = 1; argument < argc; ++argument) {
    for (const auto& file : casesIn(argv[argument])) {
      std::ifstream stream(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
      if (!stream.is_open() || stream.bad()) {
        std::cerr << file.string() << " cannot be read\n";
        return 1;
      }
      std::cout << file.filename().string() << '\n' << std::flush;
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  std::cout << replayed << " cases replayed\n";
  return replayed > 0 ? 0 : 1;
}
