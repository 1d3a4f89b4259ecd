// The two languages the game ships, as every screen test runs it: a name for the test case and
// the screenshot files, and the device locale a fresh game takes its language from. A test that
// checks texts of its own extends Locale with them.
#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace phonetale_test {

struct Locale {
    const char* Name;
    const char* Environment;
};

inline constexpr Locale kEnglishLocale{"en", "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8"};
inline constexpr Locale kChineseLocale{"zh", "LC_ALL=zh_TW.UTF-8 LANG=zh_TW.UTF-8"};

// A language case prints as its name, not its bytes.
inline void PrintTo(const Locale& locale, std::ostream* out) {
    *out << locale.Name;
}

// Names a case of INSTANTIATE_TEST_SUITE_P after its language: ".../en", ".../zh".
struct NamedByLanguage {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.Name;
    }
};

} // namespace phonetale_test
