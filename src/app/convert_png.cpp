// Each input is read, converted in memory and staged as a temporary file;
// every group of staged files is flushed with one sync and then renamed into
// place, so a batch of thousands costs a few flushes, not one a file. The
// messages of a group follow its commit, in the order of the inputs. Nothing
// per file lists a directory: each output directory is swept for what killed
// runs left once, after the last commit, so a batch takes linear time.
// With --all-images an input has one output an image, all staged and
// committed as any other; a group whose staged files fill the room is
// committed at once, in the middle of an input if need be.
// The inputs of a group are read and converted on a few threads, each input
// apart from the others (the codecs are pure functions over its bytes), and
// their outputs staged on them too, where nothing shows until the commit.
// All that hangs on the order of the inputs (which input may write an
// output, the commits, every message) stays on the calling thread, in input
// order, so a run writes and says exactly what it would one file at a time.
#include "app/convert_png.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "app/outcome_texts.h"
#include "app/worker_pool.h"
#include "document/cursor_file.h"
#include "document/cursor_png.h"
#include "document/icon_png.h"
#include "document/icon_whole_file.h"
#include "platform/dos_files/files.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

constexpr std::size_t flush_group = 1024;
// Past some eight threads the staging's system calls only contend in the
// file system (measured on ext4: more system time, no less wall time).
constexpr std::size_t most_workers = 8;

struct FileResult {
    std::string name;
    std::string error; // empty: converted (once committed)
    std::string note;  // a line for `out`
    std::size_t committed = 0; // its outputs in place so far
};

// What a batch put in place: the inputs converted whole, and of the others
// those that still have outputs in place (--all-images), with their count.
struct Tally {
    std::size_t converted = 0;
    std::size_t in_part = 0;
    std::size_t outputs_in_part = 0;
};

std::string refusal(FileOutcome outcome) {
    return outcome_texts(outcome).report;
}

// A refusal that --lenient would lift says so.
std::string lenient_hint(bool lenient_opens) {
    return lenient_opens ? " (loads with --lenient)" : "";
}

// A file that is not 766 bytes, refused without --lenient: a file of several
// images that --lenient opens names the option.
std::string wrong_size_refusal(const std::vector<std::uint8_t>& file) {
    const bool opens =
        decode_whole_icon_file(file.data(), file.size(), lenient_rules).outcome == WholeFileOutcome::Loaded;
    return refusal(FileOutcome::WrongSize) + lenient_hint(opens);
}

void add_error(FileResult& result, const std::string& error) {
    result.error += (result.error.empty() ? "" : "; ") + error;
}

// One output of an input: NAME + its tail ("-32.png", "-16-2.png" with
// --all-images; else ".png", ".ico", or ".cur" for a cursor).
struct Output {
    std::string tail;
    std::vector<std::uint8_t> bytes;
};

std::string plain_tail(const ConversionRequest& request) {
    return request.direction == PngConversion::ExportPng ? ".png" : ".ico";
}

constexpr char cursor_tail[] = ".cur";

std::string output_path(const ConversionRequest& request, const std::string& input, const std::string& tail) {
    const std::size_t slash = input.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : input.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    if (request.output_dir.empty()) return directory + base + tail;
    const bool separated = request.output_dir.back() == '/';
    return request.output_dir + (separated ? "" : "/") + base + tail;
}

// The icon an import made, or the reason there is none.
bool take_import(const IconPngImport& imported, std::vector<std::uint8_t>& output, FileResult& result,
                 const std::string& name) {
    if (imported.outcome == PngImportOutcome::Refused) {
        result.error = imported.reason + (imported.fit_takes_it ? "; --fit scales it" : "");
        return false;
    }
    if (imported.outcome == PngImportOutcome::Approximated) {
        result.note = shown_name(name) + ": " +
                      approximation_text(imported.approximated, icon_pixels, imported.largest_distance);
    }
    output.assign(imported.icon.begin(), imported.icon.end());
    return true;
}

