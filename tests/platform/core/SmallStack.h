#pragma once
// Runs test work on a thread with a small stack, as a phone's may be, to show that it does not
// recurse as deep as its input nests.

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <memory>

namespace engine::testing {

inline constexpr std::size_t kSmallStackBytes = std::size_t{1} << 20;

// Runs `work` on a thread with a 1 MB stack and waits for it.
inline void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStackBytes);
    auto job = std::make_unique<std::function<void()>>(work);
    const auto run = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run, job.get()), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace engine::testing
