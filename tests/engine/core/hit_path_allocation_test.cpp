// What a bullet's hit does in the engine's core, once warmed up, allocates nothing: finding the body
// part's owner, messages up the body, an event, and look-ups by type, tag and name. A counting
// operator new of this test program watches the heap.

#include <gtest/gtest.h>

#include "engine/core/allocation_counter.h"
#include "engine/core/event.h"
#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

class Vitals : public Component {
  public:
    float hp = 1e6f;
    int hits = 0;
    void Describe(Schema& s) {
        s.Operation("ApplyDamage", &Vitals::ApplyDamage).Operation("Hit", &Vitals::Hit);
    }
    void ApplyDamage(float damage) { hp -= damage; }
    void Hit() { ++hits; }
};

class Zone : public Component {
  public:
    int hits = 0;
    void Describe(Schema& s) { s.Operation("Hit", &Zone::Hit); }
    void Hit() { ++hits; }
};

TEST_F(CoreTest, HitOnABodyPartAllocatesNothingOnceWarmedUp) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetTag("Enemy");
    auto* vitals = enemy->AddComponent<Vitals>();
    GameObject* hips = GameObject::Create("Hips", &enemy->transform());
    GameObject* head = GameObject::Create("Head", &hips->transform());
    auto* zone = head->AddComponent<Zone>();
    for (int i = 0; i < 50; ++i) GameObject::Create("Prop")->AddComponent<Recorder>();
    GameObject::Create("Sniper")->SetTag("Player");
    Event<Vitals*> onHit;
    int heard = 0;
    Subscription listener = onHit.Subscribe([&](Vitals*) { ++heard; });
    std::vector<Vitals*> everyVitals;
    std::vector<GameObject*> enemies;

    auto hit = [&] {
        Vitals* owner = zone->GetComponentInParent<Vitals>();
        zone->SendMessage("Hit");
        zone->SendMessageUpwards("ApplyDamage", 25.0f);
        onHit.Raise(owner);
        app.FindObjectsOfType(everyVitals);
        GameObject::FindGameObjectsWithTag("Enemy", enemies);
        return app.FindObjectOfType<Vitals>() == owner && GameObject::FindWithTag("Player") &&
               GameObject::Find("Enemy/Hips/Head") == head && GameObject::Find("Head") == head;
    };
    ASSERT_TRUE(hit());  // warms up the lists and the type index
    const long before = ls::heapAllocations.load();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(hit());
    EXPECT_EQ(ls::heapAllocations.load() - before, 0);
    EXPECT_EQ(zone->hits, 101);
    EXPECT_EQ(vitals->hits, 0) << "SendMessage stays on the part's own object";
    EXPECT_EQ(vitals->hp, 1e6f - 101 * 25.0f);
    EXPECT_EQ(heard, 101);
    EXPECT_EQ(everyVitals.size(), 1u);
    EXPECT_EQ(enemies.size(), 1u);
}

}  // namespace
}  // namespace ls::test
