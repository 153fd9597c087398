#pragma once

namespace pixolant {
// Upper case as DOS knows it: the letters a to z only. Every other code,
// the accented letters of code page 437 included, stays as it is, so a name
// compares and a typed answer reads the same on every host and locale.

constexpr int upper_case(int character) {
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

constexpr char upper_case(char c) {
    return static_cast<char>(upper_case(static_cast<int>(c)));
}

} // namespace pixolant
