/*
 * Builds one sample package in memory and drives the package reader and the class space with it
 * and with damaged copies of it. The damaged copies come from unpacking the sample, changing an
 * entry and zipping it again, so the zip itself stays sound and the reader has to find the fault
 * inside. A refusal has to be a PackageError, and whatever is accepted must be fit to draw. The
 * ClassSpace tests add the same sample to check lookup through a parent and the refusal of names
 * already taken.
 */
#include <gmock/gmock.h>

#include "platform/display/Renderer.h"
#include "platform/packages/ClassSpace.h"
#include "platform/packages/Zip.h"
#include "support/ProjectContent.h"

namespace nimbo {
namespace {

using testing::HasSubstr;

// The two circles differ only in the order of their attributes, so they are one picture to the
// writer. The text stands only in the frames labelled open, which is why tests move the clip there
// before they read it.
Package sample() {
  Package package = test::compileWithProjectContent(R"(<package><clip class="panel" length="3">
      <label name="open" frame="2"/>
      <art name="dot" x="7.25"><circle r="9" fill="red"/><key frame="3" x="40" ease="out"/></art>
      <art name="twin" mask="0 0 5 5"><circle fill="red" r="9"/></art>
      <text name="txt" frames="open" w="40" h="20" outline="#123" fixed="true">Hi</text>
      <fill w="4" h="4" color="#f6b92f"/>
    </clip></package>)");
  package.strings["yes"] = std::make_shared<LocalisedText>(LocalisedText{"Yes", "نعم", "Oui"});
  package.sounds["ping"] = {"ping", std::make_shared<std::string>("OggS...")};
  package.data["rules.json"] = "{}";
  return package;
}

/// A class of `levels` groups inside one another, each holding the next `breadth` times.
std::string nested(int levels, int breadth) {
  auto symbol = std::make_shared<Symbol>();
  // Each pass wraps the symbol made so far, and the copies share it through one pointer. Memory
  // therefore grows with the levels while the clips to be made grow as a power: nested(30, 4) is
  // 30 small symbols that stand for more than 4^30, about 10^18, clips.
  for (int level = 0; level < levels; ++level) {
    symbol = std::make_shared<Symbol>(Symbol{.children = std::vector(breadth, Placement{.symbol = symbol})});
  }
  return Package{.classes = {{"", symbol}}}.toBytes();
}

// Replaces the entry if the sample has one of that name and adds it otherwise, so the same helper
// makes both altered and surplus entries.
std::string withEntry(const std::string& name, const std::string& bytes) {
  ZipEntries entries = unzip(sample().toBytes());
  entries[name] = bytes;
  return zip(entries);
}

TEST(PackageTest, SurvivesBeingWrittenAndRead) {
  const std::string bytes = sample().toBytes();
  const Package package = Package::fromBytes(bytes);
  // Writing what was read gives the same bytes again, so nothing may be lost on the way and the
  // order of entries has to be stable.
  EXPECT_EQ(package.toBytes(), bytes);
  EXPECT_EQ(package.data.at("rules.json"), "{}");
  EXPECT_EQ(*package.sounds.at("ping").ogg, "OggS...");
  EXPECT_EQ(package.strings.at("yes")->at(1), "نعم");
  EXPECT_FALSE(unzip(bytes).contains("pictures/1.webp")) << "equal pictures are stored once";

  const ClipPtr panel = Clip::create(package.classes.at("panel"));
  // The circle of radius 9 is centred at x 7.25, so it starts at 7.25 - 9 = -1.75 and is 18 wide.
  EXPECT_EQ(panel->at("dot").bounds(), (Rect{-1.75, -9, 18, 18}));
  EXPECT_EQ(panel->at("twin").mask(), (Rect{0, 0, 5, 5}));
  panel->gotoAndStop("open");
  EXPECT_EQ(panel->text(), "Hi");
  // The short colour #123 doubles each digit, which gives 0x112233.
  EXPECT_EQ(std::get<TextBox>(panel->at("txt").symbol().content).style.outline, 0x112233u);
}

TEST(PackageTest, SaysWhyItRefusesAFile) {
  const std::string good = sample().toBytes();
  const ZipEntries entries = unzip(good);
  std::string flipped = good;
  // Changes a byte behind the OggS mark, so the entry still looks like a sound and only the damage
  // gives it away. The search relies on the sound's bytes standing unpacked in the zip.
  flipped[good.find("OggS...") + 5] ^= 1;
  std::string giant = entries.at("pictures/0.webp");
  // The rest of the picture stays as it was, so it passes as a picture and is refused for its
  // size.
  giant.replace(21, 3, "\xff\xff\xff");  // The width and height of a lossless picture.
  ZipEntries pictureless = entries;
  pictureless.erase("pictures/0.webp");

  // Each row has to reach its own check, so the reason matters as much as the refusal. The run of
  // zero bytes has to pack below the limit to be caught by its unpacked size, the chain of 100 is
  // deep but has few clips, and nested(30, 4) is less deep but has far too many.
  const std::pair<std::string, const char*> cases[] = {
      {"", "index is missing"},
      {"<html>Not found</html>", "not a whole zip"},
      {good.substr(0, good.size() - 9), "not a whole zip"},
      {flipped, "ping.ogg is damaged"},
      {std::string(kMaxPackageBytes + 1, 'x'), "too large"},
      {withEntry("data/bomb", std::string(3 * kMaxPackageBytes, '\0')), "too large when unpacked"},
      {withEntry("data/../../escape", "x"), "bad name"},
      {withEntry("/absolute", "x"), "bad name"},
      {withEntry("program.so", "x"), "does not belong"},
      {withEntry("sounds/ping.ogg", "RIFF"), "not a sound"},
      {withEntry("pictures/0.webp", "PNG"), "not a picture"},
      {withEntry("pictures/0.webp", giant), "usable size"},
      {zip(pictureless), "missing"},
      {withEntry("index", "something else"), "format"},
      {withEntry("index", entries.at("index") + 'x'), "after its end"},
      {nested(100, 1), "nested too deeply"},
      {nested(30, 4), "too many clips"},
  };
  for (const auto& [bytes, reason] : cases) {
    EXPECT_THAT([&bytes = bytes] { Package::fromBytes(bytes); },
                testing::ThrowsMessage<PackageError>(HasSubstr(reason)));
  }
  EXPECT_THAT([] { Package::fromFile("nowhere/panels.zip"); },
              testing::ThrowsMessage<PackageError>(HasSubstr("panels.zip")));
}

// Tries each shorter index and, at each position, four replacement bytes. The entries are zipped
// afresh every time, so the zip's own checksums match and the index reader is on its own.
TEST(PackageTest, AnyChangeToTheIndexIsRefusedOrSafeToShow) {
  ZipEntries entries = unzip(sample().toBytes());
  const std::string index = entries.at("index");
  Scheduler scheduler;
  Stage stage(scheduler);
  Renderer renderer(stage);
  int refused = 0, shown = 0;
  for (std::size_t at = 0; at < index.size(); ++at) {
    // Keeps the first `at` bytes, from none up to all but the last, and a cut index has to be
    // refused whatever its length.
    entries["index"] = index.substr(0, at);
    EXPECT_THROW(Package::fromBytes(zip(entries)), PackageError);
    for (const char byte : {'\x00', '\x02', '\x7f', '\xff'}) {
      (entries["index"] = index)[at] = byte;
      // Only a PackageError counts as a refusal; another exception escapes and fails the test.
      // What loads is put on the stage, moved, hit and drawn, since some faults would show only
      // then.
      try {
        for (const auto& [name, symbol] : Package::fromBytes(zip(entries)).classes) {
          stage.root().removeChildren();
          stage.root().add(Clip::create(symbol)).gotoAndStop(2);
          stage.hitTest({8, 2});
          renderer.draw();
          ++shown;
        }
      } catch (const PackageError&) {
        ++refused;
      }
    }
  }
  // Both counts must rise, or the loop would have tested only one of the two outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_GT(shown, 0);
}

TEST(ClassSpaceTest, MakesNewInstancesAndFallsBackToItsParent) {
  ClassSpace application;
  application.add(sample());
  // The sample has a class panel, so this function runs on each new instance of it. No package has
  // builtIn, so there the bound function alone is enough to make the class.
  application.bind("panel", [](Clip& clip) { clip.gotoAndStop("open"); });
  application.bind("builtIn", [](Clip& clip) { clip.setName("made"); });
  ClassSpace level(&application);
  level.add({.classes = {{"room", std::make_shared<Symbol>()}}});

  // Compares the two pointers: each call makes a clip of its own.
  EXPECT_NE(level.getClass("panel"), level.getClass("panel"));
  EXPECT_EQ(level.getClass("panel")->frame(), 2);
  EXPECT_EQ(level.getClass("builtIn")->name(), "made");
  // Index 2 is the third text of the entry, found in the parent because the level has no strings.
  EXPECT_EQ(level.string("yes", 2), "Oui");
  EXPECT_TRUE(level.sound("ping"));
  EXPECT_FALSE(level.sound("pong"));
  EXPECT_TRUE(level.hasClass("room"));
  // The search goes from child to parent and not the other way.
  EXPECT_THROW(application.getClass("room"), MissingClip);
}

TEST(ClassSpaceTest, AnUntrustedPackageReplacesNothing) {
  ClassSpace application;
  application.add(sample());
  application.bind("builtIn", [](Clip&) {});
  const auto symbol = std::make_shared<Symbol>();
  // Each package pairs the free name advert with a taken one. Since advert must still be unknown
  // afterwards, a refused package may not be added in part.
  for (const char* taken : {"panel", "builtIn"}) {
    const Package intruder{.classes = {{"advert", symbol}, {taken, symbol}}};
    EXPECT_THROW(application.add(intruder, ClassSpace::OnClash::Refuse), PackageError);
  }
  EXPECT_THROW(application.add({.sounds = sample().sounds}, ClassSpace::OnClash::Refuse), PackageError);
  EXPECT_FALSE(application.hasClass("advert"));
  // The sample's panel has 3 frames, so this tells it from the blank symbol that tried to take its
  // name.
  EXPECT_EQ(application.getClass("panel")->length(), 3);

  application.add({.classes = {{"advert", symbol}}}, ClassSpace::OnClash::Refuse);
  EXPECT_TRUE(application.hasClass("advert"));
}

}  // namespace
}  // namespace nimbo
