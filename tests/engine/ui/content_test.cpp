// UI components authored in content files: found by name, fields loaded with their checks, and event
// lists bound by name calling the game's operations.

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/clone.h"
#include "engine/core/content_error.h"
#include "engine/core/event_list.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

// Objects by id, as a content file gives them.
class FakeFile : public LoadContext {
  public:
    // Keys are bare ids. The bindings below write "#probe" and "#root", so a lookup succeeds only
    // when it asks for the part after the "#".
    std::map<std::string, GameObject*> ids;
    // An unknown id throws instead of giving null, so a bad reference stops the load. The text
    // starts with ": " and so can follow a field path.
    GameObject* ResolveObject(std::string_view id) override {
        auto it = ids.find(std::string(id));
        if (it == ids.end()) throw ContentError(": no object with id \"" + std::string(id) + "\"");
        return it->second;
    }
    // No asset can be loaded here, so JSON in these tests must not use a field that fetches one
    // through this context.
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index) override {
        throw ContentError(": no asset " + std::string(path));
    }
};

class ContentTest : public UiTest {
  protected:
    // The root starts dormant, so what is loaded under it stays asleep until a test calls Wake().
    // The id "probe" stands for the object named "ProbeObject", which is why error texts show the
    // latter.
    ContentTest() {
        root = GameObject::CreateDormant("Screen");
        file.ids = {{"probe", &probe->gameObject()}, {"root", root}};
    }
    /// Adds the component named `type` to a new object under the dormant root, as a loader does.
    Component* Load(const char* type, const char* name, const char* json) {
        const ComponentType* t = FindComponentType(type);
        // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(t, nullptr) << type;
        GameObject* o = GameObject::Create(name, &root->transform());
        // Entered before the fields load, so the JSON can refer to its own object. Loading the
        // same name again replaces the entry.
        file.ids[name] = o;
        Component* c = o->AddComponent(*t);
        // Fills the fields of the component already attached. If this throws, the object and its
        // id entry stay behind.
        t->layout->Load(c, nlohmann::json::parse(json), file);
        return c;
    }
    // Turns the expected ContentError into its text. The fixed "no error" makes a load that
    // wrongly succeeds fail the caller's comparison with a readable value. Other exceptions, such
    // as a JSON parse error, pass through and fail the test.
    std::string LoadError(const char* type, const char* json) {
        try {
            Load(type, "Broken", json);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
    GameObject* root;
    FakeFile file;
};

TEST_F(ContentTest, EveryUiComponentIsKnownByNameAndBringsItsRectangle) {
    for (const char* name : {"Canvas", "RectTransform", "Text", "Image", "Button", "Slider", "Toggle",
                             "ToggleGroup", "InputField", "TouchButton", "TouchPad"}) {
        SCOPED_TRACE(name);
        const ComponentType* type = FindComponentType(name);
        ASSERT_NE(type, nullptr);
        // A new object for each name, so a rectangle brought by an earlier component cannot
        // satisfy the check.
        GameObject* o = GameObject::Create(name);
        o->AddComponent(*type);
        if (std::string_view(name) != "ToggleGroup") {
            EXPECT_NE(o->GetComponent<RectTransform>(), nullptr);
        }
    }
}

TEST_F(ContentTest, AuthoredWidgetsLoadAndCallTheGamesOperationsByName) {
    // Two entries on one event must run in the order written. The first leaves out "component" and
    // is matched by operation alone, the second names it.
    auto* slider = static_cast<Slider*>(Load("Slider", "Zoom", R"({
        "minValue": 1, "maxValue": 60, "wholeNumbers": true, "value": 99, "direction": "BottomToTop",
        "onValueChanged": [{"target": "#probe", "operation": "TakeFloat"},
                           {"target": "#probe", "component": "Probe", "operation": "Ping"}]})"));
    auto* toggle = static_cast<Toggle*>(Load("Toggle", "Music", R"({
        "isOn": true,
        "onValueChanged": [{"target": "#probe", "operation": "TakeBool"}],
        "onClick": [{"target": "#probe", "operation": "Ping"}]})"));
    // The limit applies to authored text too: "Sniper" is cut to its first three characters,
    // "Sni".
    auto* field = static_cast<InputField*>(Load("InputField", "Name", R"({
        "characterLimit": 3, "text": "Sniper",
        "onEndEdit": [{"target": "#probe", "operation": "TakeString"}]})"));
    auto* button = static_cast<Button*>(Load("Button", "Play", R"({
        "interactable": false, "onClick": [{"target": "#probe", "operation": "Ping"}]})"));
    auto* image = static_cast<UiImage*>(Load("Image", "Radial", R"({
        "sprite": "ui/radial", "fillMethod": "Radial360", "fillAmount": 1.5, "color": [1, 0, 0, 1]})"));
    root->Wake();

    EXPECT_EQ(slider->value(), 60.0f) << "the authored value is brought into range";
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(field->text(), "Sni");
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->fillMethod, ImageFillMethod::Radial360);
    EXPECT_TRUE(probe->Take().empty()) << "loading notifies nobody";

    slider->SetValue(30);
    toggle->SetIsOn(false);
    // The field already holds three characters, its limit, so the "x" is refused and Submit()
    // reports "Sni".
    field->InsertText("x");
    field->Submit();
    // The single "Ping" is the slider's second entry. SetIsOn() raises the toggle's onValueChanged
    // but not its onClick, or a second one would follow "TakeBool false".
    EXPECT_EQ(probe->Take(),
              (std::vector<std::string>{"TakeFloat 30", "Ping", "TakeBool false", "TakeString Sni"}));

    ui.Click(button->gameObject());
    app.RunFrame();
    EXPECT_TRUE(probe->Take().empty()) << "authored as not interactable";
    // Calls the operation by component and operation name, as a binding would. The same click then
    // gets through, so the first one failed only because of the flag.
    EXPECT_TRUE(CallOperation(button->gameObject(), "Button", "SetInteractable", true));
    ui.Click(button->gameObject());
    app.RunFrame();
    EXPECT_EQ(probe->Take(), std::vector<std::string>{"Ping"});
}

TEST_F(ContentTest, BadFieldsAreRefusedNamingTheField) {
    struct Case {
        const char* type;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"Image", R"({"fillMethod": "Diagonal"})",
         "fillMethod: expected one of None, Horizontal, Vertical, Radial360, got \"Diagonal\""},
        {"Text", R"({"alignment": "Centre"})", "alignment: expected one of UpperLeft"},
        {"Slider", R"({"value": "high"})", "value: expected a number"},
        {"Slider", R"({"onValueChanged": [{"target": "#probe", "operation": "Fly"}]})",
         "onValueChanged[0].operation: \"ProbeObject\" has no component with an operation \"Fly\""},
        {"RectTransform", R"({"sizeDelta": [1, 2, 3]})", "sizeDelta: expected"},
        {"Button", R"({"onClik": []})", "onClik: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error = LoadError(c.type, c.json);
        // rfind() with position 0 can match only at the start, so this is a prefix test. That lets
        // a case give just the field path and the opening words, as "sizeDelta: expected" does.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(ContentTest, ClonedWidgetsKeepTheirBindingsInsideTheClone) {
    auto* button = static_cast<Button*>(Load("Button", "Retry", R"({
        "onClick": [{"target": "#root", "operation": "SetActive", "arg": false}]})"));
    (void)button;
    // "#root" was resolved to the original root at load, so cloning has to redirect that reference
    // to the copy.
    GameObject* copy = Instantiate(*root);
    auto* cloned = copy->transform().Find("Retry")->gameObject().GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    ui.Click(cloned->gameObject());
    app.RunFrame();
    // Had the binding still pointed at the original root, the copy would stay active and this
    // would fail.
    EXPECT_FALSE(copy->activeSelf()) << "the clone's button hides the clone";
}

}  // namespace
}  // namespace ls::test
