/*
 * Runs the game in an SDL window. `openWindow` must come before `run`, whose loop sleeps until an
 * event or a timer, advances the scheduler, passes input to the stage and has the renderer redraw
 * what changed. `present` then copies the changed areas to the window, stretched to its size.
 * Window events steer the drawing through two flags: `minimised_` holds it back, and `exposed_`
 * asks for the whole picture.
 */
#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/display/Canvas.h"
#include "platform/display/Renderer.h"

namespace nimbo {
namespace {

using Clock = std::chrono::steady_clock;

/// Blocks from this size on get mappings of their own: the malloc default, kept fixed.
constexpr int kLargeBlock = 128 << 10;

/// SDL notes SIGTERM in a flag, which is seen only on waking.
constexpr Millis kLongestSleep = 500ms;
/// The game's clock skips no further than this at once, however long the process was held up.
constexpr Millis kLongestStep = 1000ms;
constexpr Millis kFrameTime = 1000ms / kFrameRate;

[[noreturn]] void failToOpen() {
  throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

/// Stretches a part of the picture over the same part of the window and returns that part.
SDL_Rect stretch(const Bitmap& picture, const Rect& area, SDL_Surface& window) {
  const double scaleX = static_cast<double>(window.w) / picture.width;
  const double scaleY = static_cast<double>(window.h) / picture.height;
  // The margin takes in the neighbouring pixels that the bilinear filter blends in. Left and top
  // round down, right and bottom up, so that pixels covered in part are redrawn too: a span from
  // 10.5 to 20.2 becomes x 10 and width 11. The minimum keeps rounding from reaching past the
  // window.
  const Rect scaled = Matrix{scaleX, 0, 0, scaleY}.map(area.grown(2).intersected(kStageRect));
  const SDL_Rect part{
      static_cast<int>(scaled.x), static_cast<int>(scaled.y),
      std::min(window.w, static_cast<int>(std::ceil(scaled.right()))) - static_cast<int>(scaled.x),
      std::min(window.h, static_cast<int>(std::ceil(scaled.bottom()))) - static_cast<int>(scaled.y)};

  const Surface target(
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(window.pixels), CAIRO_FORMAT_RGB24,
                                          window.w, window.h, window.pitch),
      cairo_surface_destroy);
  const Canvas canvas(cairo_create(target.get()), cairo_destroy);
  cairo_t* pen = canvas.get();
  cairo_rectangle(pen, part.x, part.y, part.w, part.h);
  cairo_clip(pen);
  cairo_scale(pen, scaleX, scaleY);
  cairo_set_source_surface(pen, surfaceOf(picture).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(pen), CAIRO_FILTER_BILINEAR);
  // Past the picture's border its edge pixels are repeated, or the filter would blend the rim with
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(pen), CAIRO_EXTEND_PAD);
  cairo_set_operator(pen, CAIRO_OPERATOR_SOURCE);
  cairo_paint(pen);
  return part;
}

// Cairo can draw straight into the window only if it has 32-bit pixels with the same channel
// order.
bool hasCairoPixels(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_XRGB8888 ||
         surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

void startVideo() {
  // The picture is composed in memory. Handing it to OpenGL gains nothing, and without a GPU costs
  // ten times the CPU. Wayland has no other way to show it.
  const bool onX11 = SDL_getenv("DISPLAY") != nullptr;
  if (onX11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that gives the window focus also counts as a touch. Losing focus must not minimise a
  // full screen window, since minimising sends the game to the background.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Writing to a closed pipe or socket then returns an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) failToOpen();
  // SDL falls back on a window that nobody can see.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    // Replaces SDL's own message, which `failToOpen` appends to its text. A driver chosen through
    // the environment is accepted, even this one.
    SDL_SetError("there is no display");
    failToOpen();
  }
}

}  // namespace

void mapLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, kLargeBlock); }

// `library_` is the first member and so is destroyed last, once `speaker_` has closed its device.
// The window is gone by then too, as the destructor's body runs before any member is destroyed.
Desktop::Library::~Library() { SDL_Quit(); }

void Desktop::openWindow(const std::string& title, bool fullscreen) {
  startVideo();
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageWidth,
                       kStageHeight, SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (window_ == nullptr) failToOpen();
  SDL_SetWindowMinimumSize(window_, kStageWidth / 2, kStageHeight / 2);
  SDL_StopTextInput();
  // The pushed event does nothing in `handle`; it only makes the wait in `run` return early, so
  // that the sleep is worked out afresh.
  scheduler().setWake([] {
    SDL_Event wake{.type = SDL_USEREVENT};
    SDL_PushEvent(&wake);
  });
}

