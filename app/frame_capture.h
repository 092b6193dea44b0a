#pragma once
// Screenshots: one at --screenshot-frame, and every --record-every frames into --record. A
// picture that cannot be written, or one the run ends before, is a failed run.

#include <memory>
#include <string>

#include "app/options.h"

namespace app {

class FrameCapture {
  public:
    explicit FrameCapture(const Options& o) : options_(o) {}
    // Before frame `frame` (1-based) runs.
    void BeforeFrame(long frame) const;
    // After the run's last frame: a picture it never came to.
    void AfterRun(long lastFrame) const;
    // The first failure, as the line to say; empty when there is none.
    const std::string& failure() const { return *failure_; }

  private:
    void Request(const char* option, std::string path) const;

    const Options& options_;
    // Shared with the renderer, which may hold a request past this object.
    std::shared_ptr<std::string> failure_ = std::make_shared<std::string>();
};

}  // namespace app
