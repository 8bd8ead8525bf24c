/*
 * Completes the shell once its members exist: cleans the storage, points the settings at the
 * built-in server and starts the analytics log.
 */
#include "app/ShellParts.h"

namespace nimbo {
namespace {

ClassSpace withHostPackage(const std::filesystem::path& resources) {
  ClassSpace classes;
  classes.add(Package::fromFile(resources / "host.zip"));
  return classes;
}

}  // namespace

ShellParts::ShellParts(const GameOptions& options, Device& device)
    : options(options), device(device), classes(withHostPackage(options.resources)) {
  storage.removeDrafts();
  settings.useBuiltInServer(server.address());
  // `this->device` is needed because plain `device` would name the constructor's parameter, which
  // the lambda does not capture.
  analytics.sent.connect(
      [this](const AnalyticsEvent& event) { analyticsFile.log(event, this->device.calendar()); });
  bootChain.packagesLoaded.connect([this] { exitPanel.init_fun(); });
}

}  // namespace nimbo
