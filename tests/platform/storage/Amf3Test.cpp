/*
 * Checks the AMF3 reader and writer against recorded samples from other encoders, against
 * hand-written bytes and against values built here. The samples are used three times: compared
 * whole, cut at every length and scrambled at random. Bad input has to come back as an empty
 * result, and shared containers have to stay shared without letting a short input stand for an
 * enormous value.
 */
#include "platform/storage/Amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

// Takes two digits at a time, so "7f01" becomes the bytes 127 and 1. It expects an even number of
// digits, and std::stoi throws if a pair does not start with a hex digit.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t at = 0; at < hex.size(); at += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  return bytes;
}

struct Sample {
  // Also a switch: a name containing "decode only" leaves out the comparison of written bytes.
  std::string name;
  std::string bytes;
  Value value;
};

/// What independent encoders wrote.
std::vector<Sample> samples() {
  const auto text = FileSystem::real().read(test::sourceFolder() / "tests/data/amf3-vectors.json", 1 << 20);
  std::vector<Sample> samples;
  const ListRef entries = fromJson(text.value()).value().list();
  for (const Value& entry : *entries) {
    const Map& map = *entry.map();
    samples.push_back({map.at("name").toText(), fromHex(map.at("hex").toText()), map.at("value")});
  }
  return samples;
}

// Wraps inner in depth lists, so nested(2) is [[1]] and nested(0) is inner itself.
Value nested(int depth, Value inner = 1) {
  while (depth-- > 0) inner = makeList({inner});
  return inner;
}

TEST(Amf3, ReadsAndWritesWhatOtherEncodersDo) {
  // Without samples the loop below would pass and prove nothing.
  ASSERT_FALSE(samples().empty());
  for (const Sample& sample : samples()) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(amf3::decode(sample.bytes), sample.value);
    // Such a sample is a valid spelling that differs from the one this encoder chooses, so only
    // its value can be compared.
    if (sample.name.find("decode only") == std::string::npos) {
      EXPECT_EQ(amf3::encode(sample.value), sample.bytes);
    }
  }
}

TEST(Amf3, ReadsKindsThatItNeverWrites) {
  // These kinds have no type of their own in Value: a date becomes its number and XML its text. In
  // the sparse array the gaps at 1 and 2 are filled with empty values and the named member is
  // dropped.
  const std::pair<std::string, Value> cases[] = {
      {"00", Value()},                                         // undefined
      {"090303330407037803010401", makeList({1, {}, {}, 7})},  // a sparse array with a named member
      {"08014059000000000000", 100},                           // a date
      {"0d050000000001ffffffff", makeList({1, -1})},           // a vector of integers
      {"1003000106036b", makeList({"k"})},                     // a vector of objects
      {"0905010b093c612f3e0b02", makeList({"<a/>", "<a/>"})},  // XML, and a reference to it
  };
  for (const auto& [hex, value] : cases) EXPECT_EQ(amf3::decode(fromHex(hex)), value) << hex;
}

TEST(Amf3, KeepsSharedContainersSharedAndEqualOnesApart) {
  const MapRef shared = makeMap({{"k", 1}});
  // The map appears at index 0 and again inside the list at index 2, while index 1 holds an equal
  // map made separately. NaN differs from itself, so it is checked by isnan and not by comparing
  // whole values.
  const Value written = makeList({shared, makeMap({{"k", 1}}), makeList({shared}), std::nan("")});
  const ListRef read = amf3::decode(amf3::encode(written).value()).value().list();
  // Compares identity and not content, as the next line shows: the map at index 1 has equal
  // content and must still be another one.
  EXPECT_EQ(read->at(0).map(), read->at(2).list()->at(0).map());
  EXPECT_NE(read->at(0).map(), read->at(1).map());
  EXPECT_TRUE(std::isnan(read->at(3).toNumber()));
}

TEST(Amf3, RefusesEveryValueThatIsCutShort) {
  for (const Sample& sample : samples()) {
    // Starts at 0, so empty input is refused too, and stops one byte short of the whole.
    for (std::size_t size = 0; size < sample.bytes.size(); ++size) {
      EXPECT_FALSE(amf3::decode(sample.bytes.substr(0, size))) << sample.name << " cut to " << size;
    }
  }
}

TEST(Amf3, RefusesHostileInput) {
  const std::pair<std::string, const char*> cases[] = {
      {"7f01", "an unknown marker"},
      {"0602", "a string reference to nothing"},
      {"0a02", "an object reference to nothing"},
      {"0a01", "a traits reference to nothing"},
      {"0903010900", "a list that contains itself"},
      {"0a070341", "an externalised object"},
      {"09ffffffff01", "a huge length"},
      {"09011534303030303030303030040101", "a sparse index of four thousand million"},
  };
  for (const auto& [hex, what] : cases) EXPECT_FALSE(amf3::decode(fromHex(hex))) << what;
}

TEST(Amf3, BoundsDepthAndSizeEvenThroughReferences) {
  const std::string deepest = amf3::encode(nested(amf3::kMaxDepth)).value();
  EXPECT_TRUE(amf3::decode(deepest));
  // The prefix puts one more list round the deepest value allowed, which makes kMaxDepth + 1.
  EXPECT_FALSE(amf3::decode(fromHex("090301") + deepest));
  EXPECT_FALSE(amf3::encode(nested(amf3::kMaxDepth + 1)));

  // The second use of half is written as a reference, so the bytes nest only 1 + 40 = 41 deep
  // while the value is 1 + 40 + 40 = 81 deep. The reader has to count the depth behind a reference
  // as well.
  const Value half = nested(40);
  EXPECT_FALSE(amf3::decode(amf3::encode(makeList({half, nested(40, half)})).value()));

  // Each step holds the last list twice, so 40 short lists stand for 2^40, about 10^12, numbers.
  // The depth of 40 is allowed, and it is the size that must be refused.
  Value doubling = 1;
  for (int step = 0; step < 40; ++step) doubling = makeList({doubling, doubling});
  EXPECT_FALSE(amf3::decode(amf3::encode(doubling).value()));
}

TEST(Amf3, WhateverItReadsFromScrambledBytesItCanWriteAndReadAgain) {
  // The fixed seed gives the same bytes on every run, so a failing sample and round can be
  // repeated.
  std::mt19937 random(1);
  int accepted = 0;
  for (const Sample& sample : samples()) {
    for (int round = 0; round < 2000; ++round) {
      std::string bytes = sample.bytes;
      // Puts a value from 0 to 17 at each of two random places. Small bytes often act as type
      // markers in AMF3, so more of the results get past the first check than with bytes from the
      // full range. The sample may not be empty, or the remainder would divide by zero.
      for (int count = 0; count < 2; ++count)
        bytes[random() % bytes.size()] = static_cast<char>(random() % 18);
      if (const auto value = amf3::decode(bytes)) {
        ++accepted;
        // Encoding must succeed as well: value() throws if the decoder let through something that
        // the encoder refuses.
        ASSERT_TRUE(amf3::decode(amf3::encode(*value).value())) << sample.name << ", round " << round;
      }
    }
  }
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace nimbo
