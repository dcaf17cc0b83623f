// The holder's promise: whatever it holds is released exactly once, on every way out.
#include "survey/unique_any.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handles are small numbers, 0 is "nothing"; every release is written down.
std::vector<int> Released;

// Traits for int handles: 0 is the empty value, and Release records each handle it releases.
struct CountedTraits {
    using Value = int;
    static int Invalid() { return 0; }
    static bool IsValid(int value) { return value != 0; }
    static void Release(int value) { Released.push_back(value); }
    static int Get(int value) { return value; }
};
using Counted = UniqueAny<CountedTraits>;

// Each row runs in its own function, so every holder is destroyed before Released is compared.
TEST(UniqueAny, ReleasesEachHandleOnce) {
    const struct {
        const char* name;
        void (*run)();
        std::vector<int> released;
    } rows[] = {
        {"held to the end of its scope", [] { Counted held(1); }, {1}},
        {"empty from the start", [] { Counted held; }, {}},
        {"holding the empty value", [] { Counted held(0); }, {}},
        {"reset to another handle", [] { Counted held(1); held.reset(2); }, {1, 2}},
        {"reset to nothing", [] { Counted held(1); held.reset(); EXPECT_FALSE(held); }, {1}},
        {"handed to the caller",
         [] {
             Counted held(1);
             EXPECT_EQ(held.release(), 1);
             EXPECT_FALSE(held);
         },
         {}},
        {"moved into a new holder",
         [] {
             Counted from(1);
             Counted to(std::move(from));
             EXPECT_FALSE(from);
             EXPECT_EQ(to.get(), 1);
         },
         {1}},
        {"moved over a holder that held another",
         [] {
             Counted from(1), to(2);
             to = std::move(from);
             // Move assignment releases the target's old handle at once, before the scope ends,
             // which gives the final order 2 then 1.
             EXPECT_EQ(Released, std::vector<int>{2});  // the overwritten one goes at once
             EXPECT_EQ(to.get(), 1);
         },
         {2, 1}},
        {"moved onto itself",
         [] {
             Counted held(1);
             Counted& same = held;
             // Moving onto itself keeps the handle, and it is released exactly once, at scope end.
             held = std::move(same);
             EXPECT_EQ(held.get(), 1);
         },
         {1}},
        {"returned from a function",
         [] {
             auto make = [] { return Counted(3); };
             Counted held = make();
             // Returning a holder from a function releases nothing in between; the handle goes
             // only when held is destroyed.
             EXPECT_TRUE(Released.empty());
         },
         {3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row so each row sees only its own releases.
        Released.clear();
        row.run();
        EXPECT_EQ(Released, row.released);
    }
}

}  // namespace
