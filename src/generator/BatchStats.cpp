#include "generator/BatchStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "json/JsonNumber.h"
#include "sheet/TechnicianChoice.h"

namespace kalvix {

namespace {

// Eighths of a block, U+2581 to U+2588.
constexpr std::array<std::string_view, 8> blocks = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};

// "12.3 %" of a part of a whole, rounded half up, by whole numbers; "-" of
// nothing.
std::string percent(std::int64_t part, std::int64_t whole) {
    if (whole == 0) {
        return "-";
    }
    const std::int64_t tenths = (part * 1000 + whole / 2) / whole;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

// The same right-aligned in a column of percentages.
std::string percentColumn(std::int64_t part, std::int64_t whole) {
    std::string text = percent(part, whole);
    return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

std::string number(std::int64_t value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}

struct Moments {
    double mean = 0;
    double spread = 0;
};

// The mean and the (population) standard deviation of the scores counted.
Moments moments(const std::array<std::int64_t, scoreColumns + 1>& counts) {
    std::int64_t n = 0;
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    for (std::int64_t score = 1; score <= scoreColumns; ++score) {
        n += counts[static_cast<std::size_t>(score)];
        sum += score * counts[static_cast<std::size_t>(score)];
        squares += score * score * counts[static_cast<std::size_t>(score)];
    }
    if (n == 0) {
        return {};
    }
    // n x squares - sum^2 is exact in whole numbers, so only the root and the
    // two divisions round.
    const auto nd = static_cast<double>(n);
    return {static_cast<double>(sum) / nd,
            std::sqrt(static_cast<double>(n * squares - sum * sum)) / nd};
}

std::string histogram(const std::array<std::int64_t, scoreColumns + 1>& counts) {
    const std::int64_t most = *std::max_element(counts.begin() + 1, counts.end());
    std::string bars;
    for (int score = 1; score <= scoreColumns; ++score) {
        const std::int64_t n = counts[static_cast<std::size_t>(score)];
        // Any count at all shows at least the lowest eighth.
        bars += n == 0 ? std::string_view(" ") : blocks[static_cast<std::size_t>((n * 7) / most)];
    }
    return bars;
}

// Most first, then in the order first met. An insertion sort, stable and
// small in the page's build, for lists of a few dozen at most.
std::vector<std::pair<std::string, std::int64_t>> byCount(
    std::vector<std::pair<std::string, std::int64_t>> counts) {
    for (std::size_t i = 1; i < counts.size(); ++i) {
        for (std::size_t j = i; j > 0 && counts[j - 1].second < counts[j].second; --j) {
            std::swap(counts[j - 1], counts[j]);
        }
    }
    return counts;
}

std::string_view classShown(const RuleTables& rules, int shown) {
    return shown == BatchStats::shownClasses ? mediTechName : rules.className(shown);
}

}  // namespace

void BatchStats::count(TextCounts& counts, const std::string& text, std::int64_t times) {
    for (auto& [known, n] : counts) {
        if (known == text) {
            n += times;
            return;
        }
    }
    counts.emplace_back(text, times);
}

void BatchStats::add(const PreparedSheet& prepared, const PlayerTally& tally) {
    const CharacterSheet& sheet = prepared.sheet;
    ++characters_;
    for (int i = 1; i <= characteristicCount; ++i) {
        ++scores_[static_cast<std::size_t>(i)][static_cast<std::size_t>(sheet.score[i])];
    }
    ++chosen_[static_cast<std::size_t>(sheet.raceIndex)];
    for (int r = 1; r <= raceCount; ++r) {
        fitted_[static_cast<std::size_t>(r)] += tally.fitted[static_cast<std::size_t>(r)];
    }
    raceLists_ += tally.raceLists;
    noRaceFits_ += tally.noRaceFits;
    ++classes_[static_cast<std::size_t>(sheet.mediTech ? shownClasses : sheet.classIndex)];
    ++genders_[sheet.gender == Gender::Male ? 0 : 1];
    count(gravity_, sheet.gravityText);
    count(atmosphere_, sheet.atmosphereText);
    count(climate_, sheet.climateText);
}

void BatchStats::merge(const BatchStats& later) {
    characters_ += later.characters_;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        for (std::size_t j = 0; j < scores_[i].size(); ++j) {
            scores_[i][j] += later.scores_[i][j];
        }
    }
    for (std::size_t r = 0; r < chosen_.size(); ++r) {
        chosen_[r] += later.chosen_[r];
        fitted_[r] += later.fitted_[r];
    }
    raceLists_ += later.raceLists_;
    noRaceFits_ += later.noRaceFits_;
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        classes_[c] += later.classes_[c];
    }
    genders_[0] += later.genders_[0];
    genders_[1] += later.genders_[1];
    for (const auto& [text, n] : later.gravity_) {
        count(gravity_, text, n);
    }
    for (const auto& [text, n] : later.atmosphere_) {
        count(atmosphere_, text, n);
    }
    for (const auto& [text, n] : later.climate_) {
        count(climate_, text, n);
    }
}

