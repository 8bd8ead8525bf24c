/*
 * Command line entry that either draws pictures or runs the whole build. Parsing fills variables
 * shared by the subcommands, then `sheet` or `show` writes one PNG and returns; with neither, the
 * package jobs run. Failures thrown on the way end in one handler that prints the message and
 * gives exit status 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "pack/Build.h"
#include "pack/Preview.h"

namespace {

using namespace nimbo;
using namespace nimbo::pack;

/// `name` is a package file, a folder of XML files, or the name of a folder in content/packages.
Package openPackage(const std::filesystem::path& name, const Folders& folders) {
  if (name.extension() == ".zip") return Package::fromFile(name);
  // A bare `foo` means content/packages/foo, even if the working directory has a `foo`; `./foo`
  // has a parent path and is taken as given.
  const auto folder = name.has_parent_path() ? name : folders.content / "packages" / name;
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error("there is no " + folder.string());
  return compileFolder(Content(folders.content, folders.cache), folder);
}

}  // namespace

int main(int argc, char** argv) try {
  Folders folders{CONTENT_FOLDER, BUILD_FOLDER};
  CLI::App app("Builds the packages and the site of Nimbo Vale from its content folder.");
  app.add_option("--content", folders.content, "The content folder")->check(CLI::ExistingDirectory);
  app.add_option("--build", folders.build, "The folder that receives share/ and site/");
  app.add_option("--cache", folders.cache, "Where drawn pictures are kept");

  std::string packageName, className, pictureFile;
  PreviewOptions options;
  auto* show = app.add_subcommand("show", "Draw a class into a PNG file");
  show->add_option("package", packageName, "A package's name, folder or zip file")->required();
  show->add_option("class", className)->required();
  show->add_option("png", pictureFile)->required();
  // One value per flag, so in `--frame 3 pkg Class out.png` the list takes only `3` and leaves the
  // positionals alone.
  show->add_option("--frame", options.frames, "FRAME or PATH=FRAME; may be repeated")
      ->allow_extra_args(false);
  show->add_option("--reveal", options.shown, "The path of a hidden clip to show")->allow_extra_args(false);
  show->add_option("--language", options.language, "A language code, such as de");
  std::vector<std::string> levelFiles;
  auto* sheet = app.add_subcommand("sheet", "Draw the rooms of level files into a PNG file, a row each");
  sheet->add_option("png", pictureFile)->required();
  sheet->add_option("levels", levelFiles, "Level files")->required();
  // Returns from main on a parse error or `--help`; the bound variables hold the user's values
  // only after this.
  CLI11_PARSE(app, argc, argv);
  // Must follow parsing, since the default depends on `--build`.
  if (folders.cache.empty()) folders.cache = defaultCacheFolder(folders.build);

  if (*sheet) {
    std::vector<Package> levels;
    levels.reserve(levelFiles.size());
    // Reads finished packages, so `sheet` compiles nothing.
    for (const auto& file : levelFiles) levels.push_back(Package::fromFile(file));
    if (writePng(contactSheet(levels), pictureFile)) return 0;
    throw std::runtime_error(pictureFile + " cannot be written");
  }
  if (*show) {
    if (writePng(preview(openPackage(packageName, folders), className, options), pictureFile)) return 0;
    throw std::runtime_error(pictureFile + " cannot be written");
  }
  return runJobs(packageJobs(folders), folders, std::cout) ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
