/*
 * Compiles and builds a tiny content folder and checks the resulting clips, pictures, packages and
 * messages. Apart from the arithmetic test, each test gets a temporary folder with an art library,
 * a file of templates and a catalogue for each language. Tests then take one of two ways: they
 * compile a piece of XML as the inside of a class "it", or they write source files and run the
 * build jobs, reading the log to see what was done. Tests that run a step twice rely on the cache
 * and build folders staying in place between the calls.
 */
#include <cairo.h>
#include <gmock/gmock.h>

#include <sstream>

#include "pack/Arithmetic.h"
#include "pack/Build.h"
#include "pack/ContentError.h"
#include "pack/Files.h"
#include "pack/Preview.h"
#include "platform/display/Clip.h"
#include "support/Folders.h"

namespace nimbo::pack {
namespace {

using testing::HasSubstr;

/// A small content folder of its own.
class PackTest : public testing::Test {
 protected:
  PackTest() {
    drawLibrary("#0000ff", "#00ff00");
    write("templates/kit.xml", R"(<package catalogue="kit">
        <template name="label" words=""><text name="txt" w="90" h="20">{words}</text></template>
        <template name="sign" caption="" w="10" h="{w * 2}">
          <clip><area name="board" w="{w}" h="{h}"/><place template="label" words="{caption}"/><slot/></clip>
        </template>
        <template name="endless"><place template="endless"/></template>
      </package>)");
    // The first message continues over several lines and joins to "de %1" for German. "Open" has
    // one translation for the context "door" and another without it, which is left empty for "th"
    // alone. "Pay %1" is translated with the wrong argument on purpose. The fault test needs both
    // of these flaws.
    for (const Language& language : kLanguages) {
      const std::string code(language.code);
      write("locale/" + code + "/shop.po",
            "# A comment\nmsgid \"Buy \\\"%1\\\"\"\nmsgstr \"\"\n\"" + code + "\"\n\" %1\"\n\n" +
                "msgctxt \"door\"\nmsgid \"Open\"\nmsgstr \"door\"\n\n" + "msgid \"Open\"\nmsgstr \"" +
                (code == "th" ? "" : "x") + "\"\n\n" + "msgid \"Pay %1\"\nmsgstr \"%2\"\n");
    }
  }

  void write(const std::string& file, const std::string& text) const {
    writeFile(folders.content / file, text);
  }

  void drawLibrary(const std::string& tile, const std::string& other) {
    write("art/base.svg", "<svg><style>.tint{color:" + tile + "} .other{color:" + other + R"(}</style><defs>
        <path id="square" d="M0 0h100v100H0z" fill="currentColor"/>
        <g id="tile" data-color="blue"><use href="#square" class="tint"/></g>
        <circle id="ball" r="5" fill=")" +
                              other + R"("/>
        <g id="twice"/><g id="twice"/></defs></svg>)");
  }

  /// The class "it" with this inside, from line 2 of "it.xml" on.
  Package compile(const std::string& inside) const {
    // The nine frames are the parent's length against which the tests give their frame ranges and
    // keys. The content is loaded anew at each call, so changes to the folder between two calls
    // count; only the cache carries over.
    const auto xml =
        "<package catalogue='shop'><clip class='it' length='9'>\n" + inside + "</clip></package>";
    return Content(folders.content, folders.cache).compile({parseXml(xml, "it.xml")});
  }
  ClipPtr make(const std::string& inside) { return Clip::create(compile(inside).classes.at("it")); }

  // Runs the jobs that are out of date and returns their log, with "FAILED" at its end if one did
  // not succeed. An empty result therefore means that there was nothing to do. The list of jobs is
  // made afresh each time, so added and removed files are noticed.
  std::string build() {
    std::ostringstream log;
    const bool succeeded = runJobs(packageJobs(folders), folders, log);
    return log.str() + (succeeded ? "" : "FAILED");
  }

