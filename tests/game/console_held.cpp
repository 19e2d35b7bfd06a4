// Console lines of this test binary are printed only for the tests that fail.
#include "test_support/console_capture.hpp"

namespace {
const bool held = test_support::holdConsoleLinesPerTest();
}  // namespace
