// Linked into every test program: each test starts from the class-wide state of a fresh program
// (see engine::ClassWideState), however the tests before it left it.

#include "platform/core/ClassWideState.h"

#include <gtest/gtest.h>

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { engine::ClassWideState::ResetAll(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
