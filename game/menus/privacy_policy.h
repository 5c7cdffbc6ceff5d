#pragma once
// Fills the privacy panel with the authored agreement text when it opens.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class PrivacyPolicy : public ls::Component {
  public:
    ls::Handle<ls::Text> m_Text_privacyPolicy;
    std::string AgrementText;

    void Describe(ls::Schema& s);
    void OnEnable();
};

}  // namespace game
