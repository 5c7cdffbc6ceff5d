/*
 * Shows one rifle at a time, with currentCharacterIndex as the state that the model, skin buttons,
 * statistics and camera all follow. Enabling the screen loads that index from the stored choice;
 * the arrows and direct picks then go through ChangeRifle, which hides the old rifle, moves the
 * index and rebuilds the rest. Browsing stores nothing: only SelectCharacter writes the rifle
 * back. The skin mark is placed from the stored skin, so it is refreshed after a change of rifle
 * or skin.
 */
#include "game/menus/character_selection.h"

#include <array>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/menus/click_sound.h"
#include "game/menus/drag_mouse_orbit.h"
#include "game/menus/gun_skins.h"
#include "game/menus/info_dialog.h"
#include "game/menus/top_bar_script.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
constexpr float kGestureSeconds = 3;

// Finished display texts, copied to the labels as they are; nothing is calculated from them.
struct RifleStats {
    const char* damage;
    const char* accuracy;
    const char* range;
    const char* ammo;
};
// Rows follow the order of `guns`: index 3 shows 90 % damage, 70 % accuracy, 75 % range and 75 %
// ammo. A rifle added to the list needs a row at the same index.
constexpr std::array<RifleStats, 6> kRifleStats = {{
    {"60 %", "75 %", "60 %", "65 %"},
    {"75 %", "85 %", "85 %", "60 %"},
    {"80 %", "80 %", "70 %", "70 %"},
    {"90 %", "70 %", "75 %", "75 %"},
    {"90 %", "85 %", "90 %", "85 %"},
    {"100 %", "75 %", "100 %", "90 %"},
}};

void SetText(ls::Handle<ls::Text>& label, const char* text) {
    if (label) label->text = text;
}
}  // namespace

void CharacterSelection::Describe(ls::Schema& s) {
    s.Required("gunCamera", gunCamera).Field("gunCameraIns", gunCameraIns).Required("guns", guns);
    s.Field("gunSkinsButtons", gunSkinsButtons).Field("gesture", gesture).Required("skinMark", skinMark);
    s.Field("selectCharacterButton", selectCharacterButton).Field("damageImg", damageImg);
    s.Field("accuracyImg", accuracyImg).Field("rangeImg", rangeImg).Field("ammoImg", ammoImg);
    s.Field("topBar", topBar).Field("buttonAudioSource", buttonAudioSource).Field("infoDialoge", infoDialog);
    s.Operation("NextCharacter", &CharacterSelection::NextCharacter);
    s.Operation("PreviousCharacter", &CharacterSelection::PreviousCharacter);
    s.Operation("SelectCharacterByIndex", &CharacterSelection::SelectCharacterByIndex);
    s.Operation("SetCharacterStats", &CharacterSelection::SetCharacterStats);
    s.Operation("SelectCharacter", &CharacterSelection::SelectCharacter);
    s.Operation("SelectSkin", &CharacterSelection::SelectSkin);
    s.Operation("GetFreeCoins", &CharacterSelection::GetFreeCoins);
    s.Operation("YesCharacterSelectionReward", &CharacterSelection::YesCharacterSelectionReward);
    s.Operation("NoCharacterSelectionReward", &CharacterSelection::NoCharacterSelectionReward);
    s.Operation("TakeMyReference", &CharacterSelection::TakeMyReference);
    s.Operation("GoToPreviousScreen", &CharacterSelection::GoToPreviousScreen);
    s.Operation("HideGesture", &CharacterSelection::HideGesture);
}

void CharacterSelection::OnStart() { characterSelectionScreen = ls::Handle<ls::GameObject>(&gameObject()); }

// Runs at each opening, so every model and button group is switched off first: an earlier visit
// may have left another rifle showing.
void CharacterSelection::OnEnable() {
    for (auto& gun : guns)
        if (gun) gun->gameObject().SetActive(false);
    for (auto& group : gunSkinsButtons)
        if (group) group->SetActive(false);
    // A rifle that was only looked at last time is forgotten here, because the index comes from
    // the stored choice again.
    currentCharacterIndex = P::GetCurrentlySelectedPlayerOf(guns.size(), gameObject().name());
    SetCharacterStats(currentCharacterIndex);
    ShowRifle(true);
    ReplaceCamera();
    MarkSkin();
    if (topBar) topBar->Initialization();
    if (selectCharacterButton) selectCharacterButton->SetActive(true);
    if (gesture) {
        gesture->SetActive(true);
        Invoke("HideGesture", kGestureSeconds);
    }
}

void CharacterSelection::HideGesture() {
    if (gesture) gesture->SetActive(false);
}

// The model and the skin buttons of the rifle shown now.
void CharacterSelection::ShowRifle(bool shown) {
    // The two lists are parallel, with one index for a model and its buttons. Each is looked up
    // and tested separately, so a rifle without a button group still shows its model.
    const std::string& owner = gameObject().name();
    if (const auto* gun = CheckedAt(guns, currentCharacterIndex, owner, "guns"); gun && *gun)
        (*gun)->gameObject().SetActive(shown);
    if (const auto* group = CheckedAt(gunSkinsButtons, currentCharacterIndex, owner, "gunSkinsButtons");
        group && *group)
        (*group)->SetActive(shown);
}

