// Typed events, authored event lists, messages by name and application-scoped static state.

#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

TEST(EventTest, SubscribersRunInOrderAndMayChangeTheListWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of `first` because its callback refers to both of these by reference.
    Subscription second;
    Subscription late;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Reset();  // removed during the raise: not called
        // A subscriber added during a raise is first called by the next one, so "late 1" never
        // appears.
        late = event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // Without this the second raise would run `first` again and replace `late` with a new
    // subscription.
    first.Reset();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 2"}));
}

TEST(EventTest, SubscriptionEndsWithItsOwnerAndOutlivesTheEvent) {
    // Declared outside the block so that it is still alive after the event has been destroyed.
    Subscription survivor;
    {
        Event<> event;
        int count = 0;
        {
            // The subscription ends with this inner block, so the second raise leaves the count at
            // 1.
            Subscription s = event.Subscribe([&] { ++count; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(count, 1);
        survivor = event.Subscribe([] {});
    }
    survivor.Reset();  // the event is gone: nothing to do, no crash
}

// Each operation writes down what reached it, so the tests can check which overload ran, with
// which value and in what order. Ping and Scale are each registered twice, with and without an
// argument.
class Target : public Component {
  public:
    std::vector<std::string> heard;
    void Describe(Schema& s) {
        s.Operation("Scale", &Target::ResetScale);  // first of the name: no argument
        s.Operation("Ping", &Target::Ping).Operation("Say", &Target::Say).Operation("Scale", &Target::Scale);
        s.Operation("Ping", &Target::PingTimes);
    }
    void ResetScale() { heard.push_back("reset"); }
    void PingTimes(int32_t times) { heard.push_back("ping x" + std::to_string(times)); }
    void Ping() { heard.push_back("ping"); }
    void Say(std::string text) { heard.push_back(text); }
    // The tenfold value is logged as a whole number, so 4 appears as "40" and cannot be mistaken
    // for a reset.
    void Scale(float f) { heard.push_back(std::to_string(static_cast<int>(f * 10))); }
};

TEST_F(CoreTest, MessagesReachEveryComponentThatHasTheOperation) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    auto* a = child->AddComponent<Target>();
    auto* b = child->AddComponent<Target>();
    auto* up = parent->AddComponent<Target>();
    MakeRecorder("r", child);
    a->SendMessage("Say", std::string("hello"));
    EXPECT_EQ(a->heard, std::vector<std::string>{"hello"});
    EXPECT_EQ(b->heard, std::vector<std::string>{"hello"});
    a->SendMessage("Nobody");  // no receiver is fine
    // Goes through the sender's own object and then its parent, so `a` now holds "hello" and
    // "ping", and `up` holds only "ping".
    a->SendMessageUpwards("Ping");
    EXPECT_EQ(up->heard, std::vector<std::string>{"ping"});
    EXPECT_EQ(a->heard.size(), 2u);
}

TEST_F(CoreTest, OperationsSharingANameAreChosenByTheirArgument) {
    auto* t = GameObject::Create("O")->AddComponent<Target>();
    // The overload with the argument is registered last and the plain one first, so neither order
    // of registration may decide the choice.
    t->SendMessage("Ping", int32_t{3});
    t->SendMessage("Ping");
    t->SendMessage("Scale", int32_t{4});  // a whole number reaches a float operation
    EventList list;
    list.Add(&t->gameObject(), "Ping", int32_t{2});
    list.Invoke();
    // At 50 frames a second a frame lasts 0.02 s, so the delayed Ping falls due in the single
    // frame run below and comes last in the list.
    Time::SetTargetFrameRate(50);
    t->Invoke("Ping", 0.02f);
    app.RunFrame();
    EXPECT_EQ(t->heard, (std::vector<std::string>{"ping x3", "ping", "40", "ping x2", "ping"}));
}

TEST_F(CoreTest, EventListCallsBindingsAndSkipsBrokenOnes) {
    GameObject* o = GameObject::Create("O");
    GameObject* panel = GameObject::Create("Panel");
    auto* t = o->AddComponent<Target>();
    EventList list;
    list.Add(o, "Scale", int32_t{2});  // an int where a float is taken
    // SetActive belongs to the object itself, as this test gives the panel no component to receive
    // it.
    list.Add(panel, "SetActive", false);
    list.Add(o, "Missing");
    GameObject* doomed = GameObject::Create("Doomed");
    list.Add(doomed, "Ping");
    // The target is destroyed after its binding was added, so the list is left with an entry whose
    // object is gone.
    app.DestroyImmediate(doomed);
    // Capturing starts only now, so the count below holds just the lines written by Invoke.
    LogCapture log;
    list.Invoke();
    EXPECT_EQ(t->heard, std::vector<std::string>{"20"});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.lines.size(), 2u) << "one line for the missing operation, one for the destroyed target";
}

// The variable lasts as long as the program, but the value read through it belongs to the current
// Application and starts at 7 for each one.
AppStatic<int> counter{7};

TEST(AppStaticTest, EveryApplicationStartsAfresh) {
    {
        // This application ends with the block, before the second is created, and the 9 must go
        // with it.
        Application app;
        EXPECT_EQ(*counter, 7);
        counter = 9;
        EXPECT_EQ(*counter, 9);
    }
    Application app;
    EXPECT_EQ(*counter, 7);
}

}  // namespace
}  // namespace ls::test
