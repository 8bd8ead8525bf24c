/*
 * Turns a package's classes and strings into a compact byte string and back. One set of describe
 * overloads lists the fields of each record, and both Writer and Reader walk through it, so the
 * two agree on the order. The bytes hold the signature, a table of texts, a table of symbols and
 * then the exports, which refer to the tables by position. A symbol's children come before it in
 * the table, and Reader relies on this to resolve references and add up costs in one pass.
 */
#include "platform/packages/Index.h"

#include <glib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace nimbo {
namespace {

constexpr std::string_view kSignature = "nimbovale package 2\n";

constexpr int kMaxListLength = 20'000;
constexpr int kMaxFrames = 10'000;
constexpr int kMaxTextBytes = 32'768;
constexpr int kMaxTextBoxSide = 4096;
constexpr double kMaxMagnitude = 1e6;

/// What making one instance of a symbol could cost if all its frames were shown at once.
struct Cost {
  // Levels of nesting with the symbol itself included, so a symbol without children has depth 1.
  int depth = 1;
  std::int64_t clips = 1;
  std::int64_t textPixels = 0;
};
constexpr Cost kMaxCost{.depth = 48, .clips = 50'000, .textPixels = 128'000'000};

using SymbolPtr = std::shared_ptr<const Symbol>;
using TextPtr = std::shared_ptr<const LocalisedText>;

// The layout of each record, stated once for both `Writer` and `Reader`.

void describe(auto& io, Rect& rect) { io(rect.x, rect.y, rect.width, rect.height); }
void describe(auto& io, Pose& pose) {
  io(pose.x, pose.y, pose.scaleX, pose.scaleY, pose.rotation, pose.alpha);
}
void describe(auto&, std::monostate&) {}
void describe(auto& io, Art& art) { io(art.picture, art.bounds); }
void describe(auto& io, Patch& patch) { io(patch.bounds, patch.color); }
// A flag is a whole number of at most 1, so Reader refuses anything greater.
void describe(auto& io, bool& flag) { io.upTo(flag, true); }
void describe(auto& io, Color& color) { io.upTo(color, Color{0xffffff}); }

void describe(auto& io, LocalisedText& text) {
  for (auto& translation : text) io(translation);
}

void describe(auto& io, TextBox& box) {
  auto& style = box.style;
  io.upTo(style.width, kMaxTextBoxSide);
  io.upTo(style.height, kMaxTextBoxSide);
  io.upTo(style.font, Font::Sans);
  io.upTo(style.align, Align::End);
  io.upTo(style.valign, Align::End);
  io.upTo(style.lines, kMaxTextBoxSide);
  io(style.size, style.bold, style.color, style.outline, style.shadow, box.localised, box.fixed);
}

void describe(auto& io, Label& label) {
  io.upTo(label.frame, kMaxFrames);
  io(label.name, label.stop);
}

void describe(auto& io, Key& key) {
  io.upTo(key.frame, kMaxFrames);
  io.upTo(key.ease, Ease::Back);
  io(key.pose);
}

void describe(auto& io, Placement& child) {
  io.upTo(child.firstFrame, kMaxFrames);
  // Only the range of int limits the last frame, which may therefore lie beyond the end of the
  // parent's timeline.
  io.upTo(child.lastFrame, std::numeric_limits<int>::max());
  io.upTo(child.touch, TouchMode::Children);
  io(child.name, child.symbol, child.pose, child.keys, child.visible, child.mask);
}

void describe(auto& io, Symbol& symbol) {
  io.upTo(symbol.length, kMaxFrames);
  io.upTo(symbol.playback, Playback::Loop);
  io(symbol.className, symbol.content, symbol.button, symbol.mirrored, symbol.labels, symbol.children);
}

template <typename Item>
void describe(auto& io, std::pair<std::string, Item>& named) {
  io(named.first, named.second);
}

// A flag comes first and the value follows only if it is set. When reading, an empty item is given
// a value for the reader to fill.
template <typename Item>
void describe(auto& io, std::optional<Item>& item) {
  bool present = item.has_value();
  io(present);
  if (present) io(item ? *item : item.emplace());
}

// When writing, resize changes nothing; when reading, it makes the default items that the loop
// then fills. Reader checks the length before any of them is allocated.
template <typename Item>
void describe(auto& io, std::vector<Item>& list) {
  int length = static_cast<int>(list.size());
  io.upTo(length, kMaxListLength);
  list.resize(length);
  for (auto& item : list) io(item);
}

// The position of the alternative goes first, then the alternative itself; with three kinds,
// Reader accepts positions 0 to 2. When reading, a position other than the current one picks a
// default-made alternative from an array with one variant for each kind. When writing, the
// position is unchanged and the content stays as it is.
template <typename... Kinds>
void describe(auto& io, std::variant<Kinds...>& content) {
  std::size_t kind = content.index();
  io.upTo(kind, sizeof...(Kinds) - 1);
  if (kind != content.index()) content = std::array{std::variant<Kinds...>(Kinds{})...}[kind];
  std::visit([&](auto& chosen) { io(chosen); }, content);
}

/// What the index ends with.
struct Exports {
  std::vector<SymbolPtr> classes;
  std::vector<std::pair<std::string, TextPtr>> strings;
};

void describe(auto& io, Exports& exports) { io(exports.classes, exports.strings); }

// Collects output in out_, but encodes each text and symbol apart and adds it to a table, so that
// only its position remains where it was used.
class Writer {
 public:
  explicit Writer(PictureList& pictures) : pictures_(pictures) {}

  std::string write(Exports exports) {
    // Encoding the exports is what fills both tables, so it has to come first although its bytes
    // go last.
    const std::string ending = encode(std::move(exports));
    out_ = kSignature;
    for (const Table* table : {&texts_, &symbols_}) {
      whole(table->positions.size());
      out_ += table->bytes;
    }
    return out_ + ending;
  }

  void operator()(auto&... fields) { (put(fields), ...); }

  // The second argument only gives this the same form as Reader::upTo, which enforces the limit.
  template <typename Whole>
  void upTo(Whole value, Whole) {
    whole(static_cast<std::uint64_t>(value));
  }

 private:
  /// Records in the order of their first use, each once.
  struct Table {
    std::unordered_map<std::string, std::size_t> positions;
    std::string bytes;

    // Equal bytes get the position of their first use: adding A, B and A again gives 0, 1 and 0.
    std::size_t add(const std::string& record) {
      const auto [entry, added] = positions.emplace(record, positions.size());
      if (added) bytes += record;
      return entry->second;
    }
  };

  // Sets the output so far aside, encodes into an empty out_ and swaps the two back. This nests,
  // since encoding a symbol encodes its children in the same way. The record is taken by value
  // because describe needs fields it could change, while shared symbols and texts are const.
  std::string encode(auto record) {
    std::string outer = std::exchange(out_, {});
    put(record);
    return std::exchange(out_, std::move(outer));
  }

  // Seven bits a byte, the lowest first, with the top bit set on every byte but the last. 300
  // becomes 0xAC 0x02.
  void whole(std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) out_ += static_cast<char>(value | 0x80);
    out_ += static_cast<char>(value);
  }

  void put(auto& record) { describe(*this, record); }

  /// With its bytes reversed a round number has only leading zeros, and so is short.
  void put(double& number) { whole(GUINT64_SWAP_LE_BE(std::bit_cast<std::uint64_t>(number))); }

  void put(std::string& text) {
    whole(text.size());
    out_ += text;
  }

  // Zero stands for no text, so positions in the table are written one higher and the first text
  // is 1.
  void put(TextPtr& text) { whole(text ? texts_.add(encode(*text)) + 1 : 0); }

  // written_ spares encoding a shared symbol again, while the table merges separate symbols with
  // equal bytes. The symbol is encoded before it is added, which puts its children into the table
  // ahead of it.
  void put(SymbolPtr& symbol) {
    if (!written_.contains(symbol.get())) written_.emplace(symbol.get(), symbols_.add(encode(*symbol)));
    whole(written_.at(symbol.get()));
  }

  // The list belongs to the caller, so pictures already in it keep their positions and a new one
  // goes to the end.
  void put(std::shared_ptr<const Picture>& picture) {
    const auto same = [&](const auto& other) { return other->webp() == picture->webp(); };
    const std::size_t position = std::ranges::find_if(pictures_, same) - pictures_.begin();
    if (position == pictures_.size()) pictures_.push_back(picture);
    whole(position);
  }

  PictureList& pictures_;
  Table texts_;
  Table symbols_;
  // The keys are plain addresses, which stay unique because the exports being encoded keep their
  // symbols alive.
  std::unordered_map<const Symbol*, std::size_t> written_;
  std::string out_;
};

// Consumes rest_ from the front. Texts and symbols go into lists that later records pick from, so
// a reference can reach only what has been read already.
class Reader {
 public:
  Reader(std::string_view index, const PictureList& pictures) : rest_(index), pictures_(pictures) {}

