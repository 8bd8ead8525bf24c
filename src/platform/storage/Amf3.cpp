/*
 * Translates values to and from the AMF3 format. Encoder and Decoder each serve for a single value
 * and number strings, objects and traits in the order of their first appearance, so that a repeat
 * becomes a short reference. Both have to add to their tables at the same points, or later
 * references would name the wrong entry. Values that do not fit the format, malformed bytes and
 * exceeded limits throw Refused, which encode and decode turn into an empty result.
 */
#include "platform/storage/Amf3.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace nimbo::amf3 {
namespace {

// The byte that opens each value. The numbers follow from the order, which the format fixes, so no
// entry can be moved.
enum Marker : std::uint8_t {
  kUndefined,
  kNull,
  kFalse,
  kTrue,
  kInteger,
  kDouble,
  kString,
  kXmlDocument,
  kDate,
  kArray,
  kObject,
  kXml,
  kByteArray,
  kIntVector,
  kUnsignedVector,
  kDoubleVector,
  kObjectVector,
};

// Integers have 29 bits including the sign, so they run from -2^28 to 2^28 - 1.
constexpr int kIntegerLimit = 1 << 28;
constexpr std::uint32_t kU29Mask = (1U << 29) - 1;
// From the lowest bit: the object is inline, its traits are inline, it is not externalizable and
// it is dynamic. The count of fixed members above these bits is 0.
constexpr std::uint32_t kAnonymousDynamicTraits = 0x0b;
// An inline object whose traits refer to entry 0, the only traits that Encoder writes.
constexpr std::uint32_t kFirstTraitsReference = 0x01;
// Charged for each value whatever its size, so that many tiny ones also count towards kMaxWeight.
constexpr std::size_t kEntryWeight = 16;

/// Thrown to abandon the value being read or written.
struct Refused {};

class Encoder {
 public:
  std::string encode(const Value& value) && {
    write(value, 0);
    return std::move(bytes_);
  }

 private:
  void write(const Value& value, int depth) {
    if (value.isNull()) return writeByte(kNull);
    if (value.isBool()) return writeByte(value.toBool() ? kTrue : kFalse);
    if (value.isNumber()) return writeNumber(value.toNumber());
    if (value.isText()) {
      writeByte(kString);
      return writeString(value.toText());
    }
    // Simple values have returned by now, so only lists and maps are held to the depth limit.
    if (depth == kMaxDepth) throw Refused{};
    if (const ListRef list = value.list()) return writeList(*list, depth + 1);
    writeMap(*value.map(), depth + 1);
  }

  void writeNumber(double number) {
    // A NaN is unequal to itself and the infinities lie outside the range, so they take the double
    // form.
    if (number == std::trunc(number) && number >= -kIntegerLimit && number < kIntegerLimit) {
      writeByte(kInteger);
      // The mask cuts the two's complement to 29 bits, so -1 becomes 0x1FFFFFFF.
      return writeU29(static_cast<std::uint32_t>(static_cast<int>(number)) & kU29Mask);
    }
    writeByte(kDouble);
    for (int shift = 56; shift >= 0; shift -= 8) writeByte(std::bit_cast<std::uint64_t>(number) >> shift);
  }

  // The lowest bit tells a length from a reference. If "ab" is the first string, it is written as
  // 2 << 1 | 1 = 5 and its bytes, and the next time as 0. The empty string never enters the table,
  // here or in Decoder.
  void writeString(const std::string& text) {
    if (!text.empty()) {
      const auto [known, isNew] = strings_.try_emplace(text, strings_.size());
      if (!isNew) return writeU29(known->second << 1);
    }
    writeU29(text.size() << 1 | 1);
    bytes_ += text;
  }

  void writeList(const List& list, int depth) {
    writeByte(kArray);
    if (writeReference(&list)) return;
    writeU29(list.size() << 1 | 1);
    // An empty key ends the named members, of which a list has none.
    writeString("");
    for (const Value& entry : list) write(entry, depth);
  }

  void writeMap(const Map& map, int depth) {
    writeByte(kObject);
    if (writeReference(&map)) return;
    writeU29(traitsWritten_ ? kFirstTraitsReference : kAnonymousDynamicTraits);
    if (!traitsWritten_) writeString("");
    // Set before the entries are written, since a map nested in this one already refers to these
    // traits.
    traitsWritten_ = true;
    for (const auto& [key, entry] : map) {
      if (key.empty()) continue;  // The empty key is what ends an object.
      writeString(key);
      write(entry, depth);
    }
    writeString("");
  }

  // Gives the object its number before its contents are written, so a container comes before what
  // it holds, as in readReferable. Objects are told apart by address, so equal but separate lists
  // are both written out.
  bool writeReference(const void* object) {
    const auto [known, isNew] = objects_.try_emplace(object, objects_.size());
    if (!isNew) writeU29(known->second << 1);
    return !isNew;
  }