std::string BatchStats::text(const RuleTables& rules, const std::string& about) const {
    const std::int64_t n = characters_;
    std::string out = about + "\n\n";
    out += "Characteristic     mean  spread  scores 1 to 19\n";
    for (int i = 1; i <= characteristicCount; ++i) {
        const auto& counts = scores_[static_cast<std::size_t>(i)];
        const Moments m = moments(counts);
        char figures[48];
        std::snprintf(figures, sizeof figures, "%6.2f  %6.2f  ", m.mean, m.spread);
        out += padded(rules.characteristicName(i), 15) + figures + histogram(counts) + "\n";
    }

    out += "\nRace            chosen            fitted   (of the sets of rolls)\n";
    for (int r = 1; r <= raceCount; ++r) {
        const auto chosen = chosen_[static_cast<std::size_t>(r)];
        const auto fitted = fitted_[static_cast<std::size_t>(r)];
        out += padded(rules.raceName(r), 12) + number(chosen, 10) + percentColumn(chosen, n) +
               number(fitted, 10) + percentColumn(fitted, raceLists_) + "\n";
    }
    out += "Sets of rolls that came to the race choice: " + std::to_string(raceLists_) +
           "; no race fitted " + std::to_string(noRaceFits_) + " of them (" +
           percent(noRaceFits_, raceLists_) + ")\n";

    out += "\nClass\n";
    for (int c = 1; c <= shownClasses; ++c) {
        const auto count = classes_[static_cast<std::size_t>(c)];
        if (count > 0) {
            out += number(count, 10) + percentColumn(count, n) + "  " +
                   std::string(classShown(rules, c)) + "\n";
        }
    }
    out += "\nGender\n";
    out += number(genders_[0], 10) + percentColumn(genders_[0], n) + "  Male\n";
    out += number(genders_[1], 10) + percentColumn(genders_[1], n) + "  Female\n";
    const std::pair<const char*, const TextCounts*> planets[] = {
        {"Planetary Gravity Field", &gravity_},
        {"Planetary Atmosphere", &atmosphere_},
        {"Planetary Climate", &climate_},
    };
    for (const auto& [title, counts] : planets) {
        out += std::string("\n") + title + "\n";
        for (const auto& [text, count] : byCount(*counts)) {
            out += number(count, 10) + percentColumn(count, n) + "  " + text + "\n";
        }
    }
    return out;
}

std::pair<double, double> BatchStats::meanAndSpread(int i) const {
    const Moments m = moments(scoreCounts(i));
    return {m.mean, m.spread};
}

BatchStats::TextCounts BatchStats::named(Named subject, const RuleTables& rules) const {
    switch (subject) {
        case Named::Classes: {
            TextCounts classes;
            for (int c = 1; c <= shownClasses; ++c) {
                classes.emplace_back(classShown(rules, c), classes_[static_cast<std::size_t>(c)]);
            }
            return classes;
        }
        case Named::Genders:
            return {{"Male", genders_[0]}, {"Female", genders_[1]}};
        case Named::Gravity:
            return byCount(gravity_);
        case Named::Atmosphere:
            return byCount(atmosphere_);
        case Named::Climate:
            break;
    }
    return byCount(climate_);
}

void BatchStats::writeJson(JsonWriter& json, const RuleTables& rules) const {
    json.key("characters");
    json.integer(characters_);
    json.key("characteristics");
    json.beginArray();
    for (int i = 1; i <= characteristicCount; ++i) {
        const auto& counts = scores_[static_cast<std::size_t>(i)];
        const Moments m = moments(counts);
        json.beginObject();
        json.key("name");
        json.string(rules.characteristicName(i));
        json.key("mean");
        json.number(m.mean);
        json.key("spread");
        json.number(m.spread);
        json.key("scores");
        json.beginArray();
        for (int score = 1; score <= scoreColumns; ++score) {
            json.integer(counts[static_cast<std::size_t>(score)]);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();

    json.key("raceLists");
    json.integer(raceLists_);
    json.key("noRaceFits");
    json.integer(noRaceFits_);
    json.key("races");
    json.beginArray();
    for (int r = 1; r <= raceCount; ++r) {
        json.beginObject();
        json.key("name");
        json.string(rules.raceName(r));
        json.key("chosen");
        json.integer(chosen_[static_cast<std::size_t>(r)]);
        json.key("fitted");
        json.integer(fitted_[static_cast<std::size_t>(r)]);
        json.endObject();
    }
    json.endArray();

    const auto counted = [&json](const char* key, const TextCounts& counts) {
        json.key(key);
        json.beginArray();
        for (const auto& [text, count] : counts) {
            json.beginObject();
            json.key("name");
            json.string(text);
            json.key("count");
            json.integer(count);
            json.endObject();
        }
        json.endArray();
    };
    counted("classes", named(Named::Classes, rules));
    counted("genders", named(Named::Genders, rules));
    counted("gravity", named(Named::Gravity, rules));
    counted("atmosphere", named(Named::Atmosphere, rules));
    counted("climate", named(Named::Climate, rules));
}

}  // namespace kalvix
