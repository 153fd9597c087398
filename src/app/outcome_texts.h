#pragma once
// What the program says of a file it tried to read as an icon, in one table:
// each outcome with its wording for each place that tells it, the status line
// after a load, `--check` and the reports of the command-line conversions.
// The places tell the same outcomes in words of their own (a status message
// fits the status line whole, status_line_width cells, and begins with a
// blank), so a column each.
#include <cstddef>

#include "document/icon_files.h"
#include "document/icon_raw.h"
#include "document/icon_whole_file.h"
#include "platform/dos_files/files.h"

namespace pixolant {

// In the order --check counts them.
enum class FileOutcome {
    Loads,
    ColoursUnrecognised,
    ColoursApproximated,
    HeaderBad,
    WrongSize,
    NotFound,
    NotAFile,
    LinkLoop,
    Unreadable,
    // Files of several images, under --lenient:
    TooLarge,
    NotIconFile,
    DirectoryCut,
    FileCut,
    Os2Icon,
    NoFourBitImage,
    // A name that does not fit FileName, before any reading:
    NameTooLong,
};
inline constexpr std::size_t file_outcome_count = static_cast<std::size_t>(FileOutcome::NameTooLong) + 1;

struct OutcomeTexts {
    const char* status; // the status line after a load or a drop; null where it shows none
    const char* check;  // --check: a file's line and the tallies
    const char* report; // why a report refuses an icon (conversions, --into, --check --lenient)
    const char* read;   // why a report refuses any input, a PNG too, that it could not read
};

const OutcomeTexts& outcome_texts(FileOutcome outcome);

FileOutcome file_outcome(ReadOutcome outcome);
FileOutcome file_outcome(DecodeOutcome outcome);
FileOutcome file_outcome(WholeFileOutcome outcome);
FileOutcome file_outcome(WholeReadOutcome outcome); // Read is Loads

} // namespace pixolant
