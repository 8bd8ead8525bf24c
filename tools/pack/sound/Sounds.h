#pragma once

#include <filesystem>
#include <string>

namespace nimbo {

/// Plays the score `name` of the sound folder on that folder's instruments and returns it as Ogg
/// Vorbis. Throws `std::runtime_error`, naming file and line, when the sources are at fault.
std::string renderSound(const std::filesystem::path& folder, const std::string& name);

}  // namespace nimbo
