#include <gmock/gmock.h>

#include "drive/Finger.h"
#include "pack/Rasteriser.h"
#include "platform/display/Renderer.h"
#include "platform/display/Scope.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::shared_ptr<const Symbol> share(Symbol symbol) {
  return std::make_shared<const Symbol>(std::move(symbol));
}

Placement block(std::string name, Rect bounds, Color color = 0xffffff) {
  return {.name = std::move(name), .symbol = share({.content = Patch{bounds, color}})};
}

class Display : public testing::Test {
 protected:
  Clip& place(Symbol symbol, std::string name = "panel") {
    return stage.root().add(Clip::create(share(std::move(symbol)), std::move(name)));
  }
  void wait(Millis time) { scheduler.runUntil(scheduler.now() + time); }
  Action note(std::string entry) {
    return [this, entry = std::move(entry)] { log.push_back(entry); };
  }

  Scheduler scheduler;
  Stage stage{scheduler};
  Scope scope{stage};
  Finger finger{stage};
  std::vector<std::string> log;
};

TEST_F(Display, TimersRunInOrderAndEndWithTheirScope) {
  Scope shortLived(stage);
  TimerId interval = scope.every(100ms, note("tick"));
  scope.after(150ms, note("once"));
  shortLived.after(120ms, [&] { shortLived.reset(); });
  shortLived.after(130ms, note("too late"));
  scope.after(250ms, [&] { scope.cancel(interval); });
  wait(1s);
  EXPECT_THAT(log, ElementsAre("tick", "once", "tick"));
}

TEST_F(Display, TimelinePlaysThirtyFramesASecondAndThenLetsTheStageSleep) {
  Placement moving = block("dot", {0, 0, 10, 10});
  moving.keys = {{1, {.x = 0}}, {31, {.x = 300}}};
  Clip& clip = place({.length = 60, .labels = {{"rest", 31, true}}, .children = {moving}});
  scope.onFrame(clip, "rest", note("rest"));
  clip.play();

  wait(500ms);
  EXPECT_DOUBLE_EQ(clip.at("dot").x(), 150);
  stage.setFrameRate(0);
  wait(5s);
  EXPECT_EQ(clip.frame(), 16);
  stage.setFrameRate(kFrameRate);
  wait(2s);
  EXPECT_EQ(clip.frame(), 31);
  clip.gotoAndStop("rest");
  EXPECT_THAT(log, ElementsAre("rest"));
  EXPECT_FALSE(scheduler.nextDue());
}

TEST_F(Display, ChildrenAreMadeAnewOnEnteringTheirFramesAndKeepTheirDepth) {
  Placement second = block("second", {0, 0, 50, 50});
  second.firstFrame = second.lastFrame = 2;
  Clip& clip = place({.length = 2, .children = {block("below", {0, 0, 50, 50}), second, block("above", {})}});
  clip.add(Clip::create(), "added");

  clip.gotoAndStop(2);
  clip.at("second").hide();
  clip.gotoAndStop(1);
  EXPECT_EQ(clip.find("second"), nullptr);
  clip.gotoAndStop(2);
  EXPECT_TRUE(clip.at("second").shown());
  for (const ClipPtr& child : clip.children()) log.push_back(child->name());
  EXPECT_THAT(log, ElementsAre("below", "second", "above", "added"));
}

TEST_F(Display, TouchesBubbleAndAListenerAddedTwiceActsOnce) {
  Clip& panel = place({.children = {block("left", {0, 0, 100, 100}), block("right", {200, 0, 100, 100})}});
  scope.on(panel.at("left"), Touch::Tap, note("tap"));
  scope.on(panel.at("left"), Touch::Tap, note("tap"));
  scope.on(panel, Touch::Release,
           [&](const TouchEvent& event) { log.push_back("up on " + event.target.name()); });
  scope.on(panel, Touch::Leave, note("gone"));

  finger.tap("panel.left");
  finger.drag("left", "right");
  finger.dragBetween({50, 50}, {900, 600});
  EXPECT_THAT(log, ElementsAre("up on left", "tap", "up on right", "gone"));
}

TEST_F(Display, TouchModesAndMasksDecideTheTarget) {
  place({.children = {block("floor", kStageRect)}}, "room");
  Placement masked = block("strip", {0, 0, 400, 100});
  masked.mask = Rect{0, 0, 100, 100};
  Clip& panel = place({.children = {block("", {0, 0, 200, 200}), masked}});

  const std::tuple<TouchMode, const char*, const char*> cases[] = {{TouchMode::All, "strip", "panel"},
                                                                   {TouchMode::Self, "panel", "panel"},
                                                                   {TouchMode::Children, "strip", "floor"},
                                                                   {TouchMode::None, "floor", "floor"}};
  for (const auto& [mode, onChild, besideChild] : cases) {
    panel.setTouchMode(mode);
    EXPECT_EQ(stage.hitTest({50, 50})->name(), onChild);
    EXPECT_EQ(stage.hitTest({150, 50})->name(), besideChild);
  }
  EXPECT_THROW(finger.tap("strip"), DriveError);
}

