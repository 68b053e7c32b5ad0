/*
 * Checks the life of objects in a world: scene loads, copies of hierarchies, parenting and
 * searches. A load asked for during play takes effect when the frame ends, so the tests look at
 * the world before and after a Step. Copies are complete when Instantiate returns and are checked
 * at once. Refs serve as probes, since they compare equal to null once their object is destroyed.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using engine::Object;
using engine::Ref;
using engine::World;

// Carries one of each thing a copy must handle: a reference to an object, one to a component, a
// plain value and a signal with listeners. The poke count shows which instance a signal reached.
class Link : public engine::Component {
  public:
    Ref<Object> target;
    Ref<Link> peer;
    int value = 0;
    engine::Signal onPoke;
    int poked = 0;
    void Poke() { ++poked; }
    // Ties the name "Poke" to the method, which lets a listener be stored as a component and a
    // name and so be redirected when copied.
    static void RegisterOperations(engine::Operations<Link>& ops) { ops.Add("Poke", &Link::Poke); }
};

TEST(SceneTest, LoadTakesEffectAfterTheFrameAndKeepsOnlyPersistentObjects) {
    World world;
    world.AddScene("Menu", [](World& w) { w.CreateObject("menu root"); });
    world.AddScene("Loading", [](World& w) { w.CreateObject("loading root"); });
    world.AddScene("Game", [](World& w) { w.CreateObject("game root"); });
    // Outside a frame the immediate load is done when the call returns, so the active scene can be
    // checked without a Step.
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(world.ActiveSceneName(), "Menu");

    Object& keeper = world.CreateObject("keeper");
    keeper.SetPersistent(true);
    // This object is not marked persistent itself; it survives the load because its parent is.
    world.CreateObject("child of keeper", &keeper);
    Ref<Object> temporary(world.CreateObject("temporary"));

    ASSERT_TRUE(world.LoadScene(2));
    EXPECT_EQ(world.ActiveSceneIndex(), 0) << "nothing happens before the frame ends";
    EXPECT_NE(temporary, nullptr);
    world.Step(0.01f);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(temporary, nullptr);
    EXPECT_EQ(world.FindByName("menu root"), nullptr);
    EXPECT_NE(world.FindByName("keeper"), nullptr);
    EXPECT_NE(world.FindByName("child of keeper"), nullptr);
    EXPECT_NE(world.FindByName("game root"), nullptr);
}

TEST(SceneTest, UnknownBuildIndexIsRefusedWithALogLine) {
    World world;
    // A scene may have no build function; here it just fills index 0, so that 5 is out of range.
    world.AddScene("Only", nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(world.LoadScene(5));
    EXPECT_TRUE(log.Contains("Scene with build index 5 is not in the build list"));
    // The refused request must leave nothing behind that the end of a later frame would try to
    // load.
    EXPECT_FALSE(world.HasPendingSceneLoad());
}

TEST(SceneTest, CopyRemapsReferencesInsideTheHierarchyAndKeepsOthers) {
    World world;
    Object& outside = world.CreateObject("outside");
    Object& original = world.CreateTemplate("crate");
    Object& lid = world.CreateTemplate("lid");
    lid.SetParent(&original, false);
    auto* rootLink = original.AddComponent<Link>();
    auto* lidLink = lid.AddComponent<Link>();
    // The root refers to its lid by object and by component, and the lid refers to something
    // outside the crate. Copying has to redirect the first two to the new lid and leave the third
    // alone.
    rootLink->target = Ref<Object>(lid);
    rootLink->peer = Ref<Link>(lidLink);
    rootLink->value = 7;
    lidLink->target = Ref<Object>(outside);
    rootLink->onPoke.AddListener(Ref<engine::Component>(lidLink), "Poke");

    EXPECT_EQ(world.FindByName("crate"), nullptr) << "templates are never found";

    // Given a component, Instantiate copies the whole object it sits on, children included, and
    // returns the matching component of the copy.
    auto* copy = world.Instantiate(*rootLink);
    ASSERT_NE(copy, nullptr);
    Object& copyRoot = copy->GetObject();
    ASSERT_EQ(copyRoot.ChildCount(), 1u);
    Object* copyLid = copyRoot.GetChild(0);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->target.Get(), copyLid);
    EXPECT_EQ(copy->peer.Get(), copyLid->GetComponent<Link>());
    EXPECT_EQ(copyLid->GetComponent<Link>()->target.Get(), &outside) << "outside references are kept";
    // A copy of a template is an ordinary live object, so the template mark must not be carried
    // over with the other values.
    EXPECT_FALSE(copyRoot.IsTemplate());
    EXPECT_TRUE(copyRoot.ActiveInHierarchy());

    copy->onPoke.Invoke();
    EXPECT_EQ(copyLid->GetComponent<Link>()->poked, 1);
    EXPECT_EQ(lidLink->poked, 0) << "the copy's signal calls the copy's listener";
}

TEST(SceneTest, CopyOfALiveObjectTakesCurrentValuesAndIsCreatedBeforeReturning) {
    struct Awake : engine::Component {
        int created = 0;
        int counter = 0;
        void OnCreate() override { ++created; }
    };
    World world;
    Object& live = world.CreateObject("live");
    live.SetPosition({1.0f, 2.0f, 3.0f});
    auto* a = live.AddComponent<Awake>();
    a->counter = 41;
    Object& copy = world.Instantiate(live);
    auto* ca = copy.GetComponent<Awake>();
    EXPECT_EQ(ca->counter, 41);
    // The original was created once, so its count is 1. The copy takes over that 1 and its own
    // OnCreate raises it to 2, which shows that values are copied before OnCreate runs; the other
    // way round they would overwrite what it set.
    EXPECT_EQ(ca->created, 2) << "created again as a copy, before Instantiate returned";
    EXPECT_EQ(copy.Position(), live.Position());
    EXPECT_EQ(world.FindAll<Awake>().size(), 2u);
}

TEST(SceneTest, ReparentingKeepsOrResetsWorldPlacement) {
    World world;
    Object& parent = world.CreateObject("parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    parent.SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    Object& child = world.CreateObject("child");
    // The child stands 5 along world Z from the parent. The parent's quarter turn about Y takes
    // local Z to world X and local -X to world Z, so keeping the world position means a local
    // position of (-5, 0, 0).
    child.SetPosition({10.0f, 0.0f, 5.0f});
    child.SetParent(&parent, true);
    EXPECT_NEAR(engine::Distance(child.Position(), {10.0f, 0.0f, 5.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Distance(child.LocalPosition(), {-5.0f, 0.0f, 0.0f}), 0.0f, 1e-5f);

    Object& other = world.CreateObject("other");
    other.SetLocalPosition({0.0f, 0.0f, 1.0f});
    // Here the local values stay and the world position changes: one unit along local Z becomes
    // one along world X, giving 10 + 1 = 11.
    other.SetParent(&parent, false);
    EXPECT_NEAR(engine::Distance(other.Position(), {11.0f, 0.0f, 0.0f}), 0.0f, 1e-5f);
    EXPECT_EQ(parent.Children(), (std::vector<Object*>{&child, &other}));
    // Moving to index 0 puts this child in front and shifts the other back; the order of children
    // is part of what callers can rely on.
    other.SetSiblingIndex(0);
    EXPECT_EQ(parent.Children(), (std::vector<Object*>{&other, &child}));
}

TEST(SceneTest, ImmediateLoadFromInsideAFrameWaitsForTheFrameToEnd) {
    struct Loader : engine::Component {
        // Asks for an immediate load from within a frame, where destroying the scene at once would
        // pull objects out from under the loop that is calling this.
        void OnStart() override { GetWorld().LoadSceneNow(1); }
    };
    World world;
    world.AddScene("First", [](World& w) {
        w.CreateObject("loader").AddComponent<Loader>();
        // The second loader would be destroyed before its own start if the first request were
        // carried out on the spot.
        w.CreateObject("bystander").AddComponent<Loader>();
    });
    world.AddScene("Second", [](World& w) { w.CreateObject("second root"); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    engine::LogCapture log;
    world.Step(0.01f);  // both starts ask for the load; the frame's own loops stay intact
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    EXPECT_NE(world.FindByName("second root"), nullptr);
    EXPECT_EQ(world.FindByName("bystander"), nullptr);
    EXPECT_TRUE(log.Contains("Scene load during a frame step waits for the end of the frame"));
}

TEST(SceneTest, CopyUnderPartOfItselfCopiesTheHierarchyAsItStood) {
    World world;
    Object& root = world.CreateObject("root");
    Object& child = world.CreateObject("child", &root);
    // The child points back up at the root, so the copy must redirect a reference to an ancestor
    // as well.
    child.AddComponent<Link>()->target = Ref<Object>(root);

    // The new copy goes inside the hierarchy being copied. The source has to be fixed before the
    // copy is attached, or the copying would meet its own result and never end.
    Object& underChild = world.Instantiate(root, &child);
    EXPECT_EQ(underChild.Parent(), &child);
    ASSERT_EQ(underChild.ChildCount(), 1u);
    Object* copiedChild = underChild.GetChild(0);
    EXPECT_EQ(copiedChild->ChildCount(), 0u) << "the copy does not take in itself";
    EXPECT_EQ(copiedChild->GetComponent<Link>()->target.Get(), &underChild);

    // By now the child holds the first copy, so this one is four objects deep: root, child, copied
    // root, copied child.
    Object& underRoot = world.Instantiate(root, &root);
    EXPECT_EQ(root.Children(), (std::vector<Object*>{&child, &underRoot}));
    ASSERT_EQ(underRoot.ChildCount(), 1u);
    EXPECT_EQ(underRoot.GetChild(0)->ChildCount(), 1u) << "the earlier copy under the child comes along";
    // The original child has a Link, the first copy adds one and the second adds two, which makes
    // 4.
    EXPECT_EQ(world.FindAll<Link>().size(), 4u);
}

TEST(SceneTest, ADestroyedObjectTakesNoChildren) {
    World world;
    Object& doomed = world.CreateObject("doomed");
    Object& other = world.CreateObject("other");
    // The object is dead from here on, but its memory stays until the Step below, so the reference
    // can still be passed to SetParent.
    world.DestroyImmediate(doomed);
    engine::LogCapture log;
    other.SetParent(&doomed);
    EXPECT_EQ(other.Parent(), nullptr);
    // The refusal is reported once, and the object stays a root as it was.
    EXPECT_EQ(log.Lines().size(), 1u);
    world.Step(0.02f);  // the destroyed object's memory goes here; the other must not point at it
    EXPECT_EQ(other.Parent(), nullptr);
    EXPECT_TRUE(other.ActiveInHierarchy());
    EXPECT_EQ(world.FindByName("other"), &other);
}

TEST(SceneTest, SearchesSkipTemplatesAndFindPersistentObjectsAcrossLoads) {
    World world;
    world.AddScene("A", [](World& w) { w.CreateObject("in A").AddComponent<Link>(); });
    world.AddScene("B", [](World& w) { w.CreateObject("in B").AddComponent<Link>()->value = 2; });
    // The template is made first and has both a tag and a Link, so a search that failed to skip
    // templates would return it ahead of the others.
    Object& model = world.CreateTemplate("model");
    model.SetTag("Item");
    model.AddComponent<Link>()->value = 9;
    ASSERT_TRUE(world.LoadSceneNow(0));
    Object& keeper = world.CreateObject("keeper");
    keeper.SetPersistent(true);
    keeper.AddComponent<Link>()->value = 1;
    // Loading the second scene destroys the object from the first, whose Link holds 0, and leaves
    // the persistent one.
    ASSERT_TRUE(world.LoadSceneNow(1));

    EXPECT_EQ(world.FindWithTag("Item"), nullptr);
    EXPECT_EQ(world.FindByName("model"), nullptr);
    std::vector<int> values;
    for (const Link* l : world.FindAll<Link>()) {
        values.push_back(l->value);
    }
    // Results follow the order of creation: the keeper with 1 was made before the second scene
    // built its object with 2, and the template's 9 is absent.
    EXPECT_EQ(values, (std::vector<int>{1, 2})) << "the kept object was made first";
    EXPECT_EQ(world.FindFirst<Link>()->value, 1);
}

}  // namespace
