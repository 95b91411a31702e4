#include "ui/app/Application.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/windows/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// A splash window handed to the application from another thread is shown, and the one it
// replaces deleted, on the main thread, where windows live.
namespace {

// A splash window that records the thread it is deleted on.
class NotingSplash : public ui::Window {
public:
    explicit NotingSplash(std::thread::id& deletedOn)
        : ui::Window(nullptr, ui::SplashWindow), m_deletedOn(deletedOn) {}
    ~NotingSplash() override { m_deletedOn = std::this_thread::get_id(); }

private:
    std::thread::id& m_deletedOn;
};

TEST(SplashHandOverTest, ASplashFromAWorkerReplacesTheShownOneOnTheMainThread) {
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    std::thread::id first, skipped, last;
    app.showSplash(std::make_unique<NotingSplash>(first));
    // Made on the main thread, handed over by a worker: the second is replaced before it shows.
    auto second = std::make_unique<NotingSplash>(skipped);
    auto third = std::make_unique<NotingSplash>(last);
    const ui::Window* shown = third.get();
    std::thread([&] {
        app.showSplash(std::move(second));
        app.showSplash(std::move(third));
    }).join();
    EXPECT_EQ(first, std::thread::id());
    EXPECT_EQ(skipped, std::thread::id());
    EXPECT_TRUE(kvtest::PumpUntil([&] { return app.splash() == shown; }, kvtest::kAnswerMs));
    EXPECT_EQ(first, std::this_thread::get_id());
    EXPECT_EQ(skipped, std::this_thread::get_id());
    app.closeSplash();
    EXPECT_EQ(last, std::this_thread::get_id());
}

TEST(SplashHandOverTest, ASplashHandedOverTooLateIsDeletedWithTheApplicationOnTheMainThread) {
    std::thread::id deletedOn;
    {
        kvtest::UiTestApp testApp;
        auto splash = std::make_unique<NotingSplash>(deletedOn);
        std::thread([&] { testApp.app().showSplash(std::move(splash)); }).join();
    }
    EXPECT_EQ(deletedOn, std::this_thread::get_id());
}

} // namespace
