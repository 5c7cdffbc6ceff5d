// The engine's fixed order of subsystems within a frame stage, whatever order they were made in.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

template <SubsystemOrder Order>
class Noter : public Subsystem {
  public:
    SubsystemOrder order() const override { return Order; }
    void OnInput() override { Journal().push_back(Name() + ".OnInput"); }
    void OnRender() override { Journal().push_back(Name() + ".OnRender"); }
    static std::string Name() { return std::to_string(static_cast<int>(Order)); }
};
using InputNoter = Noter<SubsystemOrder::Input>;
using UiNoter = Noter<SubsystemOrder::Ui>;
using PhysicsNoter = Noter<SubsystemOrder::Physics>;
using RenderNoter = Noter<SubsystemOrder::Render>;

/// Makes the physics subsystem from its own input stage, as a click makes the scene loader.
class Maker : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Platform; }
    void OnInput() override {
        Journal().push_back("maker.OnInput");
        Application::Current().GetSubsystem<RenderNoter>();
        Application::Current().GetSubsystem<PhysicsNoter>();
    }
};

class SubsystemOrderTest : public CoreTest {};

TEST_F(SubsystemOrderTest, StagesRunInTheEnginesOrderNotTheOrderOfCreation) {
    app.GetSubsystem<RenderNoter>();
    app.GetSubsystem<UiNoter>();
    app.GetSubsystem<PhysicsNoter>();
    app.GetSubsystem<InputNoter>();
    app.RunFrame();
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"10.OnInput", "20.OnInput", "30.OnInput", "40.OnInput", "10.OnRender",
                                        "20.OnRender", "30.OnRender", "40.OnRender"}));
}

TEST_F(SubsystemOrderTest, OneMadeDuringAStageTakesItsPlaceAtOnce) {
    app.GetSubsystem<UiNoter>();
    app.GetSubsystem<Maker>();
    app.RunFrame();
    // The new ones sort after the maker, so they run in this very stage, each once.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"maker.OnInput", "20.OnInput", "30.OnInput", "40.OnInput",
                                        "20.OnRender", "30.OnRender", "40.OnRender"}));
}

}  // namespace
}  // namespace ls::test
