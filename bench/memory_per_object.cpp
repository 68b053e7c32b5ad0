// Heap bytes a scene object costs: an idle object, an object with one box collider once a step has
// built its physics side, and the same box made straight in Bullet for comparison. Every heap
// allocation in the program is counted through the replaced global operator new and delete and
// Bullet's allocator hooks; each
// case makes its objects in a warmed world, so the figure is what one more object costs there.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> liveBytes{0};

// Each block carries, just in front of it, its size (so that delete can subtract what new added)
// and where its allocation starts (so that blocks of any alignment go back the same way).
struct Header {
    std::size_t size;
    void* start;
};
static_assert(sizeof(Header) == alignof(std::max_align_t));

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    const std::size_t front = std::max(sizeof(Header), alignment);
    void* start = std::aligned_alloc(front, (front + size + front - 1) / front * front);
    if (start == nullptr) {
        throw std::bad_alloc();
    }
    char* block = static_cast<char*>(start) + front;
    *reinterpret_cast<Header*>(block - sizeof(Header)) = {size, start};
    liveBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return block;
}

void Release(void* p) {
    if (p == nullptr) {
        return;
    }
    const Header header = *reinterpret_cast<Header*>(static_cast<char*>(p) - sizeof(Header));
    liveBytes.fetch_sub(static_cast<long long>(header.size), std::memory_order_relaxed);
    std::free(header.start);
}

// Bullet takes its memory through its own allocator hooks unless the engine has routed them to
// operator new.
void* BulletAllocate(std::size_t size) { return Allocate(size); }
void BulletRelease(void* p) { Release(p); }
const bool bulletCounted = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletRelease);
    return true;
}();

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

constexpr int kObjects = 10000;

void Report(benchmark::State& state, long long bytes) {
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / kObjects;
}

// Makes the i-th object of a batch.
using Make = void (*)(engine::World&, int);

// Objects made after a first batch has warmed the world's lists, so the count is the steady cost.
long long BytesPerBatch(engine::World& world, Make make) {
    for (int i = 0; i < kObjects; ++i) {
        make(world, i);
    }
    world.Run(2, 0.02f);
    const long long before = liveBytes.load();
    for (int i = 0; i < kObjects; ++i) {
        make(world, i);
    }
    world.Run(2, 0.02f);
    return liveBytes.load() - before;
}

void MakeIdle(engine::World& world, int i) {
    world.CreateObject("prop").SetPosition(
        {static_cast<float>(i % 100) * 4.0f, 0.0f, static_cast<float>(i / 100) * 4.0f});
}

void MakeBox(engine::World& world, int i) {
    engine::Object& o = world.CreateObject("prop");
    o.SetPosition({static_cast<float>(i % 100) * 4.0f, 0.0f, static_cast<float>(i / 100) * 4.0f});
    o.AddComponent<engine::BoxCollider>()->size = engine::Vec3(1.2f);
}

// Bytes per object made by `make`, in a world of its own.
void BM_SceneObject(benchmark::State& state, Make make) {
    long long bytes = 0;
    for (auto _ : state) {
        engine::World world;
        bytes = BytesPerBatch(world, make);
    }
    Report(state, bytes);
}
BENCHMARK_CAPTURE(BM_SceneObject, IdleObject, MakeIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneObject, ObjectWithBoxCollider, MakeBox)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same box in bare Bullet: one shape and one static collision object per box, in a
// collision world with a dynamic-tree broadphase, after one pass of its pair search. Run on its
// own (--benchmark_filter=Bare) it shows Bullet's stock allocator; after the engine's cases it
// shows the allocator the physics service installs for the whole process.
void BM_BareBulletBox(benchmark::State& state) {
    long long bytes = 0;
    for (auto _ : state) {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btCollisionWorld world(&dispatcher, &broadphase, &configuration);
        std::vector<std::unique_ptr<btBoxShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        shapes.reserve(2 * kObjects);
        objects.reserve(2 * kObjects);
        auto batch = [&] {
            for (int i = 0; i < kObjects; ++i) {
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.6f, 0.6f, 0.6f)));
                objects.push_back(std::make_unique<btCollisionObject>());
                btCollisionObject& object = *objects.back();
                object.setCollisionShape(shapes.back().get());
                btTransform placement;
                placement.setIdentity();
                placement.setOrigin(btVector3(static_cast<float>(i % 100) * 4.0f, 0.0f,
                                              static_cast<float>(i / 100) * 4.0f +
                                                  1000.0f * static_cast<float>(objects.size() / kObjects)));
                object.setWorldTransform(placement);
                object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                world.addCollisionObject(&object);
            }
            world.performDiscreteCollisionDetection();
        };
        batch();
        const long long before = liveBytes.load();
        batch();
        bytes = liveBytes.load() - before;
        for (auto& object : objects) {
            world.removeCollisionObject(object.get());
        }
    }
    Report(state, bytes);
}
BENCHMARK(BM_BareBulletBox)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
