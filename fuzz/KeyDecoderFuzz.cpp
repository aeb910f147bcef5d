// libFuzzer target: raw terminal bytes into the key decoder, in bursts with
// pauses between them, as the curses terminal feeds it. Each burst is one
// header byte (low four bits: 1 to 16 bytes follow; high four bits: the pause
// after them, in steps of 5 ms) and the bytes themselves. A pause of at least
// the escape delay ends a started sequence through expire(); an answer to the
// keyboard-protocol query switches the protocol on. Aborts unless
// every key is one character or a zero and a known scan code, a lone ESC
// comes only out of an expiry (or, with the protocol, its CSI 27 u), and a
// started sequence holds a bounded number of bytes. How to run it: docs/PERFORMANCE.md, "Fuzzing".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "keys/KeyCodes.h"
#include "keys/KeyDecoder.h"

namespace {

constexpr int escapeDelayMs = 25;
constexpr int pauseStepMs = 5;
// One byte can end a sequence cut short and start a key of its own.
constexpr int maxKeysPerByte = 2;

[[noreturn]] void fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "key decoder: %s (key of %zu bytes:", what, key.size());
    for (unsigned char c : key) {
        std::fprintf(stderr, " %02x", c);
    }
    std::fprintf(stderr, ")\n");
    std::abort();
}

bool knownScanCode(char code) {
    return code == kalvix::KeyDecoder::unknownKey[1] ||
           std::find(kalvix::scancode::all.begin(), kalvix::scancode::all.end(), code) !=
               kalvix::scancode::all.end();
}

// Takes every decoded key, checking each; returns how many there were.
// `escapeAllowed`: the escape delay passed, or the byte just fed ended a
// sequence that the keyboard protocol sends for ESC.
int takeKeys(kalvix::KeyDecoder& decoder, bool escapeAllowed) {
    int count = 0;
    while (decoder.hasKey()) {
        const std::string key = decoder.takeKey();
        ++count;
        if (key.size() == 1) {
            if (key[0] == '\0') {
                fail("a lone zero", key);
            }
            if (key == kalvix::keys::escape && !escapeAllowed) {
                fail("ESC before the escape delay passed", key);
            }
        } else if (key.size() != 2 || key[0] != '\0' || !knownScanCode(key[1])) {
            fail("neither one character nor a zero and a scan code from the table", key);
        }
    }
    return count;
}

void checkHeld(const kalvix::KeyDecoder& decoder) {
    if (decoder.heldBytes() > kalvix::KeyDecoder::maxParameters) {
        fail("more bytes held than any key sequence needs", {});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kalvix::KeyDecoder decoder;
    bool protocol = false;
    std::size_t at = 0;
    while (at < size) {
        const int burst = (data[at] & 0x0f) + 1;
        const int pauseMs = (data[at] >> 4) * pauseStepMs;
        ++at;
        for (int i = 0; i < burst && at < size; ++i, ++at) {
            decoder.feed(data[at]);
            // As the terminal does: a terminal that answered the query sends
            // its keys in the protocol from then on.
            if (decoder.offeredProtocol()) {
                if (data[at] != 'u') {
                    fail("an answer to the protocol query that does not end in u", {});
                }
                protocol = true;
                decoder.useProtocol(true);
            }
            checkHeld(decoder);
            if (takeKeys(decoder, protocol && data[at] == 'u') > maxKeysPerByte) {
                fail("too many keys out of one byte", {});
            }
        }
        if (pauseMs >= escapeDelayMs && decoder.partial()) {
            decoder.expire();
            if (decoder.partial()) {
                fail("a sequence still started after the escape delay", {});
            }
            if (takeKeys(decoder, true) != 1) {
                fail("an expiry that ends a sequence yields one key", {});
            }
        }
    }
    // The input ends: the escape delay passes.
    decoder.expire();
    takeKeys(decoder, true);
    return 0;
}
