// A menu screen loaded from a content file: the widgets, their layout and their bindings by name work
// as authored.

#include "engine/scene/assets.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

class SceneTest : public UiTest {
  protected:
    SceneTest() {
        // The fixture's own probe is left out of the way; the file brings its own.
        probe->gameObject().SetActive(false);
        Assets& assets = app.GetSubsystem<Assets>();
        assets.SetContentDir(LONGSHOT_UI_TEST_CONTENT);
        SceneBuilder builder(assets, "scenes/menu.json");
        builder.BuildAll();
        for (auto& root : builder.TakeRoots()) root->Wake();
        menuProbe = GameObject::Find("Probe")->GetComponent<Probe>();
    }
    Probe* menuProbe = nullptr;
};

TEST_F(SceneTest, AnAuthoredMenuLaysOutAndAnswersThePlayer) {
    GameObject* play = GameObject::Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetComponents<RectTransform>().size(), 1u)
        << "the listed RectTransform claims the companion";
    EXPECT_EQ(play->GetComponent<RectTransform>()->screenRect(), (Rect{760, 100, 400, 120}));

    Tap({960, 160});  // on the label, inside the button
    EXPECT_EQ(menuProbe->Take(), std::vector<std::string>{"Ping"});

    ui.PointerDown({100 + 1000 * 0.8f, 1080 - 120});
    ui.PointerUp({100 + 1000 * 0.8f, 1080 - 120});
    app.RunFrame();
    EXPECT_EQ(GameObject::Find("Canvas/Sensitivity")->GetComponent<Slider>()->value(), 8.0f);
    EXPECT_EQ(menuProbe->Take(), std::vector<std::string>{"TakeFloat 8"});

    Tap({960, 540});
    ui.TypeText("Ghost");
    ui.TypeSubmit();
    app.RunFrame();
    EXPECT_EQ(menuProbe->Take(), std::vector<std::string>{"TakeString Ghost"});

    std::vector<std::string> drawn;
    for (const UiDrawItem& item : ui.CollectDrawList())
        drawn.push_back(static_cast<Graphic*>(ResolveHandle(item.widget))->gameObject().name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Play", "Label", "Sensitivity", "NameInput", "Text"}))
        << "the placeholder hides once a name is typed";
}

}  // namespace
}  // namespace ls::test
