#include "generator/CharacterNames.h"

#include <array>
#include <span>
#include <string_view>

#include "generator/PlayerRandom.h"

namespace kalvix {

namespace {

using Parts = std::span<const std::string_view>;

// A race's way with names: the start of a given name, its end for each
// gender, and the two halves of a family name; the tables are written so
// that any start goes with any end.
struct NameTable {
    Parts starts;
    Parts maleEnds;
    Parts femaleEnds;
    Parts familyStarts;
    Parts familyEnds;
    // Put between the given name and the family name.
    std::string_view between = " ";
};

// Humans: short, plain, of many old tongues.
constexpr std::string_view humanStarts[] = {"Al", "Ber", "Cal", "Dar", "El", "Fen", "Hal", "Il",
                                            "Jor", "Kar", "Len", "Mar", "Nor", "Os", "Ran", "Sel",
                                            "Tam", "Ves", "Wil", "Yor"};
constexpr std::string_view humanMale[] = {"an", "ric", "den", "ek", "o", "us", "mund", "as", "ten"};
constexpr std::string_view humanFemale[] = {"a", "ina", "is", "wen", "ette", "ia", "sa", "ora", "yn"};
constexpr std::string_view humanFamily[] = {"Ash", "Black", "Bright", "Carr", "Dun", "Fair",
                                            "Hollow", "Marsh", "North", "Stone", "Vane", "West"};
constexpr std::string_view humanFamilyEnds[] = {"by", "ford", "ley", "ton", "well", "wood",
                                                "mere", "field", "ridge", "more"};

// Humanoids: human sounds with a second vowel that lingers.
constexpr std::string_view humanoidStarts[] = {"Aure", "Bele", "Cira", "Dovi", "Eri", "Ilo",
                                               "Kae", "Lio", "Mae", "Nira", "Ose", "Tae"};
constexpr std::string_view humanoidMale[] = {"n", "l", "th", "ron", "dan", "vo"};
constexpr std::string_view humanoidFemale[] = {"la", "ne", "li", "ra", "sse", "ya"};
constexpr std::string_view humanoidFamily[] = {"Ael", "Dorn", "Ilv", "Miran", "Sael", "Veyr",
                                               "Orin", "Thal"};
constexpr std::string_view humanoidFamilyEnds[] = {"ari", "esse", "ion", "ane", "ith", "ovar"};

// Transhumans: clipped names with a maker's mark of letters and digits.
constexpr std::string_view transStarts[] = {"Ax", "Cy", "Dex", "Ion", "Kel", "Lux", "Nyx",
                                            "Qor", "Rex", "Syn", "Vek", "Zed"};
constexpr std::string_view transMale[] = {"on", "ar", "is", "", "um", "ex"};
constexpr std::string_view transFemale[] = {"a", "ia", "e", "", "ys", "ix"};
constexpr std::string_view transFamily[] = {"Arc", "Helix", "Nova", "Orbit", "Prism", "Quanta",
                                            "Vector", "Zenith"};
constexpr std::string_view transFamilyEnds[] = {"-7", "-12", "-3", "-40", "-9", "-21", "-88",
                                                "-5"};

// Pithecines: doubled sounds, open and round.
constexpr std::string_view pithStarts[] = {"Boo", "Kumba", "Mbo", "Ngo", "Oo", "Taka", "Uru",
                                           "Wambo", "Zuku", "Gogo"};
constexpr std::string_view pithMale[] = {"k", "ru", "ngo", "mba", "ko"};
constexpr std::string_view pithFemale[] = {"la", "mi", "nya", "wa", "li"};
constexpr std::string_view pithFamily[] = {"Tall", "Far", "High", "Long", "Deep", "Green"};
constexpr std::string_view pithFamilyEnds[] = {"branch", "reach", "canopy", "vine", "bough",
                                               "grove"};

// Canines: growled starts, and a pack's name after "of".
constexpr std::string_view canineStarts[] = {"Gar", "Rolf", "Varg", "Brak", "Kor", "Rusk",
                                             "Hund", "Fang", "Lup", "Wolk"};
constexpr std::string_view canineMale[] = {"", "ar", "en", "o", "ric"};
constexpr std::string_view canineFemale[] = {"a", "ie", "ka", "enna", "ya"};
constexpr std::string_view canineFamily[] = {"Grey", "Red", "Swift", "Iron", "Moon", "Snow"};
constexpr std::string_view canineFamilyEnds[] = {"pack", "howl", "run", "tooth", "trail",
                                                 "den"};

// Felines: purred and hissed, with a soft break.
constexpr std::string_view felineStarts[] = {"Mrr", "Shah", "Pur", "Sirr", "Rrah", "Mau",
                                             "Tsha", "Nyah", "Kesh", "Ffia"};
constexpr std::string_view felineMale[] = {"an", "ek", "'ra", "oun", "ith"};
constexpr std::string_view felineFemale[] = {"isha", "'ri", "ela", "ya", "eesa"};
constexpr std::string_view felineFamily[] = {"Sun", "Sand", "Silk", "Tall", "Night", "Amber"};
constexpr std::string_view felineFamilyEnds[] = {"claw", "whisker", "prowl", "eye", "tail",
                                                 "mane"};

// Ursoids: heavy, slow, deep-voiced.
constexpr std::string_view ursoidStarts[] = {"Bor", "Grum", "Hork", "Muld", "Ruhm", "Thor",
                                             "Ulf", "Brun", "Gorm", "Oskar"};
constexpr std::string_view ursoidMale[] = {"", "ak", "en", "uld", "rim"};
constexpr std::string_view ursoidFemale[] = {"a", "ild", "una", "hilde", "ra"};
constexpr std::string_view ursoidFamily[] = {"Stone", "Oak", "Honey", "Broad", "Deep", "Bramble"};
constexpr std::string_view ursoidFamilyEnds[] = {"paw", "hide", "fell", "cave", "hollow",
                                                 "back"};

// Avians: quick calls of bright vowels, a trill doubled.
constexpr std::string_view avianStarts[] = {"Kii", "Tee", "Ree", "Cii", "Pip", "Sii", "Tui",
                                            "Wii", "Lii", "Kree"};
constexpr std::string_view avianMale[] = {"-ri", "ko", "-tik", "lo", "ri"};
constexpr std::string_view avianFemale[] = {"-li", "la", "-ee", "ri", "lia"};
constexpr std::string_view avianFamily[] = {"High", "Wind", "Cloud", "Sky", "Storm", "Cliff"};
constexpr std::string_view avianFamilyEnds[] = {"call", "wing", "song", "feather", "crest",
                                                "soar"};

// Saurians: hissed, with a clicked stop.
constexpr std::string_view saurianStarts[] = {"Ssa", "Thes", "Ska", "Zas", "Ixa", "Khes",
                                              "Sith", "Trss", "Vash", "Xil"};
constexpr std::string_view saurianMale[] = {"ik", "rak", "k'th", "ssar", "ok"};
constexpr std::string_view saurianFemale[] = {"ssa", "ith", "esh", "'ka", "isse"};
constexpr std::string_view saurianFamily[] = {"Sun", "Mud", "Reed", "Scale", "Dust", "Stone"};
constexpr std::string_view saurianFamilyEnds[] = {"basker", "crawler", "scale", "fang",
                                                  "strider", "hide"};

constexpr std::array<NameTable, raceCount + 1> tables = {{
    {},
    {humanStarts, humanMale, humanFemale, humanFamily, humanFamilyEnds},
    {humanoidStarts, humanoidMale, humanoidFemale, humanoidFamily, humanoidFamilyEnds},
    {transStarts, transMale, transFemale, transFamily, transFamilyEnds},
    {pithStarts, pithMale, pithFemale, pithFamily, pithFamilyEnds},
    {canineStarts, canineMale, canineFemale, canineFamily, canineFamilyEnds, " of the "},
    {felineStarts, felineMale, felineFemale, felineFamily, felineFamilyEnds},
    {ursoidStarts, ursoidMale, ursoidFemale, ursoidFamily, ursoidFamilyEnds},
    {avianStarts, avianMale, avianFemale, avianFamily, avianFamilyEnds},
    {saurianStarts, saurianMale, saurianFemale, saurianFamily, saurianFamilyEnds},
}};

std::string_view pick(Parts parts, PlayerRandom& random) {
    return parts[random.below(static_cast<std::uint32_t>(parts.size()))];
}

std::string familyName(const NameTable& table, PlayerRandom& random) {
    std::string name(pick(table.familyStarts, random));
    name += pick(table.familyEnds, random);
    return name;
}

}  // namespace

std::string characterNameFor(int raceIndex, Gender gender, std::uint64_t seed) {
    const NameTable& table = tables.at(static_cast<std::size_t>(raceIndex));
    PlayerRandom random(seed);
    std::string name(pick(table.starts, random));
    name += pick(gender == Gender::Male ? table.maleEnds : table.femaleEnds, random);
    name += table.between;
    name += familyName(table, random);
    return name;
}

std::uint64_t characterNameSeed(std::uint64_t batchSeed, std::uint64_t number) {
    // "names" in ASCII: another stream than the one the player draws from.
    constexpr std::uint64_t nameStream = 0x6E616D6573;
    return PlayerRandom::characterSeed(batchSeed ^ nameStream, number);
}

}  // namespace kalvix
