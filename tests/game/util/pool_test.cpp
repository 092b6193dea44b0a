// Tests: game/util/pool.h
#include "game/util/pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace game {
namespace {

using VelmoraPool::IPooleableObject;
using VelmoraPool::Pool;

// Members live in a registry owned by the test, as scene objects live in a scene.
struct Registry {
    // Owning by unique_ptr keeps each object's address fixed while the vector grows, so the pool's
    // raw pointers stay valid.
    std::vector<std::unique_ptr<IPooleableObject>> objects;
    int destroyed = 0;
};

// Serves both as the prototype given to the pool and as the objects it makes: Generate puts a new
// one in the registry and returns a raw pointer. DestroyObject only marks and counts, so a test
// may still read a bullet after the pool has dropped it.
class Bullet : public IPooleableObject {
  public:
    explicit Bullet(Registry& r) : registry(r) {}
    IPooleableObject* Generate() override {
        registry.objects.push_back(std::make_unique<Bullet>(registry));
        return registry.objects.back().get();
    }
    void DestroyObject() override {
        alive = false;
        ++registry.destroyed;
    }
    Registry& registry;
    bool alive = true;
};

// Poolable but no Bullet, so a Pool<Bullet> can't accept it; its DestroyObject still counts, which
// shows whether the pool cleaned up.
class Impostor : public IPooleableObject {
  public:
    explicit Impostor(Registry& r) : registry(r) {}
    IPooleableObject* Generate() override { return this; }
    void DestroyObject() override { ++registry.destroyed; }
    Registry& registry;
};

// Passes as a Bullet prototype, but what it generates is the Impostor.
class Mislabelled : public Bullet {
  public:
    using Bullet::Bullet;
    IPooleableObject* Generate() override { return &impostor; }
    Impostor impostor{registry};
};

class PoolTest : public ::testing::Test {
  protected:
    Registry registry;
    Bullet base{registry};
    // Declared last and so destroyed first, while the prototype and the registry still exist.
    Pool<Bullet> pool{&base};
};

TEST_F(PoolTest, TakeWithoutCreationOnEmptyPoolGivesNothing) {
    EXPECT_EQ(pool.Take(false), nullptr);
    EXPECT_EQ(pool.UsedObjects(), 0);
    EXPECT_TRUE(registry.objects.empty());

    Bullet* made = pool.Take();
    ASSERT_NE(made, nullptr);
    // The prototype is not handed out itself; it only generates.
    EXPECT_NE(made, &base);
    EXPECT_EQ(pool.GetUsedObjects(), std::vector<Bullet*>{made});
}

TEST_F(PoolTest, ReleasedObjectsComeBackOldestFirst) {
    Bullet* a = pool.Take();
    Bullet* b = pool.Take();
    EXPECT_TRUE(pool.Release(b));
    EXPECT_TRUE(pool.Release(a));
    // The order is that of release, not of creation: b went back first, so it comes out first.
    EXPECT_EQ(pool.Take(false), b);
    EXPECT_EQ(pool.Take(false), a);
    EXPECT_EQ(registry.objects.size(), 2u);
}

TEST_F(PoolTest, ReleaseOfStrangersAndNull) {
    Bullet stranger{registry};
    pool.Take();
    EXPECT_FALSE(pool.Release(&stranger));
    // Null counts as released, yet the used count stays at 1.
    EXPECT_TRUE(pool.Release(nullptr));
    EXPECT_EQ(pool.UsedObjects(), 1);
    EXPECT_EQ(pool.AvailableObjects(), 0);
}

TEST_F(PoolTest, ResizeGrowsAvailableAndShrinksWithoutTouchingUsed) {
    Bullet* used1 = pool.Take();
    Bullet* used2 = pool.Take();
    Bullet* spare = pool.Take();
    pool.Release(spare);  // 2 used, 1 available

    // The size covers used and available together: 2 used plus 3 available, so two new objects
    // join the three already made.
    pool.ResizePool(5);
    EXPECT_EQ(pool.AvailableObjects(), 3);
    EXPECT_EQ(registry.objects.size(), 5u);

    // A size of 1 is below the 2 in use, so the 3 available objects are destroyed and the size
    // settles at 2.
    pool.SetSize(1);
    EXPECT_EQ(pool.AvailableObjects(), 0);
    EXPECT_EQ(pool.GetSize(), 2);
    EXPECT_EQ(registry.destroyed, 3);
    EXPECT_FALSE(spare->alive);
    EXPECT_TRUE(used1->alive && used2->alive);
}

TEST(Pool, GenerateOfTheWrongTypeFailsAndLeavesNoStray) {
    Registry registry;
    Mislabelled base{registry};
    Pool<Bullet> pool{&base};
    EXPECT_THROW(pool.Take(), std::logic_error);
    EXPECT_THROW(pool.ResizePool(2), std::logic_error);
    EXPECT_EQ(pool.GetSize(), 0);
    // One stray for each throw: ResizePool stops at its first wrong object.
    EXPECT_EQ(registry.destroyed, 2);
}

}  // namespace
}  // namespace game
