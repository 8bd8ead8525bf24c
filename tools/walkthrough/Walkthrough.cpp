/*
 * Plays a level by asking it for its next move until the scene is "cong", and publishes the moves
 * as illustrated pages. Each move is pictured and marked before it is played, so the picture shows
 * what the reader has to find on the screen. The pictures are written during play and shared by
 * all languages; the pages are made from the collected steps once the level is through.
 */
#include "walkthrough/Walkthrough.h"

#include <webp/encode.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "level/LevelContract.h"
#include "platform/text/Languages.h"

namespace nimbo {
namespace {

namespace fs = std::filesystem;

// Also how long a hold lasts and how often a waiting level is asked again.
constexpr Millis kBetweenMoves = 100ms;
// Counts turns of the loop, waits included: at 100 ms each, about five minutes.
constexpr int kMaxMoves = 3000;
constexpr float kQuality = 72;

constexpr Color kInk = 0xff2e1424;
constexpr Color kMark = 0xffffc21a;
constexpr double kRing = 46;

/// One step of the solution: what to do, and its picture.
struct Step {
  Move::Kind kind;
  std::string picture;
  std::string anchor;  ///< "puzzle-N" on the first step in the scene of puzzle N, which its video link names.
};

void paint(Bitmap& bitmap, int x, int y, Color color) {
  if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height) {
    bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] = color;
  }
}

/// Paints the points whose distance from `centre` lies between `inner` and `outer`.
void disc(Bitmap& bitmap, Point centre, double inner, double outer, Color color) {
  for (int y = static_cast<int>(centre.y - outer); y <= static_cast<int>(centre.y + outer); ++y) {
    for (int x = static_cast<int>(centre.x - outer); x <= static_cast<int>(centre.x + outer); ++x) {
      const double distance = std::hypot(x - centre.x, y - centre.y);
      if (distance >= inner && distance <= outer) paint(bitmap, x, y, color);
    }
  }
}

void ring(Bitmap& bitmap, Point centre) {
  // Ink covers 38 to 54 pixels from the centre and the mark 42 to 50 over it, which leaves a dark
  // edge of 4 on both sides.
  disc(bitmap, centre, kRing - 8, kRing + 8, kInk);
  disc(bitmap, centre, kRing - 4, kRing + 4, kMark);
}

void dot(Bitmap& bitmap, Point centre) {
  disc(bitmap, centre, 0, 18, kInk);
  disc(bitmap, centre, 0, 13, kMark);
}

/// Beads from the ring to the dot.
void trail(Bitmap& bitmap, Point from, Point to) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  // Begins beyond the ring's outer edge at 54 and ends before the dot of radius 18. A length of
  // 200 gets beads at 60, 82, 104, 126, 148 and 170; one of 80 or less gets none, so a length of 0
  // never divides.
  for (double along = kRing + 14; along < length - 20; along += 22) {
    const double share = along / length;
    const Point bead{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
    disc(bitmap, bead, 0, 8, kInk);
    disc(bitmap, bead, 0, 5, kMark);
  }
}

/// Half the size, as plain RGBA; the stage is opaque.
std::vector<std::uint8_t> halved(const Bitmap& bitmap, int& width, int& height) {
  // Rounding down drops an odd last column or row, so 2 * x + 1 and 2 * y + 1 stay inside the
  // bitmap.
  width = bitmap.width / 2;
  height = bitmap.height / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        const int shift = 16 - 8 * channel;
        int sum = 0;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
          sum += static_cast<int>((bitmap.at(2 * x + dx, 2 * y + dy) >> shift) & 0xff);
        }
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel] = static_cast<std::uint8_t>(sum / 4);
      }
      rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 0xff;
    }
  }
  return rgba;
}

void writeWebp(const Bitmap& bitmap, const fs::path& file) {
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgba = halved(bitmap, width, height);
  std::uint8_t* encoded = nullptr;
  // The stride is in bytes, four a pixel. libwebp allocates `encoded` and reports failure as size
  // 0; WebPFree gives the memory back.
  const std::size_t size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, kQuality, &encoded);
  if (size == 0) throw DriveError("cannot encode " + file.string());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(encoded), static_cast<long>(size));
  WebPFree(encoded);
}

// Takes the same path that the driver is given later, so mark and touch concern the same clip. A
// missing clip and one without a touch point fail alike.
Point pointOf(Driver& game, const std::string& path) {
  const Clip* clip = game.clip("gameMc." + path);
  const auto point = clip != nullptr ? game.game().stage().touchPoint(*clip) : std::nullopt;
  if (!point) throw DriveError("the solution touches " + path + ", which takes no touch");
  return *point;
}

// Enough for text between tags; quotes pass unchanged, so the result does not belong in an
// attribute.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string filled(std::string text, int number) {
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

std::string textOf(const Package& texts, std::string_view id, std::size_t language) {
  const auto found = texts.strings.find(std::string("walkthrough-") + std::string(id));
  if (found == texts.strings.end())
    throw DriveError("the package holds no text walkthrough-" + std::string(id));
  return escaped(found->second->at(language));
}

