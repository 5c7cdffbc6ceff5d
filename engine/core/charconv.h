#pragma once
// Numbers to and from text without locale or allocation: std::from_chars and std::to_chars, with the
// same results and errors. The browser build's standard library (libc++) has them for integers only, so
// there floats go through strtof / strtod on a copy, held to from_chars' rules (no leading space or
// '+', no hexadecimal, the end where parsing stopped).

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace ls {

template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& out) {
#ifdef _LIBCPP_VERSION
    if constexpr (std::is_floating_point_v<Number>) {
        const std::string text(first, last);
        if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
            text.find_first_of("xX") != std::string::npos)
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        errno = 0;
        const Number value = std::is_same_v<Number, float>
                                 ? static_cast<Number>(std::strtof(text.c_str(), &end))
                                 : static_cast<Number>(std::strtod(text.c_str(), &end));
        const char* stop = first + (end - text.c_str());
        if (stop == first) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        out = value;
        return {stop, std::errc()};
    } else
#endif
    {
        return std::from_chars(first, last, out);
    }
}

/// The shortest text that reads back as `value`, written into [first, last).
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#ifdef _LIBCPP_VERSION
    const auto written = fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", value);
    if (written.size > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    return {written.out, std::errc()};
#else
    return std::to_chars(first, last, value);
#endif
}

}  // namespace ls
