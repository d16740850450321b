#include "engine/core/decimal.hpp"

#include <cctype>
#include <cstdlib>
#include <string>

namespace cradle {

std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    // strtod would also take leading spaces, a '+' and hexadecimal numbers.
    unsigned char first = static_cast<unsigned char>(digits.front());
    if (!std::isdigit(first) && first != '.' && first != 'i' && first != 'I' && first != 'n' &&
        first != 'N')
        return std::nullopt;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return std::nullopt;
    // The game never changes the C locale, so the decimal point is '.'.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace cradle