// The cursor an import made, or the reason there is none.
bool take_cursor_import(const CursorPngImport& imported, Output& output, FileResult& result,
                        const std::string& name) {
    if (imported.outcome == PngImportOutcome::Refused) {
        result.error = imported.reason;
        return false;
    }
    if (imported.outcome == PngImportOutcome::Approximated) {
        result.note = shown_name(name) + ": " +
                      approximation_text(imported.approximated, imported.pixels, imported.largest_distance);
    }
    output.tail = cursor_tail;
    output.bytes = imported.file;
    return true;
}

// --lenient: a cursor file's images that export; the reason on `result` when none does.
std::vector<CursorImagePng> cursor_images(const ConversionRequest& request, const std::vector<std::uint8_t>& input,
                                          FileResult& result) {
    const IconFileDirectory directory =
        read_icon_directory(input.data(), input.size(), DirectoryKinds::IconsAndCursors);
    std::vector<CursorImagePng> images = export_cursor_images_png(input.data(), input.size(), directory);
    if (!images.empty()) return images;
    const WholeFileDecoded whole =
        decode_whole_icon_file(input.data(), input.size(), request.rules, DirectoryKinds::IconsAndCursors);
    result.error = whole.outcome == WholeFileOutcome::Loaded || whole.outcome == WholeFileOutcome::NoFourBitImage
                       ? "no 16-colour or black and white 1-bit image to export"
                       : refusal(file_outcome(whole.outcome));
    return images;
}

bool exports_cursor(const ConversionRequest& request, const std::vector<std::uint8_t>& input) {
    return request.rules.lenient && names_cursor_file(input.data(), input.size());
}

// A PNG over the bytes it may have, the limit named.
std::string too_large(std::size_t limit) {
    return "file over " + std::to_string(limit >> 20) + " MiB";
}

// The bytes to write for one input, or the reason there are none.
bool convert_one(const ConversionRequest& request, const std::vector<std::uint8_t>& input, Output& made,
                 FileResult& result, const std::string& name) {
    std::vector<std::uint8_t>& output = made.bytes;
    if (request.direction == PngConversion::ExportPng && exports_cursor(request, input)) {
        const std::vector<CursorImagePng> images = cursor_images(request, input, result);
        if (images.empty()) return false;
        output = plain_export_image(images)->png;
        return true;
    }
    if (request.direction == PngConversion::ExportPng) {
        IconPngExport exported = export_icon_png(input.data(), input.size(), request.rules);
        if (exported.outcome == DecodeOutcome::WrongSize && request.rules.lenient) {
            // A file of several images exports the image the editor opens.
            const WholeFileDecoded whole = decode_whole_icon_file(input.data(), input.size(), request.rules);
            if (whole.outcome != WholeFileOutcome::Loaded) {
                result.error = refusal(file_outcome(whole.outcome));
                return false;
            }
            if (whole.image.parts.side != icon_size) {
                output = export_image_parts_png(whole.image.parts);
                if (output.empty()) result.error = "PNG could not be made";
                return result.error.empty();
            }
            exported.outcome = whole.image.decoded.outcome;
            exported.png = export_image_parts_png(whole.image.parts);
        }
        if (exported.outcome == DecodeOutcome::WrongSize) result.error = wrong_size_refusal(input);
        else if (exported.outcome == DecodeOutcome::HeaderBad)
            result.error = refusal(file_outcome(exported.outcome)) +
                           lenient_hint(!request.rules.lenient &&
                                        icon_was_decoded(
                                            decode_icon_bytes(input.data(), input.size(), lenient_rules).outcome));
        else if (exported.png.empty()) result.error = "PNG could not be made";
        output = std::move(exported.png);
        return result.error.empty();
    }
    const CursorPngImport cursor = import_cursor_png(input.data(), input.size(), {request.rules, false, request.dither},
                                                     request.cursor_given ? &request.cursor : nullptr);
    if (cursor.cursor) return take_cursor_import(cursor, made, result, name);
    return take_import(import_icon_png(input.data(), input.size(), {request.rules, request.fit, request.dither}),
                       output, result, name);
}

