#include "console/Screen.h"

#include "console/ScreenRender.h"

namespace kalvix {

std::string Screen::rowText(int row) const {
    return renderRow(*this, row);
}

}  // namespace kalvix
