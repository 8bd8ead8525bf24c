/*
 * Compiles package XML written inside a test against the project's content folder, which is set up
 * on the first call and reused afterwards.
 */
#include "support/ProjectContent.h"

#include "pack/Build.h"
#include "support/Folders.h"

namespace nimbo::test {

Package compileWithProjectContent(std::string_view xml) {
  static const pack::Content content(sourceFolder() / "content", pack::defaultCacheFolder(buildFolder()));
  return content.compile({pack::parseXml(xml, "test.xml")});
}

}  // namespace nimbo::test
