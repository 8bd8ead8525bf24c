#include "app/GameOptions.h"

#include <cstdlib>

namespace nimbo {
namespace {

std::filesystem::path fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

GameOptions GameOptions::besideProgram() {
  const std::filesystem::path prefix =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::filesystem::path resources = prefix / "share/nimbovale";
  std::filesystem::path data = fromEnvironment("XDG_DATA_HOME");
  if (!data.is_absolute()) data = fromEnvironment("HOME") / ".local/share";
  // Installed, the site lies among the resources; in a build folder it lies beside them.
  return {.storage = data / "nimbovale",
          .resources = resources,
          .site = exists(resources / "site") ? resources / "site" : prefix / "site"};
}

}  // namespace nimbo
