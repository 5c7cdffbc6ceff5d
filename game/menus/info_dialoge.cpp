/*
 * Shows a message and keeps handles to the panels that were opened along with it. Showing text
 * alone leaves those handles as they are; the overloads with extra objects replace the single
 * handle or the list. HideDialoges switches off the box and the panels still alive, and only
 * afterwards calls ContinueLoading on a Splash, if there is one.
 */
#include "game/menus/info_dialoge.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "game/menus/splash.h"

namespace game {

void InfoDialoge::Describe(ls::Schema& s) {
    s.Required("infoText", infoText).Required("infoDialogeMenu", infoDialogeMenu);
    s.Operation("ShowInformation", static_cast<void (InfoDialoge::*)(const std::string&)>(&InfoDialoge::ShowInformation));
    s.Operation("HideDialoges", &InfoDialoge::HideDialoges);
}

void InfoDialoge::ShowInformation(const std::string& msg) {
    if (infoText) infoText->text = msg;
    if (infoDialogeMenu) infoDialogeMenu->SetActive(true);
}

void InfoDialoge::ShowInformation(const std::string& msg, ls::GameObject* extraObj) {
    ShowInformation(msg);
    extraDialogeToHide = ls::Handle<ls::GameObject>(extraObj);
}

void InfoDialoge::ShowInformation(const std::string& msg, const std::vector<ls::GameObject*>& extraObjs) {
    ShowInformation(msg);
    extraDialogesToHide.clear();
    for (ls::GameObject* object : extraObjs) extraDialogesToHide.emplace_back(object);
}

void InfoDialoge::HideDialoges() {
    if (infoDialogeMenu) infoDialogeMenu->SetActive(false);
    if (extraDialogeToHide) extraDialogeToHide->SetActive(false);
    for (auto& object : extraDialogesToHide)
        if (object) object->SetActive(false);
    // Forgotten here so that dismissing a later message does not hide these objects again.
    extraDialogeToHide = {};
    extraDialogesToHide.clear();
    if (Splash* splash = ls::Application::Current().FindObjectOfType<Splash>()) splash->ContinueLoading();
}

}  // namespace game
