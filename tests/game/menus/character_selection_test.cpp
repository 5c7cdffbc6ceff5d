// Gun selection: the stored rifle on opening, stepping with clamps, skins stored at once, the gun
// camera replaced at every change, the way back, and the orbit camera's limits.

#include "game/menus/character_selection.h"

#include <memory>

#include "engine/core/clone.h"
#include "engine/input/input.h"
#include "game/menus/drag_mouse_orbit.h"
#include "game/menus/gun_skins.h"
#include "tests/game/menus/menus_fixture.h"

namespace game::test {
namespace {

// Sets up a closed gear screen with six rifles of three skins each. Opening is left to the tests,
// because what the screen shows depends on the rifle and skin stored beforehand.
class CharacterSelectionTest : public MenusFixture {
  protected:
    CharacterSelectionTest() {
        // Created inactive so that the component wakes when a test opens the screen, with its
        // fields already filled.
        screen = Make("gearSelection", nullptr, false);
        gear = screen->AddComponent<CharacterSelection>();
        // A dormant object serves as the template for the gun camera, so the orbit on it does not
        // run itself; the copies that the screen makes do.
        ls::GameObject* camera = ls::GameObject::CreateDormant("GunCamera");
        camera->AddComponent<DragMouseOrbit>();
        gear->gunCamera =
            ls::AssetRef<ls::Template>(std::make_shared<ls::Template>(camera), "templates/gun_camera");
        // A camera that is already there when the screen opens, so the first replacement has
        // something to replace.
        gear->gunCameraIns = Handle(Make("gunCameraIns"));
        for (int i = 0; i < 6; ++i) {
            ls::GameObject* rifle = Make("Rifle" + std::to_string(i + 1), nullptr, false);
            auto* skins = rifle->AddComponent<GunSkins>();
            // The skins are created active under an inactive rifle. Shown() can report one skin
            // only if the screen has switched the other two off.
            for (int j = 0; j < 3; ++j)
                skins->guns.push_back(Handle(Make("Skin" + std::to_string(j), rifle)));
            gear->guns.push_back(Handle(skins));
            gear->gunSkinsButtons.push_back(Handle(Make("SkinButtons" + std::to_string(i + 1))));
        }
        // Starts hidden, as the gesture does, so that finding it active after opening shows that
        // the screen switched it on.
        gear->selectCharacterButton = Handle(Make("selectCharacterButton", nullptr, false));
        gear->damageImg = Handle(MakeText("damageImg"));
        gear->accuracyImg = Handle(MakeText("accuracyImg"));
        gear->rangeImg = Handle(MakeText("rangeImg"));
        gear->ammoImg = Handle(MakeText("ammoImg"));
        gear->gesture = Handle(Make("gesture", nullptr, false));
    }

    // The rifle and skin shown: exactly one rifle with exactly one skin, else -1.
    std::pair<int, int> Shown() const {
        // Two active rifles give {-1, -1}. One rifle without an active skin gives -1 for the skin,
        // and several active skins give -2: the first sets its index, the second finds it taken
        // and sets -2, and a third leaves -2 in place. No failure can therefore pass for a valid
        // index.
        int rifle = -1, skin = -1;
        for (std::size_t i = 0; i < gear->guns.size(); ++i) {
            if (!gear->guns[i]->gameObject().activeSelf()) continue;
            if (rifle != -1) return {-1, -1};
            rifle = static_cast<int>(i);
            for (std::size_t j = 0; j < gear->guns[i]->guns.size(); ++j)
                if (gear->guns[i]->guns[j]->activeSelf()) skin = skin == -1 ? static_cast<int>(j) : -2;
            // A check inside the helper: wherever a test asks what is shown, the button panel
            // belonging to that rifle must be active too.
            EXPECT_TRUE(gear->gunSkinsButtons[i]->activeSelf());
        }
        return {rifle, skin};
    }
    // Looks the camera up afresh at each call. A pointer kept from earlier would go stale, because
    // a change of rifle or skin replaces the camera.
    DragMouseOrbit* Orbit() const { return gear->camera()->GetComponent<DragMouseOrbit>(); }