  // Must stay before `folders`, whose paths are made from it: members are initialised in the order
  // of their declaration.
  test::TemporaryFolder root;
  Folders folders{root.path() / "content", root.path() / "build", root.path() / "cache"};
};

TEST(ArithmeticTest, FillsBraces) {
  const std::string seven = "7";
  // A null pointer tells that a name is unknown, which makes "{j}" below a fault.
  const auto lookup = [&](std::string_view name) { return name == "i" ? &seven : nullptr; };
  // With i = 7, (7 - 1) % 5 is 1, so the second text gives 120 + 200 = 320. `//` rounds down and
  // `%` takes the sign of the divisor: -7 // 2 is -4 and -7 % 3 is 2. Angles are in degrees, a
  // zero loses its minus sign, fractions keep four digits, and comparisons bind more loosely than
  // sums and give 0 or 1.
  const std::pair<const char*, const char*> cases[] = {
      {"a{i}b{ i }", "a7b7"},       {"{120 + (i - 1) % 5 * 200}", "320"},
      {"{10 - 3 - 2}", "5"},        {"{i / 2} {i // 2} {-i // 2} {-i % 3}", "3.5 3 -4 2"},
      {"{1 / 3}", "0.3333"},        {"{-sin(180)} {cos(60) * abs(-4)}", "0 2"},
      {"{1000 * 1000}", "1000000"}, {"{i > 7}{i >= 7}{i == 3 + 4}{i != 7}", "0110"},
  };
  for (const auto& [text, filled] : cases) EXPECT_EQ(fillBraces(text, lookup), filled);
  // In turn: an unknown name, a missing operand, an open parenthesis, two values without an
  // operator, a division by zero and an open brace.
  for (const char* bad : {"{j}", "{i +}", "{(i}", "{i i}", "{1 / 0}", "{i"}) {
    EXPECT_THROW(fillBraces(bad, lookup), std::invalid_argument) << bad;
  }
}

// The repeat runs with n = 1, 2, 3 and w = 10, 20, 30, and the condition leaves out n = 2. The
// clip inside `place` goes to the template's slot, with its own braces filled from the repeat.
TEST_F(PackTest, ExpandsTemplatesAndTranslatesInTheCatalogueOfThePlacingFile) {
  const ClipPtr clip = make(R"(
      <repeat var="w" index="n" values="10 20 30">
        <place if="{n != 2}" template="sign" name="s{n}" x="{n * 100}" w="{w}" caption='Buy "%1"'>
          <clip name="extra{w}"/>
        </place>
      </repeat>
      <text name="door" w="9" h="9" context="door">Open</text>)");
  EXPECT_FALSE(clip->find("s2"));
  // x is 3 * 100, and the height was not given, so it is the default of twice the width, 60.
  EXPECT_EQ(clip->at("s3.board").bounds(), (Rect{300, 0, 30, 60}));
  EXPECT_TRUE(clip->find("s1.extra10"));
  const auto german = [&](const char* path) {
    return std::get<TextBox>(clip->at(path).symbol().content).localised->at(*languageIndex("german"));
  };
  EXPECT_EQ(german("s1.txt"), "de %1");
  // Without its context the text would come out as "x".
  EXPECT_EQ(german("door"), "door");
}

// A label used as a range lasts until the next label: "first" covers frames 2 and 3, as "second"
// starts at 4. "6-" runs to the parent's last frame.
TEST_F(PackTest, BuildsTimelines) {
  const ClipPtr clip = make(R"(
      <clip name="early" frames="first"/><clip name="late" frames="6-"/>
      <clip name="mover" x="10" y="5"><key frame="5" x="50"/><key frame="9" alpha="0"/></clip>
      <label name="first" frame="2"/><label name="second" frame="4"/>)");
  std::string present;
  for (int frame = 1; frame <= 9; ++frame) {
    clip->gotoAndStop(frame);
    present += clip->find("early") ? 'e' : clip->find("late") ? 'l' : '.';
  }
  EXPECT_EQ(present, ".ee..llll");
  // The loop has left the clip on frame 9. The last key sets only the alpha, so x keeps the 50 of
  // the key before it and y its first value.
  EXPECT_EQ(clip->at("mover").pose(), (Pose{.x = 50, .y = 5, .alpha = 0}));
  clip->gotoAndStop(3);
  // Frame 3 is halfway between frame 1 with x = 10 and the key at frame 5 with x = 50.
  EXPECT_EQ(clip->at("mover").x(), 30);
}

// A picture covers only what is drawn, inside the box if there is one. In the third case the box
// spans y from -9 to 41 but the tile starts at 0, which leaves 50 by 41, and a density of 2 makes
// the picture 100 pixels wide. The ball is not opaque because its corners stay empty. The last
// case needs its own raw string delimiter, since `url(#cut)"` would end a plain one.
TEST_F(PackTest, TrimsPicturesWhereverTheyLie) {
  const std::tuple<const char*, Rect, int, bool> cases[] = {
      {R"(<art><use href="#tile" x="-250" y="900"/></art>)", {-250, 900, 100, 100}, 100, true},
      {R"(<art><use href="#ball" x="3000"/></art>)", {2995, -5, 10, 10}, 10, false},
      {R"(<art box="20 -9 50 50" density="2"><use href="#tile"/></art>)", {20, 0, 50, 41}, 100, true},
      {R"x(<art><clipPath id="cut"><use href="#square"/></clipPath>
          <circle r="3000" clip-path="url(#cut)"/></art>)x",
       {0, 0, 100, 100},
       100,
       true},
  };
  for (const auto& [xml, bounds, width, opaque] : cases) {
    const Art art = std::get<Art>(make(xml)->children().at(0)->symbol().content);
    EXPECT_EQ(art.bounds, bounds) << xml;
    EXPECT_EQ(art.picture->width(), width) << xml;
    EXPECT_EQ(art.picture->opaque(), opaque) << xml;
  }
  // Art that draws nothing is accepted and takes up no room.
  EXPECT_TRUE(make("<art><g/></art>")->bounds().empty());
}

TEST_F(PackTest, RedrawsAPictureOnlyWhenArtThatItUsesChanges) {
  // The pixel in the middle of the picture, as alpha, red, green and blue from the highest byte
  // down.
  const auto drawnColor = [&] {
    return preview(compile(R"(<art box="0 0 9 9"><use href="#tile"/></art>)"), "it", {}).at(4, 4);
  };
  EXPECT_EQ(drawnColor(), 0xff0000ff);
  drawLibrary("#0000ff", "#ffffff");
  EXPECT_EQ(drawnColor(), 0xff0000ff);
  // The library file has changed, but not the part that the tile uses, so no second picture was
  // added to the cache.
  EXPECT_EQ(filesBelow(folders.cache).size(), 1u);
  drawLibrary("#ff0000", "#ffffff");
  EXPECT_EQ(drawnColor(), 0xffff0000);
}

TEST_F(PackTest, FaultsSayWhereTheyAre) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n<clip></button>", "it.xml:3: "},
      {"<art>\n\n<use href='#lantren'/></art>", "it.xml:4: unknown art \"lantren\""},
      {"<art source='7.toml:17'><use href='#lantren'/></art>", "7.toml:17: unknown art"},
      {"<art><image href='/etc/passwd'/></art>", "it.xml:2: art can only refer to an id"},
      {"<art><use href='#twice'/></art>", "base.svg:5: id \"twice\" is also at"},
      {"<art><g id='square'/><use href='#tile'/></art>", "base.svg:3: needs the art \"square\""},
      {"<art><rect width='5000' height='9'/></art>", "it.xml:2: the picture (0 0 5000 9) is too large"},
      {"<clip x='12px'/>", "it.xml:2: x is \"12px\" but must be a number"},
      {"<clip rotation='9'/>", "it.xml:2: <clip> has no attribute \"rotation\""},
      {"<fill w='1' h='1' color='red'/>", "must be a colour"},
      {"<circle r='1'/>", "it.xml:2: <circle> does not belong here"},
      {"<clip frames='8-10'/>", "not among the parent's 9"},
      {"<clip frames='opne'/>", "neither a label nor a range"},
      {"<clip><key frame='4'/><key frame='4'/></clip>", "must be from 5 to 9"},
      {"<place class='it'/>", "it.xml:2: class \"it\" contains itself"},
      {"<place class='other'/>", "unknown class"},
      {"<place template='sing'/>", "it.xml:2: unknown template"},
      {"<place template='sign' width='3'/>", "it.xml:2: template \"sign\" has no parameter \"width\""},
      {"<place template='endless'/>", "kit.xml:6: template \"endless\" places itself"},
      {"<place template='sign' caption='Open'/>", "it.xml:2: shop.po has no translation of \"Open\" for th"},
      {"<text w='9' h='9'>Pay %1</text>", "it.xml:2: ar/shop.po changes the arguments"},
  };
  // The matcher calls what it is given and catches the exception itself, so the compilation is
  // wrapped in a lambda.
  for (const auto& fault : cases) {
    EXPECT_THAT([&] { compile(fault.first); }, testing::ThrowsMessage<ContentError>(HasSubstr(fault.second)));
  }
}

// The three jobs are one package from the two files of packages/one, a plain copy of list.xml, and
// a package from the folder offer.package, which becomes offer.zip.
TEST_F(PackTest, RebuildsOnlyWhatIsOutOfDate) {
  write("packages/one/a.xml", "<package><clip class='a'><place class='b'/></clip></package>");
  write("packages/one/b.xml", "<package><clip class='b'/></package>");
  write("site/news/list.xml", "<news/>");
  write("site/news/offer.package/a.xml", "<package><clip class='offer'/></package>");
  EXPECT_THAT(build(), HasSubstr("[3/3]"));
  EXPECT_EQ(Package::fromFile(folders.share() / "one.zip").classes.size(), 2u);
  EXPECT_TRUE(Package::fromFile(folders.site() / "news/offer.zip").classes.contains("offer"));
  EXPECT_EQ(readFile(folders.site() / "news/list.xml"), "<news/>");
  EXPECT_EQ(build(), "");

  // A missing result is enough to run its job again, and only that one.
  std::filesystem::remove(folders.site() / "news/offer.zip");
  EXPECT_EQ(build(), "[1/1] site/news/offer.zip\n");
  // A change to the art library puts a package out of date even though it draws no art.
  drawLibrary("red", "green");
  EXPECT_THAT(build(), HasSubstr("one.zip"));

  std::filesystem::remove(folders.content / "packages/one/b.xml");
  // The second attempt shows that a failed job does not count as done: it must fail again with the
  // same message instead of leaving an empty log.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT(build(), testing::EndsWith("a.xml:1: unknown class \"b\"\nFAILED"));
  }
}

TEST_F(PackTest, DrawsTheIconFromTheArtAtEverySize) {
  // The tile fills the upper right quarter of the box.
  write("icon.xml", R"(<icon box="-100 0 200 200"><use href="#tile"/></icon>)");
  // The colours at three points: the middle of the upper left, upper right and lower right
  // quarters. The list stays empty if the picture has another size, as when the file cannot be
  // read, and then no expected list matches.
  const auto pixels = [&](int size) {
    const std::string name = std::to_string(size) + 'x' + std::to_string(size);
    const auto file = folders.build / "share/icons/hicolor" / name / "apps/nimbovale.png";
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    std::vector<std::uint32_t> seen;
    if (cairo_image_surface_get_width(png) == size && cairo_image_surface_get_height(png) == size) {
      const auto at = [&](int x, int y) {
        // The stride counts bytes, so the row is found before the cast to whole pixels.
        return reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(png) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(png))[x];
      };
      seen = {at(size / 4, size / 4), at(size * 3 / 4, size / 4), at(size * 3 / 4, size * 3 / 4)};
    }
    // The pixels belong to the surface; `seen` already holds copies of them.
    cairo_surface_destroy(png);
    return seen;
  };
  // One job writes the icon in its several sizes, and its log names only the largest.
  EXPECT_EQ(build(), "[1/1] share/icons/hicolor/256x256/apps/nimbovale.png\n");
  for (const int size : {48, 64, 128, 256}) {
    EXPECT_THAT(pixels(size), testing::ElementsAre(0u, 0xff0000ffu, 0u)) << size;
  }
  EXPECT_EQ(build(), "");
  drawLibrary("#ff0000", "#ffffff");
  EXPECT_THAT(build(), HasSubstr("nimbovale.png"));
  EXPECT_THAT(pixels(48), testing::ElementsAre(0u, 0xffff0000u, 0u));

  const std::pair<const char*, const char*> faults[] = {
      {R"(<icon box="0 0 100 50"><use href="#tile"/></icon>)", "icon.xml:1: needs a square box"},
      {R"(<icon><use href="#tile"/></icon>)", "icon.xml:1: needs a square box"},
      {R"(<icon box="0 0 9 9" size="9"/>)", "icon.xml:1: <icon> has no attribute \"size\""},
      {R"(<icon box="0 0 9 9"><use href="#nothing"/></icon>)", "unknown art \"nothing\""},
      {R"(<picture box="0 0 9 9"/>)", "icon.xml:1: expected <icon>"},
  };
  for (const auto& [xml, fault] : faults) {
    // Writing a new source puts the icon out of date, so each fault comes from a fresh run of the
    // job.
    write("icon.xml", xml);
    EXPECT_THAT(build(), testing::AllOf(HasSubstr(fault), testing::EndsWith("FAILED"))) << xml;
  }
}

}  // namespace
}  // namespace nimbo::pack
