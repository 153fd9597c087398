// Files are taken one at a time, in the order named; the files to write are
// staged and committed in groups (one flush a group, as the conversions do),
// and the lines of a group follow its commit. Nothing per file lists a
// directory: each directory written is swept for what killed runs left once,
// at the end, so a run takes linear time.
#include "app/making_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "app/outcome_texts.h"
#include "document/document.h"
#include "document/icon_files.h"
#include "document/icon_raw.h"
#include "document/icon_directory.h"
#include "document/icon_whole_file.h"
#include "document/image_making.h"
#include "document/image_sizes.h"
#include "platform/dos_files/files.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

constexpr std::size_t flush_group = 1024;

// The mask kept: a 766-byte file becomes the first image of the new file as
// read, and the images made and written anew take its transparency.
constexpr DecodeRules making_rules{true, true};

// Empty when `document` holds the file; else why it cannot.
std::string open_document(std::vector<std::uint8_t> bytes, Document& document) {
    // Images are made with icon entries, whose fields a cursor reads as hot spots.
    if (names_cursor_file(bytes.data(), bytes.size())) return "a cursor file: no images are made in it; not written";
    const ReadOutcome outcome = read_icon_bytes(document, std::move(bytes), making_rules);
    return picture_was_read(outcome) ? "" : outcome_texts(file_outcome(outcome)).report;
}

std::string side_text(int side) {
    return std::to_string(side) + "x" + std::to_string(side);
}

// Every side asked for is made from the image the file opens on, as Alt+A
// right after opening it would make it; the words for what was made.
std::string add_sides(Document& document, const std::vector<int>& sides) {
    const int source = document.shown;
    std::string text;
    for (const int side : sides) {
        document.shown = source;
        if (add_image_of_side(document, side, making_rules)) text += (text.empty() ? "made " : ", ") + side_text(side);
    }
    document.shown = source;
    return text;
}

// The sides with an image that no longer shows its 16-colour image: only
// those are written anew, so that a file in step keeps its bytes.
std::set<int> stale_sides(const Document& document) {
    std::set<int> sides;
    for (const StaleImage& stale : stale_images(document.bytes.data(), document.bytes.size(), document.directory))
        sides.insert(static_cast<int>(document.directory.images[static_cast<std::size_t>(stale.image)].width));
    return sides;
}

// Of each stale side, the other depths in step with its first 16-colour image, as Alt+S there.
int sync_sides(Document& document) {
    if (!holds_several_images(document)) return 0;
    int written = 0;
    for (const int side : stale_sides(document)) {
        for (std::size_t i = 0; i < document.images.size(); ++i) {
            DocumentImage& image = document.images[i];
            if (image.view || image.entry == no_image) continue;
            const IconDirectoryImage& file_image = document.directory.images[static_cast<std::size_t>(image.entry)];
            if (!file_image.editable || file_image.width != static_cast<std::uint32_t>(side)) continue;
            read_file_image(document, image, making_rules);
            document.shown = static_cast<int>(i);
            written += bring_images_in_step(document, making_rules);
            break;
        }
    }
    return written;
}

std::string output_path(const std::string& output_dir, const std::string& input) {
    const std::size_t slash = input.rfind('/');
    const std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
    return output_dir + (output_dir.back() == '/' ? "" : "/") + base;
}

// The file a rewrite in place replaces: through a link read through, the
// file it leads to, as a save writes it.
std::string in_place_target(const std::string& name, const HostFileIdentity& as_read) {
    if (!as_read.through_link) return name;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(name, error);
    return error ? name : resolved.string();
}

std::string directory_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string extension_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size()) return {};
    return path.substr(dot);
}

struct FileLine {
    std::string name;
    std::string said;  // the line on `out`, when it went well
    std::string error; // the line on `err`, else
    int staged = -1;   // its staged file in the group, if any
    std::string target;
};

struct Run {
    const MakingRequest& request;
    std::FILE* out;
    std::FILE* err;
    std::size_t group_size;
    std::vector<FileLine> lines;
    std::vector<StagedFile> staged;
    std::map<std::string, std::string> outputs; // with an output directory: each output and its input
    std::set<std::pair<std::string, std::string>> written; // directories and extensions, for the sweep
    std::size_t total = 0, done = 0, untouched = 0;
};

