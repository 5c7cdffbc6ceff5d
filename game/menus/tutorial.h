#pragma once
// A timed slideshow of hint pages: each page shows for a while, then the tutorial stores how far the
// player got and hides itself. Every activation plays it again from the first page.

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/sequence.h"

namespace game {

class Tutorial : public ls::Component {
  public:
    enum class WhichTutorial { MainMenu = 0, WeaponSelection = 1, LevelSelection = 2, GamePlay = 3 };

    std::vector<ls::Handle<ls::GameObject>> tutorials;
    /// Seconds each page shows.
    float waitForNextTut = 2;
    WhichTutorial type = WhichTutorial::MainMenu;

    void Describe(ls::Schema& s);
    void OnEnable();

  private:
    void ShowPage(std::size_t page);
    ls::Sequence Slideshow();
};

inline std::span<const ls::EnumName<Tutorial::WhichTutorial>> EnumNames(Tutorial::WhichTutorial) {
    using W = Tutorial::WhichTutorial;
    static constexpr ls::EnumName<W> names[] = {{"MainMenu", W::MainMenu},
                                                {"WeaponSelection", W::WeaponSelection},
                                                {"LevelSelection", W::LevelSelection},
                                                {"GamePlay", W::GamePlay}};
    return names;
}

}  // namespace game
