#pragma once

#include <string>
#include <string_view>

#include "generator/Batch.h"

namespace kalvix::testing {

// A batch's output kept as one text, every write taken.
class TextOutput : public BatchOutput {
  public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

}  // namespace kalvix::testing
