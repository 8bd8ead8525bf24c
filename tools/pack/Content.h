#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pack/ArtLibrary.h"
#include "pack/Catalogues.h"
#include "pack/Rasteriser.h"
#include "pack/Templates.h"
#include "platform/packages/Package.h"

namespace nimbo::pack {

/// What all packages of a content folder draw on: its art, templates, translations and sounds. Once
/// made, it may be used from several threads. Faults are thrown as `ContentError`.
class Content {
 public:
  Content(const std::filesystem::path& folder, const std::filesystem::path& cacheFolder);

  /// The folders that a content folder's packages all depend on.
  static std::vector<std::filesystem::path> sharedSources(const std::filesystem::path& folder);

  const ArtLibrary& art() const { return art_; }
  const Catalogues& catalogues() const { return catalogues_; }

  /// The package that these `<package>` documents (see `readXml` and `parseXml`) describe together.
  Package compile(std::vector<Element> documents) const;

 private:
  void addSounds(const std::vector<Element>& requests, Package& package) const;

  std::filesystem::path soundFolder_;
  std::filesystem::path cacheFolder_;
  ArtLibrary art_;
  Templates templates_;
  Catalogues catalogues_;
  PictureCache pictures_;
};

}  // namespace nimbo::pack
