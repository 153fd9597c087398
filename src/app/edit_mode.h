#pragma once
#include <cstdint>

enum EditResult : std::int8_t { Quit = 1, LoadNew = 2, Save = 3, SaveAs = 4 };
inline constexpr std::int8_t Unchanged = 1;
inline constexpr std::int8_t Changed = 0;

extern const std::uint8_t help_key_codes[12];

EditResult edit_mode();
char confirm_lose_changes(); // 'Y' or 'N'

// True when the icon holds changes made in the last (or the running) edit_mode
// that the user has not let go: a paint, F5 or F6 since the mode was entered or
// since its last flood. Also valid when an input call threw out of the mode.
bool edit_had_changes();

// The next edit_mode starts Changed: the icon on screen holds changes that no
// save has written (a save failed, or a quit request was refused), so leaving
// or flooding it asks first.
void edit_mode_resumes_changed();
