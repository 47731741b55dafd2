// Search walks the same tree as check, so it finds exactly the items the
// program can reach, each once.

#include "store_search.h"

#include <algorithm>

namespace stickpad::tool {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A path deeper than this shows only its last steps: the whole path of every
// match deep in a long chain would make the output grow with the square of
// the depth.
constexpr size_t ShownSteps = 32;

} // namespace

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                             [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    return found != haystack.end() || needle.empty();
}

std::vector<std::string> SearchStore(const store::StoreFolder& folder, std::string_view text)
{
    std::vector<std::string> lines;
    std::string setting;
    const std::optional<int32_t> top = TopLevel(folder, setting);
    if (!top)
        return lines;
    std::vector<bool> reached;
    WalkTree(
        folder, *top,
        [&](const LevelVisit& level) {
            for (size_t k = 0; k < level.items.size(); ++k) {
                const store::Item& item = level.items[k];
                if (k == 0 && !level.isTop && item.text == store::BackItemText)
                    continue;
                if (!ContainsIgnoringCase(item.text, text))
                    continue;
                size_t depth = 0;
                const std::vector<std::string> steps = level.Path(ShownSteps, &depth);
                std::string line;
                if (depth > steps.size())
                    line = "... (" + std::to_string(depth - steps.size()) + " more) > ";
                for (const std::string& step : steps)
                    line += step + " > ";
                lines.push_back(line + DisplayLine(item.text));
            }
        },
        reached);
    return lines;
}

} // namespace stickpad::tool
