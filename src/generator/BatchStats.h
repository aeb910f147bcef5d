#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "driver/PreparedSheet.h"
#include "generator/AutoPlayer.h"
#include "json/JsonWriter.h"

namespace kalvix {

// What a batch's characters came to, counted: every sum is of whole numbers,
// so the figures are the same however the batch was shared out.
class BatchStats {
  public:
    // The classes as the sheet shows them: the six of the menu, then the
    // Medi-Tech (a Tech who answered MediTech).
    static constexpr int shownClasses = classCount + 1;

    // Counts of texts; in the order they were first met where kept, most
    // first where shown.
    using TextCounts = std::vector<std::pair<std::string, std::int64_t>>;
    using ScoreCounts = std::array<std::int64_t, scoreColumns + 1>;
    // The subjects counted by name, as the JSON lists them.
    enum class Named { Classes, Genders, Gravity, Atmosphere, Climate };

    void add(const PreparedSheet& prepared, const PlayerTally& tally);
    // Adds another part of the same batch, which came after this one.
    void merge(const BatchStats& later);

    std::int64_t characters() const { return characters_; }

    // The summary for people: what the batch was, then a table per subject.
    // `about` names the batch ("100000 Astronauts, seed 42").
    std::string text(const RuleTables& rules, const std::string& about) const;
    // The same numbers as a JSON object for programs.
    void writeJson(JsonWriter& json, const RuleTables& rules) const;

    // The counts themselves, for pictures of them: [score] of characteristic
    // i, 1..19; of race r, the characters that chose it and the sets of rolls
    // it fitted; and the counts by name as the JSON lists them.
    const ScoreCounts& scoreCounts(int i) const { return scores_.at(static_cast<std::size_t>(i)); }
    // The mean and the (population) standard deviation of characteristic i.
    std::pair<double, double> meanAndSpread(int i) const;
    std::int64_t chosen(int r) const { return chosen_.at(static_cast<std::size_t>(r)); }
    std::int64_t fitted(int r) const { return fitted_.at(static_cast<std::size_t>(r)); }
    std::int64_t raceLists() const { return raceLists_; }
    std::int64_t noRaceFits() const { return noRaceFits_; }
    TextCounts named(Named subject, const RuleTables& rules) const;

  private:
    static void count(TextCounts& counts, const std::string& text, std::int64_t times = 1);

    std::int64_t characters_ = 0;
    // [i][score]: characters whose score i was `score`, 1..19.
    std::array<ScoreCounts, characteristicCount + 1> scores_{};
    std::array<std::int64_t, raceCount + 1> chosen_{};
    std::array<std::int64_t, raceCount + 1> fitted_{};
    std::int64_t raceLists_ = 0;
    std::int64_t noRaceFits_ = 0;
    std::array<std::int64_t, shownClasses + 1> classes_{};
    std::array<std::int64_t, 2> genders_{};
    TextCounts gravity_;
    TextCounts atmosphere_;
    TextCounts climate_;
};

}  // namespace kalvix
