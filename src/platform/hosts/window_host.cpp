#include "platform/hosts/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/window_frame.h"
#include "platform/hosts/window_keys.h"
#include "platform/hosts/window_pointer.h"

namespace pixolant {

/* The window host draws into the window surface itself (no renderer: far less
   memory and start-up time) and shows a frame only when the program has stopped
   drawing for a moment, so a burst of drawing appears as one picture. While the
   program waits for input, the host sleeps in SDL's event wait rather than
   spinning. Keys are matched with the text they type, as the keyboard BIOS
   pairs the scan code with the character.

   A picture pointer is the desktop's own pointer over its area of the
   screen, the system's arrow elsewhere (the program hides its drawn one
   meanwhile); each picture pixel as large as a screen pixel at the window's
   whole scale, made again when that changes. */

namespace {

// A poll that finds nothing new waits this long for an event: briefly at first,
// longer once the program has plainly settled into waiting for input.
constexpr Uint32 idle_wait_ms = 15;
constexpr Uint32 settled_wait_ms = 100;
constexpr int polls_until_settled = 64;
constexpr Uint32 blocking_wait_ms = 100; // a waiting read looks at quit requests this often
constexpr Uint32 frame_interval_ms = 33; // longest a changed picture stays unshown while drawing

constexpr int window_frame_allowance = 40; // title bar and borders around a window

constexpr int bell_rate = 22050;
constexpr int bell_hertz = 900;
constexpr int bell_samples = bell_rate / 3;
constexpr Sint16 bell_level = 4000;

const EgaColour blank_screen[screen_height][screen_width] = {};

extern "C" void ask_to_quit(int) {
    request_quit();
}

class WindowHost final : public Host {
  public:
    WindowHost(SDL_Window* window, const WindowOptions& options)
        : window_(window), aspect_(options.aspect) {
        fit_to_window();
        struct sigaction action = {};
        action.sa_handler = ask_to_quit;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &old_interrupt_);
        sigaction(SIGTERM, &action, &old_terminate_);
        SDL_StartTextInput();
    }