void commit_group(Run& run) {
    std::vector<bool> committed;
    commit_staged_files(run.staged, committed);
    for (FileLine& line : run.lines) {
        if (line.staged >= 0 && !committed[static_cast<std::size_t>(line.staged)])
            line.error = shown_name(line.target) + " cannot be written";
        if (line.error.empty()) {
            ++run.done;
            std::fprintf(run.out, "%s: %s\n", shown_name(line.name).c_str(), line.said.c_str());
        } else {
            std::fprintf(run.err, "pixolant: %s: %s\n", shown_name(line.name).c_str(), line.error.c_str());
        }
    }
    run.lines.clear();
    run.staged.clear();
}

// Stages the file's new bytes, or says why not.
void stage(Run& run, FileLine& line, const std::vector<std::uint8_t>& bytes, const HostFileIdentity& as_read,
           const std::vector<std::uint8_t>& as_read_bytes) {
    const bool in_place = run.request.output_dir.empty();
    if (in_place) {
        if (!host_file_as_read(line.name, as_read, as_read_bytes)) {
            line.error = "changed while it was read; not written";
            return;
        }
        line.target = in_place_target(line.name, as_read);
    } else {
        line.target = output_path(run.request.output_dir, line.name);
        const std::string key = std::filesystem::path(line.target).lexically_normal().string();
        const auto [at, added] = run.outputs.try_emplace(key, line.name);
        if (!added) {
            line.error = shown_name(line.target) + " is also the output of " + shown_name(at->second);
            return;
        }
    }
    StagedFile file{};
    switch (stage_file(line.target, bytes.data(), bytes.size(), in_place || run.request.force, file)) {
    case StageOutcome::Staged:
        line.staged = static_cast<int>(run.staged.size());
        run.staged.push_back(std::move(file));
        if (const std::string extension = extension_part(line.target); !extension.empty())
            run.written.insert({directory_part(line.target), extension});
        break;
    case StageOutcome::Exists: line.error = shown_name(line.target) + " exists (--force replaces it)"; break;
    case StageOutcome::Failed: line.error = shown_name(line.target) + " cannot be written"; break;
    }
}

void make_in_file(Run& run, FileLine& line) {
    std::vector<std::uint8_t> bytes;
    HostFileIdentity as_read;
    const WholeReadOutcome read = read_whole_file(line.name, icon_file_limit, bytes, as_read);
    if (read != WholeReadOutcome::Read) {
        line.error = read == WholeReadOutcome::TooLarge ? outcome_texts(FileOutcome::TooLarge).report
                                                        : outcome_texts(file_outcome(read)).read;
        return;
    }
    const std::vector<std::uint8_t> as_read_bytes = bytes;
    Document document;
    line.error = open_document(std::move(bytes), document);
    if (!line.error.empty()) return;
    const bool drops = making_drops_bytes(document);
    std::string said = add_sides(document, run.request.add_sides);
    if (run.request.sync) {
        const int written = sync_sides(document);
        if (written > 0)
            said += (said.empty() ? "" : ", ") + std::to_string(written) + (written == 1 ? " image" : " images") +
                    " in step";
    }
    if (!holds_several_images(document) || document.bytes == as_read_bytes) {
        ++run.untouched;
        line.said = "nothing to change";
        return;
    }
    if (drops && !run.request.force) {
        line.error = "writing it anew would drop bytes that lie in no image (--force drops them); not written";
        return;
    }
    line.said = said;
    stage(run, line, document.bytes, as_read, as_read_bytes);
}

} // namespace

int make_images_in_files(const MakingRequest& request, InputNames& names, std::FILE* out, std::FILE* err) {
    Run run{request, out, err, std::min(flush_group, staging_room()), {}, {}, {}, {}};
    std::string name;
    NextName next;
    while ((next = next_input_name(names, name)) == NextName::Name) {
        ++run.total;
        FileLine& line = run.lines.emplace_back();
        line.name = name;
        make_in_file(run, line);
        if (run.staged.size() >= run.group_size || run.lines.size() >= flush_group) commit_group(run);
    }
    commit_group(run);
    for (const auto& [directory, extension] : run.written) sweep_leftovers(directory, extension);
    std::fprintf(out, "changed %zu of %zu files", run.done - run.untouched, run.total);
    if (run.untouched > 0) std::fprintf(out, ", %zu with nothing to change", run.untouched);
    std::fputc('\n', out);
    if (next != NextName::End) {
        std::fprintf(err, "pixolant: %s\n", list_failure(names, next).c_str());
        return 2;
    }
    return run.done == run.total ? 0 : 1;
}

} // namespace pixolant