  Exports read() {
    require(rest_.starts_with(kSignature), "not a package of this game's format");
    rest_.remove_prefix(kSignature.size());
    for (auto left = whole(kMaxListLength); left > 0; --left) texts_.push_back(record<LocalisedText>());
    // A symbol joins the list only after its checks, so each one that can be referred to has a
    // cost for checkedCost to look up.
    for (auto left = whole(kMaxListLength); left > 0; --left) {
      const auto symbol = record<Symbol>();
      checkValues(*symbol);
      costs_.emplace(symbol.get(), checkedCost(*symbol));
      symbols_.push_back(symbol);
    }
    Exports exports;
    get(exports);
    require(rest_.empty(), "the index goes on after its end");
    // A reference of 0 passes as a null text when it is read, so exported strings need this check
    // of their own.
    for (const auto& [id, text] : exports.strings) require(text != nullptr, "a string has no text");
    return exports;
  }

  void operator()(auto&... fields) { (get(fields), ...); }

  template <typename Whole>
  void upTo(Whole& value, Whole most) {
    value = static_cast<Whole>(whole(static_cast<std::uint64_t>(most)));
  }

 private:
  static void require(bool holds, const char* otherwise) {
    if (!holds) throw PackageError(otherwise);
  }

  static void checkValues(const Symbol& symbol) {
    // Frames count from 1. upTo sets only upper bounds, so the lower ones are tested here.
    const auto onTimeline = [&](int frame) { return frame >= 1 && frame <= symbol.length; };
    require(symbol.length >= 1, "a clip has no frames");
    for (const auto& label : symbol.labels) require(onTimeline(label.frame), "a label lies off its timeline");
    for (const auto& child : symbol.children) {
      require(onTimeline(child.firstFrame), "a child lies off its timeline");
      // This finds neighbours whose frame does not rise, so equal frames are refused as well: 1,
      // 5, 5 fails.
      require(std::ranges::adjacent_find(child.keys, std::greater_equal(), &Key::frame) == child.keys.end(),
              "keys are out of order");
    }
    if (const auto* box = std::get_if<TextBox>(&symbol.content)) {
      const auto& style = box->style;
      require(style.width > 0 && style.height > 0 && style.size >= 1 && style.size <= kStageHeight,
              "a text has an impossible size");
    }
  }

