#pragma once
// `pixolant --check FILE...`: what loading makes of each file, under the
// program's own rules and under the lenient ones, without a display.
#include <cstdio>
#include <string>
#include <vector>

// One line per file, beginning with its name as given, then a summary line.
// Returns 0 when every file loads without a message under the program's own
// rules, else 1. With `transparency` (--transparency) the mask line tells the
// screen, inverse and XOR pixels apart and says that the mask is kept.
int check_icons(const std::vector<std::string>& names, std::FILE* out, bool transparency = false);