void CharacterSelection::ReplaceCamera() {
    // The old camera goes before the template is looked at, so there is never more than one, and
    // camera() returns null when no template is set.
    if (cam) ls::Destroy(cam.Get());
    cam = {};
    const ls::Template* camera = gunCamera.Get();
    if (!camera) return;
    const ls::Vec3 position = gunCameraIns ? gunCameraIns->transform().position() : ls::Vec3(0);
    // Without a placing object the camera starts at the origin with the identity rotation, written
    // with w first.
    const ls::Quat rotation = gunCameraIns ? gunCameraIns->transform().rotation() : ls::Quat(1, 0, 0, 0);
    cam = ls::Handle<ls::GameObject>(ls::Instantiate(*camera, position, rotation));
    const auto* gun = CheckedAt(guns, currentCharacterIndex, gameObject().name(), "guns");
    // A new instance does not know the rifle, so its orbit has to be given the target each time.
    if (auto* orbit = cam->GetComponent<DragMouseOrbit>(); orbit && gun && *gun)
        orbit->SetTarget(&(*gun)->gameObject());
}

// The order matters: ShowRifle acts on the current index, so the old rifle must be hidden before
// the index changes, or it would stay visible beside the new one.
void CharacterSelection::ChangeRifle(int32_t index) {
    PlayClick(buttonAudioSource);
    ShowRifle(false);
    currentCharacterIndex = index;
    ShowRifle(true);
    ReplaceCamera();
    MarkSkin();
    SetCharacterStats(currentCharacterIndex);
    if (selectCharacterButton) selectCharacterButton->SetActive(true);
}

void CharacterSelection::NextCharacter() {
    // Converted to signed before subtracting: an empty list gives -1 instead of wrapping to a huge
    // number, and the index stays where it is.
    const int32_t last = static_cast<int32_t>(guns.size()) - 1;
    // The arrows stop at the ends and do not wrap: with six rifles, index 5 stays 5. ChangeRifle
    // still runs then, with its click and a fresh camera.
    ChangeRifle(currentCharacterIndex < last ? currentCharacterIndex + 1 : currentCharacterIndex);
}

void CharacterSelection::PreviousCharacter() {
    ChangeRifle(currentCharacterIndex > 0 ? currentCharacterIndex - 1 : currentCharacterIndex);
}

void CharacterSelection::SelectCharacterByIndex(int32_t i) { ChangeRifle(i); }

void CharacterSelection::SetCharacterStats(int32_t gunID) {
    // An index without a row leaves the previous texts in place.
    if (gunID < 0 || gunID >= static_cast<int32_t>(kRifleStats.size())) return;
    const RifleStats& stats = kRifleStats[static_cast<std::size_t>(gunID)];
    SetText(damageImg, stats.damage);
    SetText(accuracyImg, stats.accuracy);
    SetText(rangeImg, stats.range);
    SetText(ammoImg, stats.ammo);
}

void CharacterSelection::SelectCharacter() {
    PlayClick(buttonAudioSource);
    P::SetCurrentlySelectedPlayer(currentCharacterIndex);
}

void CharacterSelection::SelectSkin(int32_t j) {
    // ActiveGun comes before MarkSkin, which reads the stored skin and not `j`.
    if (const auto* gun = CheckedAt(guns, currentCharacterIndex, gameObject().name(), "guns"); gun && *gun)
        (*gun)->ActiveGun(j);
    MarkSkin();
}

void CharacterSelection::MarkSkin() {
    auto* mark = skinMark ? skinMark->GetComponent<ls::RectTransform>() : nullptr;
    if (!mark) return;
    // The skin buttons of a rifle are its group's buttons, in skin order.
    const ls::RectTransform* chosen = nullptr;
    const auto* group =
        CheckedAt(gunSkinsButtons, currentCharacterIndex, gameObject().name(), "gunSkinsButtons");
    if (group && *group) {
        // Counts down over the buttons only. With a caption, button A and button B as children and
        // skin 1, the caption is skipped, A lowers the count to 0 and B is chosen.
        int32_t skin = P::GetCurrentlySelectedSkinPref();
        for (const ls::Transform* child : (*group)->transform().children()) {
            if (!child->gameObject().GetComponent<ls::Button>()) continue;
            if (skin-- == 0) {
                chosen = child->gameObject().GetComponent<ls::RectTransform>();
                break;
            }
        }
    }
    // A stored skin that is negative or beyond the group's buttons finds no match, and the mark is
    // hidden instead of staying on a wrong button.
    skinMark->SetActive(chosen != nullptr);
    // Centres are matched, not corners, because the mark is larger than the button it frames.
    if (chosen) mark->MoveCenterTo(chosen->screenRect().center());
}

void CharacterSelection::GetFreeCoins() {
    PlayClick(buttonAudioSource);
    // The player may have left the screen for good by the time the video ends; the handle then
    // yields null and the callback does nothing.
    ls::Handle<CharacterSelection> self(this);
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForGunSelection, [self] {
        if (CharacterSelection* screen = self.Get()) screen->YesCharacterSelectionReward();
    });
    NoCharacterSelectionReward();
}

void CharacterSelection::YesCharacterSelectionReward() {
    // Paid before the top bar is initialised again, so the bar sets itself up after the cash has
    // changed.
    P::SetCash(100);
    if (infoDialog) infoDialog->ShowInformation("You received 100 coins");
    if (topBar) topBar->Initialization();
}

void CharacterSelection::NoCharacterSelectionReward() {
    if (infoDialog) infoDialog->ShowInformation("No video found! Try again later.");
}

// Has to be called by the screen that opens this one. A null reference means GoToPreviousScreen
// only closes this screen.
void CharacterSelection::TakeMyReference(ls::GameObject* reference) {
    previousScreen = ls::Handle<ls::GameObject>(reference);
}

// Falls back to its own object when OnStart has not yet filled the handle; both are the same
// object.
void CharacterSelection::GoToPreviousScreen() {
    (characterSelectionScreen ? *characterSelectionScreen : gameObject()).SetActive(false);
    if (previousScreen) previousScreen->SetActive(true);
}

}  // namespace game
