/*
 * Joins the buffered lines into one text without emptying the buffer, so a second call returns
 * them again.
 */
#include "foundation/utils/HarrowfenLogger.h"

namespace Harrowfen::Utils {

std::string HarrowfenLogger::WriteLog(bool /*overwrite*/) const {
    std::string text;
    for (const auto& line : logContent) text.append(line).append("\n");
    return text;
}

void HarrowfenLogger::WriteToFile(std::string_view, std::string_view, bool, bool) {}

} // namespace Harrowfen::Utils
