// A piece template of a level: the additions of a 2x2 piece and the filter that says when it is dealt.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Calcwright::Interpreter {
class Engine;
class Expression;
} // namespace Calcwright::Interpreter

namespace brindlemoor {

class AdditionMatrix {
public:
    /// A cell that draws a random addition of the level.
    static constexpr const char* RANDOM = "R";

    bool randomRotation = true;
    /// The spawn counts from which and up to which the template applies when it has no filter; negative for always.
    int start = -1;
    int end = -1;
    std::string filter;
    /// Top-left, top-right, bottom-left, bottom-right; an empty entry is an empty cell.
    std::vector<std::string> additions{"", "", "", ""};

    int GetTileCount() const;
    /// The entry at `index`, or the empty text past the end.
    const std::string& GetTile(int index) const;

    /// Whether the template applies to the piece being made now. A template without a filter but with a range
    /// gets the filter of that range, kept in the definition. The filter is parsed once with the running level's
    /// engine and kept; the parse shares its functions, so it outlives that engine. A filter that does not parse
    /// or fails to evaluate is logged, and the template does not apply.
    bool ResolveFilter(const Calcwright::Interpreter::Engine& interpreterEngine);

    std::string ToString() const;

private:
    std::shared_ptr<const Calcwright::Interpreter::Expression> filterParsed;
    // Set once the filter has failed to parse, so that the fault is logged once and not on every piece.
    bool filterBroken = false;
};

} // namespace brindlemoor
