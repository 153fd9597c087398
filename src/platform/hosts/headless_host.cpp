#include "platform/hosts/headless_host.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/script.h"
#include "platform/hosts/script_file.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

/* Each command is seen after the program has reacted to the one before: a key
   is handed over only when the buffer is empty, a mouse change waits until the
   mouse driver has returned it from a read_pointer. The program's polling
   drives the script. */

struct HeadlessHost::Impl {
    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    ScriptFile source; // the rest of the script, when it comes from a file
    bool script_failed = false;
    std::string screenshot_path;
    OutputPath output_path = nullptr;
    bool output_failed = false;
    int pointer_held_polls = 0;
    int key_held_polls = 0;

    void write(const ScriptCommand& command) {
        const std::string file = output_path ? output_path(command.file) : command.file;
        std::string why;
        const bool written = command.action == ScriptAction::Dump
                                 ? write_state_dump(file.c_str(), &why)
                                 : write_screenshot(file.c_str(), &why);
        if (!written) {
            std::fprintf(stderr, "pixolant: line %ld: cannot write %s: %s\n", command.line,
                         shown_name(command.file).c_str(), why.c_str());
            output_failed = true;
        }
    }

    [[noreturn]] void fail(const std::string& message) {
        std::fprintf(stderr, "pixolant: %s\n", message.c_str());
        script_failed = true;
        close_script_file(source);
        throw RunEnded();
    }

    // The commands of the script file's next line that has any; false at the
    // end of the file.
    bool read_more() {
        commands.clear();
        next = 0;
        std::string line, error;
        while (commands.empty()) {
            switch (read_script_line(source, line)) {
            case ScriptRead::End:
                close_script_file(source);
                return false;
            case ScriptRead::TooLong:
                fail("line " + std::to_string(source.line_number) + ": longer than " +
                     std::to_string(script_line_limit) + " bytes");
            case ScriptRead::Failed:
                fail("line " + std::to_string(source.line_number) + ": cannot read the script");
            case ScriptRead::Line:
                if (!parse_script_line(line, source.line_number, commands, error)) fail(error);
                break;
            }
        }
        return true;
    }

    // Carries out commands up to the next key or mouse change; a blocking key
    // read goes on until a key waits. Drops on consecutive lines arrive
    // together, as several files dropped at once; whatever follows them waits
    // until the program has seen them. The run ends with the script.
    void carry_out(bool blocking) {
        bool dropped = false;
        for (;;) {
            if (next == commands.size() && !read_more()) {
                if (dropped) return;
                throw RunEnded();
            }
            const ScriptCommand& command = commands[next];
            if (dropped && command.action != ScriptAction::Drop) return;
            ++next;
            switch (command.action) {
            case ScriptAction::Screenshot:
            case ScriptAction::Dump:
                write(command);
                continue;
            case ScriptAction::Drop:
                request_drop((output_path ? output_path(command.file) : command.file).c_str());
                dropped = true;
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
    close_script_file(impl_->source);
    delete impl_;
}

bool HeadlessHost::open_script(const std::string& path, std::string& error) {
    ScriptFile file;
    if (!open_script_file(path, file, error)) return false;
    close_script_file(impl_->source);
    impl_->source = file;
    impl_->commands.clear();
    impl_->next = 0;
    impl_->script_failed = false;
    mouse_host_drop_unread();
    impl_->key_held_polls = 0;
    return true;
}

void HeadlessHost::set_screenshot_path(std::string path) {
    impl_->screenshot_path = std::move(path);
}

void HeadlessHost::set_output_paths(OutputPath resolver) {
    impl_->output_path = resolver;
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
    std::string why;
    if (path.empty() || impl_->script_failed || write_screenshot(path.c_str(), &why)) return;
    std::fprintf(stderr, "pixolant: cannot write %s: %s\n", shown_name(path).c_str(), why.c_str());
    impl_->output_failed = true;
}

bool HeadlessHost::output_failed() const {
    return impl_->output_failed;
}

bool HeadlessHost::script_failed() const {
    return impl_->script_failed;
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

} // namespace pixolant