  // Up to three bytes carry seven bits each, the highest first, with the top bit saying that more
  // follow; 300 becomes 0x82 0x2C. A fourth byte carries eight bits, which is why the long form
  // shifts by 22, 15 and 8.
  void writeU29(std::size_t number) {
    if (number > kU29Mask) throw Refused{};
    if (number >= 1 << 21) {
      for (const int shift : {22, 15, 8}) writeByte(number >> shift | 0x80);
      return writeByte(number);
    }
    if (number >= 1 << 14) writeByte(number >> 14 | 0x80);
    if (number >= 1 << 7) writeByte(number >> 7 | 0x80);
    writeByte(number & 0x7f);
  }

  void writeByte(std::uint64_t byte) { bytes_.push_back(static_cast<char>(byte & 0xff)); }

  std::string bytes_;
  std::unordered_map<std::string, std::size_t> strings_;
  std::unordered_map<const void*, std::size_t> objects_;
  bool traitsWritten_ = false;
};

// Reads from the front of rest_. addWeight limits the total size of what is built, and reach
// limits its nesting.
class Decoder {
 public:
  Decoder(std::string_view bytes, int maxDepth) : rest_(bytes), maxDepth_(maxDepth) {}

  Value read(int depth) {
    addWeight(kEntryWeight);
    switch (const auto marker = static_cast<Marker>(readFixed(1))) {
      case kUndefined:
      case kNull:
        return {};
      case kFalse:
      case kTrue:
        return marker == kTrue;
      case kInteger:
        // Shifting up by 3 brings the sign bit to the top, and the signed shift back down spreads
        // it: 0x1FFFFFFF becomes -1.
        return static_cast<int>(readU29() << 3) >> 3;
      case kDouble:
        return readDouble();
      case kString:
        return std::string(readString());
      default:
        return readReferable(marker, depth);
    }
  }

 private:
  struct Traits {
    bool dynamic = false;
    std::vector<std::string_view> members;
  };

  /// An entry of the object table, with what a reference to it adds towards the limits.
  struct Referable {
    Value value;
    std::size_t weight = 0;
    int height = 0;
  };

  Value readReferable(Marker marker, int depth) {
    const std::uint32_t header = readU29();
    if ((header & 1) == 0) {
      const auto& known = referenced(objects_, header >> 1);
      if (!known) throw Refused{};  // It is still being read, so it contains itself.
      // A reference weighs as much as what it repeats, or a few bytes of nested references could
      // stand for a huge value. Ten references to a value of weight 160 add 10 × (16 + 160) =
      // 1760.
      addWeight(known->weight);
      reach(depth + known->height);
      return known->value;
    }
    // The place is taken before the body is read, so objects inside get later numbers. It is
    // filled by index, as the table may have moved by then.
    const std::size_t index = objects_.size();
    objects_.emplace_back();
    const std::size_t weightBefore = weight_;
    // deepest_ starts afresh to measure this value alone, and the last reach brings back the
    // earlier depth if that was greater. A list at depth 2 that holds one flat list reaches 4, so
    // its height is 2, and a reference to it at depth 5 reaches 7.
    const int deepestBefore = std::exchange(deepest_, 0);
    reach(depth + 1);
    Value value = readBody(marker, header >> 1, depth + 1);
    objects_[index] = Referable{value, weight_ - weightBefore, deepest_ - depth};
    reach(deepestBefore);
    return value;
  }

  Value readBody(Marker marker, std::uint32_t header, int depth) {
    switch (marker) {
      case kArray:
        return readArray(header, depth);
      case kObject:
        return readObject(header, depth);
      case kDate:
        return readDouble();
      case kXml:
      case kXmlDocument:
        addWeight(header);
        return std::string(take(header));
      case kIntVector:
      case kUnsignedVector:
      case kDoubleVector:
      case kObjectVector:
        take(1);  // Whether its length is fixed.
        if (marker == kObjectVector) readString();
        [[fallthrough]];
      case kByteArray:
        return readVector(marker, header, depth);
      default:
        throw Refused{};
    }
  }

  /// The entries after a gap in an array arrive first, as members named by their index.
  ListRef readArray(std::uint32_t denseLength, int depth) {
    ListRef list = makeList();
    for (auto key = readString(); !key.empty(); key = readString()) {
      Value entry = read(depth);
      std::uint32_t index = 0;
      const auto parsed = std::from_chars(key.data(), key.data() + key.size(), index);
      // A key that is not wholly a number, such as "12a", is dropped, but only after its value has
      // been read, so that the reader stays in step.
      if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size()) continue;
      // A short key can name a distant index, so the places before it are weighed first: index
      // 1000 in an empty list adds 16,000.
      if (index > list->size()) addWeight((index - list->size()) * kEntryWeight);
      setEntry(*list, index, std::move(entry));
    }
    for (std::uint32_t index = 0; index < denseLength; ++index) setEntry(*list, index, read(depth));
    return list;
  }

