// The main of every test program. Each runs in a scratch directory that is also its home
// directory: the recovery copies a script that runs out leaves (as a kill would), the
// work the next start offers and whatever a test writes by a relative name stay inside
// it, never in the build tree or the user's home, and never meet another test program's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace {

class ScratchPlace : public ::testing::Environment {
  public:
    void SetUp() override {
        char pattern[] = "/tmp/kv-scratch-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return;
        place = pattern;
        std::error_code ignored;
        before = std::filesystem::current_path(ignored);
        std::filesystem::current_path(place, ignored);
        ::setenv("HOME", pattern, 1);
    }
    void TearDown() override {
        if (place.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(before, ignored);
        std::filesystem::remove_all(place, ignored);
    }

  private:
    std::filesystem::path place;
    std::filesystem::path before;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScratchPlace);
    return RUN_ALL_TESTS();
}
