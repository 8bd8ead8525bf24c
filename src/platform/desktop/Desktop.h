#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/desktop/Speaker.h"

struct SDL_Window;
union SDL_Event;

namespace nimbo {

/// Gives every large block of memory, such as the pixels of a picture, a mapping of its own, which goes
/// back to the system as soon as the block is freed. Left to itself the allocator raises that bound each
/// time such a block is freed, and pictures then come from the heap, whose freed middle stays resident.
void mapLargeBlocksApart();

/// The game in a window. The mouse is the finger, Escape the back key, F11 switches between the window
/// and the full screen, and minimising is going to the background. It draws when the stage has changed and
/// otherwise sleeps until the next timer.
class Desktop : public Device {
 public:
  Desktop() = default;
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  AudioOutput& audio() override { return speaker_; }
  Millis calendar() const override { return today(); }
  void share(const std::string& text) override;

  /// Throws `std::runtime_error` when there is no display.
  void openWindow(const std::string& title, bool fullscreen);

  /// Returns when the application has quit. `shown` is called after each picture put on screen, with
  /// the time it took from waking.
  void run(Application& application, const std::function<void(std::chrono::nanoseconds)>& shown = {});

 private:
  /// Ends SDL, after the members that use it.
  struct Library {
    ~Library();
  };

  void launch(const std::string& url) override;
  void handle(const SDL_Event& event, Application& application);
  void handleWindow(int what, Application& application);
  void toggleFullscreen();
  Point onStage(int x, int y) const;
  void present(const Bitmap& picture, std::span<const Rect> areas);

  Library library_;
  Speaker speaker_;
  SDL_Window* window_ = nullptr;
  bool minimised_ = false;
  bool exposed_ = true;
};

}  // namespace nimbo
