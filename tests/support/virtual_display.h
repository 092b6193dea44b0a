#pragma once
// An X server of our own (Xvfb) for a test that opens a real window and drives it as a player
// would, with the mouse (xdotool). Gone with the object.

#include <sys/types.h>

#include <string>

namespace game::testing {

class VirtualDisplay {
  public:
    // Throws std::runtime_error when Xvfb cannot be started.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // for DISPLAY, ":<n>"
    // Runs an xdotool command line (its arguments, as one shell text) on this display; its exit code.
    int Xdotool(const std::string& arguments) const;
    // Stops the server as `kill -STOP` does: it keeps its connections and answers none of them.
    void Stop() const;

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace game::testing
