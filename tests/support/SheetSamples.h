#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kalvix::testing {

// Keeps a copy of a JSON sheet a test made, for the schema check that runs
// after the unit tests (the build names the folder).
inline void keepSheetSample(const std::string& json) {
#ifdef KALVIX_SHEET_SAMPLES
    static int count = 0;
    const std::filesystem::path folder = KALVIX_SHEET_SAMPLES;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(++count) + ".json";
    std::ofstream(folder / name, std::ios::binary) << json;
#else
    (void)json;
#endif
}

// Keeps a copy of every JSON file in `folder` and the folders below it.
inline void keepSheetSamplesIn(const std::filesystem::path& folder) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json") {
            std::ifstream in(it->path(), std::ios::binary);
            keepSheetSample(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
}

}  // namespace kalvix::testing
