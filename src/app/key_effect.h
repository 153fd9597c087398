#pragma once
// What a key of the key table (app/key_table.h) did, for the edit mode to
// finish its pass with. Every key's handler has the one shape KeyHandler.
#include "document/document.h"

namespace pixolant {

// A status line message for the end of the pass; text null: none.
struct StatusMessage {
    int colour;
    const char* text;
    bool over_border; // the border first: the message may follow a longer one
};

struct KeyEffect {
    bool picture_changed; // the edit mode marks the icon changed
    StatusMessage message;
};

// Every handler acts on the document the edit mode edits.
using KeyHandler = KeyEffect (*)(Document& document);

} // namespace pixolant
