/*
 * Prepares the run once in OnCreate, then hands over to sequences. Method waits out the delay
 * while FillDuringTheDelay moves the radial, and then starts LoadTheLevel. The two progress
 * writers share async_: setting it when the load starts is what ends the delay's loop, so they do
 * not compete for the radial.
 */
#include "game/menus/splash.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

void Splash::Describe(ls::Schema& s) {
    s.Field("deleteAllWhenStart", deleteAllWhenStart).Field("startDelay", startDelay);
    s.Field("startingScore", startingScore)
        .Field("adsManager", adsManager)
        .Field("gameServices", gameServices);
    s.Required("loadingScreen", loadingScreen)
        .Required("loadingRadial", loadingRadial)
        .Required("loadingText", loadingText);
    s.Operation("ContinueLoading", &Splash::ContinueLoading);
}

void Splash::OnCreate() {
    ls::Time::SetTimeScale(1);
    // Deleting comes before InitialiseFirstRun, so that a wiped profile is filled again in the
    // same start.
    if (deleteAllWhenStart) P::DeleteAllData();
    ls::Application::Current().GetSubsystem<ls::Platform>().SetSleepTimeout(ls::kSleepTimeoutNeverSleep);
    P::InitialiseFirstRun(startingScore);
    ContinueLoading();
    // A request left from an earlier run would make the main menu skip to the level selection.
    P::SetNext(0);
}

void Splash::ContinueLoading() {
    if (const ls::Template* ads = adsManager.Get()) ls::Instantiate(*ads);
    if (const ls::Template* services = gameServices.Get()) ls::Instantiate(*services);
    if (loadingScreen) loadingScreen->SetActive(true);
    StartSequence(Method());
}

std::string Splash::ProgressLabel(float progress) {
    // The cast cuts the fraction off: 0.456 gives "45 %", and 100 appears only once progress
    // reaches 1.
    return std::to_string(static_cast<int32_t>(progress * 100)) + " %";
}

ls::Sequence Splash::Method() {
    if (loadingRadial) loadingRadial->SetFillAmount(0);
    if (loadingText) loadingText->text.clear();
    if (loadingScreen) loadingScreen->SetActive(true);
    // The check also protects the division by the delay in FillDuringTheDelay.
    if (startDelay > 0) StartSequence(FillDuringTheDelay(static_cast<float>(startDelay)));
    co_await ls::WaitSeconds(static_cast<float>(startDelay));
    const int32_t current = ls::Application::Current().GetSubsystem<ls::SceneManager>().activeSceneIndex();
    StartSequence(LoadTheLevel(current + 1));
}

void Splash::ShowProgress(float shown) {
    if (loadingRadial) loadingRadial->SetFillAmount(shown);
    if (loadingText) loadingText->text = ProgressLabel(shown);
}

ls::Sequence Splash::FillDuringTheDelay(float delay) {
    const float start = ls::Time::GameTime();
    // Until the load begins (the delay's own wait ends it), in step with the time waited.
    while (!async_) {
        // With a delay of 3 seconds, 2 seconds waited give 0.9 * 2/3, a radial at about 0.6. The
        // clamp holds it at 0.9 if the wait ends a little late.
        ShowProgress(kDelayShare * std::clamp((ls::Time::GameTime() - start) / delay, 0.0f, 1.0f));
        co_await ls::NextFrame();
    }
}

ls::Sequence Splash::LoadTheLevel(int32_t a) {
    async_ = ls::Application::Current().GetSubsystem<ls::SceneManager>().LoadSceneAsync(a);
    const std::shared_ptr<ls::SceneLoad> load = async_;
    const float before = startDelay > 0 ? kDelayShare : 0.0f;
    while (!load->isDone()) {
        const float progress = load->progress();
        // The load is scaled into what the delay left over: after a delay, progress 0.5 shows 0.9
        // + 0.1 * 0.5 = 0.95; without one it shows 0.5.
        ShowProgress(before + (1 - before) * progress);
        if (progress == 0.9f) {
            if (loadingRadial) loadingRadial->SetFillAmount(1);
            if (loadingText) loadingText->text = "100 %";
        }
        co_await ls::NextFrame();
    }
}

}  // namespace game
