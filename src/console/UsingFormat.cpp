#include "console/UsingFormat.h"

namespace kalvix {

// Placeholder until the formatter is built.
std::string UsingFormat::render(std::string_view picture, std::span<const FormatItem>) {
    return std::string(picture);
}

void UsingFormat::print(TextConsole& console, std::string_view picture,
                        std::initializer_list<FormatItem> items, bool newLine) {
    console.printText(render(picture, std::span<const FormatItem>(items.begin(), items.size())),
                      newLine);
}

}  // namespace kalvix
