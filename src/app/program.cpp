/*
 * Turns a command line into one of two kinds of run and its result into an exit status. Work over
 * many files goes through run_file_tool, which opens the list of names, hands it to one tool and
 * closes it, with no host or display set up. Otherwise the program state is reset, a host is
 * chosen (headless, window, or the terminal when no window loads), and the main flow edits one
 * document until it ends. The start directory must be captured before either kind of run, since
 * both resolve paths against it.
 */
#include "app/program.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/check_icons.h"
#include "app/command_line.h"
#include "app/convert_png.h"
#include "app/import_into.h"
#include "app/making_files.h"
#include "app/icon_argument.h"
#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/document.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/dos_files/files.h"
#include "platform/hosts/headless_host.h"
#include "platform/devices/host.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/terminal_host.h"
#include "platform/hosts/window_module.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

// Gives the members of a JSON object without the braces around them. The palette letter is quoted
// here, while the file name gets its quotes and escapes from json_string.
std::string editor_dump_fields(const Document& document) {
    std::ostringstream out;
    out << "\"color1\": " << editor.color1 << ", \"color2\": " << editor.color2
        << ", \"cursor_column\": " << editor.cursor_column << ", \"cursor_row\": " << editor.cursor_row
        << ", \"mouse_present\": " << int(editor.mouse_present) << ", \"current_variant\": \""
        << palette_letter(shown_image(document).palette) << "\", \"file_name\": " << json_string(editor.FileName);
    return out.str();
}

int run_conversion(const CommandLine& line, InputNames& names) {
    // An empty name means no output directory was given and passes. A bad one ends the run with 2
    // before any input is converted; run_file_tool still closes the names.
    if (!line.output_dir.empty() && !is_host_directory(line.output_dir)) {
        std::fprintf(stderr, "pixolant: --output-dir %s is not a directory\n",
                     shown_name(line.output_dir).c_str());
        return 2;
    }
    // This branch returns before the request below is built, so the output directory, force, fit,
    // all_images and the cursor options have no effect on it.
    if (line.into_given)
        return import_pngs_into({from_start_directory(line.into), line.into,
                                 line.lenient ? lenient_rules : strict_rules, line.dither},
                                names, stdout, stderr);
    // run_file_tool comes here only with export_png or import_png set, so not exporting means
    // importing; with both set, export wins.
    const ConversionRequest request{line.export_png ? PngConversion::ExportPng : PngConversion::ImportPng,
                                    from_start_directory(line.output_dir),
                                    line.force,
                                    line.lenient ? lenient_rules : strict_rules,
                                    line.fit,
                                    line.dither,
                                    line.all_images,
                                    line.cursor_given,
                                    {static_cast<std::uint16_t>(line.cursor_x), static_cast<std::uint16_t>(line.cursor_y)}};
    return convert_png_files(request, names, stdout, stderr);
}

int run_making(const CommandLine& line, InputNames& names) {
    if (!line.output_dir.empty() && !is_host_directory(line.output_dir)) {
        std::fprintf(stderr, "pixolant: --output-dir %s is not a directory\n",
                     shown_name(line.output_dir).c_str());
        return 2;
    }
    return make_images_in_files({line.add_sizes, line.sync_images, from_start_directory(line.output_dir), line.force},
                                names, stdout, stderr);
}

// --check, the conversions and the making of images, over the arguments and the list of names.
int run_file_tool(const CommandLine& line) {
    InputNames names{};
    std::string error;
    if (!open_input_names(line.files, line.files_from, line.null_separated, names, error)) {
        std::fprintf(stderr, "pixolant: %s\n", error.c_str());
        return 2;
    }
    // The order decides when several are asked for: making images goes before the conversions, and
    // both before the check. With --add-sizes and --check together, only the making runs. The
    // status is kept in a variable so that the names are closed whichever tool ran.
    const int status = line.add_sizes_given || line.sync_images ? run_making(line, names)
                       : line.export_png || line.import_png
                           ? run_conversion(line, names)
                           : check_icons(names, stdout, stderr, line.transparency, line.lenient);
    close_input_names(names);
    return status;
}

} // namespace

// Returns 2 for a refused command line or script and 1 when the main flow found no usable display.
// A file tool's own status is passed on as it is.
int run_program(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!parse_command_line(argc, argv, line, error)) {
        std::fprintf(stderr, "pixolant: %s\n", error.c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("pixolant %s\n", PIXOLANT_VERSION);
        return 0;
    }
    capture_start_directory(); // before anything can change directory
    if (line.export_png || line.import_png || line.check || line.add_sizes_given || line.sync_images)
        return run_file_tool(line);

    reset_program_state();
    load_rules = DecodeRules{line.lenient, line.transparency};
    // Both are declared outside the branches so that the host chosen below lives through the whole
    // main flow.
    HeadlessHost headless;
    std::unique_ptr<Host> window;
    if (line.headless) {
        if (!line.script.empty() && !headless.open_script(line.script, error)) {
            std::fprintf(stderr, "pixolant: %s\n", error.c_str());
            return 2;
        }
        headless.set_screenshot_path(from_start_directory(line.screenshot));
        headless.set_output_paths(from_start_directory);
        reset_display(line.adapter, line.mode16_works);
        reset_mouse(!line.no_mouse);
        set_host(headless);
    } else {
        WindowOptions options{};
        options.scale = line.scale;
        options.aspect = line.aspect;
        options.fullscreen = line.fullscreen;
        window = load_window_host(options, error);
        if (window) {
            reset_display(AdapterKind::Vga, true);
            reset_mouse(!line.no_mouse);
            set_host(*window);
        } else {
            // A missing window does not end the run here. The main flow still starts, on the
            // terminal; when its screen set-up returns 0 it prints the no-display message, waits
            // for a key, and the exit status becomes 1.
            std::fprintf(stderr, "pixolant: no window: %s\n", error.c_str());
            reset_display(AdapterKind::Other, false);
            reset_mouse(false);
            set_host(terminal_host());
        }
    }
    Document document;
    // The lambda holds a reference, so a dump shows the document as it is when the dump is made,
    // and none may be made once this function has returned.
    set_state_dump_fields([&document] { return editor_dump_fields(document); });

    // This has to come before the main flow, which looks at FileName first: a name there starts it
    // in mode F, an empty one in the start menu.
    const char* start_message = line.has_icon ? take_icon_argument(line.icon) : nullptr;
    try {
        run_main_flow(document, start_message);
    } catch (const RunEnded&) {
    }
    // The video mode is restored while the chosen host is still set. The null host then takes its
    // place before the headless or window host is destroyed on return.
    restore_video_mode();
    set_host(null_host());
    // This goes first: a headless run without a usable display returns 1 even when its script or
    // output failed too.
    if (main_flow.display_failed) return 1;
    // A screenshot or dump the script asked for and did not get is no success,
    // nor is a script that went wrong on the way.
    return line.headless && (headless.output_failed() || headless.script_failed()) ? 2 : 0;
}

} // namespace pixolant
