#pragma once
// The one modal message box of a scene. A message can come with panels that close together with the
// box when the player dismisses it; in the start-up scene, dismissing it resumes the loading.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class InfoDialog : public ls::Component {
  public:
    ls::Handle<ls::Text> infoText;
    ls::Handle<ls::GameObject> infoDialogMenu;

    void Describe(ls::Schema& s);

    void ShowInformation(const std::string& msg);
    /// Shows `msg`; `extraObj` closes with the box.
    void ShowInformation(const std::string& msg, ls::GameObject* extraObj);
    /// Shows `msg`; every object of `extraObjs` closes with the box (replacing a list given before).
    void ShowInformation(const std::string& msg, const std::vector<ls::GameObject*>& extraObjs);
    void HideDialogs();

  private:
    ls::Handle<ls::GameObject> extraDialogToHide;
    std::vector<ls::Handle<ls::GameObject>> extraDialogsToHide;
};

}  // namespace game
