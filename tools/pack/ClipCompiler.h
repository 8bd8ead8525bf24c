#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pack/ArtLibrary.h"
#include "pack/Attributes.h"
#include "pack/Catalogues.h"
#include "pack/Rasteriser.h"
#include "platform/packages/Package.h"

namespace nimbo::pack {

/// Turns the expanded class descriptions of one package into symbols. Everything is checked before
/// the first picture is drawn; the pictures are then drawn side by side.
class ClipCompiler {
 public:
  ClipCompiler(const ArtLibrary& art, const Catalogues& catalogues, const PictureCache& pictures)
      : art_(art), catalogues_(catalogues), pictures_(pictures) {}

  /// Takes an element with a `class` attribute.
  void declare(Element description);

  Package::Named<std::shared_ptr<const Symbol>> compile();

  /// The words of a `<text>` or `<string>` in every language.
  std::shared_ptr<const LocalisedText> translate(const Element& element) const;

 private:
  struct Class {
    Element description;
    std::shared_ptr<const Symbol> symbol;
    bool begun = false;
  };
  struct PendingArt {
    Drawing drawing;
    const Element* element;
    std::vector<std::shared_ptr<Symbol>> users;
  };

  std::shared_ptr<const Symbol> classSymbol(const std::string& name, const Element& user);
  std::shared_ptr<Symbol> symbol(Attributes& attributes);
  Placement placement(const Element& element, const Symbol& parent);
  void fillTimeline(Symbol& symbol, Attributes& attributes);
  TextBox textBox(Attributes& attributes) const;
  void requestArt(const std::shared_ptr<Symbol>& symbol, Attributes& attributes);
  void drawArt();

  const ArtLibrary& art_;
  const Catalogues& catalogues_;
  const PictureCache& pictures_;
  std::map<std::string, Class> classes_;
  std::vector<PendingArt> pending_;
  std::map<std::string, std::size_t> pendingByMarkup_;
};

}  // namespace nimbo::pack
