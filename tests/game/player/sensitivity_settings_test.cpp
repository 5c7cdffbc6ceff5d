// The sensitivity slider: the stored value shown rounded half to even while the input reader gets the
// value itself; a change is stored and applied at once; without a rig it is only stored.

#include "game/player/sensitivity_settings.h"

#include <gtest/gtest.h>

#include "tests/game/player/rifle_rig.h"

namespace game::test {
namespace {

class SensitivitySettingsTest : public RifleRig {
  protected:
    SensitivitySettings* MakeSlider() {
        auto* object = ls::GameObject::Create("sensitivity");
        object->SetActive(false);
        auto* s = object->AddComponent<SensitivitySettings>();
        s->slider = object->AddComponent<ls::Slider>();
        s->slider->SetMaxValue(10.0f);
        object->SetActive(true);
        return s;
    }
};

TEST_F(SensitivitySettingsTest, ShowsTheStoredValueRoundedHalfToEvenAndAppliesTheValueItself) {
    Build();
    for (const float stored : {2.5f, 3.5f, 7.0f}) {
        PlayerPrefsManager::SetSensitivity(stored);
        SensitivitySettings* s = MakeSlider();
        EXPECT_FLOAT_EQ(s->slider->value(), stored == 2.5f ? 2.0f : stored == 3.5f ? 4.0f : 7.0f);
        EXPECT_FLOAT_EQ(s->sen, s->slider->value());
        EXPECT_FLOAT_EQ(input->sensitivityVariable, stored / 5.0f);
        EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSensitivity(), stored) << "showing it changes nothing stored";
    }
}

TEST_F(SensitivitySettingsTest, AChangeIsStoredAndReachesTheInputReaderAtOnce) {
    Build();
    SensitivitySettings* s = MakeSlider();
    s->slider->onValueChanged.Add(&s->gameObject(), "Test");
    s->slider->SetValue(8.0f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSensitivity(), 8.0f);
    EXPECT_FLOAT_EQ(input->sensitivityVariable, 1.6f);

    // On a screen without the rig the value is still stored.
    player->SetActive(false);
    s->slider->SetValue(3.0f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSensitivity(), 3.0f);
}

}  // namespace
}  // namespace game::test
