// What a bullet's hit does in the engine's core, once warmed up, allocates nothing: finding the body
// part's owner, messages up the body, an event, and look-ups by type, tag and name. A counting
// operator new of this test program watches the heap.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/event.h"
#include "tests/engine/core/recorder.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new above takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(hit());
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(zone->hits, 101);
    EXPECT_EQ(vitals->hits, 0) << "SendMessage stays on the part's own object";
    EXPECT_EQ(vitals->hp, 1e6f - 101 * 25.0f);
    EXPECT_EQ(heard, 101);
    EXPECT_EQ(everyVitals.size(), 1u);
    EXPECT_EQ(enemies.size(), 1u);
}

}  // namespace
}  // namespace ls::test
