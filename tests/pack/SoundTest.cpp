#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "pack/sound/Sounds.h"
#include "platform/audio/Mixer.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

Sound made(const std::string& name) {
  return {name,
          std::make_shared<const std::string>(renderSound(test::sourceFolder() / "content/sound", name))};
}

float loudestOfNext(Mixer& mixer, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kSampleRate));
  mixer.mix(samples);
  const auto [lowest, highest] = std::ranges::minmax(samples);
  return std::max(-lowest, highest);
}

TEST(Sound, EverySoundIsAudibleAndLeavesRoomAtItsLoudestUse) {
  pugi::xml_document list;
  ASSERT_TRUE(list.load_file((test::sourceFolder() / "content/packages/host/sounds.xml").c_str()));
  for (const pugi::xml_node sound : list.child("package").children("sound")) {
    const std::string name = sound.attribute("name").value();
    Mixer mixer;
    mixer.play(made(name), name == "Mainsound" ? 0.1 : 2, 1);
    const float loudest = loudestOfNext(mixer, 90);
    EXPECT_GT(loudest, 0.05) << name;
    EXPECT_LT(loudest, 0.85) << name;
  }
}

TEST(Sound, LoopsRepeatUntilStoppedAndDamagedSoundsAreSilent) {
  const Sound click = made("clicknew");
  Mixer mixer;
  mixer.play(click, 1, 1);
  mixer.play({"damaged", std::make_shared<const std::string>("OggS and then nonsense")}, 1, kLoopForever);
  loudestOfNext(mixer, 1);
  EXPECT_EQ(loudestOfNext(mixer, 1), 0);

  const SoundChannel loop = mixer.play(click, 100, kLoopForever);
  loudestOfNext(mixer, 1);
  EXPECT_NEAR(loudestOfNext(mixer, 1), 0.95, 0.051);
  mixer.stop(loop);
  EXPECT_EQ(loudestOfNext(mixer, 1), 0);

  mixer.play(click, 1, kLoopForever);
  mixer.stopAll();
  EXPECT_EQ(loudestOfNext(mixer, 1), 0);
}

}  // namespace
}  // namespace nimbo
