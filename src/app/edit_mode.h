#pragma once
#include <cstdint>

enum EditResult : std::int8_t { Quit = 1, LoadNew = 2, Save = 3, SaveAs = 4 };
inline constexpr std::int8_t Unchanged = 1;
inline constexpr std::int8_t Changed = 0;

extern const std::uint8_t help_key_codes[12];

EditResult edit_mode();
char confirm_lose_changes(); // 'Y' or 'N'

// True when the edit mode that is running, or that last returned Save or SaveAs,
// holds changes made since it was entered.
bool edit_had_changes();