TEST_F(Display, AHandlerMayRemoveItsOwnPanel) {
  Clip& panel = place({.children = {block("close", {0, 0, 100, 100})}});
  scope.on(panel.at("close"), Touch::Press, [&] {
    panel.remove();
    scope.reset();
    log.push_back(panel.name());
  });
  scope.on(panel, Touch::Press, note("after the end"));
  finger.tap("close");
  EXPECT_THAT(log, ElementsAre("panel"));
}

TEST_F(Display, ANewTweenReplacesTheOldAndADragKeepsItsOffset) {
  Clip& clip = place({.children = {block("", {0, 0, 100, 100})}});
  scope.tween(clip, 1s, {.x = 500}, note("first"));
  wait(200ms);
  scope.tween(clip, 500ms, {.x = 100, .y = 40}, note("second"));
  wait(2s);
  EXPECT_THAT(log, ElementsAre("second"));
  EXPECT_EQ(clip.position(), (Point{100, 40}));

  scope.on(clip, Touch::Press, [&] { stage.startDrag(clip); });
  finger.dragBetween({110, 60}, {410, 260});
  EXPECT_EQ(clip.position(), (Point{400, 240}));
}

TEST_F(Display, TextKeepsTheLanguageInWhichItWasPlaced) {
  auto text = std::make_shared<LocalisedText>();
  (*text)[0] = "%1 keys";
  (*text)[3] = "%1 Schlüssel";
  const Symbol caption{.content = TextBox{.style = {.width = 200, .height = 40}, .localised = text}};
  Clip& early = place(caption);
  early.setArguments({"3"});
  stage.setLanguage(3);

  EXPECT_EQ(place(caption).language()->id, "german");
  EXPECT_EQ(early.text(), "3 keys");
  early.showLanguage();
  EXPECT_EQ(early.text(), "3 Schlüssel");
}

TEST_F(Display, ARowChangesSidesInARightToLeftLanguageAndBackAgain) {
  // A price: a coin before its figure, and a well that is a row of its own. A marker moves over two frames.
  Placement marker = block("marker", {0, 0, 10, 10});
  marker.keys = {{1, {.x = 20}}, {2, {.x = 60}}};
  const Symbol well{.mirrored = true,
                    .children = {block("back", {-50, -20, 100, 40}), block("wellIcon", {-45, -10, 20, 20})}};
  Placement wellAt{.name = "well", .symbol = share(well), .pose = {.x = 150}};
  const Symbol row{.mirrored = true,
                   .length = 2,
                   .children = {block("coin", {-100, -10, 20, 20}),
                                block("figure", {-70, -10, 60, 20}),
                                wellAt,
                                marker,
                                {.name = "empty", .symbol = share({}), .pose = {.x = 30}}}};
  Clip& price = place(row);
  const auto spanOf = [&](std::string_view name) {
    const Rect box = price.at(name).bounds();
    return std::pair{box.x, box.right()};
  };
  using Span = std::pair<double, double>;

  stage.setLanguage(*languageIndex("arabic"));
  price.showLanguage();
  EXPECT_TRUE(price.mirrored());
  EXPECT_EQ(spanOf("coin"), (Span{80, 100}));
  EXPECT_EQ(spanOf("figure"), (Span{10, 70}));
  EXPECT_EQ(spanOf("well"), (Span{-200, -100}));
  EXPECT_EQ(spanOf("wellIcon"), (Span{-125, -105}));
  EXPECT_EQ(price.at("empty").x(), -30);
  EXPECT_EQ(spanOf("marker"), (Span{-30, -20}));
  price.nextFrame();
  EXPECT_EQ(spanOf("marker"), (Span{-70, -60})) << "a child that moves keeps to its side";

  stage.setLanguage(*languageIndex("german"));
  price.showLanguage();
  EXPECT_FALSE(price.mirrored());
  EXPECT_EQ(spanOf("coin"), (Span{-100, -80}));
  EXPECT_EQ(spanOf("well"), (Span{100, 200}));
  EXPECT_EQ(spanOf("wellIcon"), (Span{105, 125}));
  EXPECT_EQ(spanOf("marker"), (Span{60, 70}));
  EXPECT_EQ(price.at("empty").x(), 30);
}

