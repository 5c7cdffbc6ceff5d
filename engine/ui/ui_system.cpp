/*
 * Queues pointer and typing events and turns them into widget calls once per frame, and lays the
 * canvases out for both hit testing and drawing. Events enter through Queue, which shows them to
 * the observer, and OnInput dispatches them in order. A press is resolved by Raycast and
 * HandlerFor, then remembered per pointer until its release. Raycast and CollectDrawList share
 * Walk, so what is hit follows the same order and rectangles as what is drawn. The text input
 * holding the focus receives typing and loses the focus when a press or click goes elsewhere.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_controls.h"

namespace ls {

namespace {
// Whether `a` comes before `b` in hierarchy order (depth first, children in order).
bool HierarchyBefore(const Transform* a, const Transform* b) {
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t->parent(); t = t->parent()) ++d;
        return d;
    };
    const int depthA = depth(a);
    const int depthB = depth(b);
    // Lift the deeper of the two to the other's depth. If they then coincide, one was an ancestor
    // of the other.
    for (int d = depthA; d > depthB; --d) a = a->parent();
    for (int d = depthB; d > depthA; --d) b = b->parent();
    if (a == b) return depthA < depthB;  // an ancestor comes first
    // Climb in step until both share a parent. Two roots both have a null parent, so the loop ends
    // there at the latest.
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    // Siblings, or two roots: a root's sibling index is its place among the scene's roots.
    return a->GetSiblingIndex() < b->GetSiblingIndex();
}
}  // namespace

UiSystem::UiSystem() {
    // Touch controls feed the input layer while the UI handles its events; made now, it is never added
    // to the application's subsystems while the frame walks them.
    Application::Current().GetSubsystem<InputSystem>();
}

void UiSystem::SetScreenSize(int width, int height) {
    // At least 1, because callers such as TouchPad divide by the width.
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

Rect UiSystem::screenRect() const {
    return {0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void UiSystem::PointerDown(Vec2 position, int pointer) {
    Queue({EventKind::Down, position, pointer, {}, {}});
}

void UiSystem::PointerMove(Vec2 position, int pointer) {
    Queue({EventKind::Move, position, pointer, {}, {}});
}

void UiSystem::PointerUp(Vec2 position, int pointer) { Queue({EventKind::Up, position, pointer, {}, {}}); }

void UiSystem::Click(GameObject& target) { Queue({EventKind::Click, {}, 0, &target, {}}); }

void UiSystem::TypeText(std::string_view text) { Queue({EventKind::Type, {}, 0, {}, std::string(text)}); }

void UiSystem::TypeBackspace() { Queue({EventKind::Backspace, {}, 0, {}, {}}); }

void UiSystem::TypeSubmit() { Queue({EventKind::Submit, {}, 0, {}, {}}); }

void UiSystem::Queue(QueuedEvent event) {
    // The observer must run before the move below: the text it gets is a view into event.text.
    if (observer_) observer_({event.kind, event.position, event.pointer, event.target.Get(), event.text});
    queue_.push_back(std::move(event));
}

void UiSystem::Feed(const UiFeed& feed) {
    // A null target would otherwise be queued and later reported by HandleClick as destroyed.
    if (feed.kind == UiFeed::Kind::Click && !feed.target) return;
    Queue({feed.kind, feed.position, feed.pointer, feed.target, std::string(feed.text)});
}

InputField* UiSystem::focusedInput() const { return focused_.Get(); }

void UiSystem::OnInput() {
    if (queue_.empty()) return;
    // Handlers may queue more (a script clicking from a click); those wait for the next frame.
    std::swap(handling_, queue_);
    // Handlers push into queue_, not the vector being walked, so this iteration stays valid.
    // Clearing handling_ afterwards means the next swap leaves queue_ empty.
    for (const QueuedEvent& event : handling_) Dispatch(event);
    handling_.clear();
}

void UiSystem::Dispatch(const QueuedEvent& event) {
    // Read anew for each event: a press that moves the focus affects text queued after it in the
    // same frame.
    InputField* input = focused_.Get();
    switch (event.kind) {
        case EventKind::Down:
            HandleDown(event.position, event.pointer);
            break;
        case EventKind::Move:
            HandleMove(event.position, event.pointer);
            break;
        case EventKind::Up:
            HandleUp(event.position, event.pointer);
            break;
        case EventKind::Click:
            HandleClick(event.target.Get());
            break;
        case EventKind::Type:
            if (input) input->InsertText(event.text);
            break;
        case EventKind::Backspace:
            if (input) input->Backspace();
            break;
        case EventKind::Submit:
            if (input) input->Submit();
            break;
    }
}

UiSystem::PointerState* UiSystem::FindPointer(int pointer) {
    for (auto& p : pointers_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

Selectable* UiSystem::HandlerFor(const GameObject& object) {
    // Interactability is not tested here. A widget that is enabled but not interactable is still
    // returned, so it absorbs the press instead of passing it to a widget above it in the
    // hierarchy.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UiSystem::EndEditUnless(const Selectable* keep) {
    InputField* input = focused_.Get();
    if (!input || input == keep) return;
    // Cleared before EndEdit, so code that runs during it no longer finds this input focused.
    focused_ = nullptr;
    input->EndEdit();
}

void UiSystem::HandleDown(Vec2 position, int pointer) {
    Graphic* hit = Raycast(position);
    Selectable* handler = hit ? HandlerFor(hit->gameObject()) : nullptr;
    // Runs before the interactable test, and with a null handler too: pressing empty space or a
    // switched-off widget also ends the edit.
    EndEditUnless(handler);
    PointerState* state = FindPointer(pointer);
    if (!state) {
        pointers_.push_back({pointer, {}, position, position});
        state = &pointers_.back();
    } else if (Selectable* earlier = state->pressed.Get(); earlier && earlier->pressed()) {
        // The release of the last press never came (a lost window event): let go of it without a click.
        earlier->SetPressed(false);
        // Released at the last position known for the old press, since the new one belongs to
        // another press.
        earlier->OnPointerUp({state->last, {0.0f, 0.0f}, state->pressPosition, pointer});
    }
    *state = {pointer, {}, position, position};
    // The pointer stays recorded with nothing pressed, so its moves and release are followed
    // without reaching a widget.
    if (!handler || !handler->IsInteractable()) return;
    state->pressed = handler;
    // Set before the handler runs, so that pressed() is already true inside OnPointerDown.
    handler->SetPressed(true);
    handler->OnPointerDown({position, {0.0f, 0.0f}, position, pointer});
}

void UiSystem::HandleMove(Vec2 position, int pointer) {
    PointerState* state = FindPointer(pointer);
    // Moves of a pointer that is not down, such as a hovering mouse, have no state and are
    // dropped.
    if (!state) return;
    const PointerEvent event{position, position - state->last, state->pressPosition, pointer};
    // Updated even when the drag is not delivered. If x goes from 100 to 150 while the widget is
    // not interactable, then to 155 once it is again, the drag reports 5, not 55.
    state->last = position;
    if (Selectable* pressed = state->pressed.Get(); pressed && pressed->IsInteractable())
        pressed->OnPointerDrag(event);
}

void UiSystem::HandleUp(Vec2 position, int pointer) {
    PointerState* state = FindPointer(pointer);
    if (!state) return;
    const PointerEvent event{position, position - state->last, state->pressPosition, pointer};
    Selectable* pressed = state->pressed.Get();
    // Erasing invalidates state, which points into pointers_; the event and the pressed widget
    // were taken from it beforehand.
    std::erase_if(pointers_, [pointer](const PointerState& p) { return p.pointer == pointer; });
    // A widget that was destroyed, or whose press was already let go, gets neither a release nor a
    // click.
    if (!pressed || !pressed->pressed()) return;
    pressed->SetPressed(false);
    pressed->OnPointerUp(event);
    // Tested after the release handler, so a widget that this handler hides or switches off is not
    // clicked.
    Graphic* hit = Raycast(position);
    if (hit && HandlerFor(hit->gameObject()) == pressed && pressed->IsInteractable())
        pressed->OnPointerClick(event);
}

void UiSystem::HandleClick(GameObject* target) {
    if (!target || !target->activeInHierarchy()) {
        Log("a click on {} was lost: it is {}", target ? target->transform().Path() : "an object",
            target ? "inactive" : "destroyed");
        return;
    }
    Selectable* handler = HandlerFor(*target);
    EndEditUnless(handler);
    if (!handler || !handler->IsInteractable()) return;
    const RectTransform* rect = handler->GetComponent<RectTransform>();
    // There is no real pointer, so the event is placed at the middle of the widget. A slider
    // clicked this way therefore sees a press halfway along its rectangle.
    const Vec2 at = rect ? rect->screenRect().center() : Vec2(0.0f, 0.0f);
    const PointerEvent event{at, {0.0f, 0.0f}, at, 0};
    handler->SetPressed(true);
    handler->OnPointerDown(event);
    // The press may have switched the widget off; a release still follows, a click only if it can.
    handler->SetPressed(false);
    handler->OnPointerUp(event);
    if (handler->IsInteractable()) handler->OnPointerClick(event);
}

void UiSystem::SetFocus(InputField* input) {
    if (focused_ == input) return;
    InputField* previous = focused_.Get();
    // The new focus is stored before the previous input ends its edit, so code run by EndEdit
    // already sees the new one.
    focused_ = input;
    if (previous) previous->EndEdit();
}

void UiSystem::DropFocus(const InputField& input) {
    // Does nothing when another input has taken the focus meanwhile, so a late call cannot take it
    // away from that one.
    if (focused_.Get() == &input) focused_ = nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas listed twice would be walked twice, and its graphics drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), Handle<Canvas>(&canvas)) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    // Handles whose canvas no longer exists are swept out at the same time.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return h.id() == canvas.id() || !h; });
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    sorted_.clear();
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isSorted()) sorted_.push_back(c);
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        // A lower sortOrder comes first and so lies further back.
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return HierarchyBefore(&a->gameObject().transform(), &b->gameObject().transform());
    });
    return sorted_;
}

// Raycast and CollectDrawList both depend on the back to front order of these visits.
template <class Visit>
void UiSystem::Walk(Visit&& visit) {
    const Rect screen = screenRect();
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->isRootCanvas()) {
            WalkObject(canvas->gameObject(), screen, canvas->scaleFactor(), visit);
            continue;
        }
        // A canvas of its own inside another: laid out where the outer one puts it.
        const Canvas* root = RootCanvasOf(canvas->gameObject());
        const auto* layout = canvas->GetComponent<RectTransform>();
        const float scale = root->scaleFactor();
        WalkObject(canvas->gameObject(), layout ? layout->screenRect() : screen, scale, visit);
    }
}

template <class Visit>
void UiSystem::WalkObject(const GameObject& object, const Rect& rect, float scale, Visit& visit) {
    // An object's own graphics are visited before its children, so children lie on top of their
    // parent and later siblings on top of earlier ones.
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, rect, scale);
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        // Skips the whole subtree, as nothing below an inactive object is active.
        if (!o.activeInHierarchy()) continue;
        // Without this skip such a canvas would be visited twice, here and from Walk. A disabled
        // one is walked here as an ordinary part of its parent.
        if (const auto* inner = o.GetComponent<Canvas>(); inner && inner->overrideSorting && inner->enabled())
            continue;  // drawn on its own
        const RectTransform* layout = o.GetComponent<RectTransform>();
        WalkObject(o, layout ? layout->LayoutIn(rect, scale) : rect, scale, visit);
    }
}

Graphic* UiSystem::Raycast(Vec2 position) {
    Graphic* top = nullptr;
    Walk([&](Graphic& g, const Rect& rect, float) {
        // Later visits lie further forward, so the last match wins and the walk cannot stop at the
        // first.
        if (g.raycastTarget && rect.Contains(position)) top = &g;
    });
    return top;
}

const std::vector<UiDrawItem>& UiSystem::CollectDrawList() {
    drawList_.clear();
    const float height = static_cast<float>(screenHeight_);
    const InputField* input = focused_.Get();
    const Text* caretText = input ? input->textComponent.Get() : nullptr;
    Walk([&](Graphic& g, const Rect& rect, float scale) {
        UiDrawItem& item = drawList_.emplace_back();
        // Layout has y growing upwards, draw items downwards. On a screen 720 high, a rectangle
        // from y 100 to 150 gets its top edge at 570.
        item.rect = rect.FlippedY(height);
        item.color = g.drawColor();
        item.widget = g.id();
        if (const auto* image = dynamic_cast<const UiImage*>(&g)) {
            item.kind = UiDrawKind::Image;
            item.sprite = image->sprite;
            item.fillMethod = image->fillMethod;
            item.fillAmount = image->fillAmount();
            item.fillOrigin = image->fillOrigin;
            item.fillClockwise = image->fillClockwise;
        } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
            item.kind = UiDrawKind::Text;
            item.text = text->text;
            // A size of 14 at scale 2 is drawn at 28 pixels.
            item.fontSize = text->fontSize * scale;
            item.alignment = text->alignment;
            item.wrap = text->wrap;
            item.bold = text->bold;
            item.shrinkToFit = text->shrinkToFit;
            // One past the last byte, which puts the caret at the end of the text. Empty text
            // gives 0, still distinct from the -1 that means no caret.
            if (text == caretText) item.caretByte = static_cast<int>(text->text.size());
        }
    });
    return drawList_;
}

void UiSystem::SetTextureSizeQuery(std::function<Vec2(std::string_view texture)> query) {
    textureSize_ = std::move(query);
}

void UiSystem::OnRender() {
    // Only the count goes back to zero; the commands stay in gui_ for reuse.
    guiCount_ = 0;
    guiColor_ = Color{};
}

GuiCommand& UiSystem::NextGuiCommand() {
    // Grows the list only when the frame needs more commands than it holds. A reused entry still
    // has its earlier contents, so the caller must set every field that matters. The reference is
    // good only until the next call, which may reallocate the vector.
    if (guiCount_ == gui_.size()) gui_.emplace_back();
    return gui_[guiCount_++];
}

UiSystem& Ui() { return Application::Current().GetSubsystem<UiSystem>(); }

void RegisterUiComponents() {
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas").Requires<RectTransform>();
    RegisterComponent<Text>("Text").Requires<RectTransform>();
    RegisterComponent<UiImage>("Image").Requires<RectTransform>();
    RegisterComponent<Button>("Button").Requires<RectTransform>();
    RegisterComponent<Slider>("Slider").Requires<RectTransform>();
    RegisterComponent<Toggle>("Toggle").Requires<RectTransform>();
    // Has no rectangle of its own: a group only coordinates its toggles and is neither drawn nor
    // pressed.
    RegisterComponent<ToggleGroup>("ToggleGroup");
    RegisterComponent<InputField>("InputField").Requires<RectTransform>();
    RegisterComponent<TouchButton>("TouchButton").Requires<RectTransform>();
    RegisterComponent<TouchPad>("TouchPad").Requires<RectTransform>();
}

}  // namespace ls
