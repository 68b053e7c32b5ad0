/*
 * Checks the countdown's text on its own, then Timer in a world, where frames lower timeRemaining
 * until it runs out, the main UI gives way to the game-over one and the count stops. AddTimer
 * creates the wiring and sets the pointer that Shown reads, so it has to come first; the last test
 * leaves the references empty instead. The count follows game time and stands still at time scale
 * 0.
 */
#include "flow/Timer.h"
#include "platform/ui/Text.h"
#include "tests/flow/FlowFixture.h"

namespace {

TEST(TimerFormatTest, ShowsMinutesAndSecondsOneSecondAhead) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // One second is added and both parts are rounded down: 65.5 becomes 66.5 and shows 01:06.
    // Below zero this gives two negative parts: -2.5 becomes -1.5, whose minutes round down to -1
    // and seconds to -2.
    const Case cases[] = {
        {9.5f, "00:10"},  {9.0f, "00:10"},    {65.5f, "01:06"},    {0.3f, "00:01"},  {0.0f, "00:01"},
        {59.0f, "01:00"}, {124.98f, "02:05"}, {5999.0f, "100:00"}, {-0.5f, "00:00"}, {-2.5f, "-01:-02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Timer::Format(c.seconds), c.shown) << c.seconds;
    }
}

class TimerTest : public FlowTest {
  protected:
    Timer& AddTimer(float seconds) {
        engine::Object& hud = world.CreateObject("Timer");
        timer = hud.AddComponent<Timer>();
        timer->timeRemaining = seconds;
        timer->timeText = hud.AddComponent<engine::Text>();
        timer->IUPrincepal = world.CreateObject("Main UI");
        engine::Object& gameOver = world.CreateObject("Game over");
        gameOver.SetActive(false);
        timer->UIGameOver = gameOver;
        timer->Enemy = world.CreateObject("Spider");
        return *timer;
    }
    std::string Shown() { return timer->timeText->text; }

    Timer* timer = nullptr;
};

TEST_F(TimerTest, ACountdownRunsOutIntoGameOverAndStops) {
    AddTimer(10.0f);
    EXPECT_FALSE(timer->timerIsRunning);
    Pump(1, 0.05f);
    EXPECT_TRUE(timer->timerIsRunning);
    // The frame has already taken its 0.05 s: 9.95 plus one second is 10.95, shown as 10. An
    // untouched 10 would show 00:11.
    EXPECT_EQ(Shown(), "00:10");
    RunFor(9.5f);
    EXPECT_FALSE(timer->UIGameOver->ActiveSelf());
    RunFor(1.0f);
    EXPECT_TRUE(timer->UIGameOver->ActiveSelf());
    EXPECT_FALSE(timer->IUPrincepal->ActiveSelf());
    EXPECT_FALSE(timer->Enemy->ActiveSelf());
    EXPECT_EQ(timer->timeRemaining, 0.0f);
    EXPECT_FALSE(timer->timerIsRunning);

    // Hidden by hand, because a timer that still acted at zero would show it again.
    timer->UIGameOver->SetActive(false);
    RunFor(1.0f);
    EXPECT_FALSE(timer->UIGameOver->ActiveSelf()) << "the countdown does not restart";
}

TEST_F(TimerTest, TheCountdownStandsStillWhilePaused) {
    AddTimer(10.0f);
    RunFor(2.0f);
    const float left = timer->timeRemaining;
    world.SetTimeScale(0.0f);
    RunFor(30.0f);
    EXPECT_EQ(timer->timeRemaining, left);
    EXPECT_FALSE(timer->UIGameOver->ActiveSelf());
}

TEST_F(TimerTest, ALongCountdownShowsMinutes) {
    AddTimer(125.0f);
    Pump(1);
    EXPECT_EQ(Shown(), "02:05");
}

TEST_F(TimerTest, EmptyReferencesAreSkipped) {
    engine::Object& hud = world.CreateObject("Timer");
    timer = hud.AddComponent<Timer>();
    timer->timeRemaining = 0.1f;
    RunFor(1.0f);
    EXPECT_FALSE(timer->timerIsRunning);
}

}  // namespace
