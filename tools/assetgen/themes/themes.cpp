// The order of the themes, their names, and building a level's scene with its theme.
#include "themes/themes.h"

#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

using Builder = void (*)(Scene&);
struct ThemeEntry {
    const char* name;
    Builder build;
};

// Levels cycle through the themes in this order, so neighbouring levels never share one.
const ThemeEntry kThemes[] = {
    {"meadow", themes::meadow},         {"town street", themes::town}, {"beach", themes::beach},
    {"underwater", themes::underwater}, {"forest", themes::forest},    {"snow", themes::snow},
    {"night sky", themes::night},       {"desert", themes::desert},    {"kitchen", themes::kitchen},
    {"garden", themes::garden},         {"harbour", themes::harbour},  {"space", themes::space},
};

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

Scene buildLevel(int level) {
    const DifferenceRow* row = differenceRow(level);
    if (!row)
        throw std::out_of_range("no difference row for level " + std::to_string(level));
    Scene sc(level, *row);
    const int n = static_cast<int>(std::size(kThemes));
    kThemes[(level - 1) % n].build(sc);
    sc.finalize();
    return sc;
}

} // namespace assetgen
