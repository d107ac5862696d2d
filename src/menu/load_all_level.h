// LoadAllLevel: the level catalogue. The first one of a run lists the level pictures and
// survives every reload of the main scene; later copies remove themselves, so the catalogue
// is made once per run. The number of pictures is the number of levels; each picture is read
// the first time something shows it (the level list), so that start-up reads only the folder's
// listing however many levels there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/services/assets.h"

/// The pictures of `count` levels: entry k is level k + 1's picture, the sprite "bg/" + (k + 1),
/// read the first time it is asked for and kept for the rest of the run; empty where it is
/// missing.
class LevelPictures {
public:
    LevelPictures() = default;
    LevelPictures(platform::Assets& assets, std::size_t count);

    std::size_t size() const { return sprites_.size(); }
    bool empty() const { return sprites_.empty(); }
    /// Level k + 1's picture; `k` < size().
    const platform::Sprite& operator[](std::size_t k) const;

private:
    platform::Assets* assets_ = nullptr;
    mutable std::vector<platform::Sprite> sprites_;
    mutable std::vector<bool> read_;
};

class LoadAllLevel : public platform::Behaviour {
public:
    /// The live catalogue of this run; empty until the first one is created.
    static inline platform::Ref<LoadAllLevel> i;

    /// Entry k is level k + 1's picture (empty where bg/(k + 1) is missing).
    LevelPictures bgAll;
    /// The number of levels: the number of sprites under "bg".
    std::int32_t totalLevel = 0;

    void awake() override;
};
