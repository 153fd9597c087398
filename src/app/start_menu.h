#pragma once
char choose_mode(); // 'B', 'C', 'E' or 'Q'
