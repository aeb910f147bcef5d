// How long the share codes of real characters are: plays N characters with
// a random player (a random key among those each prompt takes, the whole
// bonus pool spent at random, now and then a key that the prompt ignores)
// on a clock that moves on by a player's pause before every key, and prints
// the lengths of their codes beside those of their JSON records. A second
// figure plays one long session of 100,000 keys, each character prepared
// with P and left with BACKSPACE, and gives the code of the last one.
//
// Usage: kalvix_code_lengths [CHARACTERS [SEED]]   (default 1000 and 1)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "keys/KeyCodes.h"
#include "json/JsonWriter.h"
#include "sheetfile/SheetJson.h"
#include "record/GameSession.h"
#include "record/RecordCode.h"

namespace kalvix {
namespace {

// The time of day that the player's pauses move on.
class PlayerClock : public Clock {
  public:
    explicit PlayerClock(long start) : hundredths_(start) {}
    void pause(long hundredths) { hundredths_ = (hundredths_ + hundredths) % hundredthsPerDay; }
    TimeOfDay now() const override {
        return timeOfDayAt(static_cast<std::uint32_t>(hundredths_));
    }

  private:
    long hundredths_;
};

bool has(const Screen& screen, int row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (screen.at(row, column + static_cast<int>(i)).ch !=
            static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

int numberAt(const Screen& screen, int row, int column) {
    int value = 0;
    for (int c = column; c <= Screen::columns; ++c) {
        const unsigned char ch = screen.at(row, c).ch;
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
        } else if (ch != ' ' || value != 0) {
            break;
        }
    }
    return value;
}

// Answers every prompt as a player who does not care what comes out; once
// `keys` keys are struck it strikes ESCAPE at the next prepared sheet, and
// until then it starts again with BACKSPACE there.
class RandomPlayer : public ScriptedTerminal {
  public:
    RandomPlayer(std::mt19937& random, PlayerClock& clock, long keys)
        : random_(random), clock_(clock), keys_(keys) {}

    void present(const Screen& screen) override { next_ = answer(screen); }
    std::string waitKey() override {
        if (next_.empty()) {
            return ScriptedTerminal::waitKey();
        }
        ++struck_;
        // A key the prompt does not take, now and then.
        if (chance(0.03)) {
            pause(20, 200);
            return "x";
        }
        return std::exchange(next_, {});
    }
    long struck() const { return struck_; }

  private:
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }
    int pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(random_); }
    // A pause of `least` to `most` hundredths, as likely short as long.
    void pause(long least, long most) {
        const double f = std::uniform_real_distribution<>(0, 1)(random_);
        clock_.pause(static_cast<long>(least * std::pow(double(most) / least, f)));
    }
    std::string choose(std::string_view keys) { return std::string(1, keys[pick(keys.size())]); }

    std::string answer(const Screen& screen) {
        if (has(screen, 16, 11, "Select one of the following PC Classes")) {
            pause(100, 800);
            return choose("abcdef");
        }
        if (has(screen, 23, 11, "--- Press BACKSPACE to re-roll")) {
            pause(100, 600);
            return chance(0.3) ? keys::backspace : keys::space;
        }
        if (has(screen, 23, 1, "Use ")) {
            if (numberAt(screen, 21, 8) == 0) {
                pause(50, 400);
                return keys::enter;
            }
            pause(10, 80);
            const std::string spend[] = {"+", "+", "+", "-", keys::up, keys::down, keys::down};
            return spend[pick(std::size(spend))];
        }
        if (has(screen, 21, 12, "Strike any key to continue") || has(screen, 7, 31, "Oops!")) {
            pause(100, 1000);
            return keys::space;
        }
        if (has(screen, 5, 31, "Choose an available race...")) {
            std::vector<int> open;
            for (int r = 1; r <= 9; ++r) {
                if (screen.at(r + 6, 33).attr.foreground() == 15) {
                    open.push_back(r);
                }
            }
            pause(100, 1000);
            const int race = open.empty() || chance(0.1) ? 1 + pick(9) : open[pick(open.size())];
            return std::to_string(race);
        }
        if (has(screen, 6, 31, "Character gender")) {
            pause(50, 400);
            return choose("mf");
        }
        if (has(screen, 17, 31, "[T]ech")) {
            pause(50, 400);
            return choose("tm");
        }
        if (has(screen, 17, 31, "Strike")) {
            pause(100, 600);
            return std::exchange(another_, false) ? keys::backspace : "p";
        }
        if (has(screen, 17, 31, "Career SP")) {
            // Any key but ESCAPE brings the prompts back, where BACKSPACE
            // starts the next character.
            pause(100, 600);
            another_ = struck_ < keys_;
            return another_ ? keys::space : keys::escape;
        }
        return {};
    }

    std::mt19937& random_;
    PlayerClock& clock_;
    long keys_;
    long struck_ = 0;
    bool another_ = false;
    std::string next_;
};

struct Session {
    long keys = 0;
    int characters = 0;
    // Of each character's last preparation.
    std::vector<std::size_t> codes;
    std::vector<std::size_t> records;
};

// Plays one session that ends at the first prepared sheet after `keys` keys.
Session playSession(std::mt19937& random, long keys) {
    PlayerClock clock(std::uniform_int_distribution<long>(0, 24L * 360000 - 1)(random));
    RandomPlayer player(random, clock, keys);
    Session session;
    GameSetup setup;
    // A key that brings the prompts back, then P, prepares the same
    // character again: its last preparation counts.
    setup.sheetPrepared = [&session](const PreparedSheet& prepared, const RunRecord& record) {
        if (prepared.timesPrepared > 1) {
            session.codes.pop_back();
            session.records.pop_back();
        }
        session.codes.push_back(recordCode(record).size());
        std::string json;
        JsonWriter writer(json, JsonLayout::Indented);
        writeRecordJson(writer, record);
        session.records.push_back(json.size());
    };
    playGame(player, clock, setup);
    session.keys = player.struck();
    session.characters = static_cast<int>(session.codes.size());
    return session;
}

void report(const char* what, std::vector<std::size_t> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&values](double q) {
        return values[static_cast<std::size_t>(q * (values.size() - 1))];
    };
    std::printf("%s: median %zu, 90%% %zu, 99%% %zu, shortest %zu, longest %zu\n", what, at(0.5),
                at(0.9), at(0.99), values.front(), values.back());
}

}  // namespace
}  // namespace kalvix

int main(int argc, char** argv) {
    using namespace kalvix;
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::mt19937 random(argc > 2 ? std::atoi(argv[2]) : 1);
    std::vector<std::size_t> codes;
    std::vector<std::size_t> records;
    for (int i = 0; i < count; ++i) {
        const Session one = playSession(random, 1);
        codes.push_back(one.codes.back());
        records.push_back(one.records.back());
    }
    std::printf("%zu random characters, each the first of its session\n", codes.size());
    report("code, characters", codes);
    report("JSON record, bytes", records);

    Session session = playSession(random, 100000);
    std::printf("one session of %ld keys and %d characters (each P, then BACKSPACE): the last "
                "one's code %zu characters, its JSON record %zu bytes\n",
                session.keys, session.characters, session.codes.back(), session.records.back());
    session.codes.pop_back();
    report("codes of the session's characters", session.codes);
    return 0;
}