  // Adds up the finished costs of the children, so a symbol used twice counts twice although it is
  // stored once: with two children of 3 clips each, the result is 1 + 3 + 3 = 7. The sums cannot
  // overflow, as each child has passed the limits itself and 20,000 children of 50,000 clips make
  // only a thousand million.
  Cost checkedCost(const Symbol& symbol) const {
    Cost cost;
    if (const auto* box = std::get_if<TextBox>(&symbol.content)) {
      cost.textPixels =
          std::int64_t{box->style.width + 2 * kTextMargin} * (box->style.height + 2 * kTextMargin);
    }
    for (const auto& child : symbol.children) {
      const Cost& inner = costs_.at(child.symbol.get());
      cost.depth = std::max(cost.depth, inner.depth + 1);
      cost.clips += inner.clips;
      cost.textPixels += inner.textPixels;
    }
    require(cost.depth <= kMaxCost.depth, "clips are nested too deeply");
    require(cost.clips <= kMaxCost.clips, "a class is made of too many clips");
    require(cost.textPixels <= kMaxCost.textPixels, "a class holds too much text");
    return cost;
  }

  template <typename Record>
  std::shared_ptr<const Record> record() {
    auto made = std::make_shared<Record>();
    get(*made);
    return made;
  }

  std::string_view take(std::size_t length) {
    require(length <= rest_.size(), "the index is cut short");
    const auto taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  // The inverse of Writer::whole: 0xAC 0x02 gives 44 + (2 << 7) = 300. A byte at shift 63 has to
  // be the last, which keeps the shift below 64 and the loop to ten bytes.
  std::uint64_t whole(std::uint64_t most = std::numeric_limits<std::uint64_t>::max()) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(take(1)[0]);
      value |= std::uint64_t{byte & 0x7fu} << shift;
      require(value <= most && (byte < 0x80 || shift < 63), "a value is out of range");
      if (byte < 0x80) return value;
    }
  }

