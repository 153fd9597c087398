#include "platform/hosts/output_file.h"

#include <cstdio>

bool write_output_file(const char* path, const void* data, std::size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}
