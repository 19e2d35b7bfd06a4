/*
 * Pins down the calling rules of CallbackList and the entry life cycle of LiveList. Most rules are
 * rows of a table: a row builds its own list, lets the callbacks append letters to a log, and the
 * log is compared with the expected text, so both the order and the number of calls are checked.
 * In the logs "!" stands for a consumed dispatch and "." for one nobody consumed, while "+" and
 * "-" tell whether a handle is still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callback_list.hpp"

namespace {

using List = engine::CallbackList<bool(int)>;

// One row a rule: `run` builds a list, dispatches through it and logs what was called; the log
// must read `expected`.
struct Rule {
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing, so no state passes from
    // one row to the next.
    void (*run)(std::string& log);
    const char* expected;
};

const Rule kRules[] = {
    {"calls in the order added, a void callback never consumes",
     [](std::string& log) {
         List l{engine::Stop::whenConsumed};
         // Returns nothing although the list's signature returns bool; such a callback counts as
         // not consuming.
         auto a = l.add([&](int) { log += "a"; });
         auto b = l.add([&](int) { log += "b"; return false; });
         log += l.dispatch(0) ? "!" : ".";
     },
     "ab."},
    {"stops at the first that consumes, and says so",
     [](std::string& log) {
         List l{engine::Stop::whenConsumed};
         auto a = l.add([&](int) { log += "a"; return true; });
         auto b = l.add([&](int) { log += "b"; return true; });
         log += l.dispatch(0) ? "!" : ".";
     },
     "a!"},
    {"Stop::never calls all and still reports the consume",
     [](std::string& log) {
         List l{engine::Stop::never};
         auto a = l.add([&](int) { log += "a"; return true; });
         auto b = l.add([&](int) { log += "b"; return false; });
         log += l.dispatch(0) ? "!" : ".";
     },
     "ab!"},
    {"newest first",
     [](std::string& log) {
         List l{engine::Stop::whenConsumed, true};
         auto a = l.add([&](int) { log += "a"; return false; });
         auto b = l.add([&](int) { log += "b"; return false; });
         l.dispatch(0);
     },
     "ba"},
    {"one added during a dispatch is first called at the next, newest first too",
     [](std::string& log) {
         for (bool newestFirst : {false, true}) {
             List l{engine::Stop::never, newestFirst};
             engine::Handle added;
             auto a = l.add([&](int) {
                 log += "a";
                 // The guard adds the second callback only once. In either order the first
                 // dispatch logs just "a"; the second logs "an" with the oldest first and "na"
                 // with the newest first.
                 if (!added) added = l.add([&](int) { log += "n"; return false; });
                 return false;
             });
             l.dispatch(0);
             log += "|";
             l.dispatch(0);
             log += "/";
         }
     },
     "a|an/a|na/"},
    {"one cancelled by an earlier one in the same dispatch is skipped",
     [](std::string& log) {
         List l;
         engine::Handle b;
         // b is assigned only after this callback is added, so it is captured by reference. The
         // first dispatch cancels b before its turn, and the second no longer finds it.
         auto a = l.add([&](int) { log += "a"; b.cancel(); return false; });
         b = l.add([&](int) { log += "b"; return false; });
         l.dispatch(0);
         l.dispatch(0);
     },
     "aa"},
    {"cancelling itself while called is safe and final",
     [](std::string& log) {
         List l;
         engine::Handle a;
         // `s` belongs to the callback and is read after the cancel, so the list must keep a
         // cancelled callback alive until its running call returns.
         a = l.add([&, s = std::string("a")](int) { a.cancel(); log += s; return false; });
         l.dispatch(0);
         l.dispatch(0);
         log += a.active() ? "+" : "-";
     },
     "a-"},
    {"a dispatch inside a dispatch misses no entry when one is cancelled in it",
     [](std::string& log) {
         List l;
         engine::Handle a, b, c;
         int depth = 0;
         a = l.add([&](int) { log += "a"; return false; });
         b = l.add([&](int) {
             log += "b";
             // Only the first call of b nests. The outer dispatch logs "ab", the inner one, with a
             // cancelled, "bc", and the outer then goes on to "c". Dropping a's entry at once
             // would shift the others and could make the outer loop miss c.
             if (depth++ == 0) {
                 a.cancel();
                 l.dispatch(0);
             }
             return false;
         });
         c = l.add([&](int) { log += "c"; return false; });
         l.dispatch(0);
     },
     "abbcc"},
    {"a key adds once and gives the first entry's handle; remove(key) cancels it",
     [](std::string& log) {
         List l;
         static const int key = 0;
         auto a = l.add([&](int) { log += "a"; return false; }, &key);
         // The key is taken, so this callback is dropped and never logs "x". The first dispatch
         // gives "ab", the one after remove(&key) only "b".
         auto again = l.add([&](int) { log += "x"; return false; }, &key);
         auto b = l.add([&](int) { log += "b"; return false; });
         log += a == again ? "=" : "~";
         l.dispatch(0);
         l.remove(&key);
         l.dispatch(0);
         log += a.active() ? "+" : "-";
     },
     "=abb-"},
    {"clear ends every entry, their handles inactive",
     [](std::string& log) {
         List l;
         auto a = l.add([&](int) { log += "a"; return false; });
         l.clear();
         log += l.dispatch(0) ? "!" : ".";
         log += a.active() ? "+" : "-";
         log += l.empty() ? "0" : "1";
     },
     ".-0"},
};

TEST(CallbackList, DispatchRules) {
    for (const auto& r : kRules) {
        std::string log;
        r.run(log);
        EXPECT_EQ(log, r.expected) << r.name;
    }
}

TEST(CallbackList, PauseAndResumeReachTheEntryUntilItEnds) {
    engine::LiveList<int> l;
    // The two hooks write into the entry's value, which makes pause visible as 1 and resume as 2.
    // A paused entry is still visited; skipping it is left to whoever visits.
    auto h = l.add(0, nullptr, [](auto& e) { e.value = 1; }, [](auto& e) { e.value = 2; });
    std::vector<int> seen;
    h.pause();
    l.visit([&](auto& e) { seen.push_back(e.value); });
    h.resume();
    l.visit([&](auto& e) {
        seen.push_back(e.value);
        e.finish();  // ended from inside: no longer visited, handle inactive
    });
    // Adds nothing to `seen`, as the entry finished during the visit before.
    l.visit([&](auto& e) { seen.push_back(e.value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(h.active());
    EXPECT_TRUE(l.empty());
}

}  // namespace
