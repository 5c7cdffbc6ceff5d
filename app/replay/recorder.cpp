#include "app/replay/recorder.h"

#include <ostream>

#include "app/replay/replay_items.h"
#include "app/replay/replay_summary.h"
#include "engine/core/application.h"
#include "engine/core/view_detail.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"

namespace longshot {

namespace {
ls::Application& App() { return ls::Application::Current(); }
}  // namespace

std::unique_ptr<Recorder> Recorder::Open(const std::filesystem::path& file, uint32_t seed,
                                         std::ostream& err) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        err << "longshot: the recording " << file.string() << " cannot be written\n";
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(std::move(out), seed));
}

Recorder::Recorder(std::ofstream file, uint32_t seed) : out(std::move(file)) {
    out << "longshot-replay 1\n";
    Write({"seed", std::to_string(seed)});
    if (const auto* platform = App().FindSubsystem<ls::Platform>())
        Write({"quality", std::to_string(platform->qualityLevel())});
    // What a source feeds between frames comes from outside; during a frame, from the game itself.
    ls::Input().ObserveFeeds([this](const ls::InputFeed& feed) {
        if (!App().inFrame()) Write(ItemFor(feed));
    });
    ls::Ui().ObserveFeeds([this](const ls::UiFeed& feed) {
        if (!App().inFrame()) Write(ItemFor(feed));
    });
    loads = App().GetSubsystem<ls::SceneManager>().loadRequested.Subscribe([this](const std::string& scene) {
        if (!App().inFrame()) Write({"load", scene});
    });
}

Recorder::~Recorder() {
    if (!ls::Application::Exists()) return;
    ls::Input().ObserveFeeds({});
    ls::Ui().ObserveFeeds({});
}

void Recorder::Write(const ReplayItem& words) { out << ReplayLine(words) << '\n'; }

void Recorder::Note(const ReplayItem& words) { Write(words); }

void Recorder::BeforeFrame() {
    if (!profileWritten) {
        // The profile as the first frame finds it (a replay sets it before anything else).
        profileWritten = true;
        ls::Store& store = ls::Profile();
        for (const auto& key : store.Keys()) {
            switch (key.type) {
                case ls::ValueType::Int:
                    Write({"pref", "int", key.key, std::to_string(store.GetInt(key.key))});
                    break;
                case ls::ValueType::Float:
                    Write({"pref", "float", key.key, ReplayNumber(store.GetFloat(key.key))});
                    break;
                case ls::ValueType::String:
                    Write({"pref", "string", key.key, store.GetString(key.key)});
                    break;
                case ls::ValueType::None:
                    break;
            }
        }
    }
    // How large things looked in the last drawn view decides how often far bodies are posed: a replay
    // that draws nothing takes the recorded view's measure.
    const ls::ViewDetail::Eye* eye = ls::ViewDetail::eye();
    ReplayItem view = eye ? ReplayItem{"eye", ReplayNumber(eye->position.x), ReplayNumber(eye->position.y),
                                       ReplayNumber(eye->position.z), ReplayNumber(eye->pixelsPerMetre)}
                          : ReplayItem{"eye", "none"};
    if (view != lastEye) {
        Write(view);
        lastEye = std::move(view);
    }
    const auto& platform = App().GetSubsystem<ls::Platform>();
    if (platform.screenWidth() != screenWidth || platform.screenHeight() != screenHeight) {
        screenWidth = platform.screenWidth();
        screenHeight = platform.screenHeight();
        Write({"screen", std::to_string(screenWidth), std::to_string(screenHeight)});
    }
}

void Recorder::AfterFrame() {
    Write({"frame", ReplayNumber(App().lastFrameSeconds())});
    // A frame at a time reaches the file, so a session that crashes leaves what led there.
    out.flush();
}

void Recorder::Finish() {
    for (const ReplayItem& result : SessionResults(ls::Time::FrameCount())) Write(result);
    out.flush();
}

}  // namespace longshot
