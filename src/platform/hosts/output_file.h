#pragma once
// The files a headless run writes on request (screenshot, state dump): all the
// bytes or no file, so a failed write never leaves part of one behind.
#include <cstddef>

bool write_output_file(const char* path, const void* data, std::size_t size);
