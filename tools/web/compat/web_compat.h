// Included first in every file of the browser's build: what Debian's Emscripten (3.1.6) libc++
// lacks of the C++ library the game uses. Its from_chars reads integers only; the floating
// point forms here follow the standard's: no leading space or plus sign, the longest number,
// and result_out_of_range for a value beyond the type.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace std {
namespace phonetale_compat {
template <typename T, typename Parse>
from_chars_result FromChars(const char* first, const char* last, T& value, Parse parse) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+')
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = parse(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
        return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
} // namespace phonetale_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return phonetale_compat::FromChars(first, last, value,
                                       [](const char* s, char** e) { return strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return phonetale_compat::FromChars(first, last, value,
                                       [](const char* s, char** e) { return strtod(s, e); });
}
} // namespace std
#endif
