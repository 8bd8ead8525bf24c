#pragma once

#include <string_view>

#include "platform/packages/Package.h"

namespace nimbo::test {

/// A `<package>` document compiled with the game's own art, templates and translations.
Package compileWithProjectContent(std::string_view xml);

}  // namespace nimbo::test
