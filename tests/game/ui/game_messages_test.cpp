// Tests: game/ui/game_messages.cpp
#include "game/ui/game_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_parameters.h"

namespace game {
namespace {

using engine::ui::Image;

// Runs a GameMessages component in a live engine, in 10 ms frames, and checks when its images are
// enabled and at what scale they rest. The constructor pins the tuning to a 0.3 s delay, a 0.4 s
// tween and a 1 s duration, and the times in the tests follow from these: an image set up at 0 s
// shows at about 0.3 s and hides at about 1.3 s. Warnings and errors logged on the way collect in
// problems, which tests read to prove that a quiet outcome was not a logged failure.
class GameMessagesTest : public ::testing::Test {
  protected:
    GameMessagesTest() {
        // Unloading first drops parameters an earlier test may have changed, so the three values
        // below are set on a fresh instance.
        GameParameters::Unload();
        GameParameters& tuning = GameParameters::Instance();
        tuning.startGameMessageDelay = 0.3f;
        tuning.startGameMessageTweenDuration = 0.4f;
        tuning.startGameMessageDuration = 1.0f;
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) problems.emplace_back(m);
        });
    }
    ~GameMessagesTest() override {
        // The installed sink captures this and writes to problems, so it is replaced here, before
        // the members are destroyed.
        engine::Log::SetSink(previous_);
        GameParameters::Unload();
    }
    Image& Picture(const char* name) {
        auto& image =
            engine::ui::CreateRect(name, canvas->rectTransform()).gameObject().AddComponent<Image>();
        return image;
    }
    // Frames of 10 ms up to `seconds` after the start.
    void RunTo(float seconds) {
        // The small tolerance absorbs float error in the summed 10 ms steps; without it a target
        // such as 0.28 s could take a 29th frame.
        while (static_cast<float>(engine::Engine::current().clock().time) < seconds - 1e-4f)
            engine.RunFrame(0.01f);
    }

    // Members are initialised in declaration order, and the canvas and the messages object below
    // are created inside this engine, so it stays first.
    engine::Engine engine;
    engine::ui::Canvas* canvas = &engine::ui::CreateCanvas();
    GameMessages& messages =
        engine::ui::CreateRect("Messages", canvas->rectTransform()).gameObject().AddComponent<GameMessages>();
    std::vector<std::string> problems;

  private:
    engine::Log::Sink previous_;
};

TEST_F(GameMessagesTest, AStartMessagePopsInAfterTheDelayAndGoesAfterItsDuration) {
    Image& only = Picture("Great");
    Image& end = Picture("End");
    messages.startMessages = {only};
    messages.endMessage = end;
    messages.Setup();
    EXPECT_FALSE(only.enabled());
    EXPECT_FALSE(end.enabled());
    RunTo(0.28f);
    EXPECT_FALSE(only.enabled());
    RunTo(0.35f);
    EXPECT_TRUE(only.enabled());
    RunTo(0.4f);
    EXPECT_GT(only.transform().localScale().x, 1.1f);  // punched
    RunTo(1.28f);
    EXPECT_TRUE(only.enabled());
    RunTo(1.35f);
    EXPECT_FALSE(only.enabled());
    EXPECT_EQ(only.transform().localScale(), engine::Vec3(1));  // back at rest
    EXPECT_FALSE(end.enabled());
    EXPECT_TRUE(problems.empty());
}

TEST_F(GameMessagesTest, TwoSetupsShowTwiceAndTheImageSettlesAtItsRestingScale) {
    Image& only = Picture("Great");
    messages.startMessages = {only};
    messages.Setup();
    RunTo(0.1f);
    // Set up at 0.1 s, this message is due at about 0.4 s, inside the first one's punch from 0.3 s
    // to 0.7 s. A resting scale sampled at that moment would be an enlarged one.
    messages.Setup();  // the second shows while the first one's punch still runs
    RunTo(0.5f);
    EXPECT_TRUE(only.enabled());
    // This lies between the first task's end at about 1.3 s and the second's at about 1.4 s.
    RunTo(1.35f);  // the first task hides the image on its own schedule
    EXPECT_FALSE(only.enabled());
    RunTo(2.0f);
    EXPECT_EQ(only.transform().localScale(), engine::Vec3(1));
}

TEST_F(GameMessagesTest, NoStartMessagesShowsNothingAndDoesNotFail) {
    Image& end = Picture("End");
    // Enabled by hand so that the check below proves Setup hides it, even with no start messages
    // to play.
    end.setEnabled(true);
    messages.endMessage = end;
    messages.Setup();
    RunTo(2.0f);
    EXPECT_FALSE(end.enabled());
    EXPECT_TRUE(problems.empty());
}

TEST_F(GameMessagesTest, TheEndMessageShowsTheSameWay) {
    Image& end = Picture("End");
    end.setEnabled(false);
    messages.endMessage = end;
    messages.PlayEndMessage();
    RunTo(0.35f);
    EXPECT_TRUE(end.enabled());
    RunTo(1.35f);
    EXPECT_FALSE(end.enabled());
}

}  // namespace
}  // namespace game
