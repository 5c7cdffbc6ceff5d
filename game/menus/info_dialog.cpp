/*
 * Fills and opens the box, and remembers which other objects must close with it. The two longer
 * overloads call the short one first and then store their handles, a single object and a list in
 * separate fields, so both can be pending at once. HideDialogs closes them all, forgets them and
 * then lets a Splash, if one is found, continue loading.
 */
#include "game/menus/info_dialog.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "game/menus/splash.h"

namespace game {

void InfoDialog::Describe(ls::Schema& s) {
    s.Required("infoText", infoText).Required("infoDialogeMenu", infoDialogMenu);
    // The cast picks one overload, since the bare name would be ambiguous.
    s.Operation("ShowInformation",
                static_cast<void (InfoDialog::*)(const std::string&)>(&InfoDialog::ShowInformation));
    s.Operation("HideDialoges", &InfoDialog::HideDialogs);
}

void InfoDialog::ShowInformation(const std::string& msg) {
    if (infoText) infoText->text = msg;
    if (infoDialogMenu) infoDialogMenu->SetActive(true);
}

void InfoDialog::ShowInformation(const std::string& msg, ls::GameObject* extraObj) {
    ShowInformation(msg);
    extraDialogToHide = ls::Handle<ls::GameObject>(extraObj);
}

void InfoDialog::ShowInformation(const std::string& msg, const std::vector<ls::GameObject*>& extraObjs) {
    ShowInformation(msg);
    extraDialogsToHide.clear();
    for (ls::GameObject* object : extraObjs) extraDialogsToHide.emplace_back(object);
}

void InfoDialog::HideDialogs() {
    if (infoDialogMenu) infoDialogMenu->SetActive(false);
    if (extraDialogToHide) extraDialogToHide->SetActive(false);
    for (auto& object : extraDialogsToHide)
        if (object) object->SetActive(false);
    extraDialogToHide = {};
    extraDialogsToHide.clear();
    if (Splash* splash = ls::Application::Current().FindObjectOfType<Splash>()) splash->ContinueLoading();
}

}  // namespace game
