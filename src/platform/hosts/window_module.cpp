#include "platform/hosts/window_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/messages/shown_name.h"

namespace pixolant {

/* The module is found from the program's own file, not from a search path: a
   build tree keeps it beside the program, an installed program in the folder
   the build names (PIXOLANT_WINDOW_MODULE_DIR, relative to the program's
   folder). It is loaded with every symbol bound at once, so that a module that
   does not fit the program is refused here rather than failing mid-run. */

namespace {

constexpr const char module_name[] = "pixolant-window.so";

// The folder of the running program's file, links resolved; empty when unknown.
std::string program_folder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size()) return {};
    std::string folder(path.data(), std::size_t(length));
    return folder.substr(0, folder.rfind('/'));
}

} // namespace

std::unique_ptr<Host> load_window_host(const WindowOptions& options, std::string& reason) {
    const std::string folder = program_folder();
    if (folder.empty()) {
        reason = "the program's own folder is unknown";
        return nullptr;
    }
    std::string path = folder + "/" + module_name;
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        path = folder + "/" PIXOLANT_WINDOW_MODULE_DIR "/" + module_name;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        reason = shown_name(dlerror());
        return nullptr;
    }
    auto* open_window =
        reinterpret_cast<decltype(&pixolant_open_window)>(dlsym(module, window_entry_name));
    if (!open_window) {
        reason = shown_name(dlerror());
        dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<Host>(open_window(&options, &reason));
}

} // namespace pixolant
