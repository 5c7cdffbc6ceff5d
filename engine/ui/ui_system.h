#pragma once
// The UI's per-application service: the screen size, the pointer and typing events that the window or
// scripts feed, hit testing, the focus of text inputs, and the plain-data lists the renderer draws (the
// canvases' widgets and the immediate-mode GUI).

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/math/types.h"
#include "engine/ui/graphics.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_types.h"

namespace ls {

class Canvas;
class GameObject;
class InputField;
class Selectable;
class Transform;

/// Which kind of graphic a draw item is.
enum class UiDrawKind { Image, Text };

/// One widget to draw, in draw order (back to front). Strings view the widget's own and stay valid
/// until it changes them: draw the list in the frame it was collected.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    /// Screen pixels, top left based, y down.
    Rect rect;
    /// The graphic's colour × its widget's tint.
    Color color;
    /// The graphic, as a key for caches kept across frames (text layouts); resolve it only in this frame.
    HandleId widget;

    // Images.
    /// Empty: a plain rectangle of `color`.
    std::string_view sprite;
    ImageFillMethod fillMethod = ImageFillMethod::None;
    /// 0..1.
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Texts.
    std::string_view text;
    /// Em size in screen pixels (the authored size × the canvas's scale factor).
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool shrinkToFit = true;
    /// The text of the focused input: draw the caret in front of this byte. -1: no caret.
    int caretByte = -1;
};

/// One pointer or typing event handed to the UI, as a recording keeps it and a replay feeds it again.
struct UiFeed {
    enum class Kind : uint8_t { Down, Move, Up, Click, Type, Backspace, Submit };
    Kind kind = Kind::Down;
    Vec2 position{0.0f, 0.0f};
    int pointer = 0;
    GameObject* target = nullptr;  // Click
    std::string_view text;         // Type; valid during the call
};

/// Pitfall: like every subsystem, make it (Ui()) before the frame runs, not from another subsystem's
/// stage hook: the application must not gain subsystems while it walks them. It makes the InputSystem
/// (which the touch controls feed) when it is made itself.
class UiSystem final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Ui; }
    UiSystem();

    /// The screen (window) size in pixels; 1280 × 720 until the platform sets it. Sizes below 1 count as 1.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    /// The whole screen, from the bottom left.
    Rect screenRect() const;

    // Pointer and touch input, in screen pixels from the bottom left with y up (as the input layer
    // reports the pointer). Queued, and turned into widget events in the next input stage, in order.
    /// A finger (or the mouse button) goes down: the top-most raycast target under it is pressed.
    void PointerDown(Vec2 position, int pointer = 0);
    /// It moves: the widget it pressed is dragged.
    void PointerMove(Vec2 position, int pointer = 0);
    /// It comes up: the widget it pressed is released, and clicked when the pointer is still over it.
    void PointerUp(Vec2 position, int pointer = 0);
    /// Presses and releases on `target` directly, whatever covers it (scenarios: "click PATH"). The
    /// widget that takes it is the nearest one at or above `target`; an inactive target takes nothing.
    void Click(GameObject& target);

    // Typing, for the focused input (queued like the pointer).
    /// UTF-8 text typed (the window's text-input events).
    void TypeText(std::string_view text);
    void TypeBackspace();
    /// The Return key: ends the edit.
    void TypeSubmit();
    /// Calls `observer` with every pointer and typing event above as it is queued; none once it is empty.
    void ObserveFeeds(std::function<void(const UiFeed&)> observer) { observer_ = std::move(observer); }
    /// Queues the event `feed` describes (a Click on no target queues nothing).
    void Feed(const UiFeed& feed);

    /// The input taking the typing, or nullptr. While there is one the platform should show its
    /// on-screen keyboard.
    InputField* focusedInput() const;

    /// The top-most graphic with raycastTarget under `position` (bottom-left based) among the active
    /// canvases, or nullptr.
    Graphic* Raycast(Vec2 position);
    /// The widget a press on `object` goes to: the nearest active, enabled Selectable at or above it.
    static Selectable* HandlerFor(const GameObject& object);

    /// Lays every active canvas out and lists what to draw, back to front: canvases in sortOrder (ties in
    /// hierarchy order), within each the enabled graphics of its active objects in hierarchy order.
    /// Rebuilt on each call into storage kept for the next.
    const std::vector<UiDrawItem>& CollectDrawList();

    /// What the OnGui hooks drew in this frame, in call order (until the next frame's GUI stage).
    std::span<const GuiCommand> guiCommands() const { return {gui_.data(), guiCount_}; }
    /// Where Gui::TextureSize gets sizes from; the renderer installs one.
    void SetTextureSizeQuery(std::function<Vec2(std::string_view texture)> query);

    /// Handles the queued pointer and typing events.
    void OnInput() override;
    /// Starts the GUI stage: forgets the last frame's GUI commands and resets the GUI colour.
    void OnRender() override;

  private:
    friend class Canvas;
    friend class InputField;
    friend void Gui::Label(const Rect&, std::string_view, const GuiStyle&);
    friend void Gui::DrawTexture(const Rect&, std::string_view);
    friend void Gui::SetColor(Color);
    friend Color Gui::CurrentColor();
    friend Vec2 Gui::TextureSize(std::string_view);

    using EventKind = UiFeed::Kind;
    struct QueuedEvent {
        EventKind kind;
        Vec2 position{0.0f, 0.0f};
        int pointer = 0;
        Handle<GameObject> target;
        std::string text;
    };
    struct PointerState {
        int pointer = 0;
        Handle<Selectable> pressed;
        Vec2 pressPosition{0.0f, 0.0f};
        Vec2 last{0.0f, 0.0f};
    };

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    void SetFocus(InputField* input);
    void DropFocus(const InputField& input);

    void Dispatch(const QueuedEvent& event);
    void HandleDown(Vec2 position, int pointer);
    void HandleMove(Vec2 position, int pointer);
    void HandleUp(Vec2 position, int pointer);
    void HandleClick(GameObject* target);
    PointerState* FindPointer(int pointer);
    /// Ends the focused input's edit unless `keep` is that input.
    void EndEditUnless(const Selectable* keep);

    /// Root canvases that are active, in draw order.
    const std::vector<Canvas*>& SortedCanvases();
    /// Calls visit(graphic, rect, scale) for every drawable graphic, back to front.
    template <class Visit>
    void Walk(Visit&& visit);
    template <class Visit>
    void WalkObject(const GameObject& object, const Rect& rect, float scale, Visit& visit);

    GuiCommand& NextGuiCommand();

    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    void Queue(QueuedEvent event);

    std::vector<QueuedEvent> queue_;
    std::function<void(const UiFeed&)> observer_;
    std::vector<QueuedEvent> handling_;
    std::vector<PointerState> pointers_;
    Handle<InputField> focused_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<UiDrawItem> drawList_;
    // GUI commands are kept past the frame's count so their strings keep their storage.
    std::vector<GuiCommand> gui_;
    std::size_t guiCount_ = 0;
    Color guiColor_;
    std::function<Vec2(std::string_view)> textureSize_;
};

/// The current application's UI service.
UiSystem& Ui();

/// Makes the UI components known to content files: "Canvas", "RectTransform", "Text", "Image",
/// "Button", "Slider", "Toggle", "ToggleGroup", "InputField", "TouchButton", "TouchPad". Every widget
/// and graphic requires a RectTransform (added with it when missing).
void RegisterUiComponents();

}  // namespace ls
