#pragma once
// A fresh application with a 1920 × 1080 screen (one screen pixel per reference pixel), a root canvas,
// and helpers that place widgets by their lower left corner inside their parent.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ls::test {

/// Operations that authored bindings call; each call is written down as "Name arg".
class Probe : public Component {
  public:
    std::vector<std::string> calls;

    void Describe(Schema& s) {
        s.Operation("Ping", &Probe::Ping).Operation("TakeFloat", &Probe::TakeFloat);
        s.Operation("TakeBool", &Probe::TakeBool).Operation("TakeInt", &Probe::TakeInt);
        s.Operation("TakeString", &Probe::TakeString);
    }
    void Ping() { calls.push_back("Ping"); }
    void TakeFloat(float v) { calls.push_back(fmt::format("TakeFloat {}", v)); }
    void TakeBool(bool v) { calls.push_back(fmt::format("TakeBool {}", v)); }
    void TakeInt(int32_t v) { calls.push_back(fmt::format("TakeInt {}", v)); }
    void TakeString(const std::string& v) { calls.push_back("TakeString " + v); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        RegisterUiComponents();
        RegisterComponent<Probe>("Probe");
        ui.SetScreenSize(1920, 1080);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        probe = GameObject::Create("ProbeObject")->AddComponent<Probe>();
    }

    /// An object under `parent` (the canvas when null) whose rectangle is `rect` in the parent's
    /// reference pixels, measured from the parent's lower left corner.
    GameObject* Place(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* layout = o->AddComponent<RectTransform>();
        layout->anchorMin = layout->anchorMax = layout->pivot = {0.0f, 0.0f};
        layout->anchoredPosition = {rect.x, rect.y};
        layout->sizeDelta = {rect.width, rect.height};
        return o;
    }
    template <class T>
    T* Widget(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        return Place(name, rect, parent)->AddComponent<T>();
    }

    /// A press and release at one point, handled in the next frame.
    void Tap(Vec2 at) {
        ui.PointerDown(at);
        ui.PointerUp(at);
        app.RunFrame();
    }

    Application app;
    UiSystem& ui = app.GetSubsystem<UiSystem>();
    GameObject* canvas = nullptr;
    Probe* probe = nullptr;
};

}  // namespace ls::test