  template <typename Item>
  const Item& pick(const std::vector<Item>& list) {
    const auto position = whole();
    require(position < list.size(), "the index refers to something that is missing");
    return list[position];
  }

  void get(auto& record) { describe(*this, record); }

  void get(double& number) {
    const std::uint64_t reversed = whole();
    // Undoes the reversal made when writing: 1.0 is 0x3FF0000000000000, which is stored as 0xF03F
    // in three bytes.
    number = std::bit_cast<double>(GUINT64_SWAP_LE_BE(reversed));
    // A NaN fails this comparison too, so it is refused along with the infinities.
    require(std::abs(number) <= kMaxMagnitude, "a value is out of range");
  }

  void get(std::string& text) {
    text = take(whole(kMaxTextBytes));
    // This form of the check also refuses a zero byte inside the text.
    require(g_utf8_validate_len(text.data(), text.size(), nullptr), "a text is not UTF-8");
  }

  void get(TextPtr& text) { text = pick(texts_); }
  void get(SymbolPtr& symbol) { symbol = pick(symbols_); }
  void get(std::shared_ptr<const Picture>& picture) { picture = pick(pictures_); }

  std::string_view rest_;
  const PictureList& pictures_;
  // The null in front takes position 0, so pick needs no special case for a missing text.
  std::vector<TextPtr> texts_{nullptr};
  std::vector<SymbolPtr> symbols_;
  std::unordered_map<const Symbol*, Cost> costs_;
};

}  // namespace

std::string writeIndex(const Package& package, PictureList& pictures) {
  Exports exports{.strings = {package.strings.begin(), package.strings.end()}};
  // The keys of the map are not stored, as readIndex takes each name from the symbol's className.
  for (const auto& [name, symbol] : package.classes) exports.classes.push_back(symbol);
  return Writer(pictures).write(std::move(exports));
}

Package readIndex(std::string_view index, const PictureList& pictures) {
  const Exports exports = Reader(index, pictures).read();
  Package package{.strings = {exports.strings.begin(), exports.strings.end()}};
  // Of two symbols with the same className, the later one stays.
  for (const auto& symbol : exports.classes) package.classes[symbol->className] = symbol;
  return package;
}

}  // namespace nimbo
