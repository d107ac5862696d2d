// The order of the themes, their layouts, and building a level's scene with its theme.
#include "themes/themes.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen {

namespace {

using Builder = void (*)(Scene&);
struct ThemeEntry {
    const char* name;
    Builder build;
    std::vector<const char*> layouts; // Scene::layout indexes this list.
};

// Levels cycle through the themes in this order, so neighbouring levels never share one.
const ThemeEntry kThemes[] = {
    {"meadow", themes::meadow, {"fields", "river", "hilltop"}},
    {"town street", themes::town, {"street", "canal", "square"}},
    {"beach", themes::beach, {"shore", "cove", "dunes"}},
    {"underwater", themes::underwater, {"reef", "wall", "wreck"}},
    {"forest", themes::forest, {"woods", "lake", "slope"}},
    {"snow", themes::snow, {"village", "frozen lake", "ski slope"}},
    {"night sky", themes::night, {"village", "lake camp", "rooftops"}},
    {"desert", themes::desert, {"dunes", "canyon", "oasis"}},
    {"kitchen", themes::kitchen, {"table", "island"}},
    {"garden", themes::garden, {"lawn", "pond", "veg patch"}},
    {"harbour", themes::harbour, {"quay", "pier", "headland"}},
    {"space", themes::space, {"moon base", "orbit", "alien world"}},
};
constexpr int kThemeCount = static_cast<int>(std::size(kThemes));

const ThemeEntry& themeOf(int level) {
    return kThemes[(level - 1) % kThemeCount];
}

} // namespace

const std::vector<std::string>& themeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ThemeEntry& t : kThemes)
            n.push_back(t.name);
        return n;
    }();
    return names;
}

int layoutOf(int level) {
    const int theme = (level - 1) % kThemeCount, round = (level - 1) / kThemeCount;
    const int count = static_cast<int>(kThemes[theme].layouts.size());
    // A bag of every layout, shuffled, drawn from the back; a new bag's first draw is never
    // the layout the last one ended with.
    Rng r(0x1a7045ull + static_cast<std::uint64_t>(theme));
    std::vector<int> bag;
    int last = -1;
    for (int k = 0; k <= round; ++k) {
        if (bag.empty()) {
            for (int l = 0; l < count; ++l)
                bag.push_back(l);
            for (std::size_t i = bag.size(); i > 1; --i)
                std::swap(bag[i - 1], bag[r.next() % i]);
            if (bag.size() > 1 && bag.back() == last)
                std::swap(bag.front(), bag.back());
        }
        last = bag.back();
        bag.pop_back();
    }
    return last;
}

std::string layoutName(int level) {
    return themeOf(level).layouts[static_cast<std::size_t>(layoutOf(level))];
}

std::vector<int> levelsOfEveryLayout() {
    std::set<std::pair<int, int>> seen;
    std::vector<int> levels;
    for (int level = 1; level <= kLevelCount; ++level)
        if (seen.insert({(level - 1) % kThemeCount, layoutOf(level)}).second)
            levels.push_back(level);
    return levels;
}

Scene buildLevel(int level) {
    const DifferenceRow* row = differenceRow(level);
    if (!row)
        throw std::out_of_range("no difference row for level " + std::to_string(level));
    Scene sc(level, *row);
    sc.layout = layoutOf(level);
    themeOf(level).build(sc);
    sc.finalize();
    return sc;
}

} // namespace assetgen
