/*
 * Answers each request with one of two shared flag literals, both built on the first call.
 */
#include "foundation/interpreter/Boolean.h"

namespace Calcwright::Interpreter {

const std::shared_ptr<const Boolean>& Boolean::Of(bool value) {
    static const auto yes = std::make_shared<const Boolean>(true);
    static const auto no = std::make_shared<const Boolean>(false);
    return value ? yes : no;
}

} // namespace Calcwright::Interpreter
