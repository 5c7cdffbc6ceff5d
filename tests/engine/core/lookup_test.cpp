// Look-ups by type and by tag: what they find (kinds derived from the type asked, active objects only,
// disabled components when asked), in creation order, and how they follow tags, activation and
// destruction.

#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

// One base and two sibling kinds: asking for the base must return all three, while asking for one
// sibling must not return the other.
class Lens : public Component {};
class Scope : public Lens {};
class Sight : public Lens {};

using Names = std::vector<std::string>;

template <class T>
Names NamesOf(const std::vector<T*>& found) {
    Names out;
    for (T* c : found) out.push_back(c->gameObject().name());
    return out;
}

// A vector of GameObject pointers would fit the template above as well, with T as GameObject.
// Overload resolution prefers this plain function, which reads the name from the object directly.
Names NamesOf(const std::vector<GameObject*>& found) {
    Names out;
    for (GameObject* o : found) out.push_back(o->name());
    return out;
}

TEST_F(CoreTest, LookUpByTypeFindsDerivedKindsOnActiveObjectsInCreationOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    // Components are added in the order C, B, D, A, unlike the objects, which were created A to D.
    // The lists expected below therefore show that results follow the age of the component, not of
    // its object.
    c->AddComponent<Sight>();
    b->AddComponent<Scope>();
    Lens* off = d->AddComponent<Lens>();
    a->AddComponent<Sight>();
    off->SetEnabled(false);
    // A component under a dormant object is not found by any of the look-ups below, not even those
    // that ask for disabled ones.
    GameObject* dormant = GameObject::CreateDormant("Template");
    dormant->AddComponent<Scope>();

    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Lens>()), (Names{"C", "B", "A"}));
    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Lens>(true)), (Names{"C", "B", "D", "A"})) << "disabled ones too";
    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Sight>()), (Names{"C", "A"}));
    EXPECT_EQ(app.FindObjectOfType<Scope>()->gameObject().name(), "B");
    EXPECT_EQ(app.FindObjectOfType<Lens>(true)->gameObject().name(), "C");

    // Takes B out too, since B is a child of A. Only C and D are left, and D shows because
    // disabled components were asked for.
    a->SetActive(false);
    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Lens>(true)), (Names{"C", "D"})) << "inactive objects never";
    // The Sight on C leaves the results without a frame being run, so with D enabled again it is
    // the only match.
    app.DestroyImmediate(c);
    off->SetEnabled(true);
    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Lens>()), (Names{"D"}));
    a->SetActive(true);
    // The clone bears the template's name, so the single "Template" in the result has to be told
    // apart by count: a listed template would make it two.
    Instantiate(*dormant);
    EXPECT_EQ(NamesOf(app.FindObjectsOfType<Scope>()), (Names{"B", "Template"}))
        << "the clone, not the template";
}

TEST_F(CoreTest, LookUpByTagFollowsRetaggingActivationAndDestruction) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* third = GameObject::Create("Third");
    // Tags are given in reverse order of creation, yet the results come in creation order, and
    // FindWithTag returns the oldest match.
    third->SetTag("Enemy");
    second->SetTag("Enemy");
    first->SetTag("Enemy");
    EXPECT_EQ(NamesOf(GameObject::FindGameObjectsWithTag("Enemy")), (Names{"First", "Second", "Third"}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), first);

    first->SetTag("Player");
    second->SetActive(false);
    EXPECT_EQ(NamesOf(GameObject::FindGameObjectsWithTag("Enemy")), (Names{"Third"}));
    EXPECT_EQ(GameObject::FindWithTag("Player"), first);
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);

    // All three are ruled out for different reasons: First has another tag, Second is inactive and
    // Third is marked for destruction.
    Destroy(third);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr) << "marked for destruction: no longer found";
    app.RunFrame();
    second->SetActive(true);
    // Starts with an unrelated object in the list to show that the call replaces the contents
    // instead of appending to them.
    std::vector<GameObject*> out{first};
    GameObject::FindGameObjectsWithTag("Enemy", out);
    EXPECT_EQ(NamesOf(out), (Names{"Second"}));
}

}  // namespace
}  // namespace ls::test
