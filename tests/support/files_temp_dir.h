#pragma once
// A scratch directory for the file tests, made fresh under the system's
// temporary directory and removed with everything in it afterwards.
#include <string>
#include <vector>

std::string make_temp_dir();
void remove_tree(const std::string& path);

void write_host_file(const std::string& path, const std::string& bytes);
std::string read_host_file(const std::string& path); // empty when it cannot be read
std::vector<std::string>
host_entries(const std::string& directory);  // sorted, "." and ".." left out
unsigned host_mode(const std::string& path); // permission bits
std::string to_backslashes(std::string path);
