#include "platform/hosts/headless_host.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/script.h"

/* Each command is seen after the program has reacted to the one before: a key
   is handed over only when the buffer is empty, a mouse change waits until the
   mouse driver has returned it from a read_pointer. The program's polling
   drives the script. */

struct HeadlessHost::Impl {
    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    std::string screenshot_path;
    bool output_failed = false;
    int pointer_held_polls = 0;
    int key_held_polls = 0;

    void write(const ScriptCommand& command) {
        const char* file = command.file.c_str();
        bool written =
            command.action == ScriptAction::Dump ? write_state_dump(file) : write_screenshot(file);
        if (!written) {
            std::fprintf(stderr, "pixolant: line %d: cannot write %s\n", command.line, file);
            output_failed = true;
        }
    }

    // Carries out commands up to the next key or mouse change; a blocking key
    // read goes on until a key waits.
    void carry_out(bool blocking) {
        for (;;) {
            if (next == commands.size()) throw RunEnded();
            const ScriptCommand& command = commands[next++];
            switch (command.action) {
            case ScriptAction::Screenshot:
            case ScriptAction::Dump:
                write(command);
                continue;
            case ScriptAction::Key:
                keyboard_push(command.key);
                return;
            case ScriptAction::Move:
            case ScriptAction::Buttons:
                if (command.action == ScriptAction::Move)
                    mouse_host_move(command.x, command.y);
                else
                    mouse_host_buttons(command.buttons);
                // This read_pointer returns the change; any other call holds the
                // script until one does, unless nothing would read it.
                if (blocking || !mouse.installed) mouse_host_drop_unread();
                if (blocking) continue;
                pointer_held_polls = 0;
                return;
            }
        }
    }
};

HeadlessHost::HeadlessHost() : impl_(new Impl) {}
HeadlessHost::~HeadlessHost() {
    delete impl_;
}

bool HeadlessHost::load_script(const std::string& text, std::string& error) {
    if (!parse_script(text, impl_->commands, error)) return false;
    impl_->next = 0;
    mouse_host_drop_unread();
    impl_->key_held_polls = 0;
    return true;
}

void HeadlessHost::set_screenshot_path(std::string path) {
    impl_->screenshot_path = std::move(path);
}

void HeadlessHost::poll(InputCall call, bool blocking) {
    Impl& s = *impl_;
    if (mouse.report_unread) {
        if (call == InputCall::ReadPointer) return;
        if (!blocking && mouse.installed && ++s.pointer_held_polls < held_command_polls) return;
        mouse_host_drop_unread();
    }
    if (!keyboard_empty() && ++s.key_held_polls < held_command_polls) return;
    s.key_held_polls = 0;
    s.carry_out(blocking);
}

void HeadlessHost::before_mode_restore() {
    const std::string& path = impl_->screenshot_path;
    if (path.empty() || write_screenshot(path.c_str())) return;
    std::fprintf(stderr, "pixolant: cannot write %s\n", path.c_str());
    impl_->output_failed = true;
}

std::size_t HeadlessHost::commands_left() const {
    return impl_->commands.size() - impl_->next;
}

bool HeadlessHost::output_failed() const {
    return impl_->output_failed;
}

bool parse_adapter(const char* word, AdapterKind& adapter, bool& mode16_works) {
    struct Choice {
        const char* word;
        AdapterKind adapter;
        bool mode16_works;
    };
    static const Choice choices[] = {
        {"vga", AdapterKind::Vga, true},
        {"ega", AdapterKind::Ega, true},
        {"other", AdapterKind::Other, true},
        {"vga-no-mode16", AdapterKind::Vga, false},
    };
    for (const Choice& choice : choices) {
        if (std::strcmp(word, choice.word) == 0) {
            adapter = choice.adapter;
            mode16_works = choice.mode16_works;
            return true;
        }
    }
    return false;
}
