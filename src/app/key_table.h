#pragma once
// The edit mode's keys beyond the F-key list, in one table: each key's code
// as the edit mode reads it, the option it needs, its handler and its words
// on the F11 page and in --help. The edit mode acts on it and both texts are
// drawn from it, so a key cannot be told in one place and missing in another.
#include <cstdint>
#include <span>

#include "app/key_effect.h"

namespace pixolant {

enum class KeyOption : std::uint8_t { None, Lenient, Transparency };

// The options of keys in the order the page and --help name them.
inline constexpr KeyOption key_options[] = {KeyOption::Lenient, KeyOption::Transparency};

// Ctrl+Z and Ctrl+Y come as characters; the others as a key code after a 0.
enum class KeyArrival : std::uint8_t { Character, Code };

// Keys told together (Alt+7 / Alt+8, the four Ctrl+arrows) give their words
// on the first of them; a null text is told by the key before or, in --help,
// under the key's option.
struct TableKey {
    KeyArrival arrival;
    std::uint8_t code;
    KeyOption option;
    KeyHandler handler;
    const char* page_line;  // the F11 page
    const char* help_words; // the paragraph of keys in --help
};

// Keys without an option first, then by option: the order of the page.
std::span<const TableKey> key_table();

// reads: load_rules
bool option_in_force(KeyOption option);
const char* option_name(KeyOption option); // "--lenient"

// The key of `code` when its option is in force, else null.
// reads: load_rules
const TableKey* key_in_force(KeyArrival arrival, int code);

} // namespace pixolant
