// A batch read and converted on several threads writes and says exactly what
// its files would, each converted alone in turn: the same outputs byte for
// byte, the same lines in the same order, whatever fails on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/convert_png.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

// Runs convert_png_files on some 300 generated inputs twice, first as one batch and then one file
// per call, and compares both streams, the status and the bytes of every output. The generators
// spoil inputs by their index and draw from fixed seeds, so each run of the test meets the same
// mixture of good, damaged and missing files. Both passes must start from the same output
// directory, so the older outputs are laid out again before each, and the batch's results are read
// into memory before the second pass removes them.
struct Said {
    int status;
    std::string out;
    std::string err;
};

// Closes the file as well, so the handle is dead afterwards. The rewind is needed because writing
// left the position at the end.
std::string text_of(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// The two streams are captured apart, so the order of lines is checked within each stream but not
// between them.
Said convert(const ConversionRequest& request, const std::vector<std::string>& files) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    InputNames names = argument_names(files);
    const int status = convert_png_files(request, names, out, err);
    return {status, text_of(out), text_of(err)};
}

// The search starts one before the closing newline, which would otherwise be the one found.
// "a\nexported 1 of 1 files\n" gives "a\n"; a summary alone gives an empty string.
std::string without_summary(const std::string& out) {
    const std::size_t last = out.rfind('\n', out.size() - 2);
    return last == std::string::npos ? "" : out.substr(0, last + 1);
}

// Holds the bytes themselves, so the result outlives the files in the directory.
std::map<std::string, std::string> contents(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const std::string& name : host_entries(directory)) files[name] = read_host_file(directory + "/" + name);
    return files;
}

std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// An input of a batch: its bytes (none: it is missing) and whether an older
// output of it is in the output directory beforehand.
struct Input {
    std::string name;
    std::string bytes;
    bool missing = false;
    bool output_there = false;
};

// The differing moduli let faults overlap, and then the later line builds on the earlier: input 38
// loses a byte (38 % 7 is 3) but is then replaced by 766 times 'x' (38 % 11 is 5). Input 1 meets
// none of the conditions, which the test relies on for its doubled output.
std::vector<Input> icons(std::size_t count) {
    std::mt19937 random(7);
    std::vector<Input> inputs;
    for (std::size_t i = 0; i < count; ++i) {
        Input input{"i" + std::to_string(i) + ".ico", encoded_icon(icon_test::random_image(random))};
        if (i % 7 == 3) input.bytes.pop_back();                  // not 766 bytes
        if (i % 11 == 5) input.bytes.assign(766, 'x');           // header bad
        if (i % 13 == 6) input.bytes[42] = 0;                    // loads with --lenient
        if (i % 17 == 8) input.missing = true;                   // not found
        if (i % 19 == 9) input.output_there = true;              // exists unless --force
        inputs.push_back(input);
    }
    return inputs;
}

// Only the bytes of every third input are replaced, so damage done to them by icons() is gone
// while the flags stay: input 3 is whole again, input 42 is still missing. Input 1 keeps its
// single image.
std::vector<Input> several_image_icons(std::size_t count) {
    std::vector<Input> inputs = icons(count);
    for (std::size_t i = 0; i < count; i += 3) {
        const auto seed = static_cast<unsigned>(i);
        inputs[i].bytes = text(icon_test::multi_icon_file({icon_test::bitmap_image(32, 4, seed),
                                                           icon_test::bitmap_image(16, 4, seed + 1),
                                                           icon_test::bitmap_image(32, 4, seed + 2)}));
    }
    return inputs;
}

std::vector<Input> pictures(std::size_t count) {
    std::mt19937 random(11);
    std::vector<Input> inputs;
    for (std::size_t i = 0; i < count; ++i) {
        icon_test::RgbaPicture picture{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0xFF)};
        // Every other picture takes colours of no standard one: a line says how near it came.
        for (std::size_t p = 0; i % 2 == 1 && p < picture.rgba.size(); p += 4)
            for (std::size_t c = 0; c < 3; ++c) picture.rgba[p + c] = static_cast<std::uint8_t>(random());
        // Replaces the whole picture, random colours included, and leaves every pixel half
        // transparent.
        if (i % 5 == 2) picture = {16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0x80)}; // --fit scales it
        const icon_test::PngKind kind{"rgba", 6, 8, false};
        Input input{"p" + std::to_string(i) + ".png", text(icon_test::png_of_kind(picture, kind))};
        if (i % 7 == 3) input.bytes.resize(input.bytes.size() / 2); // cut short
        if (i % 17 == 8) input.missing = true;
        if (i % 19 == 9) input.output_there = true;
        inputs.push_back(input);
    }
    return inputs;
}

