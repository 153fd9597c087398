#pragma once
// Scripts written in a test, for the headless host. The program reads its
// script from a file, a line at a time, and so does the host here: the text
// goes into an unnamed file in memory, which the host opens as it would open
// the file of --script. Nothing is written to disk.
#include <string>
#include <vector>

#include "platform/hosts/headless_host.h"
#include "platform/hosts/script.h"

using namespace pixolant;

// The commands of every line of `text`; false, with the message naming the
// line ("line 2: ..."), on the first bad line.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

// Replaces the host's script by `text`. False, with parse_script's message,
// when a line is bad (the host then keeps the script it had), or when the
// file in memory could not be made.
bool load_script(HeadlessHost& host, const std::string& text, std::string& error);

// True when the host's script has run out: polled once more, it ends the run
// (RunEnded) instead of carrying out another step.
bool script_ran_out(HeadlessHost& host);
