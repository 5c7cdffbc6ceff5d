// What a player's eye sees of the running game, for the page's tests (tests/web): where an object shows
// on the screen, whether it is active, and the text it shows. The tests only look through it; they play
// through the page's touch events, as a hand does.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/scenario/object_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace {

// The last answer, kept for the page to read until the next call.
std::string answer;

}  // namespace

// The object `path` names (as scenarios name them), as JSON in the drawing buffer's pixels from the top
// left: {"found", "active", "text", "value" of a slider, "on" of a toggle, "rect": [x, y, width, height] for
// a UI object, "point": [x, y, metres in front] for an object of the world, "screen": [width, height]}; or
// {"found": false, "error"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_look(const char* path) {
    auto& ui = ls::Ui();
    const float height = static_cast<float>(ui.screenHeight());
    nlohmann::json seen = {{"screen", {ui.screenWidth(), ui.screenHeight()}}};
    std::string error;
    ls::GameObject* object = longshot::FindByPath(path, error);
    if (!object) {
        seen["found"] = false;
        seen["error"] = error;
    } else {
        seen["found"] = true;
        seen["active"] = object->activeInHierarchy();
        if (auto* text = object->GetComponent<ls::Text>())
            seen["text"] = text->text;
        else if (auto* input = object->GetComponent<ls::InputField>())
            seen["text"] = input->text();
        if (auto* slider = object->GetComponent<ls::Slider>()) seen["value"] = slider->value();
        if (auto* toggle = object->GetComponent<ls::Toggle>()) seen["on"] = toggle->isOn();
        if (auto* rect = object->GetComponent<ls::RectTransform>()) {
            const ls::Rect r = rect->screenRect().FlippedY(height);
            seen["rect"] = {r.x, r.y, r.width, r.height};
        } else if (ls::Camera* camera = ls::Camera::main()) {
            const ls::Vec3 p = camera->WorldToScreenPoint(object->transform().position());
            seen["point"] = {p.x, height - p.y, p.z};
        }
    }
    answer = seen.dump();
    return answer.c_str();
}