// --import-png --fit: the file read a block at a time into the import, so
// that its picture is never held whole.
// With --cursor the icon becomes a cursor of that hot spot.
bool import_fitted(const ConversionRequest& request, Output& output, FileResult& result, const std::string& name) {
    PngFitImport fitting({request.rules, true, request.dither});
    const WholeReadOutcome read = read_file_blocks(
        name, fit_read_limit, [&](const std::uint8_t* bytes, std::size_t count) { return fitting.feed(bytes, count); });
    if (read == WholeReadOutcome::TooLarge) result.error = too_large(fit_read_limit);
    else if (read != WholeReadOutcome::Read) result.error = outcome_texts(file_outcome(read)).read;
    if (!result.error.empty()) return false;
    if (!take_import(fitting.finish(), output.bytes, result, name)) return false;
    if (request.cursor_given) {
        IconFileBytes icon{};
        std::copy(output.bytes.begin(), output.bytes.end(), icon.begin());
        output.bytes = cursor_of_icon(icon, request.cursor);
        output.tail = cursor_tail;
    }
    return true;
}


// --all-images: every editable image of the file, in directory order, as
// NAME-32, NAME-16, then NAME-32-2 for a second image of a size. A file of
// one image is its 32 x 32 image.
bool export_all_images(const ConversionRequest& request, const std::vector<std::uint8_t>& input,
                       std::vector<Output>& outputs, FileResult& result, const std::string& name) {
    outputs.clear();
    if (exports_cursor(request, input)) {
        std::map<int, int> of_side;
        for (CursorImagePng& image : cursor_images(request, input, result)) {
            const int number = ++of_side[image.side];
            std::string suffix = "-" + std::to_string(image.side);
            if (number > 1) suffix += "-" + std::to_string(number);
            outputs.push_back({suffix + ".png", std::move(image.png)});
        }
        return !outputs.empty();
    }
    if (input.size() == icon_file_size) {
        outputs.push_back({"-32.png", {}});
        return convert_one(request, input, outputs.back(), result, name);
    }
    const IconFileDirectory directory = read_icon_directory(input.data(), input.size());
    std::map<int, int> of_side; // images of each side so far
    for (const IconDirectoryImage& image : directory.images) {
        ImageParts parts{};
        if (!extract_image_parts(input.data(), input.size(), image, parts)) continue;
        const int number = ++of_side[parts.side];
        std::string suffix = "-" + std::to_string(parts.side);
        if (number > 1) suffix += "-" + std::to_string(number);
        outputs.push_back({suffix + ".png", export_image_parts_png(parts)});
        if (outputs.back().bytes.empty()) {
            result.error = "PNG could not be made";
            return false;
        }
    }
    if (outputs.empty()) {
        const WholeFileDecoded whole = decode_whole_icon_file(input.data(), input.size(), request.rules);
        result.error = refusal(file_outcome(whole.outcome));
        return false;
    }
    return true;
}

