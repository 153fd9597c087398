#pragma once
// The one narrow interface between the emulated devices and a real machine.
// The devices call the host; the host feeds the keyboard and mouse models and
// shows `display`. Nothing outside platform/ sees which host is in use.
#include <cstdint>
#include <stdexcept>

namespace pixolant {

enum class InputCall { KeyAvailable, ReadKey, ReadKeyCode, ReadPointer };

// A picture for the host's own mouse pointer: side x side pixel values, top
// row first (0..15 the colours, 16 the screen behind, 16 + c the screen XOR
// colour c, 31 the screen inverted), its hot spot from the top left, and the
// screen pixels (edges included) over which it stands for the pointer.
struct PointerPicture {
    int side;
    const std::uint8_t* pixels;
    int hot_x, hot_y;
    int left, top, right, bottom;
};

class Host {
public:
    virtual ~Host() = default;
    // Called at the start of every input operation. `blocking` is true when the
    // caller will wait for a key and none is waiting: the host must then deliver
    // input before it returns, or throw RunEnded.
    virtual void poll(InputCall call, bool blocking) = 0;
    virtual void beep() = 0;
    // The program moved the pointer (set_pointer_position): a window host warps its cursor.
    virtual void pointer_warped(int x, int y) { (void)x, (void)y; }
    // Just before the video mode of program start comes back: last chance to see the screen.
    virtual void before_mode_restore() {}
    // The window title: the name of the icon being edited (empty: none), and
    // whether it holds unsaved changes.
    virtual void set_title(const char* file_name, bool unsaved = false) {
        (void)file_name, (void)unsaved;
    }
    // The picture as the real pointer over its area, until end_picture_pointer;
    // false where the host has no pointer of its own to show it with.
    virtual bool show_picture_pointer(const PointerPicture& picture) {
        (void)picture;
        return false;
    }
    virtual void end_picture_pointer() {}
};

// Thrown from an input operation when the input has run out (a headless script
// is exhausted); the main flow ends the run as a normal end.
struct RunEnded : std::runtime_error {
    RunEnded() : std::runtime_error("input ended") {}
};

// Thrown from an input operation when the host asked the program to end (window
// closed, SIGINT, SIGTERM). The request is cleared as it is thrown, so the main
// flow can still ask the user before it ends.
struct QuitRequested : std::runtime_error {
    QuitRequested() : std::runtime_error("quit requested") {}
};

// Thrown from an input operation when a file was dropped on the window while
// the program waits where it takes one (drops_welcome). The path stays in
// dropped_file() until the next drop.
struct FileDropped : std::runtime_error {
    FileDropped() : std::runtime_error("file dropped") {}
};

// A host that never delivers anything: every blocking read ends the run.
Host& null_host();
Host& host();
// writes: the current host
void set_host(Host& h);

// Window closed, SIGINT or SIGTERM: the program sees it at its next input call.
// request_quit is safe to call from a signal handler.
bool quit_requested();
// writes: the quit request
void request_quit();
// writes: the quit request
void clear_quit_request();
// Called by every input operation first: throws QuitRequested when one is pending.
// writes: the quit request (cleared as it is thrown)
void check_quit_request();

// A file dropped on the window, by its host path. Only one waits at a time: a
// further one (several files dropped at once) rings the bell and is dropped,
// as is a path too long to keep.
// writes: the drop request, display.beeps (a drop refused)
void request_drop(const char* host_path);
// The modes that take a dropped file say so while they wait at their top
// level; anywhere else a drop rings the bell and is dropped. Returns the
// setting before.
// writes: the drop welcome
bool welcome_drops(bool welcome);
// The path of the last drop taken (thrown as FileDropped).
const char* dropped_file();
// writes: the drop request and welcome
void clear_drop_request();
// Called by every input operation first: throws QuitRequested when one is
// pending, then FileDropped for a welcome drop; an unwelcome one rings the bell.
// writes: the quit request, the drop request, display.beeps (an unwelcome drop)
void check_host_requests();

} // namespace pixolant
