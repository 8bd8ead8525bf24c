/*
 * Declares the platform and shell components that the other areas are built from. Most are built
 * by the initialisers beside them, so the order of declaration is the order of start-up, and
 * destruction runs backwards through it. Moving a member above one that its initialiser names
 * would use that one before it exists.
 */
#pragma once

#include "app/GameOptions.h"
#include "platform/net/HttpClient.h"
#include "platform/net/StaticServer.h"
#include "platform/storage/StorageLock.h"
#include "shell/LifeCycle.h"
#include "shell/analytics/AnalyticsFile.h"
#include "shell/links/ContactPanels.h"
#include "shell/screens/BootChain.h"
#include "shell/screens/LanguageScreen.h"
#include "shell/screens/SettingsScreen.h"
#include "shell/screens/TitleScreen.h"

namespace nimbo {

/// The platform and the shell, built in the order in which they depend on one another. Only the wiring in
/// this folder sees the whole; a component is handed the few that it uses.
struct ShellParts {
  ShellParts(const GameOptions& options, Device& device);

  // A copy, so the paths and any supplied providers last as long as the shell. It comes first
  // because the initialisers below read it.
  const GameOptions options;
  Device& device;

  Settings settings = Settings::load(options.config);
  // Taken before `storage` opens the same folder and released after `storage` is gone.
  StorageLock lock{options.storage};
  // A supplied file system is held by reference; the shared pointer in `options` keeps it alive.
  Storage storage{options.storage, options.files ? *options.files : FileSystem::real()};
  StaticServer server{options.site};
  HttpClient http{device.scheduler()};
  // Has no initialiser here: the constructor fills it from `host.zip` before `host` and `sounds`
  // are built on it.
  ClassSpace classes;
  Stage stage{device.scheduler()};

  MainSave save{storage};
  LevelBlocks blocks{storage, save};
  AnalyticsEvents analytics;
  AnalyticsFile analyticsFile{storage};

  HostRoot host{stage, classes};
  Sounds sounds{device.audio(), classes, save};
  LanguageChoice languages{stage, save};
  Links links{device, settings, classes, save};
  LinkConfirm linkConfirm{host, device, sounds, settings};
  ContactPanels contactPanels{host, sounds, links};
  LifeCycle lifeCycle{host, device, save, blocks, sounds};
  ExitPanel exitPanel{host, device, sounds, blocks};

  PrivacyNotice privacy{host, save, sounds, links, languages};
  BootChain bootChain{host, classes, options.resources, save, blocks, sounds, lifeCycle, privacy};
  TitleScreen titleScreen{host, save, sounds, links, linkConfirm, exitPanel, settings.services.gameServices};
  SettingsScreen settingsScreen{
      host, save, sounds, links, privacy, analytics, settings.services.gameServices};
  LanguageScreen languageScreen{host, save, sounds, languages};
};

}  // namespace nimbo