    ~WindowHost() override {
        end_picture_pointer();
        sigaction(SIGINT, &old_interrupt_, nullptr);
        sigaction(SIGTERM, &old_terminate_, nullptr);
        if (audio_ != 0) SDL_CloseAudioDevice(audio_);
        if (staging_) SDL_FreeSurface(staging_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    void poll(InputCall, bool blocking) override {
        bool input = pump();
        bool drawing = display.generation != polled_generation_;
        polled_generation_ = display.generation;
        if (picture_changed() &&
            (!(input || drawing) || SDL_GetTicks() - presented_at_ >= frame_interval_ms))
            present();
        if (blocking) {
            while (keyboard_empty() && !quit_requested()) {
                if (picture_changed()) present();
                wait_for_event(blocking_wait_ms);
            }
        } else if (input || drawing || !keyboard_empty()) {
            idle_polls_ = 0;
        } else {
            ++idle_polls_;
            if (wait_for_event(idle_polls_ < polls_until_settled ? idle_wait_ms : settled_wait_ms))
                idle_polls_ = 0;
        }
    }

    void beep() override {
        if (!audio_tried_) open_audio();
        if (audio_ == 0 || SDL_GetQueuedAudioSize(audio_) > 0) return;
        std::vector<Sint16> tone(bell_samples);
        int half_period = bell_rate / (2 * bell_hertz);
        for (int i = 0; i < bell_samples; ++i)
            tone[std::size_t(i)] = (i / half_period) % 2 ? bell_level : Sint16(-bell_level);
        SDL_QueueAudio(audio_, tone.data(), Uint32(tone.size() * sizeof(Sint16)));
        SDL_PauseAudioDevice(audio_, 0);
    }

    void pointer_warped(int x, int y) override {
        if (!mouse.host_has_mouse || SDL_GetMouseFocus() != window_) return;
        int window_x, window_y;
        screen_to_window(picture_, x, y, window_x, window_y);
        SDL_WarpMouseInWindow(window_, window_x, window_y);
    }

    void before_mode_restore() override { present(); }

    void set_title(const char* file_name, bool unsaved) override {
        std::string title = unsaved ? "*Pixolant" : "Pixolant";
        if (file_name && *file_name) title += " - " + utf8_from_cp437(file_name);
        SDL_SetWindowTitle(window_, title.c_str());
    }

    bool show_picture_pointer(const PointerPicture& picture) override {
        end_picture_pointer();
        pointer_pixels_.assign(picture.pixels,
                               picture.pixels + std::size_t(picture.side) * std::size_t(picture.side));
        pointer_picture_ = picture;
        pointer_picture_.pixels = pointer_pixels_.data();
        if (!make_picture_cursor()) return false;
        int x, y;
        SDL_GetMouseState(&x, &y);
        pointer_inside_ = SDL_GetMouseFocus() == window_ && in_picture(x, y);
        place_picture_pointer(x, y);
        return true;
    }

    void end_picture_pointer() override {
        if (!picture_cursor_) return;
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(picture_cursor_);
        picture_cursor_ = nullptr;
        picture_cursor_shown_ = false;
        SDL_ShowCursor(mouse.host_has_mouse && pointer_inside_ ? SDL_DISABLE : SDL_ENABLE);
    }

  private:
    // Takes every waiting event; true when any was input for the program.
    bool pump() {
        bool input = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) input |= handle(event);
        settle_key();
        return input;
    }

    // True when input for the program came.
    bool wait_for_event(Uint32 timeout) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, int(timeout))) return false;
        bool input = handle(event);
        return pump() || input;
    }

    bool handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            request_quit();
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) request_quit();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointer_inside_ = false;
                SDL_ShowCursor(SDL_ENABLE);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fit_to_window();
            surface_stale_ = true; // resized, exposed or moved: draw it again
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            return key_down(event.key);
        case SDL_TEXTINPUT:
            return text_typed(event.text.text);
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
            in_drop_ = event.type == SDL_DROPBEGIN;
            drop_taken_ = false;
            return false;
        case SDL_DROPFILE:
            return file_dropped(event.drop.file);
        case SDL_MOUSEMOTION:
            return pointer_moved(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_moved(event.button.x, event.button.y);
            return button_changed(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        default:
            return false;
        }
    }

    // Of several files dropped at once only the first is taken; the bell rings
    // for the others (also where they come without a drop's begin and end,
    // as a second request while the first waits).
    bool file_dropped(char* path) {
        if (path == nullptr) return false;
        if (drop_taken_) pixolant::beep();
        else request_drop(path);
        drop_taken_ = in_drop_;
        SDL_free(path);
        return true;
    }

    bool key_down(const SDL_KeyboardEvent& event) {
        settle_key();
        if (event.keysym.scancode == SDL_SCANCODE_RETURN && (event.keysym.mod & KMOD_ALT)) {
            toggle_fullscreen();
            typed_ignored_ = true;
            return false;
        }
        // Ctrl and the left Alt make combinations with codes of their own, and
        // whatever text the system types for them is not typed; AltGr (the
        // right Alt, or Ctrl with Alt) types characters.
        Uint16 mod = event.keysym.mod;
        bool ctrl = (mod & KMOD_CTRL) != 0;
        bool left_alt = (mod & KMOD_LALT) != 0;
        bool alt_gr = (mod & (KMOD_RALT | KMOD_MODE)) != 0 || (ctrl && left_alt);
        typed_ignored_ = (ctrl || left_alt) && !alt_gr;
        if (typed_ignored_) {
            KeyCode combined;
            if (!window_combination(event.keysym.scancode, event.keysym.sym, ctrl, combined))
                return false;
            keyboard_push(combined);
            return true;
        }
        WindowKey key = window_key(event.keysym.scancode);
        if (key.kind == WindowKeyKind::Fixed) {
            keyboard_push(key.code);
            return true;
        }
        if (key.kind != WindowKeyKind::None) waiting_key_ = key;
        return false;
    }

    bool text_typed(const char* text) {
        std::uint8_t codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        std::size_t count = cp437_from_utf8(text, codes, sizeof codes);
        bool ignored = typed_ignored_;
        typed_ignored_ = false;
        std::uint8_t scan = waiting_key_.code.scan;
        waiting_key_.kind = WindowKeyKind::None;
        if (ignored) return false;
        for (std::size_t i = 0; i < count; ++i) {
            keyboard_push({scan, codes[i]});
            scan = 0; // a key that typed several characters: the further ones have no key
        }
        return count > 0;
    }

    // A pressed key whose text did not come with it: a keypad key with Num Lock
    // off gives its scan code alone; any other typed nothing.
    void settle_key() {
        if (waiting_key_.kind == WindowKeyKind::Keypad) keyboard_push(waiting_key_.code);
        waiting_key_.kind = WindowKeyKind::None;
    }

    bool pointer_moved(int window_x, int window_y) {
        pointer_inside_ = in_picture(window_x, window_y);
        if (picture_cursor_) place_picture_pointer(window_x, window_y);
        if (!mouse.host_has_mouse) return false;
        if (!picture_cursor_) SDL_ShowCursor(pointer_inside_ ? SDL_DISABLE : SDL_ENABLE);
        int x, y;
        window_to_screen(picture_, window_x, window_y, x, y);
        int old_x = mouse.x, old_y = mouse.y;
        mouse_host_move(x, y);
        return mouse.x != old_x || mouse.y != old_y;
    }

    bool in_picture(int window_x, int window_y) const {
        return window_x >= picture_.x && window_x < picture_.x + picture_.width && window_y >= picture_.y &&
               window_y < picture_.y + picture_.height;
    }

    bool button_changed(Uint8 button, bool down) {
        if (!mouse.host_has_mouse) return false;
        std::uint16_t bit = button == SDL_BUTTON_LEFT     ? 1
                            : button == SDL_BUTTON_RIGHT  ? 2
                            : button == SDL_BUTTON_MIDDLE ? 4
                                                          : 0;
        if (bit == 0) return false;
        mouse_host_buttons(down ? mouse.buttons | bit : mouse.buttons & ~bit);
        return true;
    }

    void toggle_fullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        surface_stale_ = true;
    }

    void fit_to_window() {
        int width, height;
        SDL_GetWindowSize(window_, &width, &height);
        picture_ = fit_picture(width, height, aspect_);
        surface_stale_ = true;
        if (picture_cursor_) make_picture_cursor();
    }

    // The picture pointer at the window's scale, or at actual size where the
    // desktop takes no pointer that large; false when it takes none.
    bool make_picture_cursor() {
        for (int scale = std::max(picture_.width / screen_width, 1);; scale = 1) {
            PointerImage image = pointer_image(pointer_picture_, scale);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                image.argb.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Cursor* made = surface ? SDL_CreateColorCursor(surface, image.hot_x, image.hot_y) : nullptr;
            if (surface) SDL_FreeSurface(surface);
            if (made) {
                if (picture_cursor_shown_) SDL_SetCursor(made);
                if (picture_cursor_) SDL_FreeCursor(picture_cursor_);
                picture_cursor_ = made;
                return true;
            }
            if (scale == 1) return false;
        }
    }

    // The picture over its area of the screen, the system's pointer elsewhere.
    void place_picture_pointer(int window_x, int window_y) {
        int x, y;
        window_to_screen(picture_, window_x, window_y, x, y);
        const bool over = pointer_inside_ && in_pointer_area(pointer_picture_, x, y);
        if (over != picture_cursor_shown_) SDL_SetCursor(over ? picture_cursor_ : SDL_GetDefaultCursor());
        picture_cursor_shown_ = over;
        SDL_ShowCursor(SDL_ENABLE);
    }

    bool picture_changed() const {
        return surface_stale_ || display.generation != presented_generation_ ||
               pointer_visible() != pointer_shown_ ||
               (pointer_shown_ && (mouse.x != pointer_x_ || mouse.y != pointer_y_));
    }

    void present() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        bool direct = surface->format->BytesPerPixel == 4;
        if (!direct && !staging_matches(surface)) return;
        SDL_Surface* target = direct ? surface : staging_;
        if (surface_stale_ || surface != last_surface_) {
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
            last_surface_ = surface;
            surface_stale_ = false;
        }
        std::uint32_t colours[16];
        for (int i = 0; i < 16; ++i) colours[i] = mapped_colour(target, i);
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
        std::size_t pitch = std::size_t(target->pitch) / 4;
        auto* out = static_cast<std::uint32_t*>(target->pixels) + std::size_t(picture_.y) * pitch +
                    std::size_t(picture_.x);
        bool shown = display.mode == graphics_mode;
        convert_frame(shown ? display.pixels : blank_screen, colours, out, pitch, picture_.width,
                      picture_.height);
        pointer_shown_ = pointer_visible();
        pointer_x_ = mouse.x;
        pointer_y_ = mouse.y;
        if (pointer_shown_)
            draw_pointer(mouse.x, mouse.y, colours[0], colours[15], out, pitch, picture_.width,
                         picture_.height);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        if (!direct) SDL_BlitSurface(staging_, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window_);
        presented_generation_ = display.generation;
        presented_at_ = SDL_GetTicks();
    }

    static std::uint32_t mapped_colour(SDL_Surface* surface, int colour) {
        const Rgb& rgb = ega_palette[colour];
        return SDL_MapRGB(surface->format, rgb.red, rgb.green, rgb.blue);
    }

    // A window surface of another depth is drawn through a 32-bit copy of its size.
    bool staging_matches(SDL_Surface* surface) {
        if (staging_ && staging_->w == surface->w && staging_->h == surface->h) return true;
        if (staging_) SDL_FreeSurface(staging_);
        staging_ =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
        surface_stale_ = true;
        return staging_ != nullptr;
    }

    void open_audio() {
        audio_tried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec wanted = {};
        wanted.freq = bell_rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }

    SDL_Window* window_;
    bool aspect_;
    PictureRect picture_ = {0, 0, screen_width, screen_height};
    SDL_Surface* last_surface_ = nullptr;
    SDL_Surface* staging_ = nullptr;
    bool surface_stale_ = true;
    std::uint64_t presented_generation_ = 0;
    std::uint64_t polled_generation_ = 0;
    Uint32 presented_at_ = 0;
    int idle_polls_ = 0;
    bool pointer_shown_ = false;
    bool pointer_inside_ = false; // the host's pointer over the picture
    SDL_Cursor* picture_cursor_ = nullptr;
    bool picture_cursor_shown_ = false;
    PointerPicture pointer_picture_ = {};
    std::vector<std::uint8_t> pointer_pixels_;
    int pointer_x_ = -1, pointer_y_ = -1;
    WindowKey waiting_key_ = {WindowKeyKind::None, {0, 0}};
    bool typed_ignored_ = false;
    bool in_drop_ = false;    // between a drop's begin and its end
    bool drop_taken_ = false; // a file of the drop under way was taken
    SDL_AudioDeviceID audio_ = 0;
    bool audio_tried_ = false;
    struct sigaction old_interrupt_ = {};
    struct sigaction old_terminate_ = {};
};

} // namespace

std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& reason) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window
    // nobody can see is no window, unless such a driver was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        reason = "no display";
        return nullptr;
    }
    int scale = options.scale;
    SDL_Rect area;
    if (scale <= 0) {
        bool known = options.fullscreen ? SDL_GetDisplayBounds(0, &area) == 0
                                        : SDL_GetDisplayUsableBounds(0, &area) == 0;
        if (!options.fullscreen) area.h -= window_frame_allowance;
        scale = known ? fitting_scale(area.w, area.h, options.aspect) : 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow("Pixolant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         screen_width * scale, picture_unit_height(options.aspect) * scale, flags);
    if (!window || !SDL_GetWindowSurface(window)) {
        reason = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<WindowHost>(window, options);
}

Host* pixolant_open_window(const WindowOptions* options, std::string* reason) {
    return make_window_host(*options, *reason).release();
}

} // namespace pixolant
