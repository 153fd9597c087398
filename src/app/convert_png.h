#pragma once
// The command-line conversions: icons to PNG and PNGs to icons, many files in
// one run, no display needed. Outputs are written like saves (temporary file,
// flushed, renamed), so a failure never leaves half a file.
#include <cstdio>
#include <string>
#include <vector>

#include "document/icon_raw.h"

enum class PngConversion { ExportPng, ImportPng };

struct ConversionRequest {
    PngConversion direction;
    std::string output_dir; // empty: each output beside its input
    bool force;             // replace existing outputs
    std::vector<std::string> files;
    DecodeRules rules;      // which icons export reads, as for loading
};

// An error line on `err` for each file that fails, a line on `out` for each
// PNG matched to the standard colours, then one summary line on `out`; a
// progress line on `err` when it is a terminal and the run takes over a
// second. Returns 0 when every file converted, else 1.
int convert_png_files(const ConversionRequest& request, std::FILE* out, std::FILE* err);
