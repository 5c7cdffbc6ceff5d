/*
 * Copies AgrementText into the label on every enabling, so a changed text appears at the next
 * opening.
 */
#include "game/menus/privacy_policy.h"

#include "engine/core/schema.h"

namespace game {

void PrivacyPolicy::Describe(ls::Schema& s) {
    s.Required("m_Text_privacyPolicy", m_Text_privacyPolicy).Field("AgrementText", AgrementText);
}

void PrivacyPolicy::OnEnable() {
    if (m_Text_privacyPolicy) m_Text_privacyPolicy->text = AgrementText;
}

}  // namespace game
