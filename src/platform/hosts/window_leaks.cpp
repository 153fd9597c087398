
namespace pixolant {
// SDL talks to D-Bus (input methods, screen saver) and never shuts libdbus
// down, which keeps its one-time allocations to the end: not ours to report
// in a leak-checking build. Linked into whatever opens a window, the program
// that loads the window module included: the leak checker reads this at start.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

} // namespace pixolant