TEST_F(Display, AButtonSinksAndDarkensOnlyWhilePressed) {
  Clip& button =
      place({.button = true, .children = {block("face", {100, 100, 200, 100}, 0xc0c0c0)}}, "button");
  place({.children = {block("plain", {400, 100, 200, 100}, 0xc0c0c0)}}, "plain");
  Renderer renderer(stage);
  renderer.draw();
  const auto shade = [&](int x, int y) { return renderer.picture().at(x, y) & 0xffffff; };
  const std::uint32_t up = shade(200, 150);

  finger.press("button");
  EXPECT_EQ(stage.pressed(), &button);
  ASSERT_FALSE(renderer.draw().empty());
  EXPECT_LT(shade(200, 150) & 0xff, up & 0xff) << "darker";
  EXPECT_NE(shade(101, 101), up) << "sunk away from its corner";
  finger.release();
  ASSERT_FALSE(renderer.draw().empty());
  EXPECT_EQ(shade(200, 150), up);
  EXPECT_EQ(shade(101, 101), up);

  finger.press("plain");
  EXPECT_THAT(renderer.draw(), IsEmpty()) << "only a button has a pressed look";
  finger.release();
}

TEST_F(Display, RepaintingOnlyWhatChangedGivesTheSamePictureAsPaintingAll) {
  const Placement caption{
      .name = "caption",
      .symbol = share({.content = TextBox{.style = {.width = 200, .height = 40}, .fixed = "10"}})};
  Clip& panel = place({.children = {block("red", {0, 0, 100, 100}, 0xff0000),
                                    block("blue", {50, 50, 100, 100}, 0x0000ff), caption}});
  Renderer renderer(stage);
  renderer.draw();
  EXPECT_EQ(renderer.picture().at(60, 90) & 0xffffff, 0x0000ff);

  const Action changes[] = {[&] { panel.add(panel.at("red").ptr()); },
                            [&] { panel.at("blue").setPose({.rotation = 20}); },
                            [&] { panel.at("caption").setText(11); },
                            [&] { panel.setPose({.x = 30.5, .y = 7, .alpha = 0.5}); }, [&] { panel.hide(); }};
  for (const Action& change : changes) {
    change();
    const std::vector<Rect> areas = renderer.draw();
    ASSERT_FALSE(areas.empty());
    EXPECT_LT(areas.front().width, 400);
    Renderer fresh(stage);
    fresh.draw();
    EXPECT_TRUE(std::ranges::equal(renderer.picture().pixels, fresh.picture().pixels,
                                   [](auto a, auto b) { return ((a ^ b) & 0xffffff) == 0; }));
  }
  EXPECT_THAT(renderer.draw(), IsEmpty());
}

TEST_F(Display, KeepsThePicturesOfTheScreenBeforeSoThatGoingBackDecodesNothing) {
  const test::TemporaryFolder folder;
  const pack::PictureCache pictures(folder.path());
  const auto screen = [&](const std::string& colour) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720">)"
                            R"(<rect width="1280" height="720" fill=")" +
                            colour + R"("/></svg>)";
    return Symbol{.content = *pictures.art({.svg = svg, .box = kStageRect})};
  };
  Clip& room = place(screen("#3060a0"), "room");
  Clip& closeUp = place(screen("#a06030"), "closeUp");
  Clip& other = place(screen("#30a060"), "other");
  Renderer renderer(stage);
  const auto show = [&](const Clip& shown) {
    for (Clip* each : {&room, &closeUp, &other}) each->setVisible(each == &shown);
    ASSERT_FALSE(renderer.draw().empty());
  };
  const Picture& roomPicture = *std::get<Art>(room.symbol().content).picture;

  show(room);
  const std::weak_ptr<const Bitmap> roomPixels = roomPicture.bitmap();
  show(closeUp);
  EXPECT_FALSE(roomPixels.expired()) << "kept for the way back";
  show(room);
  EXPECT_EQ(roomPicture.bitmap(), roomPixels.lock()) << "not decoded again";
  const auto middle = [](const Bitmap& bitmap) { return bitmap.at(640, 360) & 0xffffff; };
  EXPECT_EQ(middle(renderer.picture()), middle(*roomPixels.lock()));
  show(closeUp);
  show(other);
  EXPECT_TRUE(roomPixels.expired()) << "two screens back";
  EXPECT_EQ(middle(renderer.picture()), middle(*std::get<Art>(other.symbol().content).picture->bitmap()));
}

TEST(TextLayout, WrapsScriptsWithoutBlanksAndShrinksToFit) {
  const TextStyle box{.width = 220, .height = 110, .size = 24};
  const auto in = [](std::string_view id) { return kLanguages[*languageIndex(id)]; };
  for (const auto& [id, text] : {std::pair{"thai", "กุญแจอยู่ในลิ้นชักใต้หน้าต่างบานใหญ่"},
                                 {"japanese", "鍵は大きな窓の下の引き出しにあります"}}) {
    const TextFit fit = fitText(text, box, in(id));
    EXPECT_EQ(fit.size, box.size) << id;
    EXPECT_EQ(fit.missingGlyphs, 0) << id;
  }
  const TextFit shrunk = fitText("Schlüsselblumenstrauß", box, in("german"));
  EXPECT_LT(shrunk.size, box.size);
  EXPECT_FALSE(shrunk.overflows);
  EXPECT_TRUE(fitText(std::string(80, 'W'), box, in("german")).overflows);
  EXPECT_GT(fitText("\U0010fffd", box, in("english")).missingGlyphs, 0);
}

