#pragma once
#include <cstdint>

enum EditResult : std::int8_t { Quit = 1, LoadNew = 2, Save = 3, SaveAs = 4 };
inline constexpr std::int8_t Unchanged = 1;
inline constexpr std::int8_t Changed = 0;

extern const std::uint8_t help_key_codes[12];

EditResult edit_mode();
char confirm_lose_changes(); // 'Y' or 'N'

// True when the last (or the running) edit_mode left the icon changed: painted,
// F5 or F6 since it was entered or since its last flood. Also valid when an
// input call threw out of the mode.
bool edit_had_changes();
