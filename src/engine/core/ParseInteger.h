// Reading a decimal integer from text, the one rule the command line, the tables, the story
// console and the settings share.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The integer the whole text spells: an optional sign ('-' only for a signed type) and decimal
// digits, nothing else. Nothing when the text is no integer or its value does not fit T.
// Callers that allow blanks around the number trim them first.
template <class T> std::optional<T> ParseInteger(std::string_view text) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    // from_chars takes no '+' (and, for an unsigned type, no '-'); after a '+' a digit follows.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9')))
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace engine