/// The inked columns of each line of a drawn text, top first. A line is a run of rows with ink; dots and
/// marks a few rows off still belong to it.
std::vector<std::pair<int, int>> inkedLines(const Bitmap& bitmap) {
  std::vector<std::pair<int, int>> lines;
  int lastInked = -100;
  for (int y = 0; y < bitmap.height; ++y) {
    int left = bitmap.width;
    int right = -1;
    for (int x = 0; x < bitmap.width; ++x) {
      if ((bitmap.at(x, y) >> 24) > 0x40) left = std::min(left, x), right = std::max(right, x);
    }
    if (right < 0) continue;
    if (y - lastInked > 4) lines.emplace_back(left, right);
    lastInked = y;
    lines.back() = {std::min(lines.back().first, left), std::max(lines.back().second, right)};
  }
  return lines;
}

TEST(TextLayout, AJapaneseWordInKatakanaShrinksRatherThanBreaks) {
  const Language& japanese = kLanguages[*languageIndex("japanese")];
  const TextStyle box{.width = 130, .height = 80, .size = 24};
  const std::string word = "クラウドセーブ";
  const TextFit fit = fitText(word, box, japanese);
  EXPECT_LT(fit.size, box.size);
  EXPECT_FALSE(fit.overflows);
  EXPECT_EQ(inkedLines(drawText(word, box, japanese)).size(), 1u);
  EXPECT_EQ(inkedLines(drawText("雲にセーブ、" + word, box, japanese)).size(), 2u)
      << "it still breaks between words";
}

TEST(TextLayout, BalancesItsLinesSoThatNoWordStandsAloneOnTheLastAndKeepsTheirAlignment) {
  const auto in = [](std::string_view id) { return kLanguages[*languageIndex(id)]; };
  // Set to the full width, each of these would leave its last word alone on the second line.
  const std::vector<std::pair<const char*, std::string>> texts{
      {"english", "Gran smiles, but I know she misses him. And today is her birthday!"},
      {"arabic", "هوب يشير إلى المرصد في الأعلى. كان جدي يحب مراقبة النجوم من هناك."}};
  for (const auto& [id, text] : texts) {
    const bool rightToLeft = in(id).rightToLeft;
    for (const Align align : {Align::Start, Align::Centre, Align::End}) {
      SCOPED_TRACE(std::string(id) + " aligned " + std::to_string(static_cast<int>(align)));
      const TextStyle style{.width = 832, .height = 116, .size = 27, .align = align};
      ASSERT_FALSE(fitText(text, style, in(id)).overflows);
      const std::vector<std::pair<int, int>> lines = inkedLines(drawText(text, style, in(id)));
      ASSERT_EQ(lines.size(), 2u);
      const int first = lines[0].second - lines[0].first;
      const int last = lines[1].second - lines[1].first;
      EXPECT_GT(last, first * 2 / 3);
      EXPECT_LT(std::max(first, last), style.width * 4 / 5);
      const bool toRight = (align == Align::End) != rightToLeft;
      for (const auto& [left, right] : lines) {
        if (align == Align::Centre) {
          EXPECT_NEAR(left + right, 2 * kTextMargin + style.width, 6);
        } else if (toRight) {
          EXPECT_NEAR(right, kTextMargin + style.width, 6);
        } else {
          EXPECT_NEAR(left, kTextMargin, 6);
        }
      }
    }
  }
}

TEST(TextLayout, FiguresAndLatinNamesKeepToTheSidesOfTheLanguage) {
  for (const char* id : {"arabic", "english"}) {
    const Language& language = kLanguages[*languageIndex(id)];
    for (const char* text : {"1250", "Nimbo"}) {
      for (const Align align : {Align::Start, Align::End}) {
        SCOPED_TRACE(std::string(id) + " \"" + text + "\" aligned " +
                     std::to_string(static_cast<int>(align)));
        const TextStyle style{.width = 300, .height = 40, .size = 24, .align = align};
        const auto [left, right] = inkedLines(drawText(text, style, language)).at(0);
        if ((align == Align::End) != language.rightToLeft) {
          EXPECT_NEAR(right, kTextMargin + style.width, 6);
        } else {
          EXPECT_NEAR(left, kTextMargin, 6);
        }
      }
    }
  }
}

}  // namespace
}  // namespace nimbo
