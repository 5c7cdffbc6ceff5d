#pragma once
// The gun selection screen: one rifle at a time as a model that the gun camera orbits, its four
// statistics, its skin buttons, arrows through the rifles, a select button that stores the rifle, and
// 100 coins for a rewarded video. It returns to the screen it was opened from.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class GunSkins;
class InfoDialog;
class TopBarScript;

class CharacterSelection : public ls::Component {
  public:
    /// The gun camera, with its orbit.
    ls::AssetRef<ls::Template> gunCamera;
    /// Where each gun camera instance is created.
    ls::Handle<ls::GameObject> gunCameraIns;
    std::vector<ls::Handle<GunSkins>> guns;
    std::vector<ls::Handle<ls::GameObject>> gunSkinsButtons;
    ls::Handle<ls::GameObject> gesture;
    /// Drawn behind the button of the chosen skin, a little larger, so that it frames it.
    ls::Handle<ls::GameObject> skinMark;
    ls::Handle<ls::GameObject> selectCharacterButton;
    ls::Handle<ls::Text> damageImg;
    ls::Handle<ls::Text> accuracyImg;
    ls::Handle<ls::Text> rangeImg;
    ls::Handle<ls::Text> ammoImg;
    ls::Handle<TopBarScript> topBar;
    ls::Handle<ls::AudioSource> buttonAudioSource;
    ls::Handle<InfoDialog> infoDialog;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnEnable();

    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int32_t i);
    void SetCharacterStats(int32_t gunID);
    void SelectCharacter();
    void SelectSkin(int32_t j);
    void GetFreeCoins();
    void YesCharacterSelectionReward();
    void NoCharacterSelectionReward();
    void TakeMyReference(ls::GameObject* reference);
    void GoToPreviousScreen();
    void HideGesture();

    int32_t currentIndex() const { return currentCharacterIndex; }
    /// The gun camera instance now.
    ls::GameObject* camera() const { return cam.Get(); }

  private:
    void ShowRifle(bool shown);
    void ChangeRifle(int32_t index);
    void ReplaceCamera();
    /// Puts the skin mark behind the shown rifle's button of the stored skin.
    void MarkSkin();

    int32_t currentCharacterIndex = 0;
    ls::Handle<ls::GameObject> cam;
    ls::Handle<ls::GameObject> previousScreen;
    ls::Handle<ls::GameObject> characterSelectionScreen;
};

}  // namespace game