class Progress {
  public:
    explicit Progress(std::FILE* err) : err_(err), terminal_(isatty(fileno(err)) != 0) {}
    void show(std::size_t done, std::size_t total) {
        if (!terminal_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        if (total == 0) std::fprintf(err_, "\rpixolant: %zu files", done);
        else std::fprintf(err_, "\rpixolant: %zu of %zu files", done, total);
        std::fflush(err_);
        shown_ = true;
    }
    void clear() {
        if (shown_) std::fputs("\r\033[K", err_);
        shown_ = false;
    }

  private:
    std::FILE* err_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

// The outputs of the run so far, so that a second input that would write one
// of them again is refused: a hash of each output and its input's name and
// suffix, kept in one block (the name and some 40 bytes an output).
class OutputsWritten {
  public:
    // The earlier input whose output `output` is, or null after recording
    // `input` as its own. `output_of` gives an input's output of a tail
    // again, which tells a second input from one whose output only shares a hash.
    template <typename OutputOf>
    const char* earlier_writer(const std::string& output, const std::string& input, const std::string& suffix,
                               OutputOf output_of) {
        const std::string key = key_of(output);
        const auto [at, added] = first_.try_emplace(std::hash<std::string>{}(key), names_.size());
        if (!added) {
            const char* earlier = names_.data() + at->second;
            const char* earlier_suffix = earlier + std::char_traits<char>::length(earlier) + 1;
            return key_of(output_of(earlier, earlier_suffix)) == key ? earlier : nullptr;
        }
        names_.append(input).push_back('\0');
        names_.append(suffix).push_back('\0');
        return nullptr;
    }

  private:
    static std::string key_of(const std::string& output) {
        return std::filesystem::path(output).lexically_normal().string();
    }
    std::unordered_map<std::size_t, std::size_t> first_; // output hash -> offset of the input's name
    std::string names_;
};

std::string directory_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The inputs of a group and their staged outputs.
struct Group {
    std::vector<FileResult> results;
    std::vector<StagedFile> staged;
    std::vector<std::size_t> owner;   // for each staged file, its input in `results`
    std::vector<std::string> targets; // and its output as named
};

// What one input made, read and converted apart from every other input.
struct Converted {
    FileResult result;
    std::vector<Output> made;
    bool made_any = false;
};

Converted read_and_convert(const ConversionRequest& request, const std::string& name, std::size_t read_limit) {
    const bool exporting = request.direction == PngConversion::ExportPng;
    const bool whole_icons = exporting && request.rules.lenient;
    Converted converted;
    FileResult& result = converted.result;
    std::vector<Output>& made = converted.made;
    result.name = name;
    std::vector<std::uint8_t> input;
    const bool fitting = !exporting && request.fit; // reads its file itself, a block at a time
    const WholeReadOutcome read = fitting ? WholeReadOutcome::Read : read_whole_file(name, read_limit, input);
    if (fitting) {
        made.push_back({plain_tail(request), {}});
        converted.made_any = import_fitted(request, made.back(), result, name);
    } else if (read == WholeReadOutcome::TooLarge && exporting && whole_icons) {
        result.error = refusal(FileOutcome::TooLarge);
    } else if (read == WholeReadOutcome::TooLarge && exporting) {
        // Over 766 bytes: read whole only now, to tell whether --lenient opens it.
        const bool whole = read_whole_file(name, icon_file_limit, input) == WholeReadOutcome::Read;
        result.error = whole ? wrong_size_refusal(input) : refusal(FileOutcome::WrongSize);
    } else if (read == WholeReadOutcome::TooLarge) {
        result.error = too_large(png_read_limit);
    } else if (read != WholeReadOutcome::Read) {
        result.error = outcome_texts(file_outcome(read)).read;
    } else if (request.all_images && exporting) {
        converted.made_any = export_all_images(request, input, made, result, name);
    } else {
        made.push_back({plain_tail(request), {}});
        converted.made_any = convert_one(request, input, made.back(), result, name);
    }
    return converted;
}

std::size_t output_bytes(const Converted& converted) {
    std::size_t bytes = 0;
    for (const Output& output : converted.made) bytes += output.bytes.size();
    return bytes;
}

// The part of a run that takes the inputs in their order: the outputs named
// so far, the group being staged and what has been reported.
struct Run {
    const ConversionRequest& request;
    std::size_t group_size;
    std::size_t known_total;
    std::FILE* out;
    std::FILE* err;
    Progress progress;
    OutputsWritten outputs;
    std::set<std::string> directories;
    Group group;
    Tally tally;
    std::size_t total = 0;
    std::size_t commits = 0;
    bool cursors_written = false; // staged, at least
};

// Commits the staged files, then reports every input of the group but, with
// `keep_last`, the last one, whose outputs are still being staged.
void commit_group(Run& run, bool keep_last) {
    Group& group = run.group;
    std::vector<bool> committed;
    commit_staged_files(group.staged, committed);
    ++run.commits;
    run.progress.clear();
    for (std::size_t i = 0; i < group.staged.size(); ++i) {
        FileResult& owner = group.results[group.owner[i]];
        if (committed[i]) ++owner.committed;
        else add_error(owner, shown_name(group.targets[i]) + " cannot be written");
    }
    const std::size_t done = group.results.size() - (keep_last && !group.results.empty() ? 1 : 0);
    for (std::size_t i = 0; i < done; ++i) {
        const FileResult& result = group.results[i];
        if (result.error.empty()) {
            ++run.tally.converted;
            if (!result.note.empty()) std::fprintf(run.out, "%s\n", result.note.c_str());
        } else {
            std::fprintf(run.err, "pixolant: %s: %s\n", shown_name(result.name).c_str(), result.error.c_str());
            if (result.committed > 0) {
                ++run.tally.in_part;
                run.tally.outputs_in_part += result.committed;
            }
        }
    }
    group.results.erase(group.results.begin(), group.results.begin() + static_cast<std::ptrdiff_t>(done));
    group.staged.clear();
    group.owner.clear();
    group.targets.clear();
}

// False, the refusal on `result`, when an earlier input of the run has this output.
bool first_writer(Run& run, FileResult& result, const std::string& target, const std::string& suffix) {
    const auto output_of = [&](const char* other, const char* other_suffix) {
        return output_path(run.request, other, other_suffix);
    };
    const char* earlier = run.outputs.earlier_writer(target, result.name, suffix, output_of);
    if (earlier == nullptr) return true;
    result.note.clear();
    add_error(result, shown_name(target) + " is also the output of " + shown_name(earlier));
    return false;
}

void take_staged(Run& run, std::size_t owner, const std::string& target, StageOutcome outcome, StagedFile& file) {
    switch (outcome) {
    case StageOutcome::Staged:
        run.group.owner.push_back(owner);
        run.group.staged.push_back(std::move(file));
        run.group.targets.push_back(target);
        run.directories.insert(directory_part(target));
        break;
    case StageOutcome::Exists:
        add_error(run.group.results[owner], shown_name(target) + " exists (--force replaces it)");
        break;
    case StageOutcome::Failed: add_error(run.group.results[owner], shown_name(target) + " cannot be written"); break;
    }
}

// Inputs of one output each, none past the group's room: their outputs
// named in input order, then staged by the workers (nothing is visible
// before the commit, so the order of staging shows nowhere), then taken in
// input order. Returns how many inputs it took: all.
std::size_t take_single_outputs(Run& run, std::vector<Converted>& converted, std::size_t ready,
                                const WorkerPool& pool) {
    struct Staging {
        std::size_t input; // in `converted`
        std::string target;
        StageOutcome outcome = StageOutcome::Failed;
        StagedFile file{};
    };
    const std::size_t first = run.group.results.size();
    std::vector<Staging> staging;
    for (std::size_t i = 0; i < ready; ++i) {
        ++run.total;
        FileResult& result = run.group.results.emplace_back(std::move(converted[i].result));
        if (!converted[i].made_any) continue;
        const std::string& tail = converted[i].made.front().tail;
        std::string target = output_path(run.request, result.name, tail);
        if (tail == cursor_tail) run.cursors_written = true;
        if (first_writer(run, result, target, tail)) staging.push_back({i, std::move(target)});
    }
    pool.run(staging.size(), [&](std::size_t j) {
        Staging& stage = staging[j];
        const std::vector<std::uint8_t>& bytes = converted[stage.input].made.front().bytes;
        stage.outcome = stage_file(stage.target, bytes.data(), bytes.size(), run.request.force, stage.file);
        return true;
    });
    for (Staging& stage : staging) take_staged(run, first + stage.input, stage.target, stage.outcome, stage.file);
    run.progress.show(run.total, run.known_total);
    return ready;
}

// --all-images: an input may have more outputs than a group holds, so they
// are staged here one at a time, and a full group is committed at once.
// The inputs after one that saw a commit were read before it: they are not
// taken but read again, as they would have been read after it.
std::size_t take_all_outputs(Run& run, std::vector<Converted>& converted, std::size_t ready) {
    for (std::size_t i = 0; i < ready; ++i) {
        const std::size_t commits = run.commits;
        ++run.total;
        run.group.results.push_back(std::move(converted[i].result));
        const std::vector<Output>& made = converted[i].made;
        for (std::size_t j = 0; converted[i].made_any && j < made.size(); ++j) {
            const std::string target = output_path(run.request, run.group.results.back().name, made[j].tail);
            if (!first_writer(run, run.group.results.back(), target, made[j].tail)) continue;
            if (run.group.staged.size() >= run.group_size) commit_group(run, true);
            StagedFile file;
            const StageOutcome outcome =
                stage_file(target, made[j].bytes.data(), made[j].bytes.size(), run.request.force, file);
            take_staged(run, run.group.results.size() - 1, target, outcome, file);
        }
        run.progress.show(run.total, run.known_total);
        if (run.commits != commits) return i + 1;
    }
    return ready;
}

// Outputs held converted but not yet staged, at most (a little over, by
// what the workers have in hand when it is reached).
constexpr std::size_t held_output_limit = std::size_t{64} << 20;

} // namespace

int convert_png_files(const ConversionRequest& request, InputNames& names, std::FILE* out, std::FILE* err) {
    const bool exporting = request.direction == PngConversion::ExportPng;
    const bool whole_icons = exporting && request.rules.lenient;
    const bool all_outputs = request.all_images && exporting;
    const std::size_t read_limit = whole_icons ? icon_file_limit : exporting ? icon_read_limit : png_read_limit;
    const std::size_t known_total =
        names.list == nullptr && names.arguments != nullptr ? names.arguments->size() : 0;
    Run run{request, std::min(flush_group, staging_room()), known_total, out, err, Progress(err), {}, {}, {}, {}};
    const WorkerPool pool(most_workers);
    // Names read whose inputs are still to be read (again).
    std::deque<std::string> waiting;
    NextName next = NextName::Name;
    const auto next_name = [&](std::string& name) {
        if (!waiting.empty()) {
            name = std::move(waiting.front());
            waiting.pop_front();
            return true;
        }
        if (next != NextName::Name) return false;
        next = next_input_name(names, name);
        return next == NextName::Name;
    };
    // Each round reads and converts on the workers as many inputs as fit
    // the group, then takes them in their order.
    std::vector<std::string> round;
    std::string name;
    while (next_name(name)) {
        if (run.group.results.size() >= run.group_size) commit_group(run, false);
        round.clear();
        round.push_back(std::move(name));
        const std::size_t room = run.group_size - run.group.results.size();
        while (round.size() < room && next_name(name)) round.push_back(std::move(name));
        std::vector<Converted> converted(round.size());
        std::atomic<std::size_t> held{0};
        const std::size_t ready = pool.run(round.size(), [&](std::size_t i) {
            converted[i] = read_and_convert(request, round[i], read_limit);
            const std::size_t bytes = output_bytes(converted[i]);
            return held.fetch_add(bytes) + bytes < held_output_limit;
        });
        const std::size_t taken =
            all_outputs ? take_all_outputs(run, converted, ready) : take_single_outputs(run, converted, ready, pool);
        for (std::size_t i = round.size(); i-- > taken;) waiting.push_front(std::move(round[i]));
    }
    commit_group(run, false);
    for (const std::string& directory : run.directories) {
        sweep_leftovers(directory, exporting ? ".png" : ".ico");
        if (run.cursors_written) sweep_leftovers(directory, cursor_tail);
    }
    std::fprintf(out, "%s %zu of %zu files", exporting ? "exported" : "imported", run.tally.converted, run.total);
    if (run.tally.in_part > 0)
        std::fprintf(out, ", %zu in part (%zu PNGs)", run.tally.in_part, run.tally.outputs_in_part);
    std::fputc('\n', out);
    if (next != NextName::End) {
        std::fprintf(err, "pixolant: %s\n", list_failure(names, next).c_str());
        return 2;
    }
    return run.tally.converted == run.total ? 0 : 1;
}

} // namespace pixolant
