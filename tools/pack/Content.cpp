/*
 * Loads what packages have in common and compiles a package against it. Shared art and templates
 * are filled in by the constructor, and compile layers local ones on top without changing them,
 * which lets several jobs use one object at once. Both read templates in a pass of their own, so a
 * document may use a template from a later one.
 */
#include "pack/Content.h"

#include "pack/ClipCompiler.h"
#include "pack/ContentError.h"
#include "pack/Files.h"
#include "pack/Parallel.h"
#include "pack/sound/Sounds.h"

namespace nimbo::pack {

namespace fs = std::filesystem;

Content::Content(const fs::path& folder, const fs::path& cacheFolder)
    : soundFolder_(folder / "sound"),
      cacheFolder_(cacheFolder),
      catalogues_(folder / "locale"),
      pictures_(cacheFolder) {
  for (const auto& file : filesBelow(folder / "art", ".svg")) art_.add(readXml(file));

  std::vector<Element> documents;
  for (const auto& file : filesBelow(folder / "templates", ".xml")) {
    templates_.takeFrom(documents.emplace_back(readXml(file)));
  }
  for (const auto& document : documents) {
    for (auto& element : templates_.expandChildren(document)) {
      if (element.tag != "defs") element.fail("a file of templates holds only <template> and <defs>");
      art_.add(std::move(element));
    }
  }
}

// The build's stamps cover these folders, so one that is read here but not listed would leave old
// outputs in place when it changes.
std::vector<fs::path> Content::sharedSources(const fs::path& folder) {
  return {folder / "art", folder / "templates", folder / "locale", folder / "sound"};
}

Package Content::compile(std::vector<Element> documents) const {
  Templates templates(&templates_);
  for (auto& document : documents) {
    if (document.tag != "package") document.fail("expected <package>");
    templates.takeFrom(document);
  }

  Package package;
  std::vector<Element> sounds;
  ArtLibrary art(&art_);
  // Keeps a reference to the art, so defs added later in the loop are still found when the clips
  // are compiled after it.
  ClipCompiler clips(art, catalogues_, pictures_);
  for (const auto& document : documents) {
    for (auto& element : templates.expandChildren(document)) {
      if (element.tag == "defs") {
        art.add(std::move(element));
      } else if (element.tag == "sound") {
        sounds.push_back(std::move(element));
      } else if (element.tag == "string") {
        if (!package.strings.emplace(element.require("id"), clips.translate(element)).second) {
          element.fail("string " + inQuotes(element.require("id")) + " is given twice");
        }
      } else {
        // Elements with other tags are taken as classes, and an unsuitable tag is refused when the
        // class is compiled.
        clips.declare(std::move(element));
      }
    }
  }
  package.classes = clips.compile();
  addSounds(sounds, package);
  return package;
}

void Content::addSounds(const std::vector<Element>& requests, Package& package) const {
  std::string scores;
  // The text of the whole sound folder goes into the cache key, so a change to one file renders
  // the sounds anew.
  for (const auto& file : filesBelow(soundFolder_)) scores += readFile(file);

  std::vector<Sound> sounds(requests.size());
  inParallel(requests.size(), [&](std::size_t index) {
    const std::string& name = requests[index].require("name");
    const auto file = cacheFolder_ / digest(name + '\n' + scores);
    try {
      if (!fs::exists(file)) writeFile(file, renderSound(soundFolder_, name));
    } catch (const std::runtime_error& error) {
      requests[index].fail(error.what());
    }
    sounds[index] = {name, std::make_shared<const std::string>(readFile(file))};
  });
  // Tasks fill separate slots of the vector, and the map, which cannot take concurrent inserts, is
  // filled afterwards. If a name is requested twice, the later entry stays.
  for (const auto& sound : sounds) package.sounds[sound.name] = sound;
}

}  // namespace nimbo::pack