void writePage(const std::vector<Step>& steps, int level, const Package& texts, std::size_t language,
               const fs::path& file) {
  // One index picks the language here and its string in textOf, so both must keep the same order.
  const Language& tongue = kLanguages[language];
  const auto text = [&](std::string_view id) { return textOf(texts, id, language); };
  std::ostringstream page;
  page << "<!doctype html>\n<html lang=\"" << tongue.code << "\" dir=\""
       << (tongue.rightToLeft ? "rtl" : "ltr") << "\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       << "<title>" << filled(text("title"), level) << "</title>\n"
       << "<style>body{font-family:sans-serif;background:#fff7e6;color:#2e1424;max-width:660px;margin:auto;"
          "padding:1em}figure{margin:2em 0}img{width:100%;height:auto;border-radius:10px}"
          "figcaption{margin-top:.4em}</style>\n</head>\n<body>\n"
       << "<h1>" << filled(text("title"), level) << "</h1>\n<p>" << text("intro") << "</p>\n";
  int number = 0;
  for (const Step& step : steps) {
    // These names are the ends of string ids, as in walkthrough-drag. Wait never gets here, for
    // writeWalkthrough records no such step.
    const std::string_view what = step.kind == Move::Kind::Drag   ? "drag"
                                  : step.kind == Move::Kind::Hold ? "hold"
                                                                  : "tap";
    // The page lies in its language's folder, hence the step up to the pictures. Fixed width and
    // height reserve the room of pictures not loaded yet, so that a jump to an anchor stays in
    // place.
    page << "<figure" << (step.anchor.empty() ? "" : " id=\"" + step.anchor + '"') << "><img src=\"../"
         << level << '/' << step.picture
         << "\" width=\"640\" height=\"360\" alt=\"\" loading=\"lazy\"><figcaption><b>"
         << filled(text("step"), ++number) << "</b> " << text(what) << "</figcaption></figure>\n";
  }
  page << "</body>\n</html>\n";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << page.str();
}

/// Sends the reader on to the page in the first of their languages that there is, else English.
void writeChooser(int level, const fs::path& file) {
  std::ostringstream page;
  page << "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Nimbo Vale " << level
       << "</title>\n<script>\nvar codes = [";
  for (const Language& language : kLanguages) page << '"' << language.code << "\",";
  // Goes from the least to the most wanted language, so the last hit wins. With pt-BR before en,
  // en is chosen first, then replaced by pt_BR or, failing that, by pt if the list has it. Query
  // and hash travel along, which keeps an anchor such as #puzzle-3 working.
  page << "];\nvar wanted = navigator.languages || [navigator.language || \"en\"];\nvar chosen = \"en\";\n"
          "for (var i = wanted.length - 1; i >= 0; --i) {\n"
          "  var tag = wanted[i].replace(\"-\", \"_\");\n"
          "  if (codes.indexOf(tag) >= 0) chosen = tag;\n"
          "  else if (codes.indexOf(tag.split(\"_\")[0]) >= 0) chosen = tag.split(\"_\")[0];\n}\n"
       << "location.replace(chosen + \"/" << level
       << ".html\" + location.search + location.hash);\n</script>\n</head>\n<body>\n<ul>\n";
  for (const Language& language : kLanguages) {
    page << "<li><a href=\"" << language.code << '/' << level << ".html\">" << language.nativeName
         << "</a></li>\n";
  }
  page << "</ul>\n</body>\n</html>\n";
  std::ofstream(file) << page.str();
}

}  // namespace

int writeWalkthrough(Driver& game, int level, const Package& texts, const fs::path& folder) {
  const fs::path pictures = folder / std::to_string(level);
  // A shorter solution would otherwise leave pictures of the former one behind.
  fs::remove_all(pictures);
  fs::create_directories(pictures);
  std::vector<Step> steps;
  std::set<std::string> puzzlesSeen;
  for (int moves = 0; game.scene() != "cong"; ++moves) {
    if (moves > kMaxMoves) throw DriveError("the solution goes round in circles in " + *game.scene());
    if (game.game().level() == nullptr) throw DriveError("the level has gone");
    const Move move = game.game().level()->nextMove();
    if (move.kind != Move::Kind::Wait) {
      Bitmap picture = game.picture();
      const Point from = pointOf(game, move.path);
      if (move.kind == Move::Kind::Drag) {
        const Point to = pointOf(game, move.onto);
        trail(picture, from, to);
        dot(picture, to);
      }
      // Ring and dot go over the trail, covering the beads that reach into them.
      ring(picture, from);
      char name[16];
      std::snprintf(name, sizeof name, "%03zu.webp", steps.size() + 1);
      writeWebp(picture, pictures / name);
      std::string anchor;
      // An id may occur only once in a page, so a scene played again gets no second anchor.
      if (const std::string scene = *game.scene(); isPuzzleLabel(scene) && !puzzlesSeen.contains(scene)) {
        puzzlesSeen.insert(scene);
        anchor = "puzzle-" + scene.substr(scene.size() - 1);
      }
      steps.push_back({move.kind, name, anchor});
      if (move.kind == Move::Kind::Tap) game.tap("gameMc." + move.path);
      if (move.kind == Move::Kind::Drag) game.drag("gameMc." + move.path, "gameMc." + move.onto);
      if (move.kind == Move::Kind::Hold) {
        game.press("gameMc." + move.path);
        game.wait(kBetweenMoves);
        game.release();
      }
    }
    // Needed after Wait too: it lets the game move on before the level is asked again.
    game.wait(kBetweenMoves);
  }
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    writePage(steps, level, texts, language,
              folder / std::string(kLanguages[language].code) / (std::to_string(level) + ".html"));
  }
  // Must stay last: upToDate in main.cpp judges a level by this file's time, and a run that breaks
  // off earlier leaves it untouched.
  writeChooser(level, folder / (std::to_string(level) + ".html"));
  return static_cast<int>(steps.size());
}

}  // namespace nimbo