  ListRef readVector(Marker marker, std::uint32_t length, int depth) {
    ListRef list = makeList();
    // Entries of a fixed size do not pass through read, so they are weighed here, before the first
    // is stored.
    if (marker != kObjectVector) addWeight(length * kEntryWeight);
    while (list->size() < length) {
      if (marker == kObjectVector) {
        list->push_back(read(depth));
      } else if (marker == kDoubleVector) {
        list->emplace_back(readDouble());
      } else if (marker == kUnsignedVector) {
        list->emplace_back(static_cast<std::uint32_t>(readFixed(4)));
      } else {
        // Four bytes give a signed number, 0xFFFFFFFF being -1, while a single byte stays within 0
        // to 255.
        list->emplace_back(static_cast<int>(readFixed(marker == kByteArray ? 1 : 4)));
      }
    }
    return list;
  }

  MapRef readObject(std::uint32_t header, int depth) {
    const Traits traits = readTraits(header);
    MapRef map = makeMap();
    for (const std::string_view key : traits.members) {
      // Traits that are referred to again bring their names without sending them, so the names are
      // weighed for each object.
      addWeight(key.size());
      map->insert_or_assign(std::string(key), read(depth));
    }
    if (!traits.dynamic) return map;
    for (auto key = readString(); !key.empty(); key = readString()) {
      map->insert_or_assign(std::string(key), read(depth));
    }
    return map;
  }

  // The header has already lost its lowest bit, so Encoder's 0x0b arrives as 5: inline, dynamic
  // and without members. The result is a copy because reading nested objects may grow traits_ and
  // move its entries.
  Traits readTraits(std::uint32_t header) {
    if ((header & 1) == 0) return referenced(traits_, header >> 1);
    if ((header & 2) != 0) throw Refused{};  // Only the object's own class could read what follows.
    Traits traits{.dynamic = (header & 4) != 0};
    readString();  // The class name.
    while (traits.members.size() < header >> 3) traits.members.push_back(readString());
    return traits_.emplace_back(std::move(traits));
  }

  std::string_view readString() {
    const std::uint32_t header = readU29();
    const bool isInline = (header & 1) != 0;
    const std::string_view text = isInline ? take(header >> 1) : referenced(strings_, header >> 1);
    if (isInline && !text.empty()) strings_.push_back(text);
    // A reference weighs as much as the text it stands for.
    addWeight(text.size());
    return text;
  }

  // The inverse of Encoder::writeU29: 0x82 0x2C gives 2 << 7 | 0x2C = 300. Three times seven bits
  // and a last eight make 29 at most.
  std::uint32_t readU29() {
    std::uint64_t number = 0;
    for (int count = 0; count < 3; ++count) {
      const std::uint64_t byte = readFixed(1);
      number = number << 7 | (byte & 0x7f);
      if (byte < 0x80) return static_cast<std::uint32_t>(number);
    }
    return static_cast<std::uint32_t>(number << 8 | readFixed(1));
  }

  double readDouble() { return std::bit_cast<double>(readFixed(8)); }

  std::uint64_t readFixed(std::size_t size) {
    std::uint64_t number = 0;
    // The highest byte comes first. Without the cast, a signed char of 0x80 or more would spread
    // its sign over the number.
    for (const char byte : take(size)) number = number << 8 | static_cast<std::uint8_t>(byte);
    return number;
  }

  std::string_view take(std::size_t size) {
    if (size > rest_.size()) throw Refused{};
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return taken;
  }

  template <class Entry>
  static const Entry& referenced(const std::vector<Entry>& table, std::size_t index) {
    if (index >= table.size()) throw Refused{};
    return table[index];
  }

  void addWeight(std::size_t weight) {
    weight_ += weight;
    if (weight_ > kMaxWeight) throw Refused{};
  }

  void reach(int depth) {
    if (depth > maxDepth_) throw Refused{};
    deepest_ = std::max(deepest_, depth);
  }

  std::string_view rest_;
  int maxDepth_;
  // These are views into the input, which therefore has to outlive the decoder.
  std::vector<std::string_view> strings_;
  std::vector<Traits> traits_;
  std::vector<std::optional<Referable>> objects_;
  std::size_t weight_ = 0;
  int deepest_ = 0;
};

}  // namespace

std::optional<std::string> encode(const Value& value) {
  try {
    return Encoder().encode(value);
  } catch (const Refused&) {
    return std::nullopt;
  }
}

std::optional<Value> decode(std::string_view bytes, int maxDepth) {
  try {
    // Only the first value is read, and bytes after it are ignored.
    return Decoder(bytes, maxDepth).read(0);
  } catch (const Refused&) {
    return std::nullopt;
  }
}

}  // namespace nimbo::amf3