    ls::GameObject* screen = nullptr;
    CharacterSelection* gear = nullptr;
};

TEST_F(CharacterSelectionTest, OpeningShowsTheStoredRifleAtSkinZeroAndStoresSkinZero) {
    P::SetCurrentlySelectedPlayer(3);
    // A skin other than 0 is stored first, so the 0 read back after opening must have been written
    // by the screen.
    P::SetCurrentlySelectedSkinPref(2);
    screen->SetActive(true);
    EXPECT_EQ(Shown(), std::make_pair(3, 0));
    EXPECT_EQ(P::GetCurrentlySelectedSkinPref(), 0);
    EXPECT_EQ(gear->damageImg->text, "90 %");
    EXPECT_EQ(gear->accuracyImg->text, "70 %");
    EXPECT_EQ(gear->rangeImg->text, "75 %");
    EXPECT_EQ(gear->ammoImg->text, "75 %");
    EXPECT_TRUE(gear->selectCharacterButton->activeSelf());
    ASSERT_NE(gear->camera(), nullptr);
    EXPECT_EQ(Orbit()->targetToLook.Get(), &gear->guns[3]->gameObject());
    EXPECT_TRUE(gear->gesture->activeSelf());
    // The gesture hint was still up just after opening and has to be gone a little past three
    // seconds.
    Run(3.1f);
    EXPECT_FALSE(gear->gesture->activeSelf());
}

TEST_F(CharacterSelectionTest, AStoredRifleIndexNamingNoRifleOpensOnTheFirst) {
    // With six rifles the valid indices are 0 to 5, so 6 is the nearest one too high and -1 the
    // nearest too low.
    for (const int32_t stored : {99, -1, 6}) {
        SCOPED_TRACE(stored);
        P::SetCurrentlySelectedPlayer(stored);
        screen->SetActive(true);
        EXPECT_EQ(Shown(), std::make_pair(0, 0));
        EXPECT_EQ(gear->damageImg->text, "60 %");
        gear->NextCharacter();
        EXPECT_EQ(Shown(), std::make_pair(1, 0)) << "one step from the first rifle, not 94";
        // Closes the screen so that activating it in the next pass opens it anew and reads the
        // stored index again.
        screen->SetActive(false);
    }
}

TEST_F(CharacterSelectionTest, BrowsingClampsAtBothEndsAndNeverStoresTheRifle) {
    P::SetCurrentlySelectedPlayer(5);
    screen->SetActive(true);
    gear->SelectSkin(2);
    // A handle and not a bare pointer, because it turns empty when its object is destroyed. That
    // is what the check after the frame reads.
    const ls::Handle<ls::GameObject> before(gear->camera());
    gear->NextCharacter();
    EXPECT_EQ(Shown(), std::make_pair(5, 0)) << "the last rifle again, at skin 0";
    EXPECT_EQ(P::GetCurrentlySelectedSkinPref(), 0);
    app.RunFrame();
    EXPECT_FALSE(before) << "the camera is replaced";
    ASSERT_NE(gear->camera(), nullptr);
    // Jumps straight to the first rifle, then steps back from there to test the lower clamp. Index
    // 5 is still stored while rifle 0 is on show; SelectCharacter is the call that writes it.
    gear->SelectCharacterByIndex(0);
    gear->PreviousCharacter();
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
    EXPECT_EQ(gear->damageImg->text, "60 %");
    EXPECT_EQ(P::GetCurrentlySelectedPlayer(), 5);
    gear->SelectCharacter();
    EXPECT_EQ(P::GetCurrentlySelectedPlayer(), 0);
}

TEST_F(CharacterSelectionTest, ASkinIsStoredAtOnceAndSteppingAwayAndBackResetsIt) {
    screen->SetActive(true);
    gear->SelectSkin(2);
    EXPECT_EQ(Shown(), std::make_pair(0, 2));
    EXPECT_EQ(P::GetCurrentlySelectedSkinPref(), 2);
    gear->NextCharacter();
    gear->PreviousCharacter();
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
    EXPECT_EQ(P::GetCurrentlySelectedSkinPref(), 0);
}

TEST_F(CharacterSelectionTest, StatisticsOutsideTheTableKeepTheirTexts) {
    // Writes the row for index 1 first; 6 and -1 lie just outside the six rows, so the texts must
    // still be those of index 1. The screen need not be open for this.
    gear->SetCharacterStats(1);
    gear->SetCharacterStats(6);
    gear->SetCharacterStats(-1);
    EXPECT_EQ(gear->damageImg->text, "75 %");
    EXPECT_EQ(gear->ammoImg->text, "60 %");
}

TEST_F(CharacterSelectionTest, GoingBackReturnsToTheScreenItWasOpenedFrom) {
    ls::GameObject* levels = Make("levelSelection", nullptr, false);
    // The return screen has to be handed over before GoToPreviousScreen, which closes this one and
    // opens that.
    gear->TakeMyReference(levels);
    screen->SetActive(true);
    gear->GoToPreviousScreen();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(levels->activeSelf());
}

TEST_F(CharacterSelectionTest, TheOrbitStopsAtItsPitchAndDistanceLimits) {
    screen->SetActive(true);
    app.RunFrame();
    DragMouseOrbit* orbit = Orbit();
    struct Case {
        const char* axis;
        float value;
        float pitch, distance;
    };
    // A downward drag raises the pitch (looking down); the wheel moves nearer.
    const Case cases[] = {{"Mouse Y", -1, 80, 5},
                          {"Mouse Y", 1, -20, 5},
                          {"Mouse ScrollWheel", 5, -20, 0.5f},
                          {"Mouse ScrollWheel", -5, -20, 15}};
    for (const Case& c : cases) {
        ls::Input().HoldAxisFor(c.axis, c.value, 2);
        Run(2);
        // The extra time lets the movement settle, so that the next case does not start with some
        // of this one's turn left over.
        Run(3);  // the turn runs on for a moment after the drag
        EXPECT_FLOAT_EQ(orbit->rotationXAxis, c.pitch) << c.axis << " " << c.value;
        EXPECT_FLOAT_EQ(orbit->distance, c.distance) << c.axis << " " << c.value;
    }
    // The last case ended at the far limit, so the camera must really stand 15 from the rifle.
    // This ties the distance field to the actual position.
    const ls::Vec3 offset = orbit->transform().position() - orbit->targetToLook->transform().position();
    EXPECT_NEAR(glm::length(offset), 15, 1e-3f);
}

}  // namespace
}  // namespace game::test