Desktop::~Desktop() {
  // The wake function pushes SDL events, so it is taken away before SDL ends.
  scheduler().setWake({});
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Desktop::share(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void Desktop::launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string link = url;
  // The link is an argument of its own and passes through no shell. The strings are local copies
  // because the call wants writable characters.
  const std::array<char*, 3> arguments{program.data(), link.data(), nullptr};
  // The browser may outlive the game and must not hold its files, above all the lock on its storage.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), &files, nullptr, arguments.data(), environ) == 0) {
    // Collects the child's exit status, without which it would remain as a zombie, and does not
    // hold up the game.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  }
  posix_spawn_file_actions_destroy(&files);
}

void Desktop::run(Application& application, const std::function<void(std::chrono::nanoseconds)>& shown) {
  Renderer renderer(application.stage());
  // Set back by the scheduler's present time, so that the game's clock goes on from there rather
  // than from 0.
  Clock::time_point origin = Clock::now() - scheduler().now();
  const auto gameTime = [&origin] { return std::chrono::floor<Millis>(Clock::now() - origin); };
  Millis nextDragPicture{0};

  Millis sleep{0};
  while (running()) {
    SDL_Event event;
    bool pending = SDL_WaitEventTimeout(&event, static_cast<int>(sleep.count())) != 0;
    const Clock::time_point woken = Clock::now();
    // Moves the origin forward by whatever exceeds the longest step. With the scheduler at 5000 ms
    // and the clock at 9000 ms the excess is 3000 ms, and the game goes on at 6000 ms.
    origin += std::max(0ms, gameTime() - scheduler().now() - kLongestStep);
    scheduler().runUntil(gameTime());

    // A mouse reports far more often than frames are due; its moves alone wait for the next frame.
    bool onlyMoved = pending;
    for (; pending && running(); pending = SDL_PollEvent(&event) != 0) {
      onlyMoved = onlyMoved && event.type == SDL_MOUSEMOTION;
      handle(event, application);
      // Runs what the event has made due without letting time pass, before the next event of the
      // batch is handled.
      scheduler().runUntil(scheduler().now());
    }
    // After a timeout, or any event other than a move, the picture is drawn at once. Moves alone
    // draw no sooner than half a frame time after the last picture.
    if (!minimised_ && (!onlyMoved || scheduler().now() >= nextDragPicture)) {
      std::vector<Rect> areas = renderer.draw();
      // The renderer has still drawn, which brings its picture up to date; only the areas to copy
      // are widened to the whole stage.
      if (std::exchange(exposed_, false)) areas = {kStageRect};
      if (!areas.empty()) {
        present(renderer.picture(), areas);
        nextDragPicture = scheduler().now() + kFrameTime / 2;
        if (shown) shown(Clock::now() - woken);
      }
    }
    // After mere moves a picture may have been put off. The short sleep then times out without an
    // event, which lets it be drawn. A timer that is overdue gives a sleep of 0.
    sleep = onlyMoved ? kFrameTime / 2 : kLongestSleep;
    if (const auto due = scheduler().nextDue()) sleep = std::clamp(*due - gameTime(), 0ms, sleep);
  }
}

void Desktop::handle(const SDL_Event& event, Application& application) {
  Stage& stage = application.stage();
  switch (event.type) {
    case SDL_QUIT:
      application.close();
      break;
    case SDL_KEYDOWN:
      // Holding a key down counts once, so Escape does not go back several steps.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_ESCAPE) application.back();
      if (event.key.keysym.sym == SDLK_F11) toggleFullscreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) stage.press(onStage(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) stage.release(onStage(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      stage.move(onStage(event.motion.x, event.motion.y));
      // The pointer is tested after the move, since `move` is what brings it up to date.
      if (!kStageRect.contains(stage.pointer())) stage.leave();
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window.event, application);
      break;
    default:
      break;
  }
}

void Desktop::handleWindow(int what, Application& application) {
  switch (what) {
    case SDL_WINDOWEVENT_MINIMIZED:
      application.stage().leave();
      // The exchange reports each change once, even if SDL sends several events for it.
      if (!std::exchange(minimised_, true)) application.background();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // A window can return from minimised by more than one of these events. The first one calls
      // `foreground`; at the start, when nothing was minimised, none does. Falling through has the
      // whole picture shown again.
      if (std::exchange(minimised_, false)) application.foreground();
      [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      exposed_ = true;
      break;
    default:
      break;
  }
}

void Desktop::toggleFullscreen() {
  // The state is asked of SDL, so that a window opened in full screen toggles correctly as well.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Point Desktop::onStage(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // The half aims at the middle of the pixel. In a window twice as wide as the stage, x = 3
  // becomes 3.5 / 2 = 1.75.
  return {(x + 0.5) * kStageWidth / width, (y + 0.5) * kStageHeight / height};
}

void Desktop::present(const Bitmap& picture, std::span<const Rect> areas) {
  // Fetched for every picture, because a resize makes the former surface invalid.
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr) return;
  if (hasCairoPixels(*window)) {
    std::vector<SDL_Rect> parts;
    for (const Rect& area : areas) parts.push_back(stretch(picture, area, *window));
    SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size()));
    return;
  }
  // In any other pixel format SDL converts and scales the whole picture, whatever the areas. The
  // surface borrows the pixels and is only read, so the cast changes nothing and freeing it leaves
  // the bitmap alone.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()), picture.width,
                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_XRGB8888);
  SDL_BlitScaled(source, nullptr, window, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace nimbo