// The request's output_dir stays empty in the table, because the scratch directory exists only
// once the test runs. The input generator has to suit the direction: icons for exports, pictures
// for imports.
struct Batch {
    const char* name;
    ConversionRequest request;
    std::vector<Input> (*inputs)(std::size_t);
};

class BatchOrder : public ::testing::TestWithParam<Batch> {};

TEST_P(BatchOrder, SaysAndWritesWhatEachFileAloneWould) {
    const Batch& batch = GetParam();
    ScratchDirectory folder;
    const std::string out = folder.make_subdirectory("out");
    ConversionRequest request = batch.request;
    request.output_dir = out;
    const std::string extension = request.direction == PngConversion::ExportPng ? ".png" : ".ico";
    const std::vector<Input> inputs = batch.inputs(300);
    std::vector<std::string> names;
    for (const Input& input : inputs) {
        // A missing input is not written, yet its name is still passed on, so the conversion has
        // to report it.
        if (!input.missing) folder.write(input.name, input.bytes);
        names.push_back(folder.file(input.name));
    }
    // Empties the output directory before planting the old files; otherwise the single runs would
    // find the batch's outputs already there.
    const auto older_outputs = [&] {
        for (const std::string& name : host_entries(out)) std::remove((out + "/" + name).c_str());
        for (const Input& input : inputs)
            if (input.output_there) write_host_file(out + "/" + input.name.substr(0, input.name.find('.')) + extension, "old");
    };
    // A second input of one output, last, refused in the batch alone.
    const std::string second = inputs[1].name.substr(0, 2) + ".bin";
    folder.write(second, inputs[1].bytes);
    // "i1.bin" maps to the same output as "i1.ico". Being last, its refusal is the last error line
    // expected.
    names.push_back(folder.file(second));

    older_outputs();
    const Said together = convert(request, names);
    const auto written_together = contents(out);

    older_outputs();
    std::string out_lines, err_lines;
    std::size_t converted = 0;
    // Stops before the last name, whose refusal arises only beside input 1 in one batch; its line
    // is added by hand below.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const Said alone = convert(request, {names[i]});
        // Each single call ends with a summary of its own, while the batch prints just one,
        // rebuilt below from the count.
        out_lines += without_summary(alone.out);
        err_lines += alone.err;
        converted += alone.status == 0 ? 1 : 0;
    }
    const std::string first_output = out + "/" + inputs[1].name.substr(0, 2) + (request.all_images ? "-32" : "") + extension;
    err_lines += "pixolant: " + names.back() + ": " + first_output + " is also the output of " + names[1] + "\n";
    const std::string verb = request.direction == PngConversion::ExportPng ? "exported " : "imported ";
    EXPECT_EQ(together.err, err_lines);
    EXPECT_EQ(together.out, out_lines + verb + std::to_string(converted) + " of " + std::to_string(names.size()) +
                                " files\n");
    EXPECT_EQ(together.status, 1);
    // There are 301 names, so these two bounds demand at least 31 failures and 101 conversions.
    // Without them the comparison could pass on a batch that hardly mixes the two.
    EXPECT_GT(names.size() - converted, 30u); // failures of every kind among the outputs written
    EXPECT_GT(converted, 100u);
    const auto written_alone = contents(out);
    // Equal sizes, together with finding each single-run name among the batch's, prove that both
    // sets of names are the same.
    EXPECT_EQ(written_together.size(), written_alone.size());
    for (const auto& [name, bytes] : written_alone) {
        const auto found = written_together.find(name);
        ASSERT_NE(found, written_together.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
    }
}

// The last argument turns each batch's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Batches, BatchOrder,
    ::testing::Values(Batch{"Export", {PngConversion::ExportPng, "", false, strict_rules}, icons},
                      Batch{"ExportReplacing", {PngConversion::ExportPng, "", true, strict_rules}, icons},
                      Batch{"ExportLenient", {PngConversion::ExportPng, "", false, lenient_rules}, several_image_icons},
                      Batch{"ExportAllImages",
                            {PngConversion::ExportPng, "", false, lenient_rules, false, false, true},
                            several_image_icons},
                      Batch{"Import", {PngConversion::ImportPng, "", false, strict_rules}, pictures},
                      Batch{"ImportFitted", {PngConversion::ImportPng, "", false, strict_rules, true, true}, pictures}),
    [](const auto& batch) { return std::string(batch.param.name); });

} // namespace
