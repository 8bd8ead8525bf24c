/*
 * Turns a named score written in TOML into the bytes of an Ogg Vorbis file. renderSound finds the
 * score's table, scoreFrom and addVoice turn its voices into timed notes that each carry their own
 * copy of an instrument, synthesise makes samples of them and encodeOgg packs those. Mistakes
 * found in the sources go through fail, which names file and line.
 */
#include "pack/sound/Sounds.h"

#include <toml++/toml.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>

#include "pack/sound/Synthesiser.h"
#include "platform/audio/AudioOutput.h"

namespace nimbo {
namespace {

/// Leaves room to play any effect at twice its volume.
constexpr double kUsualPeak = 0.36;
constexpr float kQuality = 0.35F;

[[noreturn]] void fail(const toml::source_region& where, const std::string& what) {
  throw std::runtime_error((where.path ? *where.path : "") + ":" + std::to_string(where.begin.line) + ": " +
                           what);
}

toml::table parse(const std::filesystem::path& file) {
  try {
    return toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    fail(error.source(), std::string(error.description()));
  }
}

// A missing node gives `otherwise`, but one that holds something else than a number fails, so that
// a mistyped value is not taken for a default.
double number(toml::node_view<const toml::node> node, double otherwise) {
  if (node && !node.is_number()) fail(node.node()->source(), "a number is needed here");
  return node.value_or(otherwise);
}

Instrument instrumentFrom(const toml::table& table) {
  Instrument instrument;
  for (const auto& [key, field] : {std::pair{"noise", &Instrument::noise},
                                   {"noise_decay", &Instrument::noiseDecay},
                                   {"sharpness", &Instrument::sharpness},
                                   {"attack", &Instrument::attack},
                                   {"release", &Instrument::release},
                                   {"glide", &Instrument::glide},
                                   {"vibrato", &Instrument::vibrato},
                                   {"flutter", &Instrument::flutter}}) {
    instrument.*field = number(table[key], instrument.*field);
  }
  // Stops at the first index without an entry, so an instrument without partials is left with its
  // noise alone. An entry reads [ratio, level, decay].
  for (std::size_t i = 0; const auto partial = table["partials"][i]; ++i) {
    instrument.partials.push_back({number(partial[0], 1), number(partial[1], 1), number(partial[2], 1)});
  }
  return instrument;
}

double pitchOf(const std::smatch& note) {
  // A letter's place in this string is its distance from C in semitones, the spaces standing for
  // the black keys. A4 gives 9 + 12 * 4 = 57 and so 440 Hz; C4 gives 48, nine semitones lower,
  // about 261.6 Hz.
  constexpr std::string_view kScale = "C D EF G A B";
  const int accidental = note[2] == "#" ? 1 : note[2] == "b" ? -1 : 0;
  const int fromC0 = static_cast<int>(kScale.find(note.str(1))) + accidental + 12 * std::stoi(note[3]);
  return 440 * std::exp2((fromC0 - 57) / 12.0);
}

/// Adds a voice's notes to the score and returns the time at which it ends.
double addVoice(Score& score, const toml::node& voice, double step, const toml::table& instruments) {
  // A word is a rest or a chord, then perhaps its length in steps: "-:2", "F#4" or "C4+E4+G4:1.5".
  static const std::regex kWord(R"((-|(?:\+?[A-G][#b]?\d)+)(?::(\d+(?:\.\d+)?))?)");
  static const std::regex kNote(R"(([A-G])([#b]?)(\d))");

  const toml::node_view<const toml::node> fields(voice);
  // A voice is an array of instrument name, level and notes.
  const std::string name = fields[0].value_or("");
  const toml::table* table = instruments[name].as_table();
  if (table == nullptr) fail(voice.source(), "unknown instrument \"" + name + "\"");
  const Instrument instrument = instrumentFrom(*table);

  double time = 0;
  std::istringstream words(fields[2].value_or(""));
  for (std::string word; words >> word;) {
    if (word == "|") continue;
    std::smatch parts;
    if (!std::regex_match(word, parts, kWord)) fail(voice.source(), "\"" + word + "\" is not a note");
    const double length = step * (parts[2].matched ? std::stod(parts[2]) : 1);
    // Notes of a chord share one start. A rest holds no match for kNote, so it only moves the time
    // on.
    for (std::sregex_iterator note(word.begin(), word.end(), kNote), end; note != end; ++note) {
      score.notes.push_back({instrument, time, length, pitchOf(*note), number(fields[1], 1)});
    }
    time += length;
  }
  return time;
}

Score scoreFrom(const toml::table& table, const toml::table& instruments) {
  Score score{.reverb = number(table["reverb"], 0), .peak = number(table["peak"], kUsualPeak)};
  const bool loops = table["loop"].value_or(false);
  for (std::size_t i = 0; const toml::node* voice = table["voices"][i].node(); ++i) {
    const double end = addVoice(score, *voice, number(table["step"], 0.1), instruments);
    if (!loops) continue;
    // The first voice sets the length and the others are held to it. The tolerance absorbs
    // rounding: ten steps of 0.1 add up to slightly less than 1, while one note of ten steps lasts
    // exactly 1.
    if (i > 0 && std::abs(end - score.loopLength) > 1e-6)
      fail(voice->source(), "the voices of a loop differ in length");
    score.loopLength = end;
  }
  if (score.notes.empty()) fail(table.source(), "this sound has no notes");
  return score;
}

std::string encodeOgg(const std::vector<float>& samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kQuality) != 0)
    throw std::runtime_error("no Vorbis encoder");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state encoder;
  vorbis_analysis_init(&encoder, &info);
  vorbis_block block;
  vorbis_block_init(&encoder, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string ogg;
  // Flushing empties the stream page by page. Called after the headers, it makes the sound begin
  // on a page of its own, as Vorbis in Ogg demands.
  const auto writePages = [&] {
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) {
      ogg.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    }
  };
  std::array<ogg_packet, 3> headers{};
  vorbis_analysis_headerout(&encoder, &comment, headers.data(), &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  writePages();

  // A last, empty piece tells the encoder that the sound has ended.
  for (std::size_t done = 0, count = 1; count > 0; done += count) {
    // 10000 samples go in as 4096, 4096, 1808 and 0; the 0 both marks the end for the encoder and
    // stops the loop.
    count = std::min<std::size_t>(4096, samples.size() - done);
    std::copy_n(samples.data() + done, count, vorbis_analysis_buffer(&encoder, static_cast<int>(count))[0]);
    vorbis_analysis_wrote(&encoder, static_cast<int>(count));
    while (vorbis_analysis_blockout(&encoder, &block) == 1) {
      ogg_packet packet;
      vorbis_analysis(&block, &packet);
      ogg_stream_packetin(&stream, &packet);
    }
  }
  writePages();

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&encoder);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ogg;
}

}  // namespace

std::string renderSound(const std::filesystem::path& folder, const std::string& name) {
  // Effects come first, so a name found in both files plays the effect.
  for (const char* file : {"effects.toml", "music.toml"}) {
    const toml::table scores = parse(folder / file);
    if (const toml::table* score = scores[name].as_table()) {
      return encodeOgg(synthesise(scoreFrom(*score, parse(folder / "instruments.toml"))));
    }
  }
  throw std::runtime_error("unknown sound \"" + name + "\"");
}

}  // namespace nimbo
