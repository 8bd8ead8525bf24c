/*
 * Keeps four tables by name and searches them all in one way: this space first, then its parents.
 * Packages fill three of the tables and bind fills the fourth, so a class may have a symbol, a
 * behaviour or both. The two meet only when an instance is made, so it does not matter which was
 * added first.
 */
#include "platform/packages/ClassSpace.h"

namespace nimbo {

template <typename Item>
const Item* ClassSpace::lookUp(Package::Named<Item> ClassSpace::*table, std::string_view name) const {
  const auto found = (this->*table).find(name);
  if (found != (this->*table).end()) return &found->second;
  // The nearest space wins, so an entry here hides one of the same name in a parent.
  return parent_ ? parent_->lookUp(table, name) : nullptr;
}

void ClassSpace::add(const Package& package, OnClash onClash) {
  if (onClash == OnClash::Refuse) {
    // All three checks run before the first entry is copied, which keeps a refused package from
    // leaving anything behind. Names known only to a parent, or only bound to a behaviour, count
    // as clashes too.
    const auto refuseKnown = [this](const auto& items, auto known) {
      for (const auto& [name, item] : items) {
        if ((this->*known)(name)) throw PackageError("the package would replace \"" + name + '"');
      }
    };
    refuseKnown(package.classes, &ClassSpace::hasClass);
    refuseKnown(package.sounds, &ClassSpace::sound);
    refuseKnown(package.strings, &ClassSpace::findString);
  }
  for (const auto& [name, symbol] : package.classes) classes_[name] = symbol;
  for (const auto& [name, sound] : package.sounds) sounds_[name] = sound;
  for (const auto& [id, text] : package.strings) strings_[id] = text;
}

void ClassSpace::bind(std::string className, Behaviour behaviour) {
  behaviours_[std::move(className)] = std::move(behaviour);
}

bool ClassSpace::hasClass(std::string_view name) const {
  return lookUp(&ClassSpace::classes_, name) || lookUp(&ClassSpace::behaviours_, name);
}

ClipPtr ClassSpace::getClass(std::string_view name) const {
  const auto* symbol = lookUp(&ClassSpace::classes_, name);
  // Looked up apart from the symbol, so a behaviour bound here also applies to a symbol that a
  // parent holds.
  const auto* behaviour = lookUp(&ClassSpace::behaviours_, name);
  if (!symbol && !behaviour) throw MissingClip("no package exports the class \"" + std::string(name) + '"');
  ClipPtr clip = Clip::create(symbol ? *symbol : nullptr);
  if (behaviour) (*behaviour)(*clip);
  return clip;
}

const Sound* ClassSpace::sound(std::string_view name) const { return lookUp(&ClassSpace::sounds_, name); }

const LocalisedText* ClassSpace::findString(std::string_view id) const {
  const auto* text = lookUp(&ClassSpace::strings_, id);
  return text ? text->get() : nullptr;
}

const std::string& ClassSpace::string(std::string_view id, std::size_t language) const {
  const auto* text = findString(id);
  if (!text) throw PackageError("no package holds the string \"" + std::string(id) + '"');
  return text->at(language);
}

}  // namespace nimbo
