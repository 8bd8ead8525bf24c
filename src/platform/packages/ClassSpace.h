#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/display/Clip.h"
#include "platform/packages/Package.h"

namespace nimbo {

/// The classes, sounds and strings of the loaded packages, by name. A level has a space of its own
/// that falls back to the application's, and all that it loaded goes when that space does.
class ClassSpace {
 public:
  /// What to do with a package that brings a name which is already known here.
  enum class OnClash { Replace, Refuse };

  using Behaviour = std::function<void(Clip&)>;

  /// The parent must outlive this space.
  explicit ClassSpace(const ClassSpace* parent = nullptr) : parent_(parent) {}

  /// Refusing throws `PackageError` and adds nothing.
  void add(const Package& package, OnClash onClash = OnClash::Replace);

  /// Has `getClass` hand each new instance of a class to `behaviour`. A name that no package exports
  /// becomes a class of the application, whose instances start as empty groups.
  void bind(std::string className, Behaviour behaviour);

  bool hasClass(std::string_view name) const;
  /// A new instance. Throws `MissingClip` for an unknown name.
  ClipPtr getClass(std::string_view name) const;

  /// Null for an unknown name.
  const Sound* sound(std::string_view name) const;

  /// Null for an unknown id.
  const LocalisedText* findString(std::string_view id) const;
  /// A `<string>` in the language at that position of `kLanguages`. Throws `PackageError` for an unknown id.
  const std::string& string(std::string_view id, std::size_t language) const;

 private:
  template <typename Item>
  const Item* lookUp(Package::Named<Item> ClassSpace::*table, std::string_view name) const;

  const ClassSpace* parent_;
  Package::Named<std::shared_ptr<const Symbol>> classes_;
  Package::Named<Behaviour> behaviours_;
  Package::Named<Sound> sounds_;
  Package::Named<std::shared_ptr<const LocalisedText>> strings_;
};

}  // namespace nimbo
