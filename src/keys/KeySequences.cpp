#include "keys/KeySequences.h"

#include <algorithm>
#include <array>

#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

constexpr bool protocolOnly = true;

// ESC [ is CSI, ESC O is SS3. A terminal may add parameters that say "no
// modifier" (ESC [ 1 ; 1 A, ESC [ 5 ; 1 ~); the decoder takes them off
// before it looks a sequence up here.
const std::array<KeySequence, 43> sequences = {{
    // Cursor keys, Home and End: CSI in the normal cursor mode, SS3 in the
    // application mode (VT100, xterm).
    {"\x1b[A", keys::up},
    {"\x1b[B", keys::down},
    {"\x1b[C", keys::right},
    {"\x1b[D", keys::left},
    {"\x1b[H", keys::home},
    {"\x1b[F", keys::end},
    {"\x1bOA", keys::up},
    {"\x1bOB", keys::down},
    {"\x1bOC", keys::right},
    {"\x1bOD", keys::left},
    {"\x1bOH", keys::home},
    {"\x1bOF", keys::end},
    // Enter on the numeric keypad in the application mode.
    {"\x1bOM", keys::enter},
    // F1..F4 (VT100 PF1..PF4, xterm).
    {"\x1bOP", keys::f1},
    {"\x1bOQ", keys::f2},
    {"\x1bOR", keys::f3},
    {"\x1bOS", keys::f4},
    // The editing keys (VT220, xterm, the Linux console); rxvt sends Home
    // and End as 7 and 8.
    {"\x1b[1~", keys::home},
    {"\x1b[2~", keys::insert},
    {"\x1b[3~", keys::del},
    {"\x1b[4~", keys::end},
    {"\x1b[5~", keys::pageUp},
    {"\x1b[6~", keys::pageDown},
    {"\x1b[7~", keys::home},
    {"\x1b[8~", keys::end},
    // F1..F5 as rxvt and older xterms send them, F6..F10 (VT220) after the
    // historic gap at 16.
    {"\x1b[11~", keys::f1},
    {"\x1b[12~", keys::f2},
    {"\x1b[13~", keys::f3},
    {"\x1b[14~", keys::f4},
    {"\x1b[15~", keys::f5},
    {"\x1b[17~", keys::f6},
    {"\x1b[18~", keys::f7},
    {"\x1b[19~", keys::f8},
    {"\x1b[20~", keys::f9},
    {"\x1b[21~", keys::f10},
    // F1..F5 on the Linux console.
    {"\x1b[[A", keys::f1},
    {"\x1b[[B", keys::f2},
    {"\x1b[[C", keys::f3},
    {"\x1b[[D", keys::f4},
    {"\x1b[[E", keys::f5},
    // F1, F2 and F4 under the keyboard protocol (F3 comes as CSI 13 ~).
    {"\x1b[P", keys::f1, protocolOnly},
    {"\x1b[Q", keys::f2, protocolOnly},
    {"\x1b[S", keys::f4, protocolOnly},
}};

}  // namespace

std::span<const KeySequence> keySequences() {
    return sequences;
}

const std::string* keyOfSequence(std::string_view bytes, bool protocol) {
    const auto it = std::find_if(sequences.begin(), sequences.end(), [&](const KeySequence& row) {
        return row.bytes == bytes && (protocol || !row.protocolOnly);
    });
    return it == sequences.end() ? nullptr : &it->key;
}

}  // namespace kalvix
