#pragma once
// A component that writes every hook it receives into a shared journal, and can act inside a chosen
// hook, so tests compare what happened against a list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"

namespace ls::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
  public:
    /// The label the next recorder gets, so that its creation hooks are already labelled.
    static inline std::string nextLabel = "r";
    std::string label = nextLabel;
    /// Runs inside the hook of that name ("OnCreate", "OnUpdate", ...), once.
    std::string actIn;
    std::function<void(Recorder&)> action;
    int updates = 0;
    int ticks = 0;

    void Describe(Schema& s) {
        s.Field("label", label);
        s.Operation("Tick", &Recorder::Tick);
    }
    void Tick() {
        ++ticks;
        Note("Tick");
    }

    void OnCreate() { Note("OnCreate"); }
    void OnEnable() { Note("OnEnable"); }
    void OnStart() { Note("OnStart"); }
    void OnFixedUpdate() { Note("OnFixedUpdate"); }
    void OnUpdate() {
        ++updates;
        Note("OnUpdate");
    }
    void OnLateUpdate() { Note("OnLateUpdate"); }
    void OnDisable() { Note("OnDisable"); }
    void OnDestroy() { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        Journal().push_back(label + "." + hook);
        if (action && actIn == hook) {
            auto act = std::move(action);
            action = nullptr;
            act(*this);
        }
    }
};

/// The journal since the last call, emptied; fixed-step and per-frame entries can be left out.
inline std::vector<std::string> TakeJournal(bool withFrameHooks = false) {
    std::vector<std::string> out;
    for (auto& line : Journal()) {
        bool frameHook =
            line.ends_with("OnFixedUpdate") || line.ends_with("OnUpdate") || line.ends_with("OnLateUpdate");
        if (withFrameHooks || !frameHook) out.push_back(line);
    }
    Journal().clear();
    return out;
}

/// A fresh application for each test, with an empty journal.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest() {
        RegisterComponent<Recorder>("Recorder");
        Journal().clear();
    }
    ~CoreTest() override { Journal().clear(); }
    Application app;

    Recorder* MakeRecorder(const std::string& label, GameObject* on) {
        Recorder::nextLabel = label;
        return on->AddComponent<Recorder>();
    }
};

}  // namespace ls::test
