/*
 * Translates the results of several kinds of reading into one FileOutcome and looks up the wording
 * of that outcome in a constant table. A caller passes its result to the file_outcome overload for
 * its type, gives the answer to outcome_texts, and picks the column for the place it writes to.
 * The table has no keys: a row belongs to an outcome by position alone, so the rows must stand in
 * the order of the enum.
 */
#include "app/outcome_texts.h"

#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

// status, check, report, read
constexpr OutcomeTexts texts[] = {
    {nullptr, "load", "loads", "loads"},
    {" colours ? ", "colours unrecognised", "colours unrecognised, shown through palette A",
     "colours unrecognised, shown through palette A"},
    {" colours approximated", "colours approximated", "loads with the nearest standard colours",
     "loads with the nearest standard colours"},
    {" header bad", "header bad", "header bad", "header bad"},
    {" not 766 bytes", "not 766 bytes", "not 766 bytes", "not 766 bytes"},
    {" not found", "not found", "not found", "not found"},
    {" not a regular file", "not a regular file", "not a regular file", "not a regular file"},
    {" not a regular file", link_loop_text, link_loop_text, link_loop_text},
    {nullptr, "cannot be read", "cannot be read", "cannot be read"},
    {" file over 16 MiB", "over 16 MiB", "over 16 MiB", "too large"},
    {" not an icon file", "not an icon file", "not an icon file", "not an icon file"},
    {" icon directory cut short", "icon directory cut short", "icon directory cut short",
     "icon directory cut short"},
    {" icon file cut short", "icon file cut short", "icon file cut short", "icon file cut short"},
    {" OS/2 icon, not Windows", "OS/2 icon", "OS/2 icon, not a Windows icon", "OS/2 icon, not a Windows icon"},
    {" no 16-colour image", "no 16-colour image", "no 16-colour image", "no 16-colour image"},
    {" name too long", "name too long", "name too long", "name too long"},
};
// The array takes its size from its rows, so a row forgotten, or added without its enumerator,
// stops the build. Two rows swapped still pass.
static_assert(sizeof texts / sizeof texts[0] == file_outcome_count);

} // namespace

// The enum value is the index: HeaderBad is 3 and gets the fourth row. The range is not checked,
// so only real enumerators may be passed. The status text is null for Loads and Unreadable, so
// test it before use.
const OutcomeTexts& outcome_texts(FileOutcome outcome) {
    return texts[static_cast<std::size_t>(outcome)];
}

// With no default case, a compiler can warn of an enumerator that has no case; at run time such a
// value would come back as Loads.
FileOutcome file_outcome(ReadOutcome outcome) {
    switch (outcome) {
    case ReadOutcome::NotFound: return FileOutcome::NotFound;
    case ReadOutcome::WrongSize: return FileOutcome::WrongSize;
    case ReadOutcome::HeaderBad: return FileOutcome::HeaderBad;
    case ReadOutcome::LoadedUnrecognised: return FileOutcome::ColoursUnrecognised;
    case ReadOutcome::LoadedApproximated: return FileOutcome::ColoursApproximated;
    case ReadOutcome::TooLarge: return FileOutcome::TooLarge;
    case ReadOutcome::NotIconFile: return FileOutcome::NotIconFile;
    case ReadOutcome::DirectoryCut: return FileOutcome::DirectoryCut;
    case ReadOutcome::Os2Icon: return FileOutcome::Os2Icon;
    case ReadOutcome::NoFourBitImage: return FileOutcome::NoFourBitImage;
    case ReadOutcome::FileCut: return FileOutcome::FileCut;
    case ReadOutcome::Loaded: break;
    }
    return FileOutcome::Loads;
}

// The two colour outcomes stay apart from Loads, so a caller that asks whether an icon loaded must
// accept three values, not one.
FileOutcome file_outcome(DecodeOutcome outcome) {
    switch (outcome) {
    case DecodeOutcome::WrongSize: return FileOutcome::WrongSize;
    case DecodeOutcome::HeaderBad: return FileOutcome::HeaderBad;
    case DecodeOutcome::LoadedUnrecognised: return FileOutcome::ColoursUnrecognised;
    case DecodeOutcome::LoadedApproximated: return FileOutcome::ColoursApproximated;
    case DecodeOutcome::Loaded: break;
    }
    return FileOutcome::Loads;
}

// No case here gives a colour outcome, so Loads from this overload says nothing of how the colours
// were matched.
FileOutcome file_outcome(WholeFileOutcome outcome) {
    switch (outcome) {
    case WholeFileOutcome::TooLarge: return FileOutcome::TooLarge;
    case WholeFileOutcome::NotIconFile: return FileOutcome::NotIconFile;
    case WholeFileOutcome::DirectoryCut: return FileOutcome::DirectoryCut;
    case WholeFileOutcome::Os2Icon: return FileOutcome::Os2Icon;
    case WholeFileOutcome::NoFourBitImage: return FileOutcome::NoFourBitImage;
    case WholeFileOutcome::FileCut: return FileOutcome::FileCut;
    case WholeFileOutcome::Loaded: break;
    }
    return FileOutcome::Loads;
}

// Loads means here only that the bytes were read; whether they form an icon is for one of the
// other overloads to tell.
FileOutcome file_outcome(WholeReadOutcome outcome) {
    switch (outcome) {
    case WholeReadOutcome::NotFound: return FileOutcome::NotFound;
    case WholeReadOutcome::NotAFile: return FileOutcome::NotAFile;
    case WholeReadOutcome::TooLarge: return FileOutcome::TooLarge;
    case WholeReadOutcome::LinkLoop: return FileOutcome::LinkLoop;
    case WholeReadOutcome::Failed: return FileOutcome::Unreadable;
    case WholeReadOutcome::Read: break;
    }
    return FileOutcome::Loads;
}

} // namespace pixolant
